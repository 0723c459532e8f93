#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"

namespace desktop {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// One drawn copy of a mesh; the layout matches the mesh shader's per-instance inputs.
struct MeshInstance {
  vec4 rotation;      // quaternion x, y, z, w
  vec4 positionFill;  // world position; w: fill along local x (the bars' "_Width"), above 1 = whole
  vec4 scale;         // world scale; w unused
  vec4 color;
  vec4 reflectColor;
};

// Instances [first, first + count) of `instances` that share a mesh and a state.
struct MeshBatch {
  engine::MeshPtr mesh;
  engine::Shading shading = engine::Shading::Lit;
  bool mirrored = false;  // a negative scale turns the winding over
  // Level, wholly within kGroundHeight of height 0 and with no clear coat: lit as the
  // ground, from a bake at night.
  bool flatGround = false;
  // Not the ground, and every instance near enough to fill a good part of the screen:
  // drawn early, so that its many fragments are shaded while the rest is sent.
  bool largeOnScreen = false;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// How much of the screen's half-height the radius of a mesh's bounds must span, seen
// through a perspective camera, for it to be large on screen.
constexpr float kLargeOnScreen = 0.15f;

// How close to height 0 a level mesh must lie, top and bottom, to count as the ground.
constexpr float kGroundHeight = 0.05f;

// Camera-space geometry of sprites, text and particles, built on the CPU.
struct QuadVertex {
  vec3 position;
  vec2 uv;
  vec4 color;
  float edge;  // 0: plain texture; else the distance-field edge of a glyph (lower is bolder)
};

enum class QuadTexture : std::uint8_t { White, Font, Image, Particle };

struct QuadRun {
  QuadTexture texture = QuadTexture::White;
  std::string image;  // for QuadTexture::Image
  bool additive = false;
  std::uint32_t first = 0;
  std::uint32_t count = 0;  // vertices, six per quad
};

struct LightData {
  vec4 position;   // w: 0 directional, 1 point, 2 spot
  vec4 direction;  // w: cosine of the spot's half angle
  vec4 color;      // colour times intensity; w: range
};

// Which local lights reach which part of the ground: columns of world x by rows of
// world z, each cell listing up to kSlots lights (an index into the pass's lights plus
// one; 0 ends the list) that can reach anything standing on it, the strongest when more can.
struct LightGrid {
  static constexpr int kSlots = 8;  // a byte each, one two-word texel a cell; the shader's loop over it
  vec2 origin{0};                   // world x and z of the first cell's corner
  float cellSize = 1;
  int columns = 0;  // none: no local light is lit
  int rows = 0;
  std::vector<std::uint8_t> slots;  // rows x columns x kSlots
};

// Everything one camera draws this frame, in drawing order.
struct CameraPass {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  vec3 eye{0};
  bool orthographic = false;
  bool clearColor = true;
  vec4 background{0, 0, 0, 1};
  std::vector<LightData> lights;  // the suns first, then the local lights
  int suns = 0;
  LightGrid lightGrid;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;  // back to front, one instance each
  std::vector<QuadRun> quads;          // sprites and text back to front, then particles
};

// Quads in drawable pixels (origin bottom-left) drawn over a finished frame.
struct ScreenQuads {
  std::vector<QuadVertex> vertices;
  std::vector<QuadRun> runs;
};

struct RenderFrame {
  std::vector<CameraPass> passes;
  std::vector<MeshInstance> instances;
  std::vector<QuadVertex> quadVertices;
  vec3 ambient{0.45f};
  bool fog = false;
  vec3 fogColor{0.6f};
  float fogStart = 80;
  float fogEnd = 400;
};

}  // namespace desktop
