#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// A collision or trigger change found in a step, waiting to be delivered after it.
// Side A is the one the contact normals point towards; for triggers, the trigger.
struct PhysicsReport {
  enum class Kind : std::uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

  // A contact point as found, shared by both sides (side B flips the normal).
  struct Contact {
    vec3 point{0};
    vec3 normal{0};  // towards side A
    float separation = 0;
  };

  Kind kind = Kind::CollisionEnter;
  Ref<Collider> a;
  Ref<Collider> b;
  vec3 relativeVelocity{0};  // A's minus B's
  std::uint32_t firstContact = 0;
  std::uint32_t contactCount = 0;
};

}  // namespace engine
