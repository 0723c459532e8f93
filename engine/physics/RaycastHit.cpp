/*
 * Resolves a ray hit to its rigid body or transform through the collider reference, giving null
 * once that collider no longer exists.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
  Collider* hit = collider();
  return hit ? hit->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* hit = collider();
  if (!hit) return nullptr;
  if (Rigidbody* body = hit->attachedRigidbody()) return &body->transform();
  return &hit->transform();
}

}  // namespace engine
