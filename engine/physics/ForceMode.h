#pragma once

namespace engine {

// How Rigidbody::addForce and its kin read their vector.
enum class ForceMode {
  Force,           // newtons, spread over the step, mass matters
  Acceleration,    // units per second squared over the step, whatever the mass
  Impulse,         // newton-seconds at once, mass matters
  VelocityChange,  // units per second at once, whatever the mass
};

}  // namespace engine
