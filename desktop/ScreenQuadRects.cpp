/*
 * Turns a plain rectangle into two untextured triangles at the end of the overlay's vertex list.
 */
#include "desktop/ScreenQuadRects.h"

namespace desktop {

void addRect(ScreenQuads& out, const vec2& min, const vec2& max, const vec4& colour) {
  const QuadVertex a{{min, 0}, {0, 0}, colour, 0}, b{{max.x, min.y, 0}, {1, 0}, colour, 0};
  const QuadVertex c{{max, 0}, {1, 1}, colour, 0}, d{{min.x, max.y, 0}, {0, 1}, colour, 0};
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), {a, b, c, a, c, d});
  // Joining only the last run keeps drawing order: a rectangle added after text opens its own run.
  if (!out.runs.empty() && out.runs.back().texture == QuadTexture::White) {
    out.runs.back().count += 6;
  } else {
    out.runs.push_back(QuadRun{QuadTexture::White, {}, false, first, 6});
  }
}

}  // namespace desktop
