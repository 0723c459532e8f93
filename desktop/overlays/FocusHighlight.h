#pragma once

#include "desktop/input/FocusNavigator.h"
#include "desktop/render/RenderFrame.h"

namespace desktop {

// The visible focus: a bright frame around the focused button, drawn over the frame;
// nothing when no screen of buttons is up. Its thickness follows the window's height.
ScreenQuads focusHighlight(const FocusNavigator& focus, int height);

}  // namespace desktop
