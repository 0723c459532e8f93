/*
 * Tells a caller whether a collider of the wanted kinds lies near a ray, using one flat list of
 * targets rebuilt on the first query of a frame or after a scene load. gatherIfStale() fills the
 * list and the layer masks, and layersOf() and anyNear() both call it before reading them. The
 * list holds references to colliders and looks at their state at query time, so one destroyed or
 * taken out of the simulation after the gathering is passed over.
 */
#include "game/traffic/SensorTargets.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace {
// Rounding of the bounds and of the ray's end: a hit on a face must never be missed.
constexpr float kMargin = 1e-3f;

// Returns a bit mask, 0 for an object the sensors ignore. The tag gives at most one bit and the
// name can add kCrossTraffic to it.
std::uint8_t kindOf(const engine::GameObject& object) {
  static const std::string kTrafficCarTag = "IACar";
  static const std::string kPlayerCarTag = "PlayerCar";
  static const std::string kCowTag = "cow";
  static const std::string kCrossTrafficName = "Transversal Car";
  std::uint8_t kind = 0;
  const std::string& tag = object.tag();
  if (tag == kTrafficCarTag) kind |= SensorTargets::kTrafficCar;
  if (tag == kPlayerCarTag) kind |= SensorTargets::kPlayerCar;
  if (tag == kCowTag) kind |= SensorTargets::kCow;
  if (object.name() == kCrossTrafficName) kind |= SensorTargets::kCrossTraffic;
  return kind;
}
}  // namespace

SensorTargets& SensorTargets::current() { return engine::Runtime::current().slot<SensorTargets>(); }

void SensorTargets::gatherIfStale() {
  const std::uint64_t frame = engine::time().frameCount();
  const std::uint64_t sceneLoads = engine::world().sceneLoadCount();
  if (gathered_ && frame == frame_ && sceneLoads == sceneLoads_) return;
  gathered_ = true;
  frame_ = frame;
  sceneLoads_ = sceneLoads;
  targets_.clear();
  for (std::uint32_t& layers : kindLayers_) layers = 0;
  // Inactive objects too: one switched on later in the frame is met by the rays.
  for (engine::GameObject* object : engine::world().objects()) {
    const std::uint8_t kind = kindOf(*object);
    if (kind == 0) continue;
    for (engine::Collider* collider : object->getComponents<engine::Collider>()) {
      targets_.push_back({collider, &collider->transform(), kind, 0, {}});
    }
    for (int bit = 0; bit < 4; ++bit) {
      if (kind & (1u << bit)) kindLayers_[bit] |= 1u << object->layer();
    }
  }
  // One more than the present version cannot match it, so the first query measures the bounds.
  // Should the transform move exactly once before that, the versions would agree with empty bounds
  // still stored.
  for (Target& target : targets_) target.version = target.transform->version() + 1;  // bounds not taken yet
}

std::uint32_t SensorTargets::layersOf(std::uint8_t kinds) {
  gatherIfStale();
  // The masks of the wanted kinds are joined: kinds on layers 8 and 10 give bits 8 and 10. A kind
  // with no object adds nothing.
  std::uint32_t layers = 0;
  for (int bit = 0; bit < 4; ++bit) {
    if (kinds & (1u << bit)) layers |= kindLayers_[bit];
  }
  return layers;
}

bool SensorTargets::anyNear(const engine::vec3& origin, const engine::vec3& direction, float length, std::uint8_t kinds,
                            std::uint32_t layers, const engine::Transform& self) {
  gatherIfStale();
  const engine::vec3 end = origin + direction * length;
  // The box spans both ends of the ray whichever way it points. For a slanted ray it is wider than
  // the ray itself, so true means a possible hit and not a certain one.
  const engine::Bounds ray = engine::Bounds{glm::min(origin, end), glm::max(origin, end)}.expanded(kMargin);
  for (Target& target : targets_) {
    if (!(target.kind & kinds)) continue;
    const engine::Collider* collider = target.collider.get();
    if (!collider || !collider->inSimulation()) continue;
    const engine::Transform& at = *target.transform;
    if (!(layers & (1u << at.gameObject().layer()))) continue;
    // The asking car's own colliders surround its sensors and would otherwise answer every query
    // with true.
    if (&at == &self || at.isChildOf(self)) continue;
    if (target.version != at.version()) {
      target.bounds = collider->bounds().expanded(kMargin);
      target.version = at.version();
    }
    if (target.bounds.intersects(ray)) return true;
  }
  return false;
}
