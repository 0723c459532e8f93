#pragma once

#include <SDL.h>

#include <set>

#include "desktop/input/FocusNavigator.h"
#include "desktop/input/VirtualControls.h"
#include "engine/input/Input.h"

namespace desktop {

// Where a key or pad button goes, by the bindings in force: the actions bound to it go
// to the game's focus first (on a screen of buttons they move, press and page; the back
// key everywhere), and what the focus leaves holds the driving control bound to it.
// SDL's events come through here, and so do the keys of input scripts.
class KeyRouter {
 public:
  KeyRouter(VirtualControls& controls, FocusNavigator& focus) : controls_(controls), focus_(focus) {}

  void keyDown(SDL_Keycode key, bool repeat, engine::Input& input);
  void keyUp(SDL_Keycode key);
  void buttonDown(SDL_GameControllerButton button, engine::Input& input);
  void buttonUp(SDL_GameControllerButton button);

  // Sources that hold controls besides keys (whose codes, all positive, are their own ids).
  static int buttonSource(SDL_GameControllerButton button) { return -1 - static_cast<int>(button); }

 private:
  VirtualControls& controls_;
  FocusNavigator& focus_;
  std::set<SDL_Keycode> focusKeys_;  // held keys that went down moving the focus: their repeats move it on
};

}  // namespace desktop
