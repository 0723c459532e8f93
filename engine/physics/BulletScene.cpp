#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

// Bullet's dispatcher asks this for every overlapping pair before the narrow phase.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, BulletScene::PairFilter filter)
      : btCollisionDispatcher(configuration), filter_(std::move(filter)) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return filter_(*a, *b);
    return true;
  }

 private:
  BulletScene::PairFilter filter_;
};

}  // namespace

BulletScene::BulletScene(PairFilter scriptMovedPair) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), std::move(scriptMovedPair));
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // Moving proxies get room ahead of them (a half extent), so that traffic driving a
  // little every step is not reinserted and re-collided in the broad phase each time.
  broadphase->setVelocityPrediction(1.0f);
  broadphase_ = std::move(broadphase);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

}  // namespace engine
