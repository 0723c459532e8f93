/*
 * Keeps a vertex array and two buffers on the GPU for each mesh drawn, filled from the mesh's own
 * arrays. bind() finds the entry by the mesh's address, uploads when the mesh is new or its
 * version has moved, and leaves the vertex array bound for drawing. Entries hold weak references,
 * so the cache never keeps a mesh alive; sweep() frees the GL objects of those that have gone. GL
 * calls run throughout, the destructor included, so a current context is needed.
 */
#include "desktop/render/GpuMeshCache.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace desktop {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2
}

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, gpu] : meshes_) release(gpu);
}

void GpuMeshCache::release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu.vao = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

std::vector<engine::vec3> GpuMeshCache::facetedNormals(const engine::Mesh& mesh) {
  const std::size_t count = mesh.vertices.size();
  std::vector<engine::vec3> normals(count, engine::vec3{0});
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    // The cross product is as long as twice the triangle's area, so larger triangles weigh more in
    // a shared vertex's normal: legs of 1 and 1 add 1, legs of 2 and 2 add 4.
    const engine::vec3 n = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    for (std::uint32_t v : {a, b, c}) normals[v] += n;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const engine::vec3 made = i < mesh.normals.size() ? mesh.normals[i] : engine::vec3{0, 1, 0};
    const float length = glm::length(normals[i]);
    // Vertices without a usable triangle have nothing to normalise, and dividing by zero would
    // give NaN, so they keep the original normal.
    if (length <= 1e-12f) {
      normals[i] = made;
      continue;
    }
    normals[i] /= length;
    if (glm::dot(normals[i], made) < 0) normals[i] = -normals[i];
  }
  return normals;
}

void GpuMeshCache::upload(GpuMesh& gpu, const engine::Mesh& mesh, bool edited) {
  ++uploads_;
  const std::size_t count = mesh.vertices.size();
  // An unedited mesh keeps its authored normals, which no longer fit once vertices have moved.
  const std::vector<engine::vec3> normals = edited ? facetedNormals(mesh) : mesh.normals;
  std::vector<float> data(count * kFloatsPerVertex);
  float minX = count ? mesh.vertices[0].x : 0, maxX = minX;
  for (std::size_t i = 0; i < count; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    const engine::vec3& p = mesh.vertices[i];
    // Missing attributes get defaults: a normal pointing up, white, and a zero uv.
    const engine::vec3 n = i < normals.size() ? normals[i] : engine::vec3{0, 1, 0};
    const engine::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : engine::vec4{1};
    const engine::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::vec2{0};
    const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    std::copy(values, values + kFloatsPerVertex, v);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Indices past the vertex array would read outside the buffer: drop those triangles.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count)
      indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                     mesh.indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    // The vertex array remembers this index buffer but not the GL_ARRAY_BUFFER binding, so the
    // other branch rebinds just the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  } else {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.minX = minX;
  gpu.maxX = maxX;
  gpu.version = mesh.version;
}

// The returned reference survives later insertions into the map, but not a sweep() that erases its
// entry.
const GpuMeshCache::GpuMesh& GpuMeshCache::bind(const engine::MeshPtr& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // An address can be reused by a later mesh, so ownership is compared as well. A different owner
  // counts as a new mesh and is uploaded with its own normals, into the GL objects the entry
  // already has.
  const bool same = !gpu.mesh.owner_before(mesh) && !mesh.owner_before(gpu.mesh) && !gpu.mesh.expired();
  if (!same) gpu.mesh = mesh;
  if (!same || gpu.version != mesh->version) {
    upload(gpu, *mesh, same);
  } else {
    glBindVertexArray(gpu.vao);
  }
  return gpu;
}

void GpuMeshCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
