#pragma once

#include <string>
#include <vector>

#include "desktop/render/RenderFrame.h"

namespace desktop {

class FontAtlas;

// What a watched replay shows over the game: a strip along the bottom with one line
// (that it is a replay, its speed, the keys), and once it is over a panel in the
// middle with a line for each of `figures`. Nothing for what is empty.
ScreenQuads replayCaption(const FontAtlas& font, const std::string& caption, const std::vector<std::string>& figures,
                          int width, int height);

}  // namespace desktop
