#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

// Broad-phase groups, as marks: every mask takes every group.
constexpr int kBodyGroup = 1;
constexpr int kMovingGroup = 2;
constexpr int kRestingGroup = 4;
constexpr int kEverything = -1;

bool resting(const btBroadphaseProxy* proxy) { return proxy->m_collisionFilterGroup == kRestingGroup; }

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

// The pairs of a road's pieces, parked cars and the like stay in the cache (their
// manifolds keep what they found), but the narrow-phase pass skips them.
class RestAwarePairCache : public btHashedOverlappingPairCache {
 public:
  using btHashedOverlappingPairCache::processAllOverlappingPairs;
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& info) override {
    if (info.m_deterministicOverlappingPairs) {
      btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
      return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
      btBroadphasePair& pair = pairs[i];
      if (resting(pair.m_pProxy0) && resting(pair.m_pProxy1)) {
        ++i;
      } else if (callback->processOverlap(pair)) {
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
      } else {
        ++i;
      }
    }
  }
};

}  // namespace

BulletScene::BulletScene(PairFilter scriptMovedPair) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), std::move(scriptMovedPair));
  pairs_ = std::make_unique<RestAwarePairCache>();
  auto broadphase = std::make_unique<btDbvtBroadphase>(pairs_.get());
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

void BulletScene::addBody(btRigidBody& body) { world_->addRigidBody(&body, kBodyGroup, kEverything); }

void BulletScene::addScriptMoved(btRigidBody& object) { world_->addRigidBody(&object, kMovingGroup, kEverything); }

void BulletScene::setResting(btRigidBody& object, bool resting) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = resting ? kRestingGroup : kMovingGroup;
  }
}

}  // namespace engine
