#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
class Transform;

// What the physics world keeps of one registered rigid body.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;  // nullptr: a free slot
  Transform* transform = nullptr;
  std::uint64_t seenVersion = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> object;
  std::vector<int> colliders;  // collider slots, solid and triggers
  std::vector<int> children;   // compound child index -> collider slot
  vec3 centerOfMass{0};        // in use, local
  vec3 velocityBeforeStep{0};
  vec3 angularVelocityBeforeStep{0};

  bool live() const { return rigidbody != nullptr; }
};

}  // namespace engine
