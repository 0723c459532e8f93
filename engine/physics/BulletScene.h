#pragma once

#include <functional>
#include <memory>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

// Bullet's world and its parts, set up the way our layer needs it: every pair of
// objects passes the broad phase (Bullet's default leaves kinematic and static pairs
// out), and kinematic pairs go on to the narrow phase when `scriptMovedPair` agrees.
// Only objects that are awake get their bounds refreshed, and moving ones get room
// ahead of them in the broad phase.
class BulletScene {
 public:
  using PairFilter = std::function<bool(const btCollisionObject&, const btCollisionObject&)>;
  explicit BulletScene(PairFilter scriptMovedPair);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }

  // The broad-phase group and mask every object is added with.
  static constexpr int kGroup = 1;
  static constexpr int kMask = -1;

 private:
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
