#pragma once

#include <vector>

#include "desktop/render/PoseInterpolator.h"
#include "desktop/render/RenderFrame.h"

namespace desktop {

// A soft glowing streak from `from` to `to` (a round glow when they meet), `width`
// across, turned to face the eye; drawn additively. Its ends are in the frame of
// `anchor` when it has one (which must last until the frame is drawn), so that it
// is drawn where its object is, between physics steps too.
struct Glow {
  const engine::Transform* anchor = nullptr;
  vec3 from{0};
  vec3 to{0};
  float width = 0;
  vec4 colour{1};
};

// What the front end adds to the world cameras' view of a frame: nothing a game
// reads, only how the frame is drawn.
struct ViewEffects {
  float extraFieldOfView = 0;  // degrees added to every perspective camera
  vec3 shake{0};               // how far the eye is moved off its place, world units
  std::vector<Glow> glows;
};

// The pass seen with `effects`: a wider lens and a shaken eye (orthographic passes,
// the screens, are left as they are).
void applyViewEffects(const ViewEffects& effects, CameraPass& pass);
// The glows of `effects` as the last quads of a perspective `pass`.
void addGlows(const ViewEffects& effects, RenderFrame& frame, CameraPass& pass, const PoseInterpolator* poses);

}  // namespace desktop
