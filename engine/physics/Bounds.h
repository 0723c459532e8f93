/*
 * Plain box arithmetic used for fitting, testing and merging boxes. The tests compare each axis
 * separately and expect min not to exceed max.
 */
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  vec3 min{0};
  vec3 max{0};

  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }
  vec3 extents() const { return (max - min) * 0.5f; }

  bool contains(const vec3& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
  // Shared faces count as inside, so a box contains itself.
  bool contains(const Bounds& inner) const {
    return inner.min.x >= min.x && inner.min.y >= min.y && inner.min.z >= min.z && inner.max.x <= max.x &&
           inner.max.y <= max.y && inner.max.z <= max.z;
  }
  // Boxes that only touch also intersect.
  bool intersects(const Bounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
  }
  // The margin goes on both sides, so each dimension grows by twice its value.
  Bounds expanded(float margin) const { return {min - vec3(margin), max + vec3(margin)}; }
  // A box of 1 by 2 by 3 gives 2 * (2 + 6 + 3) = 22.
  float surfaceArea() const {
    const vec3 d = max - min;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
  }
  bool operator==(const Bounds& other) const { return min == other.min && max == other.max; }
  static Bounds merged(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
};

}  // namespace engine
