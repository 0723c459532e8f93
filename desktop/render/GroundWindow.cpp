#include "desktop/render/GroundWindow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace desktop {

TexelRect groundWindow(const vec3& eye, const vec3& middle, const vec3& right, const vec3& up, float hiddenFrom,
                       int columns, int rows, int margin) {
  // A ray meets the ground short of the far plane, and of the hidden part, where its
  // height falls by more than the eye's height over it: a half-plane of the screen,
  // since the ray's height is linear in the screen position.
  const float side = eye.y < 0.0f ? -1.0f : 1.0f;
  const float reach = std::min(hiddenFrom, 1.0f);
  const auto seen = [&](const vec2& at) {  // <= 0 where the ground is seen
    return side * (middle.y + at.x * right.y + at.y * up.y) * reach + std::fabs(eye.y);
  };
  const std::array<vec2, 4> corners{vec2{-1, -1}, vec2{1, -1}, vec2{1, 1}, vec2{-1, 1}};
  vec2 low{INFINITY}, high{-INFINITY};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const vec2& a = corners[i];
    const vec2& b = corners[(i + 1) % corners.size()];
    const float ga = seen(a), gb = seen(b);
    if (ga <= 0.0f) {
      low = glm::min(low, a);
      high = glm::max(high, a);
    }
    if ((ga < 0.0f) != (gb < 0.0f) && ga != gb) {  // the edge crosses the horizon's line
      const vec2 cross = a + (b - a) * (ga / (ga - gb));
      low = glm::min(low, cross);
      high = glm::max(high, cross);
    }
  }
  if (low.x > high.x) return {};
  const auto texel = [](float ndc, int count) { return (ndc + 1.0f) * 0.5f * static_cast<float>(count); };
  const int x0 = std::max(static_cast<int>(std::floor(texel(low.x, columns))) - margin, 0);
  const int y0 = std::max(static_cast<int>(std::floor(texel(low.y, rows))) - margin, 0);
  const int x1 = std::min(static_cast<int>(std::ceil(texel(high.x, columns))) + margin, columns);
  const int y1 = std::min(static_cast<int>(std::ceil(texel(high.y, rows))) + margin, rows);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace desktop
