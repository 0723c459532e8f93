#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "desktop/render/RenderFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace desktop {

// The dark rubber a skidding wheel leaves on the road: while a skid mark shows, its
// path is laid down as a strip of quads that stay where they were left and fade.
// The rubber of a mark whose object is gone (a new run, another car) goes with it.
class SkidMarkTrail {
 public:
  static constexpr float kWidth = 0.3f;
  static constexpr float kLifetime = 20.0f;       // seconds until a mark has faded away
  static constexpr float kSegmentLength = 0.25f;  // shorter moves wait for the next frame
  static constexpr std::size_t kMaxSegments = 3000;
  // The game's skid mark: an object of this name, shown under a skidding wheel, whose
  // child kMarkName is what is drawn.
  static constexpr const char* kObjectName = "SkidMark";
  static constexpr const char* kMarkName = "Mark";

  // Starts a frame `dt` game seconds after the last one.
  void begin(float dt);
  // The skid mark `mark` shows at `point` on layer `layer` this frame.
  void extend(const engine::GameObject& mark, const vec3& point, int layer);
  // Marks not extended since begin() have stopped: their next showing starts a new strip.
  void end();

  // Appends the quads a camera of culling `mask` sees.
  void append(std::uint32_t mask, std::vector<QuadVertex>& out) const;
  std::size_t segments() const { return segments_.size(); }

 private:
  struct Segment {
    engine::Ref<const engine::GameObject> mark;
    vec3 from, to;
    int layer;
    float age;
  };
  struct Head {
    vec3 point;
    bool seen;
  };
  std::deque<Segment> segments_;
  std::unordered_map<const engine::GameObject*, Head> heads_;
};

}  // namespace desktop
