/*
 * Checks which input events count as a press with a pointer, which as a press with a key or pad,
 * and which as neither, by building bare SDL events and passing them to pressedByPointer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/hosts/DrivingDevice.h"

namespace {

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event ofType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// The value runs from -32768 to 32767, so -30000 is nearly a full push and 3000 is less than a
// tenth of one.
SDL_Event axis(Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.value = value;
  return e;
}

// The device the player last pressed with decides whether the finger controls show.
TEST(DrivingDevice, PointersShowTheFingerControlsKeysAndPadsHideThemTheRestLeavesThem) {
  const struct {
    const char* what;
    SDL_Event event;
    // True shows the finger controls and false hides them; an empty value leaves them as they
    // were, so it must not be confused with false.
    std::optional<bool> pointer;
  } cases[] = {
      {"a click", ofType(SDL_MOUSEBUTTONDOWN), true},
      {"a finger", ofType(SDL_FINGERDOWN), true},
      {"a key", key(SDLK_UP), false},
      {"a pad button", ofType(SDL_CONTROLLERBUTTONDOWN), false},
      {"a stick pushed", axis(-30000), false},
      {"a stick resting near the middle", axis(3000), std::nullopt},
      {"a key held down repeating", key(SDLK_UP, true), std::nullopt},
      {"F11, the window's own key", key(SDLK_F11), std::nullopt},
      {"the mouse moving", ofType(SDL_MOUSEMOTION), std::nullopt},
      {"a key let go", ofType(SDL_KEYUP), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pressedByPointer(c.event), c.pointer) << c.what;
}

}  // namespace
