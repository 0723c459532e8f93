#include "app/hosts/DrivingDevice.h"

namespace {
// A stick or trigger counts as used once it is pushed halfway.
constexpr int kAxisPushed = 16384;
}  // namespace

std::optional<bool> pressedByPointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN: return true;
    case SDL_KEYDOWN:
      if (event.key.repeat || event.key.keysym.sym == SDLK_F11) return std::nullopt;
      return false;
    case SDL_CONTROLLERBUTTONDOWN: return false;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.value >= kAxisPushed || event.caxis.value <= -kAxisPushed) return false;
      return std::nullopt;
    default: return std::nullopt;
  }
}
