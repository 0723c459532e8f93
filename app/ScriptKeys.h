#pragma once

#include <string>

#include "app/ScreenFocusNavigator.h"
#include "desktop/input/KeyRouter.h"
#include "desktop/input/VirtualControls.h"
#include "engine/core/Math.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

// The keys of a headless input script: an action of bindings.txt pressed as the first
// key bound to it (else its first pad button) would be in the window, through the same
// routing: to the screens' focus, else holding the driving control bound to it.
class ScriptKeys {
 public:
  explicit ScriptKeys(engine::Runtime& runtime);

  // Before the script's lines of a frame: the focus reads the screens as the last
  // frame left them.
  void beforeInput();
  void press(const std::string& action, bool down, engine::Input& input);
  // After them: the held controls' fingers, and the tilt of steering keys while held.
  void apply(engine::Input& input);

 private:
  engine::Runtime& runtime_;
  desktop::VirtualControls controls_;
  ScreenFocusNavigator focus_;
  desktop::KeyRouter router_;
  bool tilting_ = false;
  engine::vec3 untilted_{0, 0, -1};  // the script's own tilt, back when the keys let go
};
