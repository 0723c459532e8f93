#pragma once

#include <string>

#include "engine/core/Component.h"

// Marks a dialog or popup that is modal while it is shown: the keyboard's and pads'
// focus moves among its own buttons only, starts on `defaultButton` and goes back to
// the button that opened it when it closes, and touches reach its own objects only.
class FocusDialog : public engine::Component {
 public:
  // Set by the scene.
  std::string defaultButton;  // the answer that keeps what the player has, or the acknowledgement
  std::string closeButton;    // what the back key answers, its "no" or "close"; empty: the key is the screen's

  void onEnable() override;
  void onDisable() override;

  // The dialog shown now (the one shown last, when several are), or none.
  static const FocusDialog* shown();
  // Whether the object is this dialog's own.
  bool holds(const engine::GameObject& object) const;
};
