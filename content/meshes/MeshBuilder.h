#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content::meshes {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// Builds a mesh face by face, or by merging other meshes placed and tinted, so that a
// whole car body or road piece can be one mesh (one draw, instanced across copies).
// Faces are wound the way the renderer expects of the left-handed world: clockwise
// seen from outside, with cross(b - a, c - a) pointing out.
class MeshBuilder {
 public:
  // A flat triangle or quad facing `outward` (its corners in order around the edge,
  // either way round: the winding is fixed here).
  void triangle(const vec3& a, const vec3& b, const vec3& c, const vec3& outward, const vec4& color = vec4{1});
  void quad(const vec3& a, const vec3& b, const vec3& c, const vec3& d, const vec3& outward, const vec4& color = vec4{1});
  // One vertex with its own normal; returns its index for indexed().
  std::uint32_t vertex(const vec3& position, const vec3& normal, const vec4& color = vec4{1}, const vec2& uv = vec2{0});
  // A triangle of vertices already added, wound to face along their normals.
  void indexed(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  // Adds `mesh` scaled, turned and moved (in that order) and multiplied by `tint`.
  void add(const engine::Mesh& mesh, const vec3& position = vec3{0}, const engine::quat& rotation = engine::quat{1, 0, 0, 0},
           const vec3& scale = vec3{1}, const vec4& tint = vec4{1});

  engine::MeshPtr build() const;
  const engine::Mesh& mesh() const { return mesh_; }

 private:
  engine::Mesh mesh_;
};

}  // namespace content::meshes
