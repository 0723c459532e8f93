#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

// Puts its object under the simulation: gravity, forces, contacts. Its colliders are
// those on its object and on descendants without a rigid body of their own. Added at
// run time to an object that has colliders, it turns them into a body at once.
// Velocities are world units (and radians) per second.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);

  vec3 velocity() const;
  void setVelocity(const vec3& velocity);
  vec3 angularVelocity() const;
  void setAngularVelocity(const vec3& radiansPerSecond);

  // Local to the object (its rotation, world units); by default the centre of its
  // solid colliders.
  vec3 centerOfMass() const;
  void setCenterOfMass(const vec3& local);
  void resetCenterOfMass();
  vec3 worldCenterOfMass() const;

  // Linear damping: the velocity is divided by (1 + drag * dt) every step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Moved by its transform (or movePosition) only; pushes others, is pushed by none.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  vec3 position() const;
  void setPosition(const vec3& position);
  quat rotation() const;
  void setRotation(const quat& rotation);
  // Taken at the start of the next step.
  void movePosition(const vec3& position);
  void moveRotation(const quat& rotation);

  void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Velocity of a world point fixed to the body.
  vec3 getPointVelocity(const vec3& worldPoint) const;

  bool isSleeping() const;
  // Enabled, on an active object, and so moved by the physics world.
  bool inSimulation() const { return object_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void settingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  bool explicitCenterOfMass_ = false;
  vec3 centerOfMass_{0};
  // Kept while out of the simulation, handed over when it joins.
  vec3 velocity_{0};
  vec3 angularVelocity_{0};

  bool hasPendingPosition_ = false;
  bool hasPendingRotation_ = false;
  vec3 pendingPosition_{0};
  quat pendingRotation_{1, 0, 0, 0};

  PhysicsWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
  btRigidBody* object_ = nullptr;
};

}  // namespace engine
