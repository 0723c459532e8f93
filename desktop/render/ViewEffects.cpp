#include "desktop/render/ViewEffects.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {
constexpr float kWidestView = glm::radians(150.0f);
}  // namespace

void applyViewEffects(const ViewEffects& effects, CameraPass& pass) {
  if (pass.orthographic) return;
  if (effects.extraFieldOfView != 0 && pass.projection[1][1] > 0) {
    // A perspective lens keeps its aspect in the ratio of its first two diagonal terms,
    // so widening it scales both by the same factor.
    const float lens = pass.projection[1][1];
    const float view = 2.0f * std::atan(1.0f / lens);
    const float wider = std::clamp(view + glm::radians(effects.extraFieldOfView), glm::radians(1.0f), kWidestView);
    const float scale = 1.0f / std::tan(wider * 0.5f) / lens;
    pass.projection[0][0] *= scale;
    pass.projection[1][1] *= scale;
  }
  if (effects.shake != vec3(0)) {
    pass.view = pass.view * glm::translate(glm::mat4(1), -effects.shake);
    pass.eye += effects.shake;
  }
}

void addGlows(const ViewEffects& effects, RenderFrame& frame, CameraPass& pass, const PoseInterpolator* poses) {
  if (pass.orthographic || effects.glows.empty()) return;
  // The eye's right and up in the world, from the rows of the view's rotation.
  const vec3 right{pass.view[0][0], pass.view[1][0], pass.view[2][0]};
  const vec3 up{pass.view[0][1], pass.view[1][1], pass.view[2][1]};
  const auto first = static_cast<std::uint32_t>(frame.quadVertices.size());
  for (const Glow& glow : effects.glows) {
    vec3 from = glow.from, to = glow.to;
    if (glow.anchor) {
      const engine::Transform& t = *glow.anchor;
      PoseInterpolator::Pose pose{t.position(), t.rotation()};
      if (poses) pose = poses->drawn(t, pose);
      const vec3 scale = t.lossyScale();
      from = pose.position + pose.rotation * (scale * from);
      to = pose.position + pose.rotation * (scale * to);
    }
    const vec3 middle = (from + to) * 0.5f;
    vec3 along = (to - from) * 0.5f;
    const float half = glow.width * 0.5f;
    vec3 across = right * half;
    const vec3 toEye = pass.eye - middle;
    const vec3 side = glm::cross(along, toEye);
    if (glm::length(side) > 1e-5f) {
      // Lengthened by the glow's own half-width at each end, so its round tips are whole.
      across = glm::normalize(side) * half;
      along += glm::normalize(along) * half;
    } else {
      along = up * half;
    }
    const vec3 corners[4] = {middle - along - across, middle - along + across, middle + along + across,
                             middle + along - across};
    const QuadVertex a{corners[0], {0, 0}, glow.colour, 0}, b{corners[1], {1, 0}, glow.colour, 0};
    const QuadVertex c{corners[2], {1, 1}, glow.colour, 0}, d{corners[3], {0, 1}, glow.colour, 0};
    frame.quadVertices.insert(frame.quadVertices.end(), {a, b, c, a, c, d});
  }
  const auto count = static_cast<std::uint32_t>(frame.quadVertices.size()) - first;
  pass.quads.push_back(QuadRun{QuadTexture::Particle, {}, true, first, count});
}

}  // namespace desktop
