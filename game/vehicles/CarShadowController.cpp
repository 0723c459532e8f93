#include "game/vehicles/CarShadowController.h"

#include "engine/core/Transform.h"

namespace {
// Just above the road, so that it never flickers into the ground.
constexpr float cShadowHeight = 0.05f;
}  // namespace

void CarShadowController::update() {
  engine::Transform* car = transform().parent();
  if (!car) return;
  const engine::vec3 carPosition = car->position();
  transform().setPositionAndRotation({carPosition.x, cShadowHeight, carPosition.z},
                                     engine::quatFromEuler({0, car->eulerAngles().y, 0}));
}
