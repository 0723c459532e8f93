#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One place where a ray met a collider. The collider reads as none once it is
// destroyed, so a hit kept for later never points at freed memory.
struct RaycastHit {
  vec3 point{0};
  vec3 normal{0};  // outward normal of the face the ray entered through
  float distance = 0;

  Collider* collider() const { return collider_.get(); }
  // The collider's rigid body, if it has one.
  Rigidbody* rigidbody() const;
  // The rigid body's transform when there is one, else the collider's.
  Transform* transform() const;

 private:
  friend class PhysicsWorld;
  Ref<Collider> collider_;
};

}  // namespace engine
