#pragma once

#include "engine/core/World.h"

namespace content {

// The music player: an audio source heard alike everywhere and its MusicController with
// the menu tune and the four in-game tunes.
engine::TemplatePtr musicSourceTemplate();

}  // namespace content
