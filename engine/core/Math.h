#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Angles are degrees throughout the engine and the game.
// Rotation from angles (pitch x, yaw y, roll z): roll about z, then pitch about x,
// then yaw about y, each about the world axes. Yaw +90 turns +z towards +x, pitch +
// dips +z towards -y, roll + lifts +x towards +y.
quat quatFromEuler(const vec3& degrees);

// Inverse of quatFromEuler, each angle in [0, 360).
vec3 eulerFromQuat(const quat& rotation);

quat angleAxis(float degrees, const vec3& axis);

// Wraps an angle in degrees into [0, 360).
float wrapAngle360(float degrees);

inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};  // unit length
  vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
