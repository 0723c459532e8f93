#pragma once

#include "content/sounds/EngineNote.h"
#include "engine/audio/Audio.h"

namespace content::sounds {

// The game's sounds, synthesised: mono, 22050 samples a second, peaks kept below full
// scale. Each clip is one per program, shared by every source that plays it, and its
// samples are made when first needed (a sound device mixing it, a preload), never for a
// run that nobody hears.
class SoundClips {
 public:
  static constexpr int kSampleRate = 22050;

  // One second of engine that loops without a seam; its pitch follows the rpm. The
  // traffic's engine, and each player car's own by its note (one clip per note).
  static engine::AudioClipPtr engine();
  static engine::AudioClipPtr carEngine(const EngineNote& note);
  static engine::AudioClipPtr horn();
  static engine::AudioClipPtr trafficHorn();
  static engine::AudioClipPtr skid();
  // Three crashes by size, each louder than the last: 0 a light scrape, 1 a hit, 2 a
  // heavy smash.
  static engine::AudioClipPtr crash(int variant);
  static engine::AudioClipPtr nitro();
  // The menu tune, and the four tunes that take turns during runs (index 0 … 3); each
  // runs a minute and a half or more, in sections, before it repeats.
  static engine::AudioClipPtr menuMusic();
  static engine::AudioClipPtr ingameMusic(int index);
};

}  // namespace content::sounds
