#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/render/LightGridBuilder.h"
#include "desktop/render/ParticleSimulator.h"
#include "desktop/render/PoseInterpolator.h"
#include "desktop/render/RenderFrame.h"
#include "desktop/render/SkidMarkTrail.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace desktop {

class FontAtlas;

// Turns the render model of a world into what the GPU draws this frame: one pass per
// camera in depth order with the objects of its culling mask that are in view, meshes
// grouped by shared mesh so that each group is one instanced draw. Needs no GL.
class RenderCollector {
 public:
  explicit RenderCollector(const FontAtlas* font) : font_(font) {}

  // `dt`: game seconds since the last frame, for the particles. `poses`, when given,
  // moves bodies (and what they carry) to where they are drawn between physics steps.
  void collect(const engine::World& world, const engine::Environment& environment, int width, int height, float dt,
               RenderFrame& frame, const PoseInterpolator* poses = nullptr);
  // The same in two steps: first each pass's view and lights, then what it draws, so
  // that work needing only the lights (the ground's bake) can be sent in between.
  // Nothing may change the world between them.
  void collectViewsAndLights(const engine::World& world, const engine::Environment& environment, int width, int height,
                             RenderFrame& frame, const PoseInterpolator* poses = nullptr);
  void collectDrawables(float dt, RenderFrame& frame);

  const ParticleSimulator& particles() const { return particles_; }
  const SkidMarkTrail& skidMarks() const { return skidMarks_; }

  // Text on the screens' own (orthographic) views is drawn at least this many pixels
  // from one baseline to the next, grown about its anchor; 0 keeps it as laid out.
  void setMinimumTextLine(float pixels) { minimumTextLine_ = pixels; }

 private:
  struct MeshItem {
    MeshInstance instance;
    const engine::MeshRenderer* renderer;
    engine::Shading shading;
    bool mirrored;
    bool flatGround;
    int layer;
    vec3 center;  // world bounding sphere
    float radius;
  };
  struct QuadItem {
    enum Kind { Sprite, Text } kind;
    const engine::Component* component;
    int layer;
    int order;
    vec3 position;
  };
  struct Bounds {
    std::weak_ptr<engine::Mesh> mesh;
    std::uint64_t version = ~0ull;
    vec3 center{0};
    float radius = 0;
    float low = 0, high = 0;  // height
  };

  void gather(const engine::World& world);
  void gatherMeshes();
  void beginPass(const engine::Camera& camera, int width, int height, RenderFrame& frame);
  void addLights(const engine::Camera& camera, const vec3& forward, const RenderFrame& frame, CameraPass& pass);
  void fillPass(const engine::Camera& camera, RenderFrame& frame, CameraPass& pass);
  void addSprite(const engine::SpriteRenderer& sprite, RenderFrame& frame, CameraPass& pass);
  void addText(const engine::TextMesh& text, RenderFrame& frame, CameraPass& pass);
  void addParticles(const glm::mat4& view, std::uint32_t mask, RenderFrame& frame, CameraPass& pass);
  const Bounds& boundsOf(const engine::MeshPtr& mesh);

  PoseInterpolator::Pose poseOf(const engine::Transform& t) const;

  const FontAtlas* font_;
  float minimumTextLine_ = 0;
  int viewHeight_ = 0;
  const PoseInterpolator* poses_ = nullptr;
  ParticleSimulator particles_;
  SkidMarkTrail skidMarks_;
  LightGridBuilder lightGrid_;
  std::vector<const engine::Camera*> cameras_;
  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<MeshItem> meshes_;
  std::vector<QuadItem> quads_;
  std::vector<const engine::Light*> lights_;
  std::vector<engine::ParticleSystem*> systems_;
  std::unordered_map<const engine::Mesh*, Bounds> bounds_;
  std::vector<std::uint32_t> order_;  // scratch
  std::uint64_t frames_ = 0;
};

}  // namespace desktop
