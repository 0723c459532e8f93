/*
 * Builds boxes from transforms and tests them against points, rays and other boxes. The tests work
 * with projections on the box's own axes, which turns a rotated box into three slabs around zero,
 * and they rely on those axes being of unit length. A ray is clipped slab by slab; two boxes are
 * held against each axis that could part them, after a quick look at the other's centre.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

OrientedBox OrientedBox::fromTransform(const Transform& transform, const vec3& localCenter, const vec3& localSize) {
  const vec3& scale = transform.lossyScale();
  const quat& rotation = transform.rotation();
  const glm::mat3 basis = glm::mat3_cast(rotation);
  OrientedBox box;
  box.center = transform.position() + rotation * (scale * localCenter);
  box.axes[0] = basis[0];
  box.axes[1] = basis[1];
  box.axes[2] = basis[2];
  // The sign of the scale moves the centre but not the size: with size 2, local centre 1 and scale
  // -3 on an axis, the half extent is 3 and the centre lands at -3.
  box.halfExtents = glm::abs(localSize * scale) * 0.5f;
  return box;
}

Bounds OrientedBox::bounds() const {
  // Each axis adds the absolute value of its components, since some corner reaches out that way
  // whatever the signs.
  const vec3 reach =
      glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
  return {center - reach, center + reach};
}

bool OrientedBox::containsStrictly(const vec3& point) const {
  const vec3 offset = point - center;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(glm::dot(offset, axes[i])) >= halfExtents[i]) return false;
  }
  return true;
}

bool OrientedBox::raycast(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                          vec3& normal) const {
  const vec3 offset = origin - center;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float start = glm::dot(offset, axes[i]);
    const float speed = glm::dot(direction, axes[i]);
    const float half = halfExtents[i];
    if (std::fabs(start) >= half) inside = false;
    // Avoids dividing by almost zero: such a ray stays in this slab for its whole length or misses
    // the box.
    if (std::fabs(speed) < 1e-12f) {
      if (start < -half || start > half) return false;  // parallel to this slab and outside it
      continue;
    }
    const float inverse = 1.0f / speed;
    float near = (-half - start) * inverse;
    float far = (half - start) * inverse;
    // Entering through the face on the far side of the slab means travelling along -axis.
    float sign = -1.0f;
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    // The box is entered when the last slab is. With half extent 1, start -5 and speed 1, near is
    // 4 and far is 6, and the normal is minus the axis.
    if (near > enter) {
      enter = near;
      enterAxis = i;
      enterSign = sign;
    }
    if (far < leave) leave = far;
    if (enter > leave || leave < 0) return false;
  }
  if (inside || enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  distance = enter;
  normal = axes[enterAxis] * enterSign;
  return true;
}

bool OrientedBox::overlaps(const OrientedBox& other) const {
  // The other's centre inside this box: no axis can part them, and the test below, whose
  // margins are wider than its rounding, would say so too. A car in a stretch of road's
  // volume is met so every step.
  if (containsStrictly(other.center)) return true;
  // The classic 15-axis test, in this box's frame.
  float r[3][3];
  float absR[3][3];
  constexpr float kParallel = 1e-6f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axes[i], other.axes[j]);
      // For parallel edges the cross product below is almost zero, and so are both sides of its
      // test; the small addition keeps rounding from parting boxes that meet.
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  }
  const vec3 d = other.center - center;
  const float t[3] = {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
  const vec3& a = halfExtents;
  const vec3& b = other.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = b.x * absR[i][0] + b.y * absR[i][1] + b.z * absR[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.x * absR[0][j] + a.y * absR[1][j] + a.z * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      // The cross product of the two edges is not normalised: both sides of the comparison carry
      // the same factor, so it cancels.
      const float separation = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (separation > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine
