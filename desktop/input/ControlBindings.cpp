#include "desktop/input/ControlBindings.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

// The on-screen controls a key or button can hold, in the order they are looked up.
constexpr std::array<std::string_view, 8> kHeldControls = {controls::kLeft,   controls::kRight, controls::kAccelerate,
                                                           controls::kBrake,  controls::kNitro, controls::kHorn,
                                                           controls::kCamera, controls::kPause};

BindingTable& table() {
  static BindingTable inForce = ControlBindings::defaults();
  return inForce;
}

bool bindsKey(std::string_view action, SDL_Keycode key) {
  const auto found = table().find(action);
  if (found == table().end()) return false;
  const auto& keys = found->second.keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool bindsButton(std::string_view action, SDL_GameControllerButton button) {
  const auto found = table().find(action);
  if (found == table().end()) return false;
  const auto& buttons = found->second.buttons;
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

}  // namespace

BindingTable ControlBindings::defaults() {
  using B = SDL_GameControllerButton;
  const auto entry = [](std::initializer_list<SDL_Keycode> keys, std::initializer_list<B> buttons) {
    return ActionInputs{std::vector<SDL_Keycode>(keys), std::vector<B>(buttons)};
  };
  BindingTable defaults;
  defaults.emplace(controls::kLeft, entry({SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}));
  defaults.emplace(controls::kRight, entry({SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}));
  defaults.emplace(controls::kAccelerate, entry({SDLK_UP, SDLK_w}, {SDL_CONTROLLER_BUTTON_DPAD_UP}));
  defaults.emplace(controls::kBrake, entry({SDLK_DOWN, SDLK_s}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}));
  defaults.emplace(controls::kNitro, entry({SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A}));
  defaults.emplace(controls::kHorn, entry({SDLK_h}, {SDL_CONTROLLER_BUTTON_X}));
  defaults.emplace(controls::kCamera, entry({SDLK_c}, {SDL_CONTROLLER_BUTTON_Y}));
  defaults.emplace(controls::kPause, entry({SDLK_p}, {SDL_CONTROLLER_BUTTON_START}));
  defaults.emplace(actions::kBack, entry({SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}, {SDL_CONTROLLER_BUTTON_B}));
  defaults.emplace(actions::kFocusUp, entry({SDLK_UP, SDLK_w}, {SDL_CONTROLLER_BUTTON_DPAD_UP}));
  defaults.emplace(actions::kFocusDown, entry({SDLK_DOWN, SDLK_s}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}));
  defaults.emplace(actions::kFocusLeft, entry({SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}));
  defaults.emplace(actions::kFocusRight, entry({SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}));
  defaults.emplace(actions::kPress, entry({SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A}));
  defaults.emplace(actions::kPageLeft, entry({SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}));
  defaults.emplace(actions::kPageRight, entry({SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}));
  return defaults;
}

void ControlBindings::use(BindingTable bindings) { table() = std::move(bindings); }

const BindingTable& ControlBindings::inForce() { return table(); }

std::string_view ControlBindings::controlForKey(SDL_Keycode key) {
  for (std::string_view control : kHeldControls) {
    if (bindsKey(control, key)) return control;
  }
  return {};
}

std::string_view ControlBindings::controlForButton(SDL_GameControllerButton button) {
  for (std::string_view control : kHeldControls) {
    if (bindsButton(control, button)) return control;
  }
  return {};
}

bool ControlBindings::isBackKey(SDL_Keycode key) { return bindsKey(actions::kBack, key); }

bool ControlBindings::isBackButton(SDL_GameControllerButton button) { return bindsButton(actions::kBack, button); }

std::optional<FocusDirection> ControlBindings::focusMoveForKey(SDL_Keycode key) {
  if (bindsKey(actions::kFocusUp, key)) return FocusDirection::Up;
  if (bindsKey(actions::kFocusDown, key)) return FocusDirection::Down;
  if (bindsKey(actions::kFocusLeft, key)) return FocusDirection::Left;
  if (bindsKey(actions::kFocusRight, key)) return FocusDirection::Right;
  return std::nullopt;
}

std::optional<FocusDirection> ControlBindings::focusMoveForButton(SDL_GameControllerButton button) {
  if (bindsButton(actions::kFocusUp, button)) return FocusDirection::Up;
  if (bindsButton(actions::kFocusDown, button)) return FocusDirection::Down;
  if (bindsButton(actions::kFocusLeft, button)) return FocusDirection::Left;
  if (bindsButton(actions::kFocusRight, button)) return FocusDirection::Right;
  return std::nullopt;
}

bool ControlBindings::isFocusPressKey(SDL_Keycode key) { return bindsKey(actions::kPress, key); }

bool ControlBindings::isFocusPressButton(SDL_GameControllerButton button) {
  return bindsButton(actions::kPress, button);
}

std::string_view ControlBindings::pageArrowForKey(SDL_Keycode key) {
  if (bindsKey(actions::kPageLeft, key)) return controls::kPageLeftButton;
  if (bindsKey(actions::kPageRight, key)) return controls::kPageRightButton;
  return {};
}

std::string_view ControlBindings::pageArrowForButton(SDL_GameControllerButton button) {
  if (bindsButton(actions::kPageLeft, button)) return controls::kPageLeftButton;
  if (bindsButton(actions::kPageRight, button)) return controls::kPageRightButton;
  return {};
}

}  // namespace desktop
