#pragma once

#include "engine/audio/Audio.h"

namespace content::sounds {

// A car rushing past close by: a swell of wind that rises and falls away, with a
// short falling whistle over it. Mono at SoundClips' rate, below full scale; made when
// first heard, one for the program.
engine::AudioClipPtr nearMissClip();

}  // namespace content::sounds
