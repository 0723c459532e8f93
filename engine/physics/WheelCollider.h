#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/GroundCandidates.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// One wheel of a rigid body: a suspension on a ray cast, a tyre that drives, brakes
// and holds the car against sliding sideways. Each physics step it pushes the
// attached body (the nearest on its object or an ancestor). Its frame is its
// object's: the ray goes down its -y, it rolls along its +z, steered about its +y.
class WheelCollider : public Component {
 public:
  // A tyre's rolling resistance as a share of its load: a coasting car slows, gently.
  static constexpr float kRollingResistance = 0.015f;

  struct Spring {
    float spring = 35000.0f;  // newtons per unit of compression
    float damper = 4500.0f;   // newtons per unit per second
    // Where the spring rests along the travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
  };
  struct Friction {
    // The most force the tyre gives along this axis, as a multiple of its load.
    float grip = 1.0f;
    // Scales the grip: below 1 for a slippery tyre or surface.
    float stiffness = 1.0f;
  };

  // Inputs, read every step.
  float motorTorque() const { return motorTorque_; }
  void setMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
  float brakeTorque() const { return brakeTorque_; }
  void setBrakeTorque(float newtonMetres) { brakeTorque_ = newtonMetres < 0 ? 0 : newtonMetres; }
  // Degrees about the wheel's up axis; positive steers to the right.
  float steerAngle() const { return steerAngle_; }
  void setSteerAngle(float degrees) { steerAngle_ = degrees; }

  // Settings.
  float radius() const { return radius_; }
  void setRadius(float radius);
  // Travel of the suspension below `center`.
  float suspensionDistance() const { return suspensionDistance_; }
  void setSuspensionDistance(float distance);
  const Spring& suspensionSpring() const { return spring_; }
  void setSuspensionSpring(const Spring& spring) { spring_ = spring; }
  // The wheel's centre at full compression, in its object's local space.
  const vec3& center() const { return center_; }
  void setCenter(const vec3& center) { center_ = center; }
  float mass() const { return mass_; }
  void setMass(float mass);
  const Friction& forwardFriction() const { return forwardFriction_; }
  void setForwardFriction(const Friction& friction) { forwardFriction_ = friction; }
  const Friction& sidewaysFriction() const { return sidewaysFriction_; }
  void setSidewaysFriction(const Friction& friction) { sidewaysFriction_ = friction; }

  // Outputs of the last step.
  // Revolutions per minute from the ground speed under the tyre when grounded
  // (v / (2 pi r) * 60), from its own spin in the air; negative when rolling back.
  float rpm() const { return rpm_; }
  bool isGrounded() const { return grounded_; }
  bool getGroundHit(WheelHit& hit) const;
  // Where the visible wheel goes: on the suspension, steered and spun.
  void getWorldPose(vec3& position, quat& rotation) const;
  Rigidbody* attachedRigidbody() const { return body_.get(); }

  void onEnable() override;
  void onDisable() override;
  ~WheelCollider() override;

 private:
  friend class PhysicsWorld;
  // The step, in three passes over all wheels: probe the ground; push the body (the
  // load is shared among the grounded wheels of one body); after the simulation,
  // roll with the ground.
  bool probe(PhysicsWorld& world);
  void push(float dt, int groundedWheelsOfBody);
  void roll(float dt);
  vec3 top() const;
  Rigidbody* nearestSimulatedBody() const;

  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  Spring spring_;
  vec3 center_{0};
  float mass_ = 20.0f;
  Friction forwardFriction_;
  Friction sidewaysFriction_;

  Ref<Rigidbody> body_;
  bool grounded_ = false;
  float extension_ = 0.3f;  // the wheel centre's distance below `center`
  bool bottomedOut_ = false;
  WheelHit hit_;
  Ref<Rigidbody> groundBody_;
  float angularVelocity_ = 0;  // radians per second about its axle
  float rpm_ = 0;
  float spinDegrees_ = 0;

  GroundCandidates groundCandidates_;

  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
