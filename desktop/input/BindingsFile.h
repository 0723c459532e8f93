#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// What holds an action: keyboard keys and game-controller buttons.
struct ActionInputs {
  std::vector<SDL_Keycode> keys;
  std::vector<SDL_GameControllerButton> buttons;
  bool operator==(const ActionInputs&) const = default;
};

using BindingTable = std::map<std::string, ActionInputs, std::less<>>;

// The player's bindings file: one action a line, its keys and buttons after "=", comma
// separated; "#" starts a comment. Keys by their SDL names ("Up", "W", "Space", "Left
// Shift"), buttons as "pad:" and the SDL button name ("pad:a", "pad:start", "pad:dpup").
//
//   accelerate = Up, W, pad:dpup
//   nitro      = Left Shift, pad:a
//
// A line replaces that action's defaults in `table`. A line that names an unknown action,
// or an unknown key or button, is reported (file, line, what was expected) and what is
// wrong is skipped; everything else still applies (a line left with nothing usable keeps
// the action's defaults). Returns the reports.
std::vector<std::string> applyBindingsFile(const std::string& fileName, std::string_view text, BindingTable& table);

// `defaults` with the player's bindings file at `path` over them, when there is one;
// each problem in it is logged as a warning.
BindingTable bindingsFromFile(const std::string& path, BindingTable defaults);

}  // namespace desktop
