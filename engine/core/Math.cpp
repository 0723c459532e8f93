#include "engine/core/Math.h"

#include <cmath>

#include "engine/math/PortableMath.h"

namespace engine {

quat angleAxis(float degrees, const vec3& axis) {
  const float half = glm::radians(degrees) * 0.5f;
  return quat(math::cos(half), glm::normalize(axis) * math::sin(half));
}

quat quatFromEuler(const vec3& degrees) {
  return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

float wrapAngle360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

vec3 eulerFromQuat(const quat& rotation) {
  // R = Ry(yaw) Rx(pitch) Rz(roll); glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float m12 = m[2][1];  // row 1, column 2 = -sin(pitch)
  float pitch, yaw, roll;
  if (std::fabs(m12) < 0.99999f) {
    pitch = math::asin(-m12);
    yaw = math::atan2(m[2][0], m[2][2]);
    roll = math::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    pitch = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    yaw = math::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapAngle360(glm::degrees(pitch)), wrapAngle360(glm::degrees(yaw)), wrapAngle360(glm::degrees(roll))};
}

}  // namespace engine
