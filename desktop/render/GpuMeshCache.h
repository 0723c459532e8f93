#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/render/GlApi.h"
#include "engine/render/Mesh.h"

namespace desktop {

// Meshes on the GPU: uploaded on first use, uploaded again when their version moves
// (crash dents), freed once the mesh itself is gone.
class GpuMeshCache {
 public:
  struct GpuMesh {
    std::weak_ptr<engine::Mesh> mesh;
    std::uint64_t version = ~0ull;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    float minX = 0, maxX = 0;  // local x extent: where a "_Width" fill runs
  };

  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  // The mesh's vertex array, bound, with its per-instance inputs to be pointed by the caller.
  const GpuMesh& bind(const engine::MeshPtr& mesh);
  // Frees the buffers of meshes that no longer exist.
  void sweep();
  std::size_t size() const { return meshes_.size(); }
  // Normals from the triangles as they are now, each kept on the side of the normal the
  // mesh was made with: a dent in a flat panel then catches the light as a dent.
  static std::vector<engine::vec3> facetedNormals(const engine::Mesh& mesh);
  std::uint64_t uploads() const { return uploads_; }

 private:
  // `edited`: the mesh was uploaded before and its vertices have moved since.
  void upload(GpuMesh& gpu, const engine::Mesh& mesh, bool edited);
  static void release(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::uint64_t uploads_ = 0;
};

}  // namespace desktop
