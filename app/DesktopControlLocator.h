#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

// Where each named control of the driving screen is this frame: the object of that
// control in the layout being shown, seen through the "GUI Camera", in pixels with the
// origin at the bottom-left. Nothing when no layout shows the control.
std::optional<engine::vec2> locateDesktopControl(std::string_view control);
