#pragma once

#include "desktop/RenderFrame.h"

namespace desktop {

// Adds a plain rectangle (drawable pixels, origin bottom-left) to quads drawn over a frame.
void addRect(ScreenQuads& out, const vec2& min, const vec2& max, const vec4& colour);

}  // namespace desktop
