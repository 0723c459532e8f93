/*
 * Runs the simulation on top of Bullet and answers ray casts. Outside a step the transforms lead:
 * sync() carries moved ones into the cached boxes, the trees and Bullet, and writeBack() returns
 * what Bullet moved. A step applies pending moves, syncs, drives the wheels, runs Bullet, writes
 * back, puts script-moved objects that stood still to sleep, then queues contact and trigger
 * reports, which deliverReports() hands out later. Ray casts sync first, so they see moves made
 * since the last step. Versions and step numbers tell what is stale, and serials keep the order of
 * results the same from run to run.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/BodySlot.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSlot.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsReport.h"
#include "engine/physics/ReportDelivery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// Bullet keeps contact points a little apart; within this they touch.
constexpr float kTouchDistance = 0.01f;
// A script move faster than this is a teleport: it pushes nothing on its way.
constexpr float kTeleportSpeed = 200.0f;
// A collider that is flat on one axis, half extent 0, gets 0.005 there in its Bullet shape and in
// the centre of mass. Ray casts and trigger tests keep using the unclamped box.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kShapeMargin = 0.04f;
// Slack of a wheel probe's box of candidates, longest along the road: a car at 80 units
// a second stays in it for about six steps.
const vec3 kGroundRoom{2.0f, 2.0f, 8.0f};
constexpr float kProbeMargin = 0.05f;
// When this many are held, noteTreeChange() drops the older half.
constexpr std::size_t kKeptTreeChanges = 512;
// What a Bullet object's user index says it stands for (its second index is the slot).
constexpr int kColliderObject = 0;
// For this kind the second index is a slot in `bodies`, for the other one in `colliders`. slotOf()
// and scriptMovedPairCounts() must look at the kind before they use the index.
constexpr int kBodyObject = 1;

// Folds the addresses of the parents, nearest first, into one number; the multiplication after
// each xor makes their order count. The transform's own address is left out, so one without a
// parent gives the starting value. Addresses differ from run to run, so the result must not decide
// an order.
std::uint64_t ancestryOf(const Transform& transform) {
  // Only compared for equality, to notice that the parent chain changed.
  std::uint64_t hash = 1469598103934665603ull;
  for (const Transform* node = transform.parent(); node; node = node->parent()) {
    hash ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    hash *= 1099511628211ull;
  }
  return hash;
}

quat rotationOf(const OrientedBox& box) { return glm::quat_cast(glm::mat3(box.axes[0], box.axes[1], box.axes[2])); }

void setTransform(btTransform& pose, const OrientedBox& box) {
  // Bullet takes the basis row by row while the axes are its columns, so the first row is the x of
  // the three axes.
  pose.getBasis().setValue(box.axes[0].x, box.axes[1].x, box.axes[2].x, box.axes[0].y, box.axes[1].y, box.axes[2].y,
                           box.axes[0].z, box.axes[1].z, box.axes[2].z);
  pose.getOrigin().setValue(box.center.x, box.center.y, box.center.z);
}

btTransform transformOf(const OrientedBox& box) {
  btTransform pose;
  setTransform(pose, box);
  return pose;
}

bool nearlyEqual(const vec3& a, const vec3& b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Bullet damps by (1 - d)^dt per step; our drag divides by (1 + drag * dt).
float bulletDamping(float drag, float dt) {
  // With drag 1 and a step of 0.02, perStep is 1 / 1.02 = 0.9804; to the power 50 that is 0.3715,
  // so the result is 0.6285. Bullet's (1 - 0.6285)^0.02 then gives 0.9804 again. The first check
  // also keeps 1 / dt from dividing by zero.
  if (drag <= 0 || dt <= 0) return 0;
  const float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - engine::math::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// Every layer asked for needs no look at the object's own.
bool inLayers(const ColliderSlot& slot, std::uint32_t mask) {
  // One bit per layer: a mask of 5 lets layers 0 and 2 through. The shift needs a layer below 32.
  return mask == kAllLayers || (mask & (1u << slot.collider->gameObject().layer())) != 0;
}

bool listens(const GameObject& object, std::uint8_t hook) {
  for (const auto& component : object.components()) {
    if (component->alive() && (component->hookBits() & hook)) return true;
  }
  return false;
}

}  // namespace

// Slots are named by index, not by pointer, because a new registration may grow the vectors and
// move them. What Bullet points to, shapes and objects, sits behind unique_ptr and stays where it
// is when that happens.
struct PhysicsWorld::Impl {
  // The filter reads `colliders` and `bodies`, which are declared after `scene` and so do not
  // exist yet here; it may only store `this` until a step calls it.
  explicit Impl(PhysicsWorld& owner)
      : owner(owner),
        scene([this](const btCollisionObject& a, const btCollisionObject& b) { return scriptMovedPairCounts(a, b); }) {}
  ~Impl();

  // --- registry ------------------------------------------------------------------
  int allocateCollider();
  int allocateBody();
  int findBodyFor(const Collider& collider) const;
  void attach(int slot, int body);
  void detach(int slot);
  void createOwnObject(int slot);
  bool ensureShape(ColliderSlot& slot);
  void rebuildBody(int body);
  void applyBodySettings(BodySlot& body);
  void wake(int slot);
  void wakeBodiesNear(const Bounds& bounds);
  void forgetPairs(std::uint32_t serial);

  // --- keeping Bullet in step with the transforms ------------------------------------
  void sync();
  void refreshCollider(int slot);
  void place(ColliderSlot& slot, const OrientedBox& box);
  void setTrigger(int slot, bool trigger);
  void poseBody(BodySlot& body);
  void writeBack();
  void settleScriptMoved(std::uint64_t step);
  vec3 bodyOrigin(const BodySlot& body) const;

  // --- reports ---------------------------------------------------------------------
  void collectContacts(std::uint64_t step);
  void collectOverlaps(std::uint64_t step);
  int slotOf(const btCollisionObject& object, int childIndex) const;
  const btCollisionObject* objectOf(int slot) const;
  bool scriptMovedPairCounts(const btCollisionObject& a, const btCollisionObject& b) const;
  bool related(const ColliderSlot& a, const ColliderSlot& b) const;
  bool movedIn(int slot, std::uint64_t step) const;
  void testOverlap(int trigger, int other, std::uint64_t step);
  bool hasListener(int slot, std::uint8_t hook) const;
  vec3 pointVelocity(int slot, const vec3& point, bool beforeStep) const;
  void queue(PhysicsReport::Kind kind, int slotA, int slotB, const vec3& relativeVelocity);

  // --- queries ---------------------------------------------------------------------
  struct HitRules {
    std::uint32_t mask;
    const Rigidbody* ignore;  // its colliders are not hit
    bool triggers;
  };
  // The distance starts as the longest one allowed and shrinks with each better hit, so it is also
  // the reach for the next box; slot -1 means nothing was hit.
  struct NearestHit {
    int slot;
    float distance;
    vec3 normal;
  };
  void offer(int index, const vec3& origin, const vec3& unit, const HitRules& rules, NearestHit& found) const;
  bool report(const NearestHit& found, const vec3& origin, const vec3& unit, RaycastHit& hit) const;
  bool closest(const vec3& origin, const vec3& direction, float maxDistance, const HitRules& rules, RaycastHit& hit);
  bool probeGround(const vec3& origin, const vec3& direction, float maxDistance, const HitRules& rules,
                   GroundCandidates& near, RaycastHit& hit);
  bool treeChangedNear(const GroundCandidates& near) const;
  void noteTreeChange(int leaf);
  void all(const vec3& origin, const vec3& direction, float maxDistance, std::uint32_t mask,
           std::vector<RaycastHit>& hits);

  // --- wheels ----------------------------------------------------------------------
  void driveWheels(float dt);

  PhysicsWorld& owner;
  // Declared before the slots and therefore destroyed after them, which is why the destructor has
  // to take the objects out of Bullet's world itself.
  BulletScene scene;
  AabbTree tree;         // every collider: ray casts, and what moving triggers meet
  AabbTree triggerTree;  // the triggers: what moving solids meet
  std::vector<ColliderSlot> colliders;
  std::vector<int> freeColliders;
  std::vector<BodySlot> bodies;
  std::vector<int> freeBodies;
  std::vector<int> triggers;  // trigger slots, in registration order
  std::vector<int> awake;     // script-moved slots whose Bullet object is active
  // Not owned: a wheel must be removed before it dies. They are probed and pushed in the order
  // they were added.
  std::vector<WheelCollider*> wheels;
  PairTracker contacts;
  PairTracker overlaps;
  std::vector<PhysicsReport> reports;
  // The contact points of the queued reports one after another; a report holds the start and the
  // length of its own stretch.
  std::vector<PhysicsReport::Contact> reportContacts;

  // Carries the serial along, so that sorting needs no look into the slots.
  struct Candidate {
    float distance;
    std::uint32_t serial;
    int slot;
    vec3 normal;
  };
  std::vector<Candidate> candidates;                             // scratch of all()
  std::vector<int> nearby;                                       // scratch of collectOverlaps()
  std::vector<std::pair<const Rigidbody*, int>> groundedWheels;  // scratch of driveWheels()
  // The rooms the tree of all colliders gave a leaf as it came or was reinserted, the
  // last few hundred; treeChangesBefore counts those dropped.
  std::vector<Bounds> treeChanges;
  // Added to the length of treeChanges it gives a running number of changes, which stays right
  // when old entries are dropped.
  std::size_t treeChangesBefore = 0;

  std::uint32_t nextSerial = 1;
  // Steps finished so far. A move made now is stamped stepCount + 1, the number of the step that
  // will see it.
  std::uint64_t stepCount = 0;
  // Starts at the largest value so that it does not match a version at the first sync.
  std::uint64_t syncedVersion = ~std::uint64_t{0};
  // The step length the bodies' damping was worked out for; step() redoes the damping when it is
  // given another.
  float dampingStep = static_cast<float>(Time::kFixedDeltaTime);
};

PhysicsWorld::Impl::~Impl() {
  // Bullet's world must lose every object before the objects go.
  btDiscreteDynamicsWorld& world = scene.world();
  for (ColliderSlot& slot : colliders) {
    if (slot.object) world.removeRigidBody(slot.object.get());
    // Colliders, bodies and wheels may outlive the world. With their world pointer cleared, their
    // own clean-up finds nothing to unregister from and does not call into a world that is gone.
    if (slot.collider) {
      slot.collider->world_ = nullptr;
      slot.collider->slot_ = -1;
      slot.collider->body_ = nullptr;
    }
  }
  for (BodySlot& body : bodies) {
    if (body.object) world.removeRigidBody(body.object.get());
    if (body.rigidbody) {
      body.rigidbody->world_ = nullptr;
      body.rigidbody->slot_ = -1;
      body.rigidbody->object_ = nullptr;
    }
  }
  for (WheelCollider* wheel : wheels) wheel->world_ = nullptr;
}

// ---------------------------------------------------------------------------------
// Registry

int PhysicsWorld::Impl::allocateCollider() {
  // A freed slot was reset when its collider left, so it is as good as a new one. Growing the
  // vector moves the slots: a ColliderSlot reference must not be held across this call.
  if (!freeColliders.empty()) {
    const int slot = freeColliders.back();
    freeColliders.pop_back();
    return slot;
  }
  colliders.emplace_back();
  return static_cast<int>(colliders.size()) - 1;
}

int PhysicsWorld::Impl::allocateBody() {
  if (!freeBodies.empty()) {
    const int slot = freeBodies.back();
    freeBodies.pop_back();
    return slot;
  }
  bodies.emplace_back();
  return static_cast<int>(bodies.size()) - 1;
}

// The nearest rigid body in the simulation on the collider's object or above it.
int PhysicsWorld::Impl::findBodyFor(const Collider& collider) const {
  // Starts at the collider's own object, so a body there wins over one further up. A body not
  // registered with this world is passed over and the search goes on above it; -1 means the
  // collider follows its transform.
  for (const Transform* node = &collider.transform(); node; node = node->parent()) {
    for (const auto& component : node->gameObject().components()) {
      if (!component->alive()) continue;
      const auto* body = dynamic_cast<const Rigidbody*>(component.get());
      if (body && body->world_ == &owner) return body->slot_;
    }
  }
  return -1;
}

bool PhysicsWorld::Impl::ensureShape(ColliderSlot& slot) {
  const vec3 half = glm::max(slot.box.halfExtents, vec3(kMinHalfExtent));
  // True is returned when the shape was replaced. The old one is destroyed at once, so whatever in
  // Bullet still points to it must be taken out of the world before, or be given the new shape
  // right after.
  if (slot.shape && nearlyEqual(half, slot.shapeHalfExtents, 1e-5f)) return false;
  slot.shape = std::make_unique<btBoxShape>(toBullet(half));
  // The margin lies inside the box, so it has to stay below the smallest half extent: 0.02 gives a
  // margin of 0.01, and from 0.08 on the full 0.04 is used.
  slot.shape->setMargin(std::min(kShapeMargin, 0.5f * std::min({half.x, half.y, half.z})));
  slot.shapeHalfExtents = half;
  return true;
}

void PhysicsWorld::Impl::createOwnObject(int index) {
  ColliderSlot& slot = colliders[index];
  ensureShape(slot);
  // Mass 0, because nothing in the simulation may push it; the kinematic flag below tells Bullet
  // that it moves all the same.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
  info.m_startWorldTransform = transformOf(slot.box);
  slot.object = std::make_unique<btRigidBody>(info);
  slot.object->setCollisionFlags(slot.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // slotOf() and the pair filter find the slot through these two, so they must be set before a
  // step meets the object.
  slot.object->setUserIndex(kColliderObject);
  slot.object->setUserIndex2(index);
  scene.addScriptMoved(*slot.object);
  wake(index);  // one step awake, so that what it starts out touching is found
}

void PhysicsWorld::Impl::wake(int index) {
  ColliderSlot& slot = colliders[index];
  // Noted also for a trigger or a collider under a body, which have no object of their own:
  // movedIn() reads it for a script-moved trigger.
  slot.movedStep = stepCount + 1;
  if (!slot.object) return;
  slot.object->forceActivationState(ACTIVE_TAG);
  // The flag is true exactly while the index is in `awake`, which keeps it from being listed
  // twice. Bullet's activation and the mark in the broad phase have to change together: a pair of
  // objects marked as resting is skipped by the narrow phase.
  if (!slot.awake) {
    slot.awake = true;
    awake.push_back(index);
    scene.setResting(*slot.object, false);
  }
}

// Bullet leaves a sleeping body where it is, so one that rested on something now removed would
// hang in the air until another thing touched it. Kinematic bodies do not sleep here and are
// passed over by the activity check.
void PhysicsWorld::Impl::wakeBodiesNear(const Bounds& bounds) {
  for (BodySlot& body : bodies) {
    if (!body.live() || !body.object || body.object->isActive()) continue;
    btVector3 low, high;
    body.object->getAabb(low, high);
    if (Bounds{fromBullet(low), fromBullet(high)}.intersects(bounds)) body.object->activate(true);
  }
}

// Puts a slot under a body (rebuilding it) or, with body -1, makes it script-moved.
void PhysicsWorld::Impl::attach(int index, int body) {
  // Expects a slot that is in no body and has no object, fresh or just detached, with its trigger
  // flag, box and serial already set: the flag decides whether a Bullet object is made.
  ColliderSlot& slot = colliders[index];
  slot.body = body;
  if (body >= 0) {
    bodies[body].colliders.push_back(index);
    slot.collider->body_ = bodies[body].rigidbody;
    rebuildBody(body);
  } else {
    slot.collider->body_ = nullptr;
    slot.movedStep = stepCount + 1;  // new where it is: looked at in the next step
    // A script-moved trigger gets no Bullet object at all; its overlaps are found through the
    // trees.
    if (!slot.trigger) createOwnObject(index);
  }
}

// Takes a slot out of its body (rebuilding it) or out of Bullet.
void PhysicsWorld::Impl::detach(int index) {
  ColliderSlot& slot = colliders[index];
  // Out of the world first, then destroyed. The shape stays in the slot, ready for a following
  // attach().
  if (slot.object) {
    scene.world().removeRigidBody(slot.object.get());
    slot.object.reset();
  }
  if (slot.awake) {
    awake.erase(std::find(awake.begin(), awake.end(), index));
    slot.awake = false;
  }
  const int body = slot.body;
  slot.body = -1;
  slot.child = -1;
  if (body >= 0) {
    auto& list = bodies[body].colliders;
    // The slot must be off the list before the rebuild, or the new compound would take its shape
    // in again.
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
    rebuildBody(body);
  }
}

// No exit is queued. A collider that is enabled again while still touching gets a new serial, and
// with it a new enter.
void PhysicsWorld::Impl::forgetPairs(std::uint32_t serial) {
  contacts.forget(serial);
  overlaps.forget(serial);
}

// Bullet keeps a body's pose at its centre of mass, we keep it at the transform. An unrotated body
// at height 1 with its centre of mass 0.5 above that has its origin at 1.5. writeBack() takes the
// offset off again.
vec3 PhysicsWorld::Impl::bodyOrigin(const BodySlot& body) const {
  return body.transform->position() + body.transform->rotation() * body.centerOfMass;
}

// Builds the Bullet body of a slot from its colliders and settings, keeping its motion.
void PhysicsWorld::Impl::rebuildBody(int index) {
  BodySlot& body = bodies[index];
  Rigidbody& rigidbody = *body.rigidbody;
  btDiscreteDynamicsWorld& world = scene.world();
  vec3 velocity = rigidbody.velocity_;
  vec3 angularVelocity = rigidbody.angularVelocity_;
  // Held in locals until the function ends, so that the old object and the compound it uses are
  // still there while the world lets go of them.
  std::unique_ptr<btRigidBody> oldObject = std::move(body.object);
  std::unique_ptr<btCompoundShape> oldCompound = std::move(body.compound);
  if (oldObject) {
    // While an object exists its velocity is the current one; the values kept in the component
    // serve for a first build or after the body was out of the simulation.
    velocity = fromBullet(oldObject->getLinearVelocity());
    angularVelocity = fromBullet(oldObject->getAngularVelocity());
    world.removeRigidBody(oldObject.get());
  }

  const quat rotation = body.transform->rotation();
  const quat inverse = glm::inverse(rotation);
  const vec3 position = body.transform->position();
  if (rigidbody.explicitCenterOfMass_) {
    body.centerOfMass = rigidbody.centerOfMass_;
  } else {
    // The centre of the solid colliders' volume.
    vec3 weighted{0};
    // The product of half extents is an eighth of the volume; the factor cancels in the mean. A
    // weight of 1 at x = 0 and one of 3 at x = 4 put the centre at 12 / 4 = 3. With no solid
    // collider the volume stays 0 and the centre is the object's own position.
    float volume = 0;
    for (int slot : body.colliders) {
      const ColliderSlot& collider = colliders[slot];
      if (collider.trigger) continue;
      const vec3 half = glm::max(collider.box.halfExtents, vec3(kMinHalfExtent));
      const float v = half.x * half.y * half.z;
      weighted += (inverse * (collider.box.center - position)) * v;
      volume += v;
    }
    body.centerOfMass = volume > 0 ? weighted / volume : vec3(0);
    // Kept in the component too, so that it holds the centre in use.
    rigidbody.centerOfMass_ = body.centerOfMass;
  }
  const vec3 origin = position + rotation * body.centerOfMass;

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
  body.children.clear();
  for (int slot : body.colliders) {
    ColliderSlot& collider = colliders[slot];
    collider.child = -1;
    if (collider.trigger) continue;
    ensureShape(collider);
    // Relative to the centre of mass and without the scale, which the box has already taken into
    // its centre and half extents.
    const btTransform local = toBullet(inverse * rotationOf(collider.box), inverse * (collider.box.center - origin));
    compound->addChildShape(local, collider.shape.get());
    // addChildShape() appends, so this number is also the child's index in the compound. Triggers
    // are skipped in both, and slotOf() depends on the two staying in step.
    collider.child = static_cast<int>(body.children.size());
    body.children.push_back(slot);
  }

  const bool kinematic = rigidbody.isKinematic_;
  const float mass = kinematic ? 0.0f : rigidbody.mass_;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (compound->getNumChildShapes() > 0) {
      compound->calculateLocalInertia(mass, inertia);
    } else {
      // From m * (1 + 1) / 12 = m / 6: a mass of 6 gives 1 on each axis. An empty compound has no
      // extent to work an inertia out from.
      inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's, for a body with no solid
    }
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
  info.m_startWorldTransform = toBullet(rotation, origin);
  auto object = std::make_unique<btRigidBody>(info);
  object->setUserIndex(kBodyObject);
  object->setUserIndex2(index);
  if (kinematic) {
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // It stays active even when it stands still, so movedIn() counts its colliders as moved in
    // every step and its pairs are looked at each time.
    object->setActivationState(DISABLE_DEACTIVATION);
  }
  body.object = std::move(object);
  body.compound = std::move(compound);
  // The component's pointer has to follow at once: the old object is destroyed when this function
  // returns.
  rigidbody.object_ = body.object.get();
  // Before the object joins the world, since Bullet hands its own gravity to a body as it is added
  // unless the flag set here forbids it.
  applyBodySettings(body);
  scene.addBody(*body.object);
  if (!kinematic) {
    body.object->setLinearVelocity(toBullet(velocity));
    body.object->setAngularVelocity(toBullet(rigidbody.freezeRotation_ ? vec3(0) : angularVelocity));
  }
  // The pose was just taken from the transform, so the next sync() has nothing to carry over.
  body.seenVersion = body.transform->version();
}

void PhysicsWorld::Impl::applyBodySettings(BodySlot& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& object = *body.object;
  object.setDamping(bulletDamping(rigidbody.drag_, dampingStep), bulletDamping(rigidbody.angularDrag_, dampingStep));
  object.setAngularFactor(rigidbody.freezeRotation_ ? 0.0f : 1.0f);
  // The zero factor stops torques from turning the body but leaves a spin it already has, so that
  // is cleared here.
  if (rigidbody.freezeRotation_) object.setAngularVelocity(btVector3(0, 0, 0));
  if (rigidbody.useGravity_) {
    object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(scene.world().getGravity());
  } else {
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0, 0, 0));
  }
  // A sleeping body would not feel the new settings until something else woke it.
  if (!rigidbody.isKinematic_) object.activate(true);
}

// ---------------------------------------------------------------------------------
// Keeping Bullet in step

void PhysicsWorld::Impl::sync() {
  // Cheap when nothing moved, which lets each ray cast call this without a second thought.
  if (Transform::latestWatchedVersion() == syncedVersion) return;
  for (BodySlot& body : bodies) {
    if (body.live() && body.transform->version() != body.seenVersion) poseBody(body);
  }
  for (std::size_t index = 0; index < colliders.size(); ++index) {
    ColliderSlot& slot = colliders[index];
    if (!slot.live() || slot.transform->version() == slot.seenVersion) continue;
    // The hash is compared first because the search for a body walks the parents' components; a
    // new chain that still leads to the same body needs no re-attaching.
    const std::uint64_t ancestry = ancestryOf(*slot.transform);
    if (ancestry != slot.ancestry) {
      slot.ancestry = ancestry;
      const int body = findBodyFor(*slot.collider);
      if (body != slot.body) {
        // Neither call grows `colliders`, so `slot` stays valid. attach() builds with the cached
        // box, which may be old; refreshCollider() below brings it up to date.
        detach(static_cast<int>(index));
        attach(static_cast<int>(index), body);
      }
    }
    refreshCollider(static_cast<int>(index));
  }
  syncedVersion = Transform::latestWatchedVersion();
}

// A body's object was moved by a script: it jumps there (a kinematic one travels).
void PhysicsWorld::Impl::poseBody(BodySlot& body) {
  body.seenVersion = body.transform->version();
  const btTransform pose = toBullet(body.transform->rotation(), bodyOrigin(body));
  // For a kinematic body only this pose is set. Bullet takes its velocity from the distance to the
  // interpolation pose, which still holds the old place, and so it pushes what it meets. A dynamic
  // body gets both poses and keeps the velocity it had.
  body.object->setWorldTransform(pose);
  if (!body.rigidbody->isKinematic_) {
    body.object->setInterpolationWorldTransform(pose);
    body.object->activate(true);
  }
}

void PhysicsWorld::Impl::refreshCollider(int index) {
  ColliderSlot& slot = colliders[index];
  slot.seenVersion = slot.transform->version();
  const OrientedBox box = slot.collider->worldBox();
  place(slot, box);
  slot.movedStep = stepCount + 1;
  // For a trigger the trees, the box and the step number are enough.
  if (slot.trigger) return;
  // Clamped in the same way as in ensureShape(); a flat box compared with its raw 0 would look
  // resized on every move.
  const vec3 half = glm::max(box.halfExtents, vec3(kMinHalfExtent));
  const bool resized = !nearlyEqual(half, slot.shapeHalfExtents, 1e-5f);

  if (slot.body >= 0) {
    BodySlot& body = bodies[slot.body];
    if (resized) {
      // A new size also changes the centre of mass and the inertia, so the shape alone cannot be
      // swapped.
      rebuildBody(slot.body);
      return;
    }
    if (slot.child < 0) return;
    const quat inverse = glm::inverse(body.transform->rotation());
    // Moving with its body does not change a collider's pose relative to it, so the usual result
    // equals the child's present pose and the compound is left alone.
    const btTransform local = toBullet(inverse * rotationOf(box), inverse * (box.center - bodyOrigin(body)));
    const btTransform& current = body.compound->getChildTransform(slot.child);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle, so a turn below about 0.0028 radians passes as
    // none.
    if (!(current.getOrigin() - local.getOrigin()).fuzzyZero() ||
        std::fabs(current.getRotation().dot(local.getRotation())) < 1.0f - 1e-6f) {
      body.compound->updateChildTransform(slot.child, local, true);
    }
    return;
  }

  if (resized) {
    // The old shape is destroyed in ensureShape(), so the object leaves the world before. Added
    // again it joins as moving, which fits an awake slot, and wake() below sees to one that slept.
    scene.world().removeRigidBody(slot.object.get());
    ensureShape(slot);
    slot.object->setCollisionShape(slot.shape.get());
    scene.addScriptMoved(*slot.object);
  }
  // Written where it is kept: built aside and copied over, each row would be read back
  // before its parts were stored, a stall per row on every move.
  btTransform& pose = slot.object->getWorldTransform();
  setTransform(pose, box);
  // Measured from the interpolation pose, so several small moves between two steps count as one.
  // At a step of 0.02 the limit is 4 units; beyond it both poses are made equal and Bullet sees no
  // velocity.
  const float jump = (pose.getOrigin() - slot.object->getInterpolationWorldTransform().getOrigin()).length();
  if (jump > kTeleportSpeed * static_cast<float>(Time::kFixedDeltaTime)) {
    slot.object->setInterpolationWorldTransform(pose);
  }
  wake(index);
}

void PhysicsWorld::Impl::place(ColliderSlot& slot, const OrientedBox& box) {
  // Taken before the cached box is overwritten. The trees use it to give a moving leaf more room
  // ahead.
  const vec3 displacement = box.center - slot.box.center;
  slot.box = box;
  slot.bounds = box.bounds();
  // Only a reinserted leaf has a new room; while it stays in the old one, the candidates kept for
  // the wheels remain complete.
  if (tree.update(slot.leaf, slot.bounds, displacement)) noteTreeChange(slot.leaf);
  if (slot.triggerLeaf >= 0) triggerTree.update(slot.triggerLeaf, slot.bounds, displacement);
}

// Keeps the trigger list (in serial order) and the trigger tree in line with the flag.
void PhysicsWorld::Impl::setTrigger(int index, bool trigger) {
  ColliderSlot& slot = colliders[index];
  slot.trigger = trigger;
  // Does nothing when the slot is already in the wanted state, so removeCollider() can pass false
  // for a solid as well.
  if (trigger && slot.triggerLeaf < 0) {
    slot.triggerLeaf = triggerTree.insert(slot.bounds, index);
    // Slot numbers are reused and say nothing about age. A collider turned into a trigger late
    // also belongs before the younger ones, so its place is searched for by serial.
    triggers.insert(std::upper_bound(triggers.begin(), triggers.end(), index,
                                     [&](int a, int b) { return colliders[a].serial < colliders[b].serial; }),
                    index);
  } else if (!trigger && slot.triggerLeaf >= 0) {
    triggerTree.remove(slot.triggerLeaf);
    slot.triggerLeaf = -1;
    triggers.erase(std::find(triggers.begin(), triggers.end(), index));
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (BodySlot& body : bodies) {
    // Kinematic bodies follow their transforms, not the other way round, and a sleeping body was
    // not moved by Bullet.
    if (!body.live() || body.rigidbody->isKinematic_ || !body.object->isActive()) continue;
    const btTransform& pose = body.object->getWorldTransform();
    const quat rotation = glm::normalize(fromBullet(pose.getRotation()));
    // Undoes bodyOrigin(): the transform sits at the origin minus the turned centre of mass. The
    // rotation is normalised first, so that rounding does not build up from step to step.
    body.transform->setPositionAndRotation(fromBullet(pose.getOrigin()) - rotation * body.centerOfMass, rotation);
    // Without this the next sync() would take Bullet's own result for a move by a script and pose
    // the body again.
    body.seenVersion = body.transform->version();
    for (int index : body.colliders) {
      ColliderSlot& slot = colliders[index];
      slot.seenVersion = slot.transform->version();
      // The collider keeps its pose relative to the body, so only the box and the trees follow;
      // the compound needs no update.
      place(slot, slot.collider->worldBox());
    }
  }
  // Nothing else moved since the step began: what is cached now is current.
  syncedVersion = Transform::latestWatchedVersion();
}

// Script-moved objects that did not move in this step stop and go to sleep, so that
// Bullet leaves their pairs alone until one of them moves again.
void PhysicsWorld::Impl::settleScriptMoved(std::uint64_t step) {
  for (std::size_t i = 0; i < awake.size();) {
    ColliderSlot& slot = colliders[awake[i]];
    // An object moved before step 7 carries 7 and stays awake through it. If it is not moved
    // again, step 8 still runs with it active but standing still, and then it goes to sleep here.
    if (slot.movedStep >= step) {
      ++i;
      continue;
    }
    // Bullet no longer updates a sleeping object's velocity, and pointVelocity() would go on
    // reading the last one.
    slot.object->setLinearVelocity(btVector3(0, 0, 0));
    slot.object->setAngularVelocity(btVector3(0, 0, 0));
    // The next move is measured from here, both for Bullet's velocity and for the teleport check.
    slot.object->setInterpolationWorldTransform(slot.object->getWorldTransform());
    slot.object->forceActivationState(ISLAND_SLEEPING);
    scene.setResting(*slot.object, true);
    slot.awake = false;
    // The last entry fills the gap and `i` stays, so that it is looked at next. The order of
    // `awake` carries no meaning.
    awake[i] = awake.back();
    awake.pop_back();
  }
}

// ---------------------------------------------------------------------------------
// Reports

int PhysicsWorld::Impl::slotOf(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() == kColliderObject) return object.getUserIndex2();
  const BodySlot& body = bodies[object.getUserIndex2()];
  // A body without solid colliders has no child to name, and callers must expect -1. An index
  // outside the children falls back to the first.
  if (body.children.empty()) return -1;
  const int child = childIndex >= 0 && childIndex < static_cast<int>(body.children.size()) ? childIndex : 0;
  return body.children[child];
}

// Null for a script-moved trigger, which has no Bullet object.
const btCollisionObject* PhysicsWorld::Impl::objectOf(int index) const {
  const ColliderSlot& slot = colliders[index];
  if (slot.body >= 0) return bodies[slot.body].object.get();
  return slot.object.get();
}

bool PhysicsWorld::Impl::related(const ColliderSlot& a, const ColliderSlot& b) const {
  return a.transform->isChildOf(*b.transform) || b.transform->isChildOf(*a.transform);
}

// Asked for pairs in which neither side is dynamic. Objects in a parent and child relation are
// left out, since they are expected to touch.
bool PhysicsWorld::Impl::scriptMovedPairCounts(const btCollisionObject& a, const btCollisionObject& b) const {
  const bool aScriptMoved = a.getUserIndex() == kColliderObject;
  const bool bScriptMoved = b.getUserIndex() == kColliderObject;
  const Transform* first = aScriptMoved ? colliders[a.getUserIndex2()].transform : bodies[a.getUserIndex2()].transform;
  const Transform* second = bScriptMoved ? colliders[b.getUserIndex2()].transform : bodies[b.getUserIndex2()].transform;
  if (first->isChildOf(*second) || second->isChildOf(*first)) return false;
  // Two script-moved colliders push nothing: their contact is only ever a report.
  if (aScriptMoved && bScriptMoved) {
    // With no one to report to, the narrow phase for this pair would be wasted work.
    return hasListener(a.getUserIndex2(), kHookCollision) || hasListener(b.getUserIndex2(), kHookCollision);
  }
  return true;
}

bool PhysicsWorld::Impl::hasListener(int index, std::uint8_t hook) const {
  const Collider& collider = *colliders[index].collider;
  if (listens(collider.gameObject(), hook)) return true;
  const Rigidbody* body = collider.body_;
  // The body's object counts when it is a different one; the same object has just been searched.
  return body && &body->gameObject() != &collider.gameObject() && listens(body->gameObject(), hook);
}

vec3 PhysicsWorld::Impl::pointVelocity(int index, const vec3& point, bool beforeStep) const {
  const ColliderSlot& slot = colliders[index];
  const btRigidBody* object = slot.body >= 0 ? bodies[slot.body].object.get() : slot.object.get();
  if (!object) return vec3(0);
  vec3 linear = fromBullet(object->getLinearVelocity());
  vec3 angular = fromBullet(object->getAngularVelocity());
  // The collision changes a dynamic body's velocity during the step, hence the one noted before. A
  // kinematic body's velocity is worked out by Bullet within the step from how far it was moved,
  // so the current one is right.
  if (beforeStep && slot.body >= 0 && !bodies[slot.body].rigidbody->isKinematic_) {
    linear = bodies[slot.body].velocityBeforeStep;
    angular = bodies[slot.body].angularVelocityBeforeStep;
  }
  // With a spin of 2 around y, a point 1 along x from the centre of mass moves at -2 along z on
  // top of the linear velocity.
  return linear + glm::cross(angular, point - fromBullet(object->getCenterOfMassPosition()));
}

void PhysicsWorld::Impl::queue(PhysicsReport::Kind kind, int slotA, int slotB, const vec3& relativeVelocity) {
  PhysicsReport report;
  report.kind = kind;
  report.a = Ref<Collider>(colliders[slotA].collider);
  report.b = Ref<Collider>(colliders[slotB].collider);
  report.relativeVelocity = relativeVelocity;
  // Right for a report without contacts; collectContacts() adds its points first and then sets the
  // range itself.
  report.firstContact = static_cast<std::uint32_t>(reportContacts.size());
  reports.push_back(std::move(report));
}

void PhysicsWorld::Impl::collectContacts(std::uint64_t step) {
  btCollisionDispatcher& dispatcher = scene.dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold.getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    // A pair at rest keeps whatever state it had; Bullet did not look at it.
    if (!objectA.isActive() && !objectB.isActive()) continue;
    int touching = 0;
    // A manifold also keeps points that are still apart, so having points is not yet touching.
    for (int p = 0; p < points; ++p) touching += manifold.getContactPoint(p).getDistance() <= kTouchDistance;
    if (touching == 0) continue;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    // The child indexes of the first point stand for the whole manifold.
    const int slotA = slotOf(objectA, first.m_index0);
    const int slotB = slotOf(objectB, first.m_index1);
    if (slotA < 0 || slotB < 0 || slotA == slotB) continue;
    // Tracked before asking for listeners: a listener added later then gets a stay or an exit for
    // a contact that already began, not a false enter.
    const bool entered = contacts.touch(step, colliders[slotA].serial, slotA, colliders[slotB].serial, slotB);
    if (!hasListener(slotA, kHookCollision) && !hasListener(slotB, kHookCollision)) continue;

    vec3 firstPoint{0};
    bool haveFirst = false;
    const std::size_t before = reportContacts.size();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      PhysicsReport::Contact contact;
      contact.point = fromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal on B points towards A, the direction a report wants for its side A.
      contact.normal = fromBullet(point.m_normalWorldOnB);
      contact.separation = point.getDistance();
      if (!haveFirst) {
        firstPoint = contact.point;
        haveFirst = true;
      }
      reportContacts.push_back(contact);
    }
    const vec3 relative = pointVelocity(slotA, firstPoint, entered) - pointVelocity(slotB, firstPoint, entered);
    // queue() notes where this report's contacts begin; they were added just before.
    queue(entered ? PhysicsReport::Kind::CollisionEnter : PhysicsReport::Kind::CollisionStay, slotA, slotB, relative);
    reports.back().firstContact = static_cast<std::uint32_t>(before);
    reports.back().contactCount = static_cast<std::uint32_t>(reportContacts.size() - before);
  }

  const auto ended = contacts.endStep(step, [&](const PairTracker::Pair& pair) {
    const btCollisionObject* a = objectOf(pair.slotA);
    const btCollisionObject* b = objectOf(pair.slotB);
    // Pairs with both sides asleep were skipped above and so not marked; they are held, or falling
    // asleep would look like parting.
    return a && b && !a->isActive() && !b->isActive();
  });
  for (const PairTracker::Pair& pair : ended) {
    if (!hasListener(pair.slotA, kHookCollision) && !hasListener(pair.slotB, kHookCollision)) continue;
    // An exit has no contact point left, so the velocities are compared halfway between the two
    // centres.
    const vec3 middle = (colliders[pair.slotA].box.center + colliders[pair.slotB].box.center) * 0.5f;
    queue(PhysicsReport::Kind::CollisionExit, pair.slotA, pair.slotB,
          pointVelocity(pair.slotA, middle, false) - pointVelocity(pair.slotB, middle, false));
  }
}

// Whether a slot may have moved in the step: script-moved ones say so, a body's
// colliders move while the body is awake.
bool PhysicsWorld::Impl::movedIn(int index, std::uint64_t step) const {
  const ColliderSlot& slot = colliders[index];
  if (slot.body >= 0) return bodies[slot.body].object->isActive();
  return slot.movedStep >= step;
}

void PhysicsWorld::Impl::testOverlap(int trigger, int index, std::uint64_t step) {
  const ColliderSlot& volume = colliders[trigger];
  const ColliderSlot& other = colliders[index];
  // The cheap checks come first and the box test last. Two triggers do not report each other.
  if (other.trigger || !volume.bounds.intersects(other.bounds)) return;
  // Script-moved slots all carry -1, so without the first half two of them would pass for one
  // body.
  if (volume.body >= 0 && volume.body == other.body) return;
  if (related(volume, other) || !volume.box.overlaps(other.box)) return;
  // touch() has to run whether or not anyone listens, so it stands first: the pair must be marked
  // in this step, or endStep() could end an overlap that goes on.
  if (overlaps.touch(step, volume.serial, trigger, other.serial, index) &&
      (hasListener(trigger, kHookTrigger) || hasListener(index, kHookTrigger))) {
    queue(PhysicsReport::Kind::TriggerEnter, trigger, index, vec3(0));
  }
}

// Only what moved can start or end an overlap: a trigger that moved looks at
// everything around it, a solid that moved looks for the triggers that did not.
void PhysicsWorld::Impl::collectOverlaps(std::uint64_t step) {
  // In serial order, whatever the trees' shapes: two overlaps that begin in one step
  // are reported in the same order run after run.
  auto bySerial = [&](int a, int b) { return colliders[a].serial < colliders[b].serial; };
  for (int trigger : triggers) {
    if (!movedIn(trigger, step)) continue;
    nearby.clear();
    // What testOverlap would refuse at once (other triggers, rooms met but not bounds) is
    // left out of the sort.
    const Bounds& volume = colliders[trigger].bounds;
    tree.query(volume, [&](int index) {
      const ColliderSlot& other = colliders[index];
      if (!other.trigger && volume.intersects(other.bounds)) nearby.push_back(index);
    });
    std::sort(nearby.begin(), nearby.end(), bySerial);
    for (int index : nearby) testOverlap(trigger, index, step);
  }
  // Finds the resting triggers around a solid that moved. The list kept in the slot spares the
  // query while the solid stays in its room and the trigger tree keeps its version.
  auto meetResting = [&](int index) {
    ColliderSlot& slot = colliders[index];
    if (slot.trigger) return;
    // What a query finds over its room holds while neither tree changes it.
    const Bounds& room = tree.fatBounds(slot.leaf);
    if (slot.nearTriggersVersion != triggerTree.version() || !(slot.nearTriggersRoom == room)) {
      slot.nearTriggers.clear();
      triggerTree.query(room, [&](int trigger) { slot.nearTriggers.push_back(trigger); });
      std::sort(slot.nearTriggers.begin(), slot.nearTriggers.end(), bySerial);
      slot.nearTriggersRoom = room;
      slot.nearTriggersVersion = triggerTree.version();
    }
    for (int trigger : slot.nearTriggers) {
      // A trigger that moved has met this solid in the loop above.
      if (!movedIn(trigger, step)) testOverlap(trigger, index, step);
    }
  };
  if (!triggers.empty()) {
    // settleScriptMoved() ran before, so the script-moved objects left in `awake` are those moved
    // in this step.
    for (int index : awake) meetResting(index);
    for (const BodySlot& body : bodies) {
      if (!body.live() || !body.object->isActive()) continue;
      for (int index : body.colliders) meetResting(index);
    }
  }
  // With neither side moved, no test was made and the overlap stands as it was.
  const auto ended = overlaps.endStep(
      step, [&](const PairTracker::Pair& pair) { return !movedIn(pair.slotA, step) && !movedIn(pair.slotB, step); });
  for (const PairTracker::Pair& pair : ended) {
    // A pair is stored by serial, so the trigger may be on either side, while a report wants it as
    // side A. The slots still belong to the pair, because a collider that leaves has its pairs
    // forgotten.
    const bool aIsTrigger = colliders[pair.slotA].trigger;
    const int trigger = aIsTrigger ? pair.slotA : pair.slotB;
    const int other = aIsTrigger ? pair.slotB : pair.slotA;
    if (hasListener(trigger, kHookTrigger) || hasListener(other, kHookTrigger)) {
      queue(PhysicsReport::Kind::TriggerExit, trigger, other, vec3(0));
    }
  }
}

// ---------------------------------------------------------------------------------
// Queries

// Keeps the nearest hit among the colliders offered, in whatever order they come: on
// equal distances the one with the smaller serial.
void PhysicsWorld::Impl::offer(int index, const vec3& origin, const vec3& unit, const HitRules& rules,
                               NearestHit& found) const {
  const ColliderSlot& slot = colliders[index];
  // The cheap refusals first, the box itself last.
  if (slot.trigger && !rules.triggers) return;
  if (rules.ignore && slot.body >= 0 && bodies[slot.body].rigidbody == rules.ignore) return;
  if (!inLayers(slot, rules.mask)) return;
  float distance;
  vec3 normal;
  if (!slot.box.raycast(origin, unit, found.distance, distance, normal)) return;
  // The box test accepts a hit exactly at the present distance, so ties reach this line: of two
  // faces at 5 with serials 3 and 8, the first wins in whichever order they come.
  if (found.slot >= 0 && distance == found.distance && colliders[found.slot].serial < slot.serial) return;
  found.slot = index;
  found.distance = distance;
  found.normal = normal;
}

bool PhysicsWorld::Impl::report(const NearestHit& found, const vec3& origin, const vec3& unit, RaycastHit& hit) const {
  // On a miss `hit` is left as the caller passed it.
  if (found.slot < 0) return false;
  hit.point = origin + unit * found.distance;
  hit.normal = found.normal;
  hit.distance = found.distance;
  hit.collider_ = Ref<Collider>(colliders[found.slot].collider);
  return true;
}

bool PhysicsWorld::Impl::closest(const vec3& origin, const vec3& direction, float maxDistance, const HitRules& rules,
                                 RaycastHit& hit) {
  sync();
  const float length = glm::length(direction);
  // Written as negations so that NaN fails as well. A zero direction or a negative distance hits
  // nothing.
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return false;
  const vec3 unit = direction / length;
  NearestHit found{-1, maxDistance, vec3(0)};
  tree.raycast(origin, unit, maxDistance, [&](int index, float) {
    offer(index, origin, unit, rules, found);
    // Shortens the ray for the rest of the walk; parts of the tree beyond the best hit are
    // skipped.
    return found.distance;
  });
  return report(found, origin, unit, hit);
}

// A wheel's probe barely moves from one step to the next: the colliders whose rooms
// meet a box around it are kept, and only those are offered, until the probe leaves
// the box or the tree changes a room that meets it.
bool PhysicsWorld::Impl::probeGround(const vec3& origin, const vec3& direction, float maxDistance,
                                     const HitRules& rules, GroundCandidates& near, RaycastHit& hit) {
  sync();
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return false;
  const vec3 unit = direction / length;
  const vec3 end = origin + unit * maxDistance;
  const Bounds probe{glm::min(origin, end), glm::max(origin, end)};
  // A fresh list has an inside-out room that contains no probe, so the first call gathers.
  if (!near.room.contains(probe) || treeChangedNear(near)) {
    near.room = {probe.min - kGroundRoom, probe.max + kGroundRoom};
    near.slots.clear();
    tree.query(near.room, [&](int index) { near.slots.push_back(index); });
  }
  // Also after a reuse: the changes up to here were checked and found to miss the room, so the
  // next call starts behind them.
  near.seenChanges = treeChangesBefore + treeChanges.size();
  NearestHit found{-1, maxDistance, vec3(0)};
  // Boxes whose bounds the probe does not reach are passed over before their exact test;
  // the margin is wider than the bounds' rounding anywhere on a road.
  const Bounds reach = probe.expanded(kProbeMargin);
  for (int index : near.slots) {
    // A slot freed since holds nothing; one taken again was noted as a change.
    const ColliderSlot& slot = colliders[index];
    if (slot.live() && slot.bounds.intersects(reach)) offer(index, origin, unit, rules, found);
  }
  return report(found, origin, unit, hit);
}

bool PhysicsWorld::Impl::treeChangedNear(const GroundCandidates& near) const {
  // Some changes it has not seen were dropped, so the list cannot be checked and is gathered anew.
  if (near.seenChanges < treeChangesBefore) return true;  // older than what is kept
  // Running numbers become indexes by taking off what was dropped: with 256 dropped and 500 seen,
  // the check starts at entry 244.
  for (std::size_t i = near.seenChanges - treeChangesBefore; i < treeChanges.size(); ++i) {
    if (treeChanges[i].intersects(near.room)) return true;
  }
  return false;
}

void PhysicsWorld::Impl::noteTreeChange(int leaf) {
  if (treeChanges.size() >= kKeptTreeChanges) {
    const std::size_t dropped = treeChanges.size() / 2;
    treeChanges.erase(treeChanges.begin(), treeChanges.begin() + static_cast<std::ptrdiff_t>(dropped));
    // What the list loses is added here, so the running number stays the same and the marks kept
    // by the wheels still fit.
    treeChangesBefore += dropped;
  }
  treeChanges.push_back(tree.fatBounds(leaf));
}

void PhysicsWorld::Impl::all(const vec3& origin, const vec3& direction, float maxDistance, std::uint32_t mask,
                             std::vector<RaycastHit>& hits) {
  // Cleared before the input is checked, so a bad direction gives an empty result and not the last
  // one.
  hits.clear();
  sync();
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return;
  const vec3 unit = direction / length;
  candidates.clear();
  tree.raycast(origin, unit, maxDistance, [&](int index, float reach) {
    const ColliderSlot& slot = colliders[index];
    float distance;
    vec3 normal;
    if (inLayers(slot, mask) && slot.box.raycast(origin, unit, reach, distance, normal)) {
      candidates.push_back(Candidate{distance, slot.serial, index, normal});
    }
    // Unchanged, so the walk goes on to the farther colliders too. The tree gives no order by
    // distance; the sort below does, with the serial deciding ties.
    return reach;
  });
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
  });
  hits.resize(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    RaycastHit& hit = hits[i];
    hit.point = origin + unit * candidates[i].distance;
    hit.normal = candidates[i].normal;
    hit.distance = candidates[i].distance;
    hit.collider_ = Ref<Collider>(colliders[candidates[i].slot].collider);
  }
}

// ---------------------------------------------------------------------------------
// Wheels

void PhysicsWorld::Impl::driveWheels(float dt) {
  if (wheels.empty()) return;
  // How many wheels carry each body this step; a car has one body, so this stays tiny.
  std::vector<std::pair<const Rigidbody*, int>>& grounded = groundedWheels;
  grounded.clear();
  // Adds an entry with count 0 for a body not seen yet. The reference it returns is good until the
  // next call, which may grow the vector.
  auto countOf = [&](const Rigidbody* body) -> int& {
    for (auto& entry : grounded) {
      if (entry.first == body) return entry.second;
    }
    grounded.emplace_back(body, 0);
    return grounded.back().second;
  };
  for (WheelCollider* wheel : wheels) {
    if (wheel->probe(owner)) ++countOf(wheel->attachedRigidbody());
  }
  // A second pass, since a push needs the final count of grounded wheels on its body, known once
  // the last wheel has probed.
  for (WheelCollider* wheel : wheels) wheel->push(dt, countOf(wheel->attachedRigidbody()));
}

// ---------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  // Refuses zero, negative and NaN steps, and leaves pending moves waiting for the next proper
  // one.
  if (!(dt > 0)) return;
  if (dt != w.dampingStep) {
    w.dampingStep = dt;
    for (BodySlot& body : w.bodies) {
      if (body.live()) w.applyBodySettings(body);
    }
  }
  for (BodySlot& body : w.bodies) {
    if (!body.live()) continue;
    Rigidbody& rigidbody = *body.rigidbody;
    // Moves asked of the bodies go through the transform, so that sync() below carries them to
    // Bullet like a script's and a kinematic body travels there.
    if (rigidbody.hasPendingPosition_) body.transform->setPosition(rigidbody.pendingPosition_);
    if (rigidbody.hasPendingRotation_) body.transform->setRotation(rigidbody.pendingRotation_);
    rigidbody.hasPendingPosition_ = rigidbody.hasPendingRotation_ = false;
  }
  w.sync();
  const std::uint64_t step = w.stepCount + 1;
  for (BodySlot& body : w.bodies) {
    if (!body.live()) continue;
    // Noted ahead of the wheels and Bullet; a collision enter reports these, not what was left
    // after the bounce.
    body.velocityBeforeStep = fromBullet(body.object->getLinearVelocity());
    body.angularVelocityBeforeStep = fromBullet(body.object->getAngularVelocity());
  }
  w.driveWheels(dt);
  // With no substeps allowed Bullet advances once by exactly dt and does not save up time between
  // calls.
  w.scene.world().stepSimulation(dt, 0, dt);
  // Raised before the results are handled: from here on a move is stamped for the step after this
  // one.
  w.stepCount = step;
  // First after Bullet, because the overlap tests read the cached boxes, which have to be at the
  // new poses.
  w.writeBack();
  w.settleScriptMoved(step);
  w.collectContacts(step);
  w.collectOverlaps(step);
  for (WheelCollider* wheel : w.wheels) wheel->roll(dt);
}

void PhysicsWorld::deliverReports() {
  Impl& w = *impl_;
  if (w.reports.empty()) {
    w.reportContacts.clear();
    return;
  }
  std::vector<PhysicsReport> batch;
  std::vector<PhysicsReport::Contact> found;
  // Taken out before delivery, so that reports queued while handlers run go into fresh vectors and
  // not into the one being walked.
  batch.swap(w.reports);
  found.swap(w.reportContacts);
  for (const PhysicsReport& report : batch) ReportDelivery::deliver(report, found);
  // Hand the storage back for the next step.
  batch.clear();
  found.clear();
  // Swapped back just when nothing new was queued, since the cleared vector would otherwise
  // replace those reports.
  if (w.reports.empty()) w.reports.swap(batch);
  if (w.reportContacts.empty()) w.reportContacts.swap(found);
}

vec3 PhysicsWorld::gravity() const { return fromBullet(impl_->scene.world().getGravity()); }

void PhysicsWorld::setGravity(const vec3& gravity) {
  impl_->scene.world().setGravity(toBullet(gravity));
  // Goes through applyBodySettings() so that bodies without gravity stay without it and sleeping
  // ones wake to the change.
  for (BodySlot& body : impl_->bodies) {
    if (body.live()) impl_->applyBodySettings(body);
  }
}

bool PhysicsWorld::raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
  return impl_->closest(origin, direction, maxDistance, {layerMask, nullptr, true}, hit);
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const vec3& origin, const vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  impl_->all(origin, direction, maxDistance, layerMask, hits);
  return hits;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  return raycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

std::size_t PhysicsWorld::raycastAll(const vec3& origin, const vec3& direction, std::vector<RaycastHit>& hits,
                                     float maxDistance, std::uint32_t layerMask) {
  // Fills the caller's vector, whose storage can serve again from call to call.
  impl_->all(origin, direction, maxDistance, layerMask, hits);
  return hits.size();
}

bool PhysicsWorld::raycastNear(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, GroundCandidates& near) {
  // The same answer as raycast(), triggers included, but by way of a list the caller keeps. The
  // list pays off when it belongs to one slowly moving probe.
  return impl_->probeGround(origin, direction, maxDistance, {layerMask, nullptr, true}, near, hit);
}

bool PhysicsWorld::castWheelRay(const vec3& origin, const vec3& direction, float maxDistance, const Rigidbody* ignore,
                                GroundCandidates& near, RaycastHit& hit) {
  // Leaves out triggers and the colliders of `ignore`, so that a wheel does not stand on its own
  // car.
  return impl_->probeGround(origin, direction, maxDistance, {kDefaultRaycastLayers, ignore, false}, near, hit);
}

void PhysicsWorld::addCollider(Collider& collider) {
  Impl& w = *impl_;
  if (collider.world_) return;
  const int index = w.allocateCollider();
  ColliderSlot& slot = w.colliders[index];
  slot.collider = &collider;
  slot.transform = &collider.transform();
  // Watched transforms raise the version that sync() checks; without this a move would go
  // unnoticed.
  slot.transform->watch();
  slot.serial = w.nextSerial++;
  slot.seenVersion = slot.transform->version();
  slot.ancestry = ancestryOf(*slot.transform);
  slot.box = collider.worldBox();
  slot.bounds = slot.box.bounds();
  slot.leaf = w.tree.insert(slot.bounds, index);
  // Tells the wheels' lists that a collider has come, also when it takes a slot number they still
  // hold.
  w.noteTreeChange(slot.leaf);
  collider.world_ = this;
  collider.slot_ = index;
  // Before attach(), which reads the flag, and after the box and the serial, which the trigger
  // tree and list need.
  w.setTrigger(index, collider.isTrigger());
  w.attach(index, w.findBodyFor(collider));
}

void PhysicsWorld::removeCollider(Collider& collider) {
  Impl& w = *impl_;
  if (collider.world_ != this) return;
  const int index = collider.slot_;
  ColliderSlot& slot = w.colliders[index];
  const bool solid = !slot.trigger;
  // Copied, because the slot is wiped before the sleeping bodies around it are woken.
  const Bounds bounds = slot.bounds;
  w.forgetPairs(slot.serial);
  w.tree.remove(slot.leaf);
  w.setTrigger(index, false);
  // Takes the shape out of Bullet before the reset below destroys it.
  w.detach(index);
  slot.transform->unwatch();
  w.colliders[index] = ColliderSlot{};
  w.freeColliders.push_back(index);
  collider.world_ = nullptr;
  collider.slot_ = -1;
  collider.body_ = nullptr;
  // A trigger held nothing up, so there is nobody to wake.
  if (solid) w.wakeBodiesNear(bounds);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
  Impl& w = *impl_;
  if (collider.world_ != this) return;
  const int index = collider.slot_;
  if (collider.isTrigger() != w.colliders[index].trigger) {
    // A trigger becoming solid (or back) starts over: its old pairs mean nothing now.
    w.forgetPairs(w.colliders[index].serial);
    const int body = w.colliders[index].body;
    // Detached under the old flag and attached under the new one: attach() makes the Bullet object
    // a solid needs, or leaves the slot out of the rebuilt compound.
    w.detach(index);
    w.setTrigger(index, collider.isTrigger());
    w.attach(index, body);
  }
  w.refreshCollider(index);
}

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
  Impl& w = *impl_;
  if (rigidbody.world_) return;
  const int index = w.allocateBody();
  BodySlot& body = w.bodies[index];
  body.rigidbody = &rigidbody;
  body.transform = &rigidbody.transform();
  body.transform->watch();
  // Set before the search below, since findBodyFor() knows a registered body by this pointer.
  rigidbody.world_ = this;
  rigidbody.slot_ = index;
  w.rebuildBody(index);
  // Colliders below that have no nearer body now move with this one.
  for (Collider* collider : rigidbody.gameObject().getComponentsInChildren<Collider>()) {
    if (collider->world_ != this) continue;
    const int slot = collider->slot_;
    // Skips colliders with a nearer body in between; they stay with that one.
    if (w.colliders[slot].body == index || w.findBodyFor(*collider) != index) continue;
    w.detach(slot);
    w.attach(slot, index);
  }
}

void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
  Impl& w = *impl_;
  if (rigidbody.world_ != this) return;
  const int index = rigidbody.slot_;
  BodySlot& body = w.bodies[index];
  // Kept in the component, so that the body goes on with its motion when it is added again.
  rigidbody.velocity_ = fromBullet(body.object->getLinearVelocity());
  rigidbody.angularVelocity_ = fromBullet(body.object->getAngularVelocity());
  btVector3 low, high;
  body.object->getAabb(low, high);
  const Bounds bounds{fromBullet(low), fromBullet(high)};
  w.scene.world().removeRigidBody(body.object.get());
  const std::vector<int> orphans = body.colliders;
  // Cleared before the colliders look for a new body, so that findBodyFor() passes this one over.
  rigidbody.world_ = nullptr;
  rigidbody.slot_ = -1;
  rigidbody.object_ = nullptr;
  for (int slot : orphans) {
    // Set by hand and not through detach(), which would rebuild the body that is going away once
    // for each collider.
    w.colliders[slot].body = -1;
    w.colliders[slot].child = -1;
  }
  body.transform->unwatch();
  w.bodies[index] = BodySlot{};
  w.freeBodies.push_back(index);
  // Its colliders go to a body further up, or back to their transforms.
  for (int slot : orphans) w.attach(slot, w.findBodyFor(*w.colliders[slot].collider));
  // Whatever slept against this body may have lost its support.
  w.wakeBodiesNear(bounds);
}

void PhysicsWorld::bodyRebuildNeeded(Rigidbody& rigidbody) {
  // A body outside this world has nothing to rebuild; its fields are read when it is added.
  if (rigidbody.world_ == this) impl_->rebuildBody(rigidbody.slot_);
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& rigidbody) {
  if (rigidbody.world_ == this) impl_->applyBodySettings(impl_->bodies[rigidbody.slot_]);
}

void PhysicsWorld::addWheel(WheelCollider& wheel) {
  if (wheel.world_) return;
  wheel.world_ = this;
  impl_->wheels.push_back(&wheel);
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
  if (wheel.world_ != this) return;
  auto& list = impl_->wheels;
  // The wheel is in the list whenever its pointer names this world, so the search succeeds.
  // Erasing keeps the others in order.
  list.erase(std::find(list.begin(), list.end(), &wheel));
  wheel.world_ = nullptr;
}

}  // namespace engine
