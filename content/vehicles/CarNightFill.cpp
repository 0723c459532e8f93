/*
 * Hangs a pale blue light 3.2 above the body's origin and behind the car: a length of 4 puts it at
 * z -2.4.
 */
#include "content/vehicles/CarNightFill.h"

#include "engine/core/World.h"
#include "engine/render/Renderers.h"

namespace content {

void addNightFill(engine::GameObject& body, const CarRecord& record) {
  auto& fill = body.world().createObject("NightFill", &body.transform());
  fill.transform().setLocalPosition({0, 3.2f, -record.bodySize.z * 0.6f});
  auto& light = fill.addComponent<engine::Light>();
  light.color = {0.75f, 0.8f, 1, 1};
  light.intensity = 1.6f;
  light.range = 7.5f;
}

}  // namespace content
