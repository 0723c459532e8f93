#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "desktop/input/BindingsFile.h"
#include "desktop/input/FocusNavigator.h"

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
inline constexpr std::string_view kPause = "pause";
// What the pause key presses on a screen of buttons: the pause menu's resume.
inline constexpr std::string_view kResumeButton = "btn_resume";
// What the paging keys press on a screen with paging arrows: the garage's previous and
// next car.
inline constexpr std::string_view kPageLeftButton = "btn_left";
inline constexpr std::string_view kPageRightButton = "btn_right";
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

  // On a screen of buttons: the keys and pad buttons that move the focus, and those
  // that press the focused button.
  static std::optional<FocusDirection> focusMoveForKey(SDL_Keycode key);
  static std::optional<FocusDirection> focusMoveForButton(SDL_GameControllerButton button);
  static bool isFocusPressKey(SDL_Keycode key);
  static bool isFocusPressButton(SDL_GameControllerButton button);
  // The paging arrow a key or pad button presses, or empty.
  static std::string_view pageArrowForKey(SDL_Keycode key);
  static std::string_view pageArrowForButton(SDL_GameControllerButton button);
};

}  // namespace desktop
