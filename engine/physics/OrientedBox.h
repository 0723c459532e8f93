#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Transform;

// A box in world space: centre, unit axes and half extents. What queries and
// trigger overlaps test exactly, after the broad phase has found candidates.
struct OrientedBox {
  vec3 center{0};
  vec3 axes[3] = {kRight, kUp, kForward};
  vec3 halfExtents{0};

  // The box `size` around `localCenter` in the transform's local space, scaled by
  // its lossy scale (a negative scale mirrors, it does not shrink).
  static OrientedBox fromTransform(const Transform& transform, const vec3& localCenter, const vec3& localSize);

  Bounds bounds() const;
  // Strictly inside: a point on a face is not.
  bool containsStrictly(const vec3& point) const;
  // Where a ray enters the box: its distance along the unit `direction` and the
  // outward normal of the face it crosses. A ray that starts inside does not hit.
  bool raycast(const vec3& origin, const vec3& direction, float maxDistance, float& distance, vec3& normal) const;
  // Separating-axis test; touching faces count as overlapping.
  bool overlaps(const OrientedBox& other) const;
};

}  // namespace engine
