#pragma once

#include "desktop/input/FocusNavigator.h"
#include "game/screens/FocusChain.h"

// The front end's way into the game's focus: the actions of bindings.txt by name, to
// the focus chain's own.
class ScreenFocusNavigator : public desktop::FocusNavigator {
 public:
  explicit ScreenFocusNavigator(FocusChain& chain) : chain_(chain) {}

  std::string_view take(const std::vector<std::string_view>& actions, engine::Input& input) override;
  std::optional<desktop::FocusFrame> focusedFrame() const override;

 private:
  FocusChain& chain_;
};
