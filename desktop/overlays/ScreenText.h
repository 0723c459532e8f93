#pragma once

#include <string>

#include "desktop/render/RenderFrame.h"

namespace desktop {

class FontAtlas;

// Building blocks of what is drawn over a finished frame, in drawable pixels (origin
// bottom-left).
void addScreenRect(ScreenQuads& out, const vec2& min, const vec2& max, const vec4& colour);
enum class LineAlign { Left, Centre, Right };
// One line of text at `at` (its left end, centre or right end by `align`), `height`
// pixels from baseline to baseline.
void addScreenLine(ScreenQuads& out, const FontAtlas& font, const std::string& text, const vec2& at, float height,
                   const vec4& colour, bool bold, LineAlign align = LineAlign::Centre);
// The width in pixels of that line.
float screenLineWidth(const FontAtlas& font, const std::string& text, float height);

}  // namespace desktop
