#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/GroundCandidates.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

// The simulation behind rigid bodies, colliders, wheel colliders, ray casts and the
// collision and trigger reports. Owned by the Runtime; one step per fixed step.
//
// Bullet moves the bodies and finds the contacts. Script-moved colliders are
// kinematic objects to it, kept in step with their transforms; unlike Bullet's
// default, pairs of them are tested too, whenever one of them has moved and one of
// them listens for collisions, because the game relies on their reports (and they
// push nothing, so there is nothing else to find). Ray casts and trigger overlaps do
// not go through Bullet: an AABB tree over every collider and exact box tests serve
// them.
//
// Reports: collision enter at the first contact, stay every step while the two touch
// and at least one of them moves (a resting pair goes quiet until it moves again),
// exit when they part; trigger enter and exit when an overlap begins and ends.
// Triggers sense solid colliders only. Colliders of one rigid body never report each
// other, nor does a script-moved collider report one on its own object, an ancestor
// or a descendant; triggers ignore all such relatives. A collider that leaves the
// simulation (destroyed, disabled, deactivated) gets no exit: its pairs are dropped.
class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: script-moved colliders follow their transforms, wheels push their
  // bodies, the simulation advances, bodies write their poses back, contacts and
  // overlaps are collected.
  void step(float dt);
  // Hands the reports collected in the last step to the components of both objects.
  void deliverReports();

  vec3 gravity() const;
  void setGravity(const vec3& gravity);

  // Ray casts see the colliders where their transforms are now. The direction need
  // not be unit length; a ray that starts inside a collider does not hit it.
  bool raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = kDefaultRaycastLayers);
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  std::vector<RaycastHit> raycastAll(const vec3& origin, const vec3& direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kDefaultRaycastLayers);
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kDefaultRaycastLayers);
  // The same into a vector the caller keeps, so that a ray cast every frame does not
  // allocate; returns the number of hits.
  std::size_t raycastAll(const vec3& origin, const vec3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers);
  // The hit raycast() finds, for a ray cast every frame from about the same place (under
  // a wheel): `near`, the caller's own, keeps the colliders around it between casts.
  bool raycastNear(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                   std::uint32_t layerMask, GroundCandidates& near);

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;

  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderChanged(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  // Mass, kinematic flag or centre of mass: the Bullet body is built anew.
  void bodyRebuildNeeded(Rigidbody& body);
  // Drag, gravity, frozen rotation: applied to the Bullet body in place.
  void bodySettingsChanged(Rigidbody& body);
  void addWheel(WheelCollider& wheel);
  void removeWheel(WheelCollider& wheel);
  // A wheel's ground probe: solid colliders only, none of its own body's; `near` is the
  // wheel's own, kept from one probe to the next.
  bool castWheelRay(const vec3& origin, const vec3& direction, float maxDistance, const Rigidbody* ignore,
                    GroundCandidates& near, RaycastHit& hit);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
