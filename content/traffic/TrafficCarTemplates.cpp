#include "content/traffic/TrafficCarTemplates.h"

#include <string>
#include <tuple>

#include "content/sounds/SoundClips.h"
#include "content/world/WorldParts.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderers.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/PoliceCarLights.h"

namespace content {

namespace {
const engine::vec4 kBrakeRed{0.95f, 0.05f, 0.05f, 1};
const engine::vec4 kTurnAmber{1, 0.6f, 0.05f, 1};
const engine::vec4 kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr float kWheelRadius = 0.35f;
constexpr float kGroundClearance = 0.25f;
constexpr float kLensDepth = 0.06f;

// A lamp that the car shows or hides, with a second lens at the front for the turn signals.
engine::GameObject& lamp(engine::GameObject& car, const char* name, const engine::vec3& size, float side,
                         const engine::vec4& colour, bool withFront) {
  const float x = side * (size.x / 2 - 0.25f);
  const float y = kGroundClearance + size.y * 0.35f;
  engine::GameObject& rear =
      addShape(car, name, Shape::Box, {x, y, -size.z / 2 - 0.02f}, {0.35f, 0.15f, kLensDepth}, colour);
  if (withFront) {
    // In the rear lens's scaled frame: the car's length over the lens's depth.
    addShape(rear, "Front", Shape::Box, {0, 0, (size.z + 0.04f) / kLensDepth}, {1, 1, 1}, colour);
  }
  rear.setActive(false);
  return rear;
}

void body(engine::GameObject& car, const TrafficCarKind& kind) {
  const engine::vec3& s = kind.size;
  const float lower = s.y * 0.5f;
  addShape(car, "Body", Shape::Box, {0, kGroundClearance + lower / 2, 0}, {s.x, lower, s.z}, kind.colour);
  // Long kinds (van, truck) carry their box over the whole length, cars a cabin in the middle.
  const bool boxy = s.y > 2;
  const float cabinLength = boxy ? s.z * 0.95f : s.z * 0.5f;
  addShape(car, "Cabin", Shape::Box,
           {0, kGroundClearance + lower + (s.y - lower - kGroundClearance) / 2, boxy ? 0 : -s.z * 0.05f},
           {s.x * 0.92f, s.y - lower - kGroundClearance, cabinLength}, kind.cabinColour);
  for (float x : {-s.x / 2, s.x / 2}) {
    for (float z : {-s.z * 0.33f, s.z * 0.33f}) {
      engine::GameObject& wheel = addShape(car, "Wheel", Shape::Cylinder, {x, kWheelRadius, z},
                                           {2 * kWheelRadius, 0.3f, 2 * kWheelRadius}, kTyre);
      wheel.transform().setLocalEulerAngles({0, 0, 90});
    }
  }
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

void buildTrafficCar(engine::GameObject& root, const TrafficCarKind& kind) {
  root.setTag("IACar");
  addBox(root, {0, kind.size.y / 2, 0}, kind.size);
  body(root, kind);

  auto& engineSound = root.addComponent<engine::AudioSource>();
  engineSound.clip = sounds::SoundClips::engine();
  engineSound.loop = true;
  engineSound.volume = 0.5f;
  engineSound.pitch = kind.enginePitch;
  engineSound.maxDistance = kind.engineMaxDistance;
  engineSound.spatialBlend = 1.0f;  // fades with distance from the camera, and so does its horn
  engineSound.setEnabled(false);  // the car switches it on near the player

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
    templates.push_back(
        engine::makeTemplate(kind.name, [kind](engine::GameObject& root) { buildTrafficCar(root, kind); }));
  }
  return templates;
}

}  // namespace content
