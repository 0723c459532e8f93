#pragma once

#include <SDL.h>

#include <map>

#include "desktop/input/FocusNavigator.h"
#include "desktop/input/KeyRouter.h"
#include "desktop/input/VirtualControls.h"
#include "engine/input/Input.h"

namespace desktop {

// Turns SDL's events into the engine's input: the mouse and touch screens give
// touches, keys and pads go through the bindings (KeyRouter) to the game's focus or
// the named controls, the left stick and triggers steer and drive and the stick moves
// the focus on a screen of buttons. Window events come back to the host.
class SdlInput {
 public:
  struct Geometry {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;

    // The same window at another size in window units, its pixels as dense as now.
    Geometry resized(int width, int height) const;
  };
  struct Outcome {
    bool quit = false;
    bool toggleFullscreen = false;
    bool focusLost = false;
    bool focusGained = false;
  };

  SdlInput(VirtualControls& controls, FocusNavigator& focus);
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  void handle(const SDL_Event& event, engine::Input& input, const Geometry& geometry, Outcome& outcome);

  // A mouse position in window units as drawable pixels, origin bottom-left.
  static engine::vec2 mousePixels(int x, int y, const Geometry& g);

 private:
  int fingerPointer(SDL_FingerID finger);
  void axis(SDL_GameControllerAxis which, float value, engine::Input& input);
  // A stick pushed past the threshold moves the focus once; it moves again after it
  // came back towards the middle.
  void stickFocus(SDL_GameControllerAxis which, float value, engine::Input& input);

  VirtualControls& controls_;
  FocusNavigator& focus_;
  KeyRouter keys_;
  bool stickOutX_ = false, stickOutY_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace desktop
