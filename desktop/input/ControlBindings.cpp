/*
 * Answers which actions a key or pad button is bound to, and which input comes first for an
 * action, from one table shared by the whole program. Replacing the table changes the answers from
 * the next call on. Some lookups return a single on-screen control, searched in a fixed order of
 * priority; others list every bound action in the map's order. The table has no lock, so replacing
 * it must not overlap a lookup on another thread.
 */
#include "desktop/input/ControlBindings.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

// The on-screen controls a key or button can hold, in the order they are looked up.
constexpr std::array<std::string_view, 8> kHeldControls = {controls::kLeft,   controls::kRight, controls::kAccelerate,
                                                           controls::kBrake,  controls::kNitro, controls::kHorn,
                                                           controls::kCamera, controls::kPause};

// Built from the defaults on the first call, so lookups work even before use() has been called.
BindingTable& table() {
  static BindingTable inForce = ControlBindings::defaults();
  return inForce;
}

// find rather than operator[], so that asking about an unknown action answers false and does not
// add an empty entry to the shared table.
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

// The same key appears under several actions on purpose: Left is in "left", "focus_left" and
// "page_left", and the caller decides which applies. Order within a list matters too, because
// firstKeyOf and firstButtonOf return the front element.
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

// Replaces the whole table, so an action absent from `bindings` is bound to nothing afterwards.
// References from inForce() then show the new contents.
void ControlBindings::use(BindingTable bindings) { table() = std::move(bindings); }

const BindingTable& ControlBindings::inForce() { return table(); }

// The first match in kHeldControls wins: a key bound to both "left" and "nitro" gives "left". The
// returned view is of a constant, so it stays valid after use().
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

bool ControlBindings::isPressKey(SDL_Keycode key) { return bindsKey(actions::kPress, key); }

bool ControlBindings::isPressButton(SDL_GameControllerButton button) { return bindsButton(actions::kPress, button); }

// The views point at the map's own key strings, so they must not be kept across a call to use().
// The order is alphabetical: with the defaults, Left gives "focus_left", "left", "page_left".
std::vector<std::string_view> ControlBindings::actionsForKey(SDL_Keycode key) {
  std::vector<std::string_view> bound;
  for (const auto& [action, inputs] : table()) {
    if (bindsKey(action, key)) bound.push_back(action);
  }
  return bound;
}

std::vector<std::string_view> ControlBindings::actionsForButton(SDL_GameControllerButton button) {
  std::vector<std::string_view> bound;
  for (const auto& [action, inputs] : table()) {
    if (bindsButton(action, button)) bound.push_back(action);
  }
  return bound;
}

// With the defaults, "accelerate" gives SDLK_UP. An action bound to pad buttons alone has an empty
// key list and gives nothing, as an unknown one does; front() on an empty list would be undefined.
std::optional<SDL_Keycode> ControlBindings::firstKeyOf(std::string_view action) {
  const auto found = table().find(action);
  if (found == table().end() || found->second.keys.empty()) return std::nullopt;
  return found->second.keys.front();
}

// Looks at the buttons alone, so an action can have a first key and still give nothing here.
std::optional<SDL_GameControllerButton> ControlBindings::firstButtonOf(std::string_view action) {
  const auto found = table().find(action);
  if (found == table().end() || found->second.buttons.empty()) return std::nullopt;
  return found->second.buttons.front();
}

}  // namespace desktop
