#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/Bounds.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class Collider;
class Transform;

// What the physics world keeps of one registered collider. Slots are reused, so
// pairs and orders go by `serial`, which is never reused (and never an address).
struct ColliderSlot {
  Collider* collider = nullptr;  // nullptr: a free slot
  Transform* transform = nullptr;
  std::uint32_t serial = 0;
  std::uint64_t seenVersion = 0;  // the transform version the cached pose is from
  std::uint64_t ancestry = 0;     // identity of the parent chain, to notice re-parenting
  OrientedBox box;
  Bounds bounds;
  int leaf = -1;         // in the tree of all colliders
  int triggerLeaf = -1;  // in the tree of triggers
  bool trigger = false;

  int body = -1;   // the body slot it belongs to, -1 when script-moved
  int child = -1;  // its index in that body's compound shape (solid colliders)

  // The Bullet shape (solid colliders), and the own kinematic object of a solid
  // script-moved collider.
  std::unique_ptr<btBoxShape> shape;
  vec3 shapeHalfExtents{0};
  std::unique_ptr<btRigidBody> object;
  std::uint64_t movedStep = 0;  // the last step it moved in (or is to move in)
  bool awake = false;           // its object is active in Bullet

  // The triggers whose room in the trigger tree meets this collider's room in the tree
  // of all colliders, in serial order, and what they were found for.
  std::vector<int> nearTriggers;
  Bounds nearTriggersRoom;
  std::uint64_t nearTriggersVersion = ~std::uint64_t{0};

  bool live() const { return collider != nullptr; }
};

}  // namespace engine
