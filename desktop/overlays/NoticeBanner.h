#pragma once

#include <string>

#include "desktop/render/RenderFrame.h"

namespace desktop {

class FontAtlas;

// A strip along the top of the screen with one line of text, for what the player
// must know while playing on (progress that could not be saved). Nothing for empty
// text.
ScreenQuads noticeBanner(const FontAtlas& font, const std::string& text, int width, int height);

}  // namespace desktop
