/*
 * Lays the night lamps out under one parent object, which also carries the controller that moves
 * them. Posts, glowing spheres and point lights are its children, so they travel with it. Layout
 * and controller take the same step from the road data, which is why a jump leaves the row looking
 * unbroken.
 */
#include "content/world/RoadLights.h"

#include "content/world/WorldParts.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/world/RoadLightController.h"

namespace content {

namespace {
constexpr float kLampHeight = 8;
constexpr float kSideOffset = 2;  // from the road's side
}  // namespace

engine::GameObject& buildRoadLights(engine::World& world, const RoadData& road) {
  engine::GameObject& lights = world.createObject(ObjectNames::RoadLights);
  lights.addComponent<RoadLightController>()._desplazamiento = road.lights._desplazamiento;
  const engine::vec4 pole{0.3f, 0.3f, 0.32f, 1};
  for (int i = 0; i < road.lights.lamps; ++i) {
    // With a step of 40 the pairs stand at local z 0, 40, 80; after one jump the first pair stands
    // where the second was.
    const float z = road.lights._desplazamiento * static_cast<float>(i);
    for (float x : {-kSideOffset, road.roadWidth + kSideOffset}) {
      addShape(lights, "LampPost", Shape::Cylinder, {x, kLampHeight / 2, z}, {0.25f, kLampHeight, 0.25f}, pole);
      engine::GameObject& lamp =
          addShape(lights, "Lamp", Shape::Sphere, {x, kLampHeight, z}, engine::vec3{0.6f}, road.lights.colour);
      auto& light = lamp.addComponent<engine::Light>();
      light.type = engine::LightType::Point;
      light.color = road.lights.colour;
      light.intensity = road.lights.intensity;
      light.range = road.lights.range;
    }
  }
  return lights;
}

}  // namespace content
