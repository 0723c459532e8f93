#include "game/traffic/RoadUsers.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/ObjectNames.h"

namespace {
// Rounding of the bounds and of the ray's end: a hit on a face must never be missed.
constexpr float kMargin = 1e-3f;
constexpr std::uint64_t kNeverTaken = ~std::uint64_t{0};

// Where the world lists each kind: by tag, but cross traffic by its name.
struct Source {
  const char* key;
  bool byName;
  std::uint8_t kind;
};
constexpr Source kSources[] = {
    {ObjectTags::IACar, false, RoadUsers::kTrafficCar},
    {ObjectTags::PlayerCar, false, RoadUsers::kPlayerCar},
    {ObjectTags::cow, false, RoadUsers::kCow},
    {ObjectTags::IACarRace, false, RoadUsers::kRaceCar},
    {ObjectNames::TransversalCar, true, RoadUsers::kCrossTraffic},
};
}  // namespace

RoadUsers& RoadUsers::current() { return engine::Runtime::current().slot<RoadUsers>(); }

void RoadUsers::takeUsers() {
  indexVersion_ = world_->indexVersion();
  users_.clear();
  for (const Source& source : kSources) {
    const std::vector<engine::GameObject*>& objects =
        source.byName ? world_->objectsNamed(source.key) : world_->objectsTagged(source.key);
    for (engine::GameObject* object : objects) {
      if (object->alive()) users_.push_back({object, source.kind});
    }
  }
  // In the order the objects were made; one in two lists is one user of both kinds.
  std::sort(users_.begin(), users_.end(),
            [](const User& a, const User& b) { return a.object.get()->serial() < b.object.get()->serial(); });
  auto kept = users_.begin();
  for (auto user = users_.begin(); user != users_.end(); ++user) {
    if (kept != users_.begin() && std::prev(kept)->object == user->object) {
      std::prev(kept)->kinds |= user->kinds;
    } else {
      if (kept != user) *kept = std::move(*user);
      ++kept;
    }
  }
  users_.erase(kept, users_.end());
}

void RoadUsers::gatherIfStale() {
  if (!time_) {
    time_ = &engine::time();
    world_ = &engine::world();
  }
  const std::uint64_t frame = time_->frameCount();
  const std::uint64_t sceneLoads = world_->sceneLoadCount();
  if (gathered_ && frame == frame_ && sceneLoads == sceneLoads_) return;
  // Nothing joined or left the lists since the last frame: the same users, minus none.
  const bool usersChanged = !gathered_ || world_->indexVersion() != indexVersion_;
  if (usersChanged) takeUsers();
  gathered_ = true;
  frame_ = frame;
  sceneLoads_ = sceneLoads;
  for (std::uint32_t& layers : kindLayers_) layers = 0;
  bool collidersChanged = usersChanged;
  for (std::size_t i = 0; i < users_.size(); ++i) {
    const User& user = users_[i];
    const engine::GameObject& object = *user.object.get();
    for (int bit = 0; bit < kKindCount; ++bit) {
      if (user.kinds & (1u << bit)) kindLayers_[bit] |= 1u << object.layer();
    }
    collidersChanged = collidersChanged || colliders_[i].componentCount != object.components().size();
  }
  if (collidersChanged) takeTargets();
  // Bounds are brought up to date once a frame: those whose transform moved or whose
  // shape changed since they were taken.
  for (std::uint32_t id = 0; id < targets_.size(); ++id) {
    Target& target = targets_[id];
    const engine::Collider* collider = target.collider.get();
    if (collider && (target.version != target.transform->version() || target.shapeVersion != collider->shapeVersion()))
      take(id, target);
  }
  followedVersion_ = engine::Transform::latestVersion();
}

void RoadUsers::takeTargets() {
  previous_.swap(colliders_);
  colliders_.clear();
  std::size_t next = 0;
  targets_.clear();
  kindsPresent_ = 0;
  // Inactive objects too: one switched on later in the frame is met by the rays.
  for (const User& user : users_) {
    const Colliders& own = colliders_.emplace_back(collidersOf(*user.object.get(), previous_, next));
    for (const engine::Ref<engine::Collider>& ref : own.colliders) {
      engine::Collider* collider = ref.get();
      if (!collider) continue;  // destroyed since the last gathering
      // No version a transform or a shape has: taken on the first gathering.
      targets_.push_back({ref, &collider->transform(), kNeverTaken, kNeverTaken, {}, user.kinds});
      kindsPresent_ |= user.kinds;
    }
  }
  previous_.clear();
  cells_.reset(targets_.size());
}

// Finds the collider list kept for this object, trying the expected place first and then searching
// from the start. After a match, next points past it, so one removed object costs a single search
// and the rest line up again. A changed component count rejects the kept list and has the
// colliders looked up anew.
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

void RoadUsers::take(std::uint32_t id, Target& target) {
  const engine::Collider& collider = *target.collider.get();
  target.bounds = collider.bounds().expanded(kMargin);
  target.version = target.transform->version();
  target.shapeVersion = collider.shapeVersion();
  cells_.place(id, target.bounds.min.z, target.bounds.max.z);
}

void RoadUsers::followMoves() {
  const std::uint64_t latest = engine::Transform::latestVersion();
  if (latest == followedVersion_) return;  // nothing anywhere has moved
  followedVersion_ = latest;
  // A transform lives as long as its object, which outlives the frame it is destroyed in:
  // its version is read before the collider is asked whether it is still there.
  for (std::uint32_t id = 0; id < targets_.size(); ++id) {
    Target& target = targets_[id];
    if (target.version != target.transform->version() && target.collider.get()) take(id, target);
  }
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

// Taking the minimum and maximum keeps the box valid for negative directions: from z 10 along -z
// for 5 it spans z 5 to 10.
engine::Bounds RoadUsers::alongRay(const engine::vec3& origin, const engine::vec3& direction, float length) {
  const engine::vec3 end = origin + direction * length;
  return {glm::min(origin, end), glm::max(origin, end)};
}

bool RoadUsers::anyOf(std::uint8_t kinds) {
  gatherIfStale();
  return (kindsPresent_ & kinds) != 0;
}

bool RoadUsers::anyNear(const engine::Bounds& region, std::uint8_t kinds, std::uint32_t layers,
                        const engine::Transform& self) {
  gatherIfStale();
  if (!(kindsPresent_ & kinds)) return false;
  followMoves();
  const engine::Bounds near = region.expanded(kMargin);
  return cells_.any(near.min.z, near.max.z, [&](std::uint32_t id) {
    // What the target holds itself first: most are out of the region, and the pool's idle
    // cars share the cells of wherever the ring comes round to them.
    const Target& target = targets_[id];
    if (!(target.kinds & kinds) || !target.bounds.intersects(near)) return false;
    const engine::Collider* collider = target.collider.get();
    if (!collider || !collider->inSimulation()) return false;
    const engine::Transform& at = *target.transform;
    if (!(layers & (1u << at.gameObject().layer()))) return false;
    return &at != &self && !at.isChildOf(self);
  });
}
