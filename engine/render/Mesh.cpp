/*
 * Rebuilds per-vertex normals from the triangle list and measures the local bounds. Normals are
 * replaced in place and bump the version, while bounds are worked out afresh on each call.
 */
#include "engine/render/Mesh.h"

#include <limits>

namespace engine {

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), vec3{0});
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const vec3& a = vertices[indices[i]];
    const vec3& b = vertices[indices[i + 1]];
    const vec3& c = vertices[indices[i + 2]];
    // Clockwise seen from outside in a left-handed frame: (b - a) x (c - a) points out.
    const vec3 n = glm::cross(b - a, c - a);
    // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so larger
    // faces weigh more at a shared vertex.
    normals[indices[i]] += n;
    normals[indices[i + 1]] += n;
    normals[indices[i + 2]] += n;
  }
  for (vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex without triangles, or with only zero-area ones, sums to zero; it gets "up" instead
    // of a division by zero.
    n = length > 0 ? n / length : vec3{0, 1, 0};
  }
  markChanged();
}

std::pair<vec3, vec3> Mesh::bounds() const {
  if (vertices.empty()) return {vec3{0}, vec3{0}};
  vec3 low{std::numeric_limits<float>::max()};
  vec3 high{-std::numeric_limits<float>::max()};
  for (const vec3& v : vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  return {low, high};
}

}  // namespace engine
