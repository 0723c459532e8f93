#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the side that gets the report.
struct ContactPoint {
  vec3 point{0};
  vec3 normal{0};         // points from the other collider towards this one
  float separation = 0;   // negative while they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A collision report, seen from one side: the accessors name the OTHER side.
class Collision {
 public:
  // The other side's rigid body object when it has one, else its collider's object.
  GameObject* gameObject() const;
  Collider* collider() const { return other_.get(); }
  Rigidbody* rigidbody() const { return otherBody_.get(); }
  // The other rigid body's transform when there is one, else its collider's.
  Transform* transform() const;

  // This side's velocity minus the other side's, at the first contact, taken before
  // the step pushed them apart (at enter; stay and exit use the current velocities).
  vec3 relativeVelocity{0};
  std::vector<ContactPoint> contacts;

 private:
  friend class ReportDelivery;
  Ref<Collider> other_;
  Ref<Rigidbody> otherBody_;
};

}  // namespace engine
