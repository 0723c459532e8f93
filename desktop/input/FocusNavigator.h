#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace desktop {

// A rectangle in pixels, origin bottom-left: the focused button's, which the frame is
// drawn around.
struct FocusFrame {
  engine::vec2 min{0}, max{0};
};

// The game's focus over its screens of buttons as the keyboard and pads reach it: the
// game keeps the rules (which buttons, dialogs, their order); the front end hands it the
// actions bound to a key or pad button, by their names in bindings.txt, and draws the
// frame.
class FocusNavigator {
 public:
  virtual ~FocusNavigator() = default;
  // The one of `actions` that it took, or empty when none applies now (the key then
  // holds its driving control).
  virtual std::string_view take(const std::vector<std::string_view>& actions, engine::Input& input) = 0;
  // Where the focused button is; nothing when no screen of buttons is up.
  virtual std::optional<FocusFrame> focusedFrame() const = 0;
};

}  // namespace desktop
