#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace desktop {

enum class FocusDirection { Up, Down, Left, Right };

// A button the focus can rest on: its name and rectangle in pixels, origin bottom-left.
struct FocusTarget {
  std::string name;
  engine::vec2 centre{0};
  engine::vec2 min{0}, max{0};
};

// The keyboard's and pads' way over a screen's buttons: a focus that moves to the
// nearest button in the direction pressed, and presses the focused one with a touch at
// its centre that begins and ends by the next frame, as a tap of a finger does.
class FocusNavigator {
 public:
  // A pointer id clear of the mouse, touch and virtual-control ids.
  static constexpr int kPressPointerId = 999;

  // This frame's buttons, the one to focus first leading. Until the player moves it the
  // focus is on the first (a button that comes up late, as the end of a run's restart,
  // takes it); after that it stays on its button while that is shown, else goes back
  // to the first. With no buttons there is nothing to focus.
  void refresh(std::vector<FocusTarget> targets);
  bool active() const { return !targets_.empty(); }
  // Whether a button of that name is among the targets.
  bool has(std::string_view name) const;
  const FocusTarget* focused() const;

  // To the nearest button whose centre lies that way, weighing distance across the way
  // twice, those within 45 degrees of it first; the focus stays when there is none.
  void move(FocusDirection direction);
  void press(engine::Input& input) const;
  // Presses that button when it is up (the pause key's resume on the pause menu).
  void press(std::string_view name, engine::Input& input) const;

 private:
  std::vector<FocusTarget> targets_;
  std::string focused_;
  bool chosen_ = false;  // the player moved the focus on this screen
};

}  // namespace desktop
