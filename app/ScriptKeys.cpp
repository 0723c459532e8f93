/*
 * Plays named actions as key or pad button presses through the router, which works on the same
 * held controls and focus that this class owns. In a frame, beforeInput() refreshes the focus,
 * press() routes the changes and apply() hands the result to the input.
 */
#include "app/ScriptKeys.h"

#include "app/ControlLocator.h"
#include "desktop/input/ControlBindings.h"
#include "engine/core/Runtime.h"
#include "game/screens/ScreenFocus.h"

ScriptKeys::ScriptKeys(engine::Runtime& runtime)
    : runtime_(runtime), focus_(runtime.slot<ScreenFocus>().chain()), router_(controls_, focus_) {
  controls_.setLocator([](std::string_view control) { return locateControl(std::string(control)); });
}

void ScriptKeys::beforeInput() { runtime_.slot<ScreenFocus>().refresh(); }

void ScriptKeys::press(const std::string& action, bool down, engine::Input& input) {
  if (const std::optional<SDL_Keycode> key = desktop::ControlBindings::firstKeyOf(action)) {
    if (down) {
      router_.keyDown(*key, false, input);
    } else {
      // A release looks up the same first key as the press did, so the two pair up.
      router_.keyUp(*key);
    }
  } else if (const std::optional<SDL_GameControllerButton> button = desktop::ControlBindings::firstButtonOf(action)) {
    if (down) {
      router_.buttonDown(*button, input);
    } else {
      router_.buttonUp(*button);
    }
  }
}

void ScriptKeys::apply(engine::Input& input) {
  controls_.apply(input);
  const engine::vec3 held = controls_.acceleration();
  if (held.x != 0) {
    // Saved only on the first tilted frame; a frame later the input already holds the keys' own
    // tilt.
    if (!tilting_) untilted_ = input.acceleration();
    tilting_ = true;
    input.setAcceleration(held);
  } else if (tilting_) {
    tilting_ = false;
    input.setAcceleration(untilted_);
  }
}
