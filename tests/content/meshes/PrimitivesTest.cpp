/*
 * Checks the geometry of the generated meshes: winding, normals, size, orientation and merging.
 * Triangles are judged by the cross product of two edges, which gives the side they face. That
 * direction is compared with the stored normals and, where the shape allows it, with the direction
 * away from the centre. Sizes are taken from the bounds of the mesh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/meshes/Primitives.h"

namespace {

namespace meshes = content::meshes;
using engine::vec3;

struct Shape {
  const char* name;
  // A function rather than a finished mesh, so each shape is built when its turn comes in the
  // loop.
  std::function<engine::MeshPtr()> make;
  bool convex;  // every face looks away from the centre
};

// Faces wind clockwise seen from outside, which in the left-handed world means
// cross(b - a, c - a) points the way the normals do, out of the shape.
TEST(Primitives, FacesWindOutwardAndNormalsAgreeWithThem) {
  const Shape shapes[] = {
      {"box", [] { return meshes::box({2, 1, 4}); }, true},
      {"bevelled box", [] { return meshes::box({2, 1, 4}, 0.2f); }, true},
      {"tapered box", [] { return meshes::taperedBox({2, 1, 4}, {1.5f, 2}, -0.3f); }, true},
      {"cylinder", [] { return meshes::cylinder(0.5f, 2, 12); }, true},
      {"cone", [] { return meshes::cone(0.5f, 1, 12); }, true},
      {"sphere", [] { return meshes::sphere(1, 6, 10); }, true},
      {"wheel", [] { return meshes::wheel(0.4f, 0.3f); }, false},
      {"quad", [] { return meshes::quad({2, 1}); }, false},
      {"plane", [] { return meshes::plane({4, 4}, 3); }, false},
  };
  for (const Shape& shape : shapes) {
    const engine::MeshPtr mesh = shape.make();
    // Must hold before the loop below, which reads three indices at a time.
    ASSERT_EQ(mesh->indices.size() % 3, 0u) << shape.name;
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << shape.name;
    const auto [low, high] = mesh->bounds();
    const vec3 centre = (low + high) * 0.5f;
    int inward = 0, disagreeing = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const vec3& a = mesh->vertices[mesh->indices[i]];
      const vec3& b = mesh->vertices[mesh->indices[i + 1]];
      const vec3& c = mesh->vertices[mesh->indices[i + 2]];
      const vec3 face = glm::cross(b - a, c - a);
      // The length of the cross product is twice the area of the triangle. One with practically no
      // area has no usable direction and is skipped.
      if (glm::length(face) < 1e-9f) continue;
      // The sum isn't normalized, because only the sign of the dot product matters.
      const vec3 normal = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] + mesh->normals[mesh->indices[i + 2]];
      disagreeing += glm::dot(face, normal) <= 0 ? 1 : 0;
      // Compares the face with the line from the centre of the bounds to the middle of the
      // triangle. This tells nothing about a flat shape, whose centre lies in the plane of its
      // faces, so quad and plane are left out along with the wheel.
      if (shape.convex) inward += glm::dot(face, (a + b + c) / 3.0f - centre) < 0 ? 1 : 0;
    }
    EXPECT_EQ(disagreeing, 0) << shape.name;
    EXPECT_EQ(inward, 0) << shape.name;
  }
}

TEST(Primitives, SizesAxesAndFacingsAreAsNamed) {
  struct Extent {
    const char* name;
    engine::MeshPtr mesh;
    vec3 size;
  };
  // Cylinder and wheel take a radius, so their extent is twice that: 0.5 gives 1 and 0.4 gives
  // 0.8. The bevel of the box must not add to its size.
  const Extent extents[] = {
      {"box", meshes::box({2, 1, 4}, 0.3f), {2, 1, 4}},
      {"cylinder along y", meshes::cylinder(0.5f, 3), {1, 3, 1}},
      {"wheel about x", meshes::wheel(0.4f, 0.3f), {0.3f, 0.8f, 0.8f}},
      {"quad in x/y", meshes::quad({2, 1}), {2, 1, 0}},
      {"plane in x/z", meshes::plane({3, 5}), {3, 0, 5}},
  };
  for (const Extent& e : extents) {
    const auto [low, high] = e.mesh->bounds();
    // Round shapes are made of flat sides and may fall a little short of the full diameter, hence
    // the tolerance.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(high[axis] - low[axis], e.size[axis], 0.02f) << e.name << " axis " << axis;
  }
  // A quad faces a camera looking along +z; a plane faces up.
  const engine::MeshPtr quad = meshes::quad({1, 1}), plane = meshes::plane({1, 1}, 2);
  for (const vec3& n : quad->normals) EXPECT_EQ(n, (vec3{0, 0, -1}));
  for (const vec3& n : plane->normals) EXPECT_EQ(n, (vec3{0, 1, 0}));
}

TEST(Primitives, RecalculatedNormalsMatchTheFacesOfABox) {
  const engine::MeshPtr box = meshes::box({1, 2, 3});
  // A copy, so the original normals remain for comparison.
  engine::Mesh recalculated = *box;
  recalculated.recalculateNormals();
  // Unit vectors have a dot product of 1 only when they point the same way.
  for (std::size_t i = 0; i < box->normals.size(); ++i) EXPECT_NEAR(glm::dot(recalculated.normals[i], box->normals[i]), 1.0f, 1e-5f) << i;
  // The version has to rise with the change, so that a holder of the mesh can tell it from the
  // earlier state.
  EXPECT_GT(recalculated.version, box->version);
}

TEST(MeshBuilder, MergedPartsKeepTheirPlaceTintAndWindingWhenMirrored) {
  const engine::MeshPtr part = meshes::box({1, 1, 1});
  meshes::MeshBuilder builder;
  builder.add(*part, {5, 0, 0}, engine::quat{1, 0, 0, 0}, vec3{1}, {1, 0, 0, 1});
  // A scale of -1 on one axis turns the winding inside out, so the builder has to reverse the
  // triangles of such a part.
  builder.add(*part, {-5, 0, 0}, engine::quat{1, 0, 0, 0}, {-1, 1, 1}, {0, 0, 1, 1});  // mirrored copy
  const engine::MeshPtr merged = builder.build();
  ASSERT_EQ(merged->vertices.size(), 2 * part->vertices.size());
  const auto [low, high] = merged->bounds();
  // The unit cube reaches 0.5 to each side of its place, so the parts at -5 and 5 span -5.5 to
  // 5.5.
  EXPECT_NEAR(low.x, -5.5f, 1e-5f);
  EXPECT_NEAR(high.x, 5.5f, 1e-5f);
  // Parts are appended in the order they were added: the first colour belongs to the first part,
  // the last to the mirrored one.
  EXPECT_EQ(merged->colors.front(), (engine::vec4{1, 0, 0, 1}));
  EXPECT_EQ(merged->colors.back(), (engine::vec4{0, 0, 1, 1}));
  for (std::size_t i = 0; i < merged->indices.size(); i += 3) {
    const vec3& a = merged->vertices[merged->indices[i]];
    const vec3& b = merged->vertices[merged->indices[i + 1]];
    const vec3& c = merged->vertices[merged->indices[i + 2]];
    // The cubes lie wholly on opposite sides of x = 0, so the sign of one corner tells which
    // centre the triangle must face away from.
    const vec3 centre = a.x > 0 ? vec3{5, 0, 0} : vec3{-5, 0, 0};
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0) << "triangle " << i / 3;
  }
}

}  // namespace
