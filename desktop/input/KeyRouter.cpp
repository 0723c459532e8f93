/*
 * Offers each press to the focus first and hands the controls only what it declines. Keys whose
 * press moved the focus are remembered until release, so that holding one keeps moving it.
 */
#include "desktop/input/KeyRouter.h"

#include "desktop/input/ControlBindings.h"

namespace desktop {

namespace {
bool movesFocus(std::string_view action) {
  return action == actions::kFocusUp || action == actions::kFocusDown || action == actions::kFocusLeft ||
         action == actions::kFocusRight;
}
}  // namespace

void KeyRouter::keyDown(SDL_Keycode key, bool repeat, engine::Input& input) {
  const std::vector<std::string_view> bound = ControlBindings::actionsForKey(key);
  if (repeat) {
    // Other repeats are dropped: holding Return does not press a button again and again.
    if (focusKeys_.count(key)) focus_.take(bound, input);
    return;
  }
  const std::string_view taken = focus_.take(bound, input);
  if (movesFocus(taken)) focusKeys_.insert(key);
  if (taken.empty()) controls_.press(ControlBindings::controlForKey(key), key);
}

void KeyRouter::keyUp(SDL_Keycode key) {
  focusKeys_.erase(key);
  // Sent even when the focus took the press, since nothing here records which side did.
  controls_.release(ControlBindings::controlForKey(key), key);
}

void KeyRouter::buttonDown(SDL_GameControllerButton button, engine::Input& input) {
  if (focus_.take(ControlBindings::actionsForButton(button), input).empty())
    controls_.press(ControlBindings::controlForButton(button), buttonSource(button));
}

void KeyRouter::buttonUp(SDL_GameControllerButton button) {
  controls_.release(ControlBindings::controlForButton(button), buttonSource(button));  // whatever it held
}

}  // namespace desktop
