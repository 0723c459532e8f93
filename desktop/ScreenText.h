#pragma once

#include <string>

#include "desktop/RenderFrame.h"

namespace desktop {

class FontAtlas;

// Building blocks of what is drawn over a finished frame, in drawable pixels (origin
// bottom-left).
void addScreenRect(ScreenQuads& out, const vec2& min, const vec2& max, const vec4& colour);
// One line of text centred on `centre`, `height` pixels from baseline to baseline.
void addScreenLine(ScreenQuads& out, const FontAtlas& font, const std::string& text, const vec2& centre, float height,
                   const vec4& colour, bool bold);

}  // namespace desktop
