/*
 * Turns a row of outlines into a closed skin. loft() joins each pair of neighbouring stations edge
 * by edge with quads, then cap() closes the two ends with triangle fans. Both only work out which
 * way a face looks; the MeshBuilder settles the winding.
 */
#include "content/meshes/Loft.h"

#include <glm/geometric.hpp>

namespace content::meshes {

namespace {

vec2 middleOf(const std::vector<vec2>& outline) {
  vec2 sum{0};
  for (const vec2& p : outline) sum += p;
  return outline.empty() ? sum : sum / static_cast<float>(outline.size());
}

// The fan starts at the mean of the points, so the outline must be visible from there as a whole;
// a deep notch would give overlapping triangles. Repeated points make no triangle.
void cap(MeshBuilder& builder, const LoftStation& station, float outward, const vec4& colour) {
  const vec2 middle = middleOf(station.outline);
  const std::size_t n = station.outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const vec2& a = station.outline[i];
    const vec2& b = station.outline[(i + 1) % n];
    if (glm::length(b - a) < 1e-5f) continue;
    builder.triangle({middle, station.z}, {a, station.z}, {b, station.z}, {0, 0, outward}, colour);
  }
}

}  // namespace

void loft(MeshBuilder& builder, const std::vector<LoftStation>& stations, const LoftColour& colour) {
  if (stations.size() < 2) return;
  const std::size_t n = stations.front().outline.size();
  for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
    const LoftStation& back = stations[s];
    const LoftStation& front = stations[s + 1];
    // A differing point count stops the loft at once: quads already added stay, and no caps
    // follow.
    if (back.outline.size() != n || front.outline.size() != n) return;
    const vec3 middle{(middleOf(back.outline) + middleOf(front.outline)) * 0.5f, (back.z + front.z) * 0.5f};
    for (std::size_t e = 0; e < n; ++e) {
      const std::size_t f = (e + 1) % n;
      const vec3 a{back.outline[e], back.z}, b{back.outline[f], back.z};
      const vec3 c{front.outline[f], front.z}, d{front.outline[e], front.z};
      vec3 normal = glm::cross(b - a, d - a);
      // If a and b coincide, the first cross product is zero, so the normal is taken at d instead.
      if (glm::length(normal) < 1e-8f) normal = glm::cross(c - d, a - d);
      if (glm::length(normal) < 1e-8f) continue;  // both edges shrink to points
      const vec3 centre = (a + b + c + d) * 0.25f;
      vec3 away = centre - middle;
      away.z = 0;  // the ends are the caps' business
      if (glm::dot(normal, away) < 0) normal = -normal;
      builder.quad(a, b, c, d, normal, colour(e, s));
    }
  }
  cap(builder, stations.front(), -1, colour(n - 1, 0));
  cap(builder, stations.back(), 1, colour(n - 1, stations.size() - 2));
}

}  // namespace content::meshes
