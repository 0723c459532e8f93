/*
 * Finds the object on the other side of a collision report, preferring its rigid body and giving
 * nullptr when neither reference leads anywhere.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
  if (Rigidbody* body = otherBody_.get()) return &body->gameObject();
  Collider* other = other_.get();
  return other ? &other->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* object = gameObject();
  return object ? &object->transform() : nullptr;
}

}  // namespace engine
