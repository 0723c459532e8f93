/*
 * Turns each traffic car kind of the loaded data into a template whose builder assembles that car
 * on a given root object. The builder adds the collider and the looks first, then a disabled
 * engine source, then the controller, whose lamp pointers are filled with child objects made here.
 * A police kind also gets two roof lights, handed by pointer to their own component. Lamps start
 * hidden and roof lights start dark, so the car shows none of them until something switches them
 * on.
 */
#include "content/traffic/TrafficCarTemplates.h"

#include <string>
#include <tuple>

#include "content/sounds/SoundClips.h"
#include "content/traffic/TrafficCarLooks.h"
#include "content/world/WorldParts.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/PoliceCarLights.h"

namespace content {

namespace {
const engine::vec4 kBrakeRed{0.95f, 0.05f, 0.05f, 1};
const engine::vec4 kTurnAmber{1, 0.6f, 0.05f, 1};
constexpr float kGroundClearance = 0.25f;
constexpr float kLensDepth = 0.06f;

// A lamp that the car shows or hides, with a second lens at the front for the turn signals.
engine::GameObject& lamp(engine::GameObject& car, const char* name, const engine::vec3& size, float side,
                         const engine::vec4& colour, bool withFront) {
  // At side 1 the lens centre lies 0.25 inside the car's flank, and a smaller factor moves it
  // inwards: on a car 2 wide, 1 gives 0.75 and 0.6 gives 0.45.
  const float x = side * (size.x / 2 - 0.25f);
  const float y = kGroundClearance + size.y * 0.35f;
  engine::GameObject& rear =
      addShape(car, name, Shape::Box, {x, y, -size.z / 2 - 0.02f}, {0.35f, 0.15f, kLensDepth}, colour);
  // On a car 4 long the rear lens sits at z -2.02. The front one is 4.04 / 0.06, about 67.3 local
  // units ahead, which scales back to 4.04 and lands at +2.02. Being a child, it shows and hides
  // with the rear lens.
  if (withFront) {
    // In the rear lens's scaled frame: the car's length over the lens's depth.
    addShape(rear, "Front", Shape::Box, {0, 0, (size.z + 0.04f) / kLensDepth}, {1, 1, 1}, colour);
  }
  rear.setActive(false);
  return rear;
}

void roofLights(engine::GameObject& car, const TrafficCarKind& kind) {
  auto& police = car.addComponent<PoliceCarLights>();
  for (auto [name, x, colour] : {std::tuple{"TopRed", -0.35f, engine::vec4{1, 0.05f, 0.05f, 1}},
                                 std::tuple{"TopBlue", 0.35f, engine::vec4{0.1f, 0.3f, 1, 1}}}) {
    engine::GameObject& top =
        addShape(car, name, Shape::Box, {x, kind.size.y + 0.1f, -kind.size.z * 0.05f}, {0.6f, 0.2f, 0.3f}, colour);
    auto& light = top.addComponent<engine::Light>();
    light.color = colour;
    light.range = 14;
    light.intensity = 0;
    (std::string(name) == "TopRed" ? police._TopRed : police._TopBlue) = &light;
  }
}

void buildTrafficCar(engine::GameObject& root, const TrafficCarKind& kind, const TrafficCarLooks& looks) {
  root.setTag(ObjectTags::IACar);
  // Raised by half its height, so that the root's origin lies at the underside of the box.
  addBox(root, {0, kind.size.y / 2, 0}, kind.size);
  looks.dress(root);

  auto& engineSound = root.addComponent<engine::AudioSource>();
  engineSound.clip = sounds::SoundClips::engine();
  engineSound.loop = true;
  engineSound.volume = 0.5f;
  engineSound.pitch = kind.enginePitch;
  engineSound.maxDistance = kind.engineMaxDistance;
  engineSound.spatialBlend = 1.0f;  // fades with distance from the camera, and so does its horn
  engineSound.setEnabled(false);    // the car switches it on near the player

  auto& car = root.addComponent<IACarController>();
  car.m_mask = engine::kDefaultRaycastLayers;
  car._lights.TurnLeft = &lamp(root, "TurnLeft", kind.size, -1, kTurnAmber, true);
  car._lights.TurnRight = &lamp(root, "TurnRight", kind.size, 1, kTurnAmber, true);
  car._lights.BrakeLeft = &lamp(root, "BrakeLeft", kind.size, -0.6f, kBrakeRed, false);
  car._lights.BrakeRight = &lamp(root, "BrakeRight", kind.size, 0.6f, kBrakeRed, false);

  if (kind.police) roofLights(root, kind);
}
}  // namespace

std::vector<engine::TemplatePtr> trafficCarTemplates(const TrafficData& data) {
  std::vector<engine::TemplatePtr> templates;
  for (const TrafficCarKind& kind : data.kinds) {
    const TrafficCarLooks looks(kind);
    // The kind and its looks are captured by value, since the builder may run after this loop and
    // the data are gone.
    templates.push_back(engine::makeTemplate(
        kind.name, [kind, looks](engine::GameObject& root) { buildTrafficCar(root, kind, looks); }));
  }
  return templates;
}

}  // namespace content
