/*
 * Collects vertices and triangles into one mesh. Faces made here pass through vertex() and
 * indexed(), which turns each triangle to agree with its normals; add() copies another mesh and
 * keeps that mesh's winding.
 */
#include "content/meshes/MeshBuilder.h"

namespace content::meshes {

// The four arrays grow together, so one index serves them all. A zero normal becomes straight up
// instead of being divided by its length.
std::uint32_t MeshBuilder::vertex(const vec3& position, const vec3& normal, const vec4& color, const vec2& uv) {
  mesh_.vertices.push_back(position);
  mesh_.normals.push_back(glm::length(normal) > 0 ? glm::normalize(normal) : vec3{0, 1, 0});
  mesh_.colors.push_back(color);
  mesh_.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::indexed(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const vec3& pa = mesh_.vertices[a];
  const vec3 facing = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
  // Corners (0,0,0), (1,0,0), (0,1,0) give a cross product along +z; with normals along -z the dot
  // product is negative and b and c trade places.
  if (glm::dot(glm::cross(mesh_.vertices[b] - pa, mesh_.vertices[c] - pa), facing) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::triangle(const vec3& a, const vec3& b, const vec3& c, const vec3& outward, const vec4& color) {
  const std::uint32_t ia = vertex(a, outward, color), ib = vertex(b, outward, color), ic = vertex(c, outward, color);
  indexed(ia, ib, ic);
}

void MeshBuilder::quad(const vec3& a, const vec3& b, const vec3& c, const vec3& d, const vec3& outward, const vec4& color) {
  const std::uint32_t ia = vertex(a, outward, color, {0, 0}), ib = vertex(b, outward, color, {1, 0});
  const std::uint32_t ic = vertex(c, outward, color, {1, 1}), id = vertex(d, outward, color, {0, 1});
  indexed(ia, ib, ic);
  indexed(ia, ic, id);
}

// `mesh` must not be this builder's own mesh(), since the loop reads its size while vertex()
// appends.
void MeshBuilder::add(const engine::Mesh& mesh, const vec3& position, const engine::quat& rotation, const vec3& scale,
                      const vec4& tint) {
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  // A scale of 0 becomes 1e-6 for the division; vertex() brings the large result back to unit
  // length.
  const vec3 normalScale{scale.x != 0 ? scale.x : 1e-6f, scale.y != 0 ? scale.y : 1e-6f, scale.z != 0 ? scale.z : 1e-6f};
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : vec3{0, 1, 0};
    const vec4 color = i < mesh.colors.size() ? mesh.colors[i] * tint : tint;
    const vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2{0};
    // Normals scale by the inverse: a flattened sphere still lights as its surface.
    vertex(position + rotation * (scale * mesh.vertices[i]), rotation * (normal / normalScale), color, uv);
  }
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1], c = base + mesh.indices[i + 2];
    // An odd number of negative scales turns triangles inside out, so two corners are swapped
    // back.
    if (mirrored) {
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
  }
}

engine::MeshPtr MeshBuilder::build() const {
  // A copy, so the builder can go on adding without changing meshes already handed out.
  auto mesh = std::make_shared<engine::Mesh>(mesh_);
  mesh->markChanged();
  return mesh;
}

}  // namespace content::meshes
