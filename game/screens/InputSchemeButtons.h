#pragma once

#include <array>
#include <string>

#include "game/common/GameEnums.h"

namespace engine {
class GameObject;
}

// The three input-scheme buttons shared by the options and the input selection: the
// on-marker (BtnController) of the scheme in use is shown, a press chooses a scheme.
class InputSchemeButtons {
 public:
  InputSchemeButtons() = delete;

  // The buttons of schemes 1, 2 and 3; any may be missing.
  using Buttons = std::array<engine::GameObject*, 3>;

  // 1..3 for "btn_inputmode1".."btn_inputmode3", 0 for any other name.
  static int schemeOfButton(const std::string& name);
  // Shows the marker of the scheme in use and hides the others; a pair of modes that
  // is no scheme marks none.
  static void loadBtn_modes(const Buttons& buttons);
  // Stores both modes at once and marks again.
  static void setInputMode(eInputMode turn, eInputMode acceleration, const Buttons& buttons);
  // The scheme of a pressed button name; false when the name is no scheme button.
  static bool choose(const std::string& name, const Buttons& buttons);
};
