#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// The spring and damper never act harder than a step can follow: beyond this, an
// explicit step overshoots and the car would bounce for ever.
constexpr float kStiffestSpring = 0.5f;  // times mass / dt^2
constexpr float kStiffestDamper = 0.5f;  // times mass / dt

float signOf(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }
}  // namespace

WheelCollider::~WheelCollider() {
  if (world_) world_->removeWheel(*this);
}

void WheelCollider::onEnable() { physics().addWheel(*this); }

void WheelCollider::onDisable() {
  if (world_) world_->removeWheel(*this);
  grounded_ = false;
}

void WheelCollider::setRadius(float radius) { radius_ = std::max(radius, 0.01f); }
void WheelCollider::setSuspensionDistance(float distance) { suspensionDistance_ = std::max(distance, 0.0f); }
void WheelCollider::setMass(float mass) { mass_ = std::max(mass, 0.01f); }

Rigidbody* WheelCollider::nearestSimulatedBody() const {
  for (const Transform* node = &transform(); node; node = node->parent()) {
    for (Rigidbody* body : node->gameObject().getComponents<Rigidbody>()) {
      if (body->inSimulation()) return body;
    }
  }
  return nullptr;
}

vec3 WheelCollider::top() const { return transform().transformPoint(center_); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(vec3& position, quat& rotation) const {
  const Transform& frame = transform();
  position = top() - frame.up() * extension_;
  rotation = frame.rotation() * angleAxis(steerAngle_, kUp) * angleAxis(spinDegrees_, kRight);
}

bool WheelCollider::probe(PhysicsWorld& world) {
  if (!body_ || !body_->inSimulation()) body_ = nearestSimulatedBody();
  Rigidbody* body = body_.get();
  const vec3 up = transform().up();
  // The probe starts a radius above the top of the travel, so that a wheel pressed
  // into the ground still finds it.
  const vec3 start = top() + up * radius_;
  RaycastHit ground;
  grounded_ = world.castWheelRay(start, -up, suspensionDistance_ + 2.0f * radius_, body, groundCandidates_, ground);
  if (!grounded_) {
    extension_ = suspensionDistance_;
    bottomedOut_ = false;
    hit_ = WheelHit{};
    groundBody_.reset();
    return false;
  }
  const float reach = ground.distance - 2.0f * radius_;
  bottomedOut_ = reach < 0;
  extension_ = std::clamp(reach, 0.0f, suspensionDistance_);
  hit_ = WheelHit{};
  hit_.point = ground.point;
  hit_.normal = ground.normal;
  hit_.collider_ = Ref<Collider>(ground.collider());
  groundBody_ = ground.rigidbody();
  return body != nullptr;
}

void WheelCollider::push(float dt, int groundedWheelsOfBody) {
  Rigidbody* body = body_.get();
  if (!grounded_ || !body || body->isKinematic() || !body->inSimulation()) return;
  const float share = body->mass() / static_cast<float>(std::max(1, groundedWheelsOfBody));
  const Transform& frame = transform();
  const vec3 up = frame.up();
  const vec3 normal = hit_.normal;
  const vec3 centre = top() - up * extension_;
  Rigidbody* ground = groundBody_.get();
  const vec3 groundVelocity = ground ? ground->getPointVelocity(hit_.point) : vec3(0);

  // Suspension: a spring towards its rest point and a damper, never pulling down.
  const float compressionSpeed = -glm::dot(body->getPointVelocity(centre) - groundVelocity, up);
  const float spring = std::min(spring_.spring, kStiffestSpring * share / (dt * dt));
  const float damper = std::min(spring_.damper, kStiffestDamper * share / dt);
  const float rest = suspensionDistance_ * (1.0f - std::clamp(spring_.targetPosition, 0.0f, 1.0f));
  float load = spring * (rest - extension_) + damper * compressionSpeed;
  // Pressed past the end of its travel, the wheel stops the fall outright, and no
  // more: with the damper added on top the car would bounce off its own wheels.
  if (bottomedOut_ && compressionSpeed > 0) load = std::max(load, share * compressionSpeed / dt);
  load = std::max(load, 0.0f);

  // The tyre, in the ground plane: drive and brakes along it, grip across it.
  vec3 forward = angleAxis(steerAngle_, up) * frame.forward();
  forward -= normal * glm::dot(forward, normal);
  if (glm::dot(forward, forward) < 1e-12f) return;
  forward = glm::normalize(forward);
  const vec3 side = glm::cross(normal, forward);
  const vec3 slide = body->getPointVelocity(hit_.point) - groundVelocity;
  const float forwardSpeed = glm::dot(slide, forward);
  const float sideSpeed = glm::dot(slide, side);

  const float forwardLimit = std::max(0.0f, forwardFriction_.grip * forwardFriction_.stiffness) * load;
  const float sideLimit = std::max(0.0f, sidewaysFriction_.grip * sidewaysFriction_.stiffness) * load;
  // Brakes and rolling resistance stop the wheel at most: they never drive it back.
  const float stopping = share * std::fabs(forwardSpeed) / dt;
  const float resisting = std::min(brakeTorque_ / radius_ + kRollingResistance * load, stopping);
  const float forwardDemand = motorTorque_ / radius_ - signOf(forwardSpeed) * resisting;
  const float sideDemand = -sideSpeed * share / dt;
  const float forwardForce = std::clamp(forwardDemand, -forwardLimit, forwardLimit);
  const float sideForce = std::clamp(sideDemand, -sideLimit, sideLimit);

  const vec3 force = up * load + forward * forwardForce + side * sideForce;
  body->addForceAtPosition(force, centre);
  if (ground && ground != body && !ground->isKinematic()) ground->addForceAtPosition(-force, hit_.point);

  hit_.force = load;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;
  hit_.forwardSlip = forwardLimit > 0 ? forwardDemand / forwardLimit : 0;
  hit_.sidewaysSlip = sideLimit > 0 ? -sideDemand / sideLimit : 0;
}

void WheelCollider::roll(float dt) {
  Rigidbody* body = body_.get();
  if (grounded_ && body && glm::dot(hit_.forwardDir, hit_.forwardDir) > 0) {
    const Rigidbody* ground = groundBody_.get();
    const vec3 groundVelocity = ground ? ground->getPointVelocity(hit_.point) : vec3(0);
    angularVelocity_ = glm::dot(body->getPointVelocity(hit_.point) - groundVelocity, hit_.forwardDir) / radius_;
  } else if (!grounded_) {
    // In the air it spins up under the motor and the brakes hold it.
    const float inertia = 0.5f * mass_ * radius_ * radius_;
    angularVelocity_ += motorTorque_ / inertia * dt;
    const float braking = brakeTorque_ / inertia * dt;
    angularVelocity_ =
        std::fabs(angularVelocity_) <= braking ? 0.0f : angularVelocity_ - signOf(angularVelocity_) * braking;
  }
  rpm_ = angularVelocity_ * 60.0f / glm::two_pi<float>();
  spinDegrees_ = wrapAngle360(spinDegrees_ + glm::degrees(angularVelocity_ * dt));
}

}  // namespace engine
