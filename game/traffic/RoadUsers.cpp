#include "game/traffic/RoadUsers.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/ObjectNames.h"

namespace {
// Rounding of the bounds and of the ray's end: a hit on a face must never be missed.
constexpr float kMargin = 1e-3f;

std::uint8_t kindOf(const engine::GameObject& object) {
  const std::string_view tag = object.tag();
  std::uint8_t kind = 0;
  if (tag == ObjectTags::IACar) kind |= RoadUsers::kTrafficCar;
  if (tag == ObjectTags::PlayerCar) kind |= RoadUsers::kPlayerCar;
  if (tag == ObjectTags::cow) kind |= RoadUsers::kCow;
  if (tag == ObjectTags::IACarRace) kind |= RoadUsers::kRaceCar;
  if (std::string_view(object.name()) == ObjectNames::TransversalCar) kind |= RoadUsers::kCrossTraffic;
  return kind;
}
}  // namespace

RoadUsers& RoadUsers::current() { return engine::Runtime::current().slot<RoadUsers>(); }

void RoadUsers::gatherIfStale() {
  if (!time_) {
    time_ = &engine::time();
    world_ = &engine::world();
  }
  const std::uint64_t frame = time_->frameCount();
  const std::uint64_t sceneLoads = world_->sceneLoadCount();
  if (gathered_ && frame == frame_ && sceneLoads == sceneLoads_) return;
  gathered_ = true;
  frame_ = frame;
  sceneLoads_ = sceneLoads;
  std::vector<Colliders> previous = std::move(colliders_);
  std::size_t next = 0;
  users_.clear();
  colliders_.clear();
  for (std::vector<Target>& targets : targets_) targets.clear();
  for (std::uint32_t& layers : kindLayers_) layers = 0;
  // Inactive objects too: one switched on later in the frame is met by the rays.
  for (engine::GameObject* object : world_->objects()) {
    const std::uint8_t kinds = kindOf(*object);
    if (kinds == 0) continue;
    users_.push_back({object, kinds});
    const Colliders& own = colliders_.emplace_back(collidersOf(*object, previous, next));
    for (int bit = 0; bit < kKindCount; ++bit) {
      if (!(kinds & (1u << bit))) continue;
      kindLayers_[bit] |= 1u << object->layer();
      for (const engine::Ref<engine::Collider>& ref : own.colliders) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;  // destroyed since the last gathering
        // A version the transform has not had yet: the bounds are taken on first use.
        targets_[bit].push_back({ref, &collider->transform(), collider->transform().version() + 1, {}});
      }
    }
  }
}

RoadUsers::Colliders RoadUsers::collidersOf(engine::GameObject& object, std::vector<Colliders>& previous,
                                            std::size_t& next) {
  // The users come in the order the objects were made, as they did last time.
  auto same = [&](const Colliders& c) { return c.object == &object && c.componentCount == object.components().size(); };
  if (next < previous.size() && same(previous[next])) return std::move(previous[next++]);
  for (std::size_t i = 0; i < previous.size(); ++i) {
    if (same(previous[i])) {
      next = i + 1;
      return std::move(previous[i]);
    }
  }
  Colliders found{&object, object.components().size(), {}};
  for (engine::Collider* collider : object.getComponents<engine::Collider>()) found.colliders.emplace_back(collider);
  return found;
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

engine::Bounds RoadUsers::alongRay(const engine::vec3& origin, const engine::vec3& direction, float length) {
  const engine::vec3 end = origin + direction * length;
  return {glm::min(origin, end), glm::max(origin, end)};
}

bool RoadUsers::anyNear(const engine::Bounds& region, std::uint8_t kinds, std::uint32_t layers,
                        const engine::Transform& self) {
  gatherIfStale();
  const engine::Bounds near = region.expanded(kMargin);
  for (int bit = 0; bit < kKindCount; ++bit) {
    if (!(kinds & (1u << bit))) continue;
    for (Target& target : targets_[bit]) {
      const engine::Collider* collider = target.collider.get();
      if (!collider || !collider->inSimulation()) continue;
      const engine::Transform& at = *target.transform;
      if (!(layers & (1u << at.gameObject().layer()))) continue;
      if (target.version != at.version()) {
        target.bounds = collider->bounds().expanded(kMargin);
        target.version = at.version();
      }
      if (target.bounds.intersects(near) && &at != &self && !at.isChildOf(self)) return true;
    }
  }
  return false;
}
