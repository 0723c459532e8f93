#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

// Where a control of the in-run screen is this frame, in pixels from the bottom-left,
// as the "GUI Camera" shows it; nothing when no shown control has that name. Takes
// the object name ("btn_left") or the short name of what it does ("left"), which
// finds the button or the screen area of whichever layout is shown.
std::optional<engine::vec2> locateControl(const std::string& control);
