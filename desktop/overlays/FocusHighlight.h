#pragma once

#include <optional>

#include "desktop/input/FocusNavigator.h"
#include "desktop/render/RenderFrame.h"

namespace desktop {

// The visible focus: a bright frame around the focused button's rectangle, drawn over
// the frame; nothing when there is none. Its thickness follows the window's height.
ScreenQuads focusHighlight(const std::optional<FocusFrame>& focused, int height);

}  // namespace desktop
