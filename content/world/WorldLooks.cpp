/*
 * Turns plain requests for a shape, a collider or a scattered number into engine objects and
 * values for the code that builds the world. addShape takes its mesh and material from two
 * function-level caches that fill on first use and last until the program ends, so objects of the
 * same shape or colour share them.
 */
#include "content/world/WorldLooks.h"

#include <array>
#include <cstdint>
#include <map>

#include "content/meshes/Primitives.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"

namespace content {

namespace {

engine::MeshPtr unitMesh(Shape shape) {
  // Indexed by the enum's value, so the order must match Shape: box, cylinder, cone, sphere,
  // plane.
  static const std::array<engine::MeshPtr, 5> unitMeshes = {
      meshes::box(engine::vec3{1}), meshes::cylinder(0.5f, 1, 12),     meshes::cone(0.5f, 1, 10),
      meshes::sphere(0.5f, 6, 10),  meshes::plane(engine::vec2{1}, 1),
  };
  return unitMeshes[static_cast<std::size_t>(shape)];
}

// One material per colour, shared like the meshes.
engine::MaterialPtr materialOf(const engine::vec4& colour) {
  static std::map<std::array<float, 4>, engine::MaterialPtr> materials;
  // Colours match only when all four floats are equal. Changing a shared material would recolour
  // each object using it.
  const std::array<float, 4> key{colour.r, colour.g, colour.b, colour.a};
  engine::MaterialPtr& material = materials[key];
  if (!material) material = engine::makeMaterial(colour);
  return material;
}

}  // namespace

engine::GameObject& addShape(engine::GameObject& parent, const std::string& name, Shape shape,
                             const engine::vec3& position, const engine::vec3& size, const engine::vec4& colour) {
  engine::GameObject& object = parent.world().createObject(name, &parent.transform());
  object.transform().setLocalPosition(position);
  object.transform().setLocalScale(size);
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = unitMesh(shape);
  renderer.materials.push_back(materialOf(colour));
  return object;
}

void addBox(engine::GameObject& object, const engine::vec3& center, const engine::vec3& size, bool trigger) {
  auto& box = object.addComponent<engine::BoxCollider>();
  box.setCenter(center);
  box.setSize(size);
  box.setIsTrigger(trigger);
}

float scatter(int a, int b, int c) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u ^
                    static_cast<std::uint32_t>(c) * 83492791u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Dropping 8 bits leaves 24, which a float holds exactly: the largest result is 16777215 /
  // 16777216, still below 1. All 32 bits could round up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace content
