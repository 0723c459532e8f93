#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangle mesh in local space. Vertices may change at run time (crash dents):
// whoever edits them calls markChanged so the renderer re-uploads.
struct Mesh {
  std::vector<vec3> vertices;
  std::vector<vec3> normals;
  std::vector<vec4> colors;  // optional, per vertex
  std::vector<vec2> uvs;     // optional, per vertex
  std::vector<std::uint32_t> indices;  // three per triangle
  std::uint64_t version = 0;

  void markChanged() { ++version; }
  // Smooth-free flat normals from the triangles (the world is left-handed: the
  // winding that faces the viewer is clockwise).
  void recalculateNormals();
  // Local bounds (min, max).
  std::pair<vec3, vec3> bounds() const;
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
