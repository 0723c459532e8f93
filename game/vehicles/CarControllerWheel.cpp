/*
 * Gives a wheel its own hidden skid mark, made from the shared template near the bottom of the
 * tyre; without a visible wheel, collider or template it leaves the wheel as it was.
 */
#include "engine/core/Runtime.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarController.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

void CarController::Wheel::setSkidmark() {
  engine::GameObject* visible = transform.get();
  engine::WheelCollider* wheelCollider = collider.get();
  auto* list = world_lookup::findTemplatesList();
  if (!visible || !wheelCollider || !list || !list->getSkidMark()) return;
  engine::vec3 position = visible->transform().position();
  // Ends up 0.2 above the tyre's lowest point: a radius of 0.35 lowers the mark by 0.15 from the
  // wheel's centre.
  position.y -= wheelCollider->radius() - 0.2f;
  _skidmark = &engine::world().instantiate(*list->getSkidMark(), position, engine::quat{1, 0, 0, 0},
                                           visible->transform().parent());
  // A mark shows only a moment into a skid.
  _skidmark->setActive(false);
}
