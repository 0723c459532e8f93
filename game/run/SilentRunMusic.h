#pragma once

#include "engine/core/Component.h"
#include "game/run/IRunMusic.h"

// Stand-in for the music player until it is built: switching tunes does nothing.
class SilentRunMusic final : public engine::Component, public IRunMusic {
 public:
  void setInGameMusic() override {}
  void setMenuMusic() override {}
};
