#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// A control of the screens seen through the scene's "GUI Camera": an active collider
// whose centre is on the screen. Positions are pixels from the bottom-left.
struct ScreenControl {
  std::string name;
  engine::vec2 centre{0};
  engine::vec2 min{0}, max{0};  // the collider's rectangle on the screen
  bool onHud = false;           // one of the in-run screen's driving controls
};

// Every control on the screen now, in the order the objects were made.
std::vector<ScreenControl> screenControls();

// Where a control is this frame; nothing when no shown control has that name. Takes
// the object name ("btn_left", "btn_restart") or the short name of an in-run control
// ("left"), which finds the button or the screen area of whichever layout is shown.
std::optional<engine::vec2> locateControl(const std::string& control);
