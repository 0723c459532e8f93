/*
 * Holds a body's settings and motion and passes them on to Bullet while the body is simulated.
 * Setters for mass, drag and the like store the value, then tell the world, if registered, to
 * rebuild the Bullet body or update it in place. While object_ exists, velocities are read from it
 * and forces act on it; without it, velocities come from the stored fields and forces are dropped.
 * Position and rotation go through the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Keeps the mass above zero, which Bullet takes to mean a static body.
constexpr float kMinMass = 1e-4f;
}

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() { physics().addBody(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::settingsChanged() {
  if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setMass(float mass) {
  mass = std::max(mass, kMinMass);
  // Compared after the clamp, so repeating setMass(0) on a body already at the minimum costs no
  // rebuild.
  if (mass == mass_) return;
  mass_ = mass;
  if (world_) world_->bodyRebuildNeeded(*this);
}

vec3 Rigidbody::velocity() const { return object_ ? fromBullet(object_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const vec3& velocity) {
  if (!object_) {
    velocity_ = velocity;
    return;
  }
  if (isKinematic_) return;  // a kinematic body's velocity is its motion
  object_->setLinearVelocity(toBullet(velocity));
  // Bullet does not wake a sleeping body when its velocity is set, and a sleeping body would not
  // move.
  object_->activate(true);
}

vec3 Rigidbody::angularVelocity() const {
  return object_ ? fromBullet(object_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const vec3& radiansPerSecond) {
  const vec3 velocity = freezeRotation_ ? vec3(0) : radiansPerSecond;
  if (!object_) {
    angularVelocity_ = velocity;
    return;
  }
  if (isKinematic_) return;
  object_->setAngularVelocity(toBullet(velocity));
  object_->activate(true);
}

vec3 Rigidbody::centerOfMass() const { return centerOfMass_; }

void Rigidbody::setCenterOfMass(const vec3& local) {
  explicitCenterOfMass_ = true;
  centerOfMass_ = local;
  if (world_) world_->bodyRebuildNeeded(*this);
}

void Rigidbody::resetCenterOfMass() {
  explicitCenterOfMass_ = false;
  if (world_) world_->bodyRebuildNeeded(*this);
}

vec3 Rigidbody::worldCenterOfMass() const {
  // The offset is rotated but not scaled: (0, 1, 0) stays one world unit long on an object scaled
  // by 2.
  return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  settingsChanged();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (world_) world_->bodyRebuildNeeded(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  // Drops the stored spin too, so that it cannot return when rotation is freed again.
  if (freeze) angularVelocity_ = vec3(0);
  settingsChanged();
}

vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(const vec3& position) { transform().setPosition(position); }
quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const quat& rotation) { transform().setRotation(rotation); }

// Only records the target; a second call before it is taken replaces the first. Rotation has its
// own flag, so either can be pending alone.
void Rigidbody::movePosition(const vec3& position) {
  pendingPosition_ = position;
  hasPendingPosition_ = true;
}

void Rigidbody::moveRotation(const quat& rotation) {
  pendingRotation_ = rotation;
  hasPendingRotation_ = true;
}

void Rigidbody::addForce(const vec3& force, ForceMode mode) {
  if (!object_ || isKinematic_) return;
  object_->activate(true);
  switch (mode) {
    case ForceMode::Force: object_->applyCentralForce(toBullet(force)); break;
    // Bullet divides by the mass, so multiplying first cancels it: acceleration 3 on mass 2 is
    // applied as force 6 and yields 3 again.
    case ForceMode::Acceleration: object_->applyCentralForce(toBullet(force * mass_)); break;
    case ForceMode::Impulse: object_->applyCentralImpulse(toBullet(force)); break;
    case ForceMode::VelocityChange: object_->applyCentralImpulse(toBullet(force * mass_)); break;
  }
}

void Rigidbody::addRelativeForce(const vec3& localForce, ForceMode mode) {
  addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const vec3& torque, ForceMode mode) {
  if (!object_ || isKinematic_ || freezeRotation_) return;
  object_->activate(true);
  // The mass-free modes go through the world inertia: torque = I * angular acceleration.
  btVector3 scaled = toBullet(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    const btMatrix3x3& inverseInertia = object_->getInvInertiaTensorWorld();
    // Bullet keeps only the inverse, so it is inverted back: an inverse of 0.5 about an axis means
    // inertia 2, and acceleration 3 becomes torque 6. A singular inverse cannot be inverted, so
    // the torque then stays unscaled.
    if (inverseInertia.determinant() != 0) scaled = inverseInertia.inverse() * scaled;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    object_->applyTorque(scaled);
  } else {
    object_->applyTorqueImpulse(scaled);
  }
}

void Rigidbody::addForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode) {
  if (!object_ || isKinematic_) return;
  object_->activate(true);
  // Bullet takes the point as a world-axis offset from the centre of mass, not as a position.
  const btVector3 arm = toBullet(worldPoint) - object_->getCenterOfMassPosition();
  const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const btVector3 push = toBullet(massFree ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    object_->applyForce(push, arm);
  } else {
    object_->applyImpulse(push, arm);
  }
}

vec3 Rigidbody::getPointVelocity(const vec3& worldPoint) const {
  if (object_) {
    return fromBullet(object_->getVelocityInLocalPoint(toBullet(worldPoint) - object_->getCenterOfMassPosition()));
  }
  // The same sum Bullet makes, from the stored values: a spin of (0, 1, 0) at offset (2, 0, 0)
  // adds (0, 0, -2).
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// A body outside the simulation counts as awake.
bool Rigidbody::isSleeping() const { return object_ && !object_->isActive(); }

}  // namespace engine
