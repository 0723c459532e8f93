#pragma once

#include <functional>
#include <memory>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlappingPairCache;
class btRigidBody;

namespace engine {

// Bullet's world and its parts, set up the way our layer needs it: every pair of
// objects passes the broad phase (Bullet's default leaves kinematic and static pairs
// out), and pairs of static or kinematic objects go on to the narrow phase when
// `scriptMovedPair` agrees. A script-moved object at rest is marked so in the broad
// phase, and the step passes over the pairs of two such objects without a look:
// Bullet would find that neither is awake and leave them as they are. Only objects
// that are awake get their bounds refreshed, and moving ones get room ahead of them
// in the broad phase.
class BulletScene {
 public:
  using PairFilter = std::function<bool(const btCollisionObject&, const btCollisionObject&)>;
  explicit BulletScene(PairFilter scriptMovedPair);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }

  void addBody(btRigidBody& body);
  // Joins moving.
  void addScriptMoved(btRigidBody& object);
  // Only together with putting the object to sleep in Bullet, and waking it.
  void setResting(btRigidBody& object, bool resting);

 private:
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btOverlappingPairCache> pairs_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
