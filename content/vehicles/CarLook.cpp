#include "content/vehicles/CarLook.h"

#include <algorithm>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Primitives.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

const vec4 kPainted{1, 1, 1, 1};
const vec4 kGlass{0.12f, 0.14f, 0.18f, 1};
const vec4 kHeadLamp{1, 0.97f, 0.85f, 1};
const vec4 kTailLamp{0.85f, 0.05f, 0.05f, 1};
constexpr int kDentDivisions = 6;

// A box whose every face is a grid of quads, so that a dent has vertices to move.
void gridBox(meshes::MeshBuilder& b, const vec3& centre, const vec3& size, const vec4& colour, int divisions) {
  const vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      vec3 normal{0};
      normal[axis] = side;
      for (int i = 0; i < divisions; ++i) {
        for (int j = 0; j < divisions; ++j) {
          auto corner = [&](int a, int c) {
            vec3 p{0};
            p[axis] = side * h[axis];
            p[u] = -h[u] + size[u] * static_cast<float>(a) / divisions;
            p[v] = -h[v] + size[v] * static_cast<float>(c) / divisions;
            return centre + p;
          };
          b.quad(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), normal, colour);
        }
      }
    }
  }
}

}  // namespace

float CarLook::bodyBottom() const { return record_.wheelHeight - 0.05f; }

float CarLook::roofHeight() const { return bodyBottom() + record_.bodySize.y + record_.cabinSize.y; }

engine::MeshPtr CarLook::body() const {
  meshes::MeshBuilder b;
  const vec3 size = record_.bodySize;
  gridBox(b, {0, bodyBottom() + size.y * 0.5f, 0}, size, kPainted, kDentDivisions);
  if (record_.cabinSize.y > 0) {
    // The glasshouse narrows towards the roof, which keeps the paint.
    const vec3 cabin = record_.cabinSize;
    const float base = bodyBottom() + size.y;
    const vec3 glass{cabin.x, cabin.y * 0.8f, cabin.z};
    b.add(*meshes::taperedBox(glass, {cabin.x * 0.85f, cabin.z * 0.7f}, -cabin.z * 0.05f, kGlass),
          {0, base + glass.y * 0.5f, record_.cabinOffset});
    b.add(*meshes::box({cabin.x * 0.85f, cabin.y * 0.2f, cabin.z * 0.7f}, 0.02f, kPainted),
          {0, base + glass.y + cabin.y * 0.1f, record_.cabinOffset - cabin.z * 0.05f});
  }
  return b.build();
}

engine::MeshPtr CarLook::trim() const {
  meshes::MeshBuilder b;
  const vec3 size = record_.bodySize;
  const float bumperHeight = std::min(0.22f, size.y * 0.5f);
  const vec3 bumper{size.x * 1.02f, bumperHeight, 0.14f};
  for (float end : {-1.0f, 1.0f}) {
    gridBox(b, {0, bodyBottom() + bumperHeight * 0.5f, end * (size.z * 0.5f + 0.05f)}, bumper, kPainted, 3);
  }
  for (float side : {-1.0f, 1.0f}) {
    b.add(*meshes::box({0.06f, 0.1f, size.z * 0.6f}), {side * (size.x * 0.5f + 0.02f), bodyBottom() + 0.06f, 0});
  }
  return b.build();
}

engine::MeshPtr CarLook::lamps() const {
  meshes::MeshBuilder b;
  for (const vec3& at : {record_.frontLight, mirrored(record_.frontLight)}) {
    b.add(*meshes::box({0.32f, 0.12f, 0.04f}, 0, kHeadLamp), at + vec3{0, 0, 0.01f});
  }
  for (const vec3& at : {record_.rearLight, mirrored(record_.rearLight)}) {
    b.add(*meshes::box({0.3f, 0.1f, 0.04f}, 0, kTailLamp), at - vec3{0, 0, 0.01f});
  }
  return b.build();
}

engine::MeshPtr CarLook::shadow() const {
  return meshes::plane({record_.bodySize.x + 0.3f, record_.bodySize.z + 0.4f}, 1, vec4{1});
}

engine::MeshPtr CarLook::wheel() const { return meshes::wheel(record_.wheelRadius, 0.28f); }

}  // namespace content
