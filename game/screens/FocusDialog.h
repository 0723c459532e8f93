#pragma once

#include <string>

#include "engine/core/Component.h"

// Marks a dialog or popup that takes the keyboard's and pads' focus while it is shown:
// the focus then moves among its own buttons only, starts on `defaultButton` and goes
// back to the button that opened it when it closes.
class FocusDialog : public engine::Component {
 public:
  // Set by the scene.
  std::string defaultButton;  // the answer that keeps what the player has, or the acknowledgement
  std::string closeButton;    // what the back key answers, its "no" or "close"; empty: the key is the screen's
};
