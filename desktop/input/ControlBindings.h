#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "desktop/input/BindingsFile.h"

namespace desktop {

// Which named on-screen control a key or a game-controller button holds: the keyboard
// and pads play through the same controls as a finger. The names are the game's
// logical controls; a locator the game supplies says where each one is on screen.
namespace controls {
inline constexpr std::string_view kLeft = "left";
inline constexpr std::string_view kRight = "right";
inline constexpr std::string_view kAccelerate = "accelerate";
inline constexpr std::string_view kBrake = "brake";
inline constexpr std::string_view kNitro = "nitro";
inline constexpr std::string_view kHorn = "horn";
inline constexpr std::string_view kCamera = "camera";
inline constexpr std::string_view kPause = "pause";  // on a screen of buttons: the pause menu's resume
}  // namespace controls

// The actions of the bindings file beyond the on-screen controls above.
namespace actions {
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kFocusUp = "focus_up";
inline constexpr std::string_view kFocusDown = "focus_down";
inline constexpr std::string_view kFocusLeft = "focus_left";
inline constexpr std::string_view kFocusRight = "focus_right";
inline constexpr std::string_view kPress = "press";
// On a screen with paging arrows (the cars of the garage).
inline constexpr std::string_view kPageLeft = "page_left";
inline constexpr std::string_view kPageRight = "page_right";
}  // namespace actions

// The keys and pad buttons of every action: the defaults of the README's table, or the
// player's own from the bindings file. One table for the program (the desktop host sets
// it at start).
class ControlBindings {
 public:
  static BindingTable defaults();
  static void use(BindingTable table);
  static const BindingTable& inForce();

  // The control a key holds, or empty.
  static std::string_view controlForKey(SDL_Keycode key);
  // The control a pad button holds, or empty.
  static std::string_view controlForButton(SDL_GameControllerButton button);
  static bool isBackKey(SDL_Keycode key);
  static bool isBackButton(SDL_GameControllerButton button);
  // Whether the key or pad button presses the focused button.
  static bool isPressKey(SDL_Keycode key);
  static bool isPressButton(SDL_GameControllerButton button);

  // Every action bound to a key or pad button, in the order of the table.
  static std::vector<std::string_view> actionsForKey(SDL_Keycode key);
  static std::vector<std::string_view> actionsForButton(SDL_GameControllerButton button);
  // The first key bound to an action, or its first pad button, as an input script
  // presses it; nothing when the action is unknown or has neither.
  static std::optional<SDL_Keycode> firstKeyOf(std::string_view action);
  static std::optional<SDL_GameControllerButton> firstButtonOf(std::string_view action);
};

}  // namespace desktop
