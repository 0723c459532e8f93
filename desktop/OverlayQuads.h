#pragma once

#include <string>

#include "desktop/RenderFrame.h"

namespace desktop {

class FontAtlas;

// What the desktop's own overlays (full-screen ads, the leaderboards) draw with:
// plain rectangles and lines of text in drawable pixels, origin bottom-left.
struct OverlayRect {
  engine::vec2 min, max;
  bool contains(const engine::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

enum class LineAlign { Left, Centre, Right };

// Units of a 768-pixel-high screen, so that an overlay keeps its looks at any size.
float overlayUnit(int height);
void addRect(ScreenQuads& out, const OverlayRect& r, const vec4& colour);
// The width in pixels of one line of text drawn `height` pixels high.
float lineWidth(const FontAtlas& font, const std::string& text, float height);
// One line of text at `at` (its left end, centre or right end by `align`), `height`
// pixels from baseline to baseline.
void addLine(ScreenQuads& out, const FontAtlas& font, const std::string& text, const vec2& at, float height,
             const vec4& colour, bool bold, LineAlign align = LineAlign::Centre);

}  // namespace desktop
