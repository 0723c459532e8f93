/*
 * Maps SDL keys and controller buttons to the driving controls and to menu actions. The lookups
 * keep no state and know nothing of the current screen: the same input can have a meaning in both
 * sets, so the caller has to choose which one to ask. Input without a meaning gives an empty name
 * or no direction.
 */
#include "desktop/ControlBindings.h"

namespace desktop {

// Arrows and WASD are equal alternatives, so two different keys can yield the same control; code
// that tracks held keys must allow for releasing one while the other is still down.
std::string_view ControlBindings::controlForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a: return controls::kLeft;
    case SDLK_RIGHT:
    case SDLK_d: return controls::kRight;
    case SDLK_UP:
    case SDLK_w: return controls::kAccelerate;
    case SDLK_DOWN:
    case SDLK_s: return controls::kBrake;
    case SDLK_SPACE: return controls::kNitro;
    case SDLK_h: return controls::kHorn;
    case SDLK_c: return controls::kCamera;
    case SDLK_p: return controls::kPause;
    // An empty view means the key drives nothing; test for it before using the name.
    default: return {};
  }
}

std::string_view ControlBindings::controlForButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return controls::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return controls::kRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return controls::kAccelerate;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return controls::kBrake;
    case SDL_CONTROLLER_BUTTON_A: return controls::kNitro;
    case SDL_CONTROLLER_BUTTON_X: return controls::kHorn;
    case SDL_CONTROLLER_BUTTON_Y: return controls::kCamera;
    case SDL_CONTROLLER_BUTTON_START: return controls::kPause;
    default: return {};
  }
}

bool ControlBindings::isBackKey(SDL_Keycode key) {
  // SDLK_AC_BACK is the back key that SDL reports on Android.
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool ControlBindings::isBackButton(SDL_GameControllerButton button) { return button == SDL_CONTROLLER_BUTTON_B; }

// Uses the same keys as steering, accelerating and braking.
std::optional<FocusDirection> ControlBindings::focusMoveForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w: return FocusDirection::Up;
    case SDLK_DOWN:
    case SDLK_s: return FocusDirection::Down;
    case SDLK_LEFT:
    case SDLK_a: return FocusDirection::Left;
    case SDLK_RIGHT:
    case SDLK_d: return FocusDirection::Right;
    default: return std::nullopt;
  }
}

std::optional<FocusDirection> ControlBindings::focusMoveForButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return FocusDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return FocusDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return FocusDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return FocusDirection::Right;
    default: return std::nullopt;
  }
}

bool ControlBindings::isFocusPressKey(SDL_Keycode key) {
  // Space also fires the nitro while driving, as button A does on the controller.
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
}

bool ControlBindings::isFocusPressButton(SDL_GameControllerButton button) { return button == SDL_CONTROLLER_BUTTON_A; }

}  // namespace desktop
