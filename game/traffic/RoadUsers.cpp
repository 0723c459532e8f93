#include "game/traffic/RoadUsers.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace {
// Rounding of the bounds and of the ray's end: a hit on a face must never be missed.
constexpr float kMargin = 1e-3f;

std::uint8_t kindOf(const engine::GameObject& object) {
  using namespace std::string_view_literals;
  const std::string_view tag = object.tag();
  std::uint8_t kind = 0;
  if (tag == "IACar"sv) kind |= RoadUsers::kTrafficCar;
  if (tag == "PlayerCar"sv) kind |= RoadUsers::kPlayerCar;
  if (tag == "cow"sv) kind |= RoadUsers::kCow;
  if (tag == "IACarRace"sv) kind |= RoadUsers::kRaceCar;
  if (std::string_view(object.name()) == "Transversal Car"sv) kind |= RoadUsers::kCrossTraffic;
  return kind;
}
}  // namespace

RoadUsers& RoadUsers::current() { return engine::Runtime::current().slot<RoadUsers>(); }

void RoadUsers::gatherIfStale() {
  const std::uint64_t frame = engine::time().frameCount();
  const std::uint64_t sceneLoads = engine::world().sceneLoadCount();
  if (gathered_ && frame == frame_ && sceneLoads == sceneLoads_) return;
  gathered_ = true;
  frame_ = frame;
  sceneLoads_ = sceneLoads;
  users_.clear();
  targets_.clear();
  for (std::uint32_t& layers : kindLayers_) layers = 0;
  // Inactive objects too: one switched on later in the frame is met by the rays.
  for (engine::GameObject* object : engine::world().objects()) {
    const std::uint8_t kind = kindOf(*object);
    if (kind == 0) continue;
    users_.push_back({object, kind});
    for (engine::Collider* collider : object->getComponents<engine::Collider>()) {
      targets_.push_back({collider, &collider->transform(), kind, 0, {}});
    }
    for (int bit = 0; bit < kKindCount; ++bit) {
      if (kind & (1u << bit)) kindLayers_[bit] |= 1u << object->layer();
    }
  }
  for (Target& target : targets_) target.version = target.transform->version() + 1;  // bounds not taken yet
}

const std::vector<RoadUsers::User>& RoadUsers::users() {
  gatherIfStale();
  return users_;
}

std::uint32_t RoadUsers::layersOf(std::uint8_t kinds) {
  gatherIfStale();
  std::uint32_t layers = 0;
  for (int bit = 0; bit < kKindCount; ++bit) {
    if (kinds & (1u << bit)) layers |= kindLayers_[bit];
  }
  return layers;
}

bool RoadUsers::anyNear(const engine::vec3& origin, const engine::vec3& direction, float length, std::uint8_t kinds,
                        std::uint32_t layers, const engine::Transform& self) {
  gatherIfStale();
  const engine::vec3 end = origin + direction * length;
  const engine::Bounds ray = engine::Bounds{glm::min(origin, end), glm::max(origin, end)}.expanded(kMargin);
  for (Target& target : targets_) {
    if (!(target.kinds & kinds)) continue;
    const engine::Collider* collider = target.collider.get();
    if (!collider || !collider->inSimulation()) continue;
    const engine::Transform& at = *target.transform;
    if (!(layers & (1u << at.gameObject().layer()))) continue;
    if (target.version != at.version()) {
      target.bounds = collider->bounds().expanded(kMargin);
      target.version = at.version();
    }
    if (target.bounds.intersects(ray) && &at != &self && !at.isChildOf(self)) return true;
  }
  return false;
}
