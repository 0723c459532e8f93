#pragma once

#include <vector>

#include "desktop/render/RenderFrame.h"
#include "desktop/render/ViewEffects.h"

namespace desktop {

class FontAtlas;

// What a run shows this frame that its effects follow, read off the game by the host.
struct RunSignals {
  struct Exhaust {
    const engine::Transform* body = nullptr;  // the frame the pipe is in, or the world
    vec3 position{0};
    vec3 back{0, 0, -1};  // the way the gas leaves, one unit long
  };
  bool driving = false;  // a run is being played on screen
  float kph = 0;
  bool nitro = false;  // burning
  std::vector<Exhaust> exhausts;
  float impact = 0;  // a hit this frame: 0 none, 1 the hardest
  int nearMiss = 0;  // a traffic car just passed close: -1 on the left, 1 on the right
};

// The front end's feel of speed: flames at the exhausts and a wider view while nitro
// burns, streaks at the screen's edges that grow with speed, a shake scaled by the
// impact and a flash of the edges on a hard hit, a mark for a near miss. Eases them
// in and out over the frames; draws nothing, only says what to draw.
class RunEffects {
 public:
  static constexpr float kHardHit = 0.35f;       // impacts from here flash the edges
  static constexpr float kShakeSeconds = 0.45f;  // how long a hit shakes the view
  static constexpr float kNearMissSeconds = 1.0f;

  void advance(const RunSignals& signals, float seconds);
  const ViewEffects& view() const { return view_; }
  // The edge streaks, flashes and the near-miss mark, in drawable pixels.
  ScreenQuads overlay(const FontAtlas& font, int width, int height) const;

  float streaks() const { return streaks_; }
  float flash() const { return flash_; }
  float nitroGlow() const { return burn_; }
  bool nearMissShown() const { return nearMissLeft_ > 0; }

 private:
  void addFlames(const RunSignals& signals);

  ViewEffects view_;
  float clock_ = 0;
  float burn_ = 0;     // 0 .. 1, the nitro's glow eased in and out
  float streaks_ = 0;  // 0 .. 1
  float shakeLeft_ = 0, shakeStrength_ = 0;
  float flash_ = 0;  // 0 .. 1
  float nearMissLeft_ = 0;
  int nearMissSide_ = 0;
};

}  // namespace desktop
