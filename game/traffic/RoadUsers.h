#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "game/traffic/RoadCells.h"

namespace engine {
class Collider;
class GameObject;
class Time;
class Transform;
class World;
}  // namespace engine

// What drives or walks on the road (traffic cars, the player's car, the race opponent,
// cows, cross traffic), taken from the world's lists of tags and names on the first
// question of a frame and shared by every traffic car's sensors and by whatever else
// looks at the road. A traffic car asks whether any of them lies near a ray before it
// casts the ray: with a whole pool on the road almost every ray meets none, and a ray
// cast costs a walk of the physics tree and a box test for everything it passes. The
// question looks only at the cells of road the ray spans.
//
// Only the set is taken once a frame; positions are read live (bounds are kept until
// their transform moves), so a cow that walks during the frame is seen where it is.
class RoadUsers {
 public:
  enum Kind : std::uint8_t {
    kTrafficCar = 1,    // tagged "IACar"
    kPlayerCar = 2,     // tagged "PlayerCar"
    kCow = 4,           // tagged "cow"
    kCrossTraffic = 8,  // named "Transversal Car"
    kRaceCar = 16,      // tagged "IACarRace"
  };
  struct User {
    engine::Ref<engine::GameObject> object;
    std::uint8_t kinds;
  };

  // The runtime's road users, gathered anew on the first question of each frame.
  static RoadUsers& current();

  // Every road user, in the order the objects were made; inactive ones too.
  const std::vector<User>& users();

  // Whether a collider of one of `kinds`, on one of `layers` and not on `self` or under
  // it, has bounds that touch `region`. False means a ray inside the region would count
  // none of them.
  bool anyNear(const engine::Bounds& region, std::uint8_t kinds, std::uint32_t layers, const engine::Transform& self);
  // Whether any collider of one of `kinds` is on the road this frame: none, and no
  // region has one near.
  bool anyOf(std::uint8_t kinds);
  // The box a ray from `origin` along the unit `direction` for `length` passes through.
  static engine::Bounds alongRay(const engine::vec3& origin, const engine::vec3& direction, float length);
  // The layers the colliders of `kinds` are on: a ray that counts only them needs no other.
  std::uint32_t layersOf(std::uint8_t kinds);

 private:
  static constexpr int kKindCount = 5;
  struct Target {
    engine::Ref<engine::Collider> collider;
    const engine::Transform* transform;  // the collider's; valid while the collider is
    std::uint64_t version;               // of the transform when `bounds` was taken
    std::uint64_t shapeVersion;          // of the collider then
    engine::Bounds bounds;
    std::uint8_t kinds;
  };
  // A user's colliders, kept from one gathering to the next while its components stay.
  struct Colliders {
    engine::Ref<engine::GameObject> object;
    std::size_t componentCount;
    std::vector<engine::Ref<engine::Collider>> colliders;
  };
  void gatherIfStale();
  void takeUsers();
  void takeTargets();  // the users' colliders, when any of them changed
  static Colliders collidersOf(engine::GameObject& object, std::vector<Colliders>& previous, std::size_t& next);
  // Bounds and cells of the targets whose transforms moved since they were taken.
  void followMoves();
  void take(std::uint32_t id, Target& target);

  std::vector<User> users_;
  std::vector<Colliders> colliders_;  // one per user, in the same order
  std::vector<Colliders> previous_;   // the last frame's, while the users are taken anew
  std::vector<Target> targets_;
  RoadCells cells_;  // of the targets, by number
  std::uint32_t kindLayers_[kKindCount] = {};
  std::uint8_t kindsPresent_ = 0;       // of the targets
  const engine::Time* time_ = nullptr;  // the runtime's, taken on first use
  const engine::World* world_ = nullptr;
  std::uint64_t frame_ = 0;
  std::uint64_t sceneLoads_ = 0;
  std::uint64_t indexVersion_ = 0;     // of the world's lists when the users were taken
  std::uint64_t followedVersion_ = 0;  // the latest transform version when moves were followed
  bool gathered_ = false;
};
