#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "game/common/IRunMusic.h"

// The music player on "MusicSource": the menu tune, or the next in-game tune in turn,
// playing on across scene changes. Music is switched apart from the sound effects, so
// its source ignores the master volume.
class MusicController : public engine::Component, public IRunMusic {
 public:
  engine::AudioClipPtr MenuMusic;                 // set by the template
  std::vector<engine::AudioClipPtr> IngameMusic;  // set by the template
  int indiceIngameMusic = 0;

  void start() override;
  void setInGameMusic() override;
  void setMenuMusic() override;

 private:
  void play(const engine::AudioClipPtr& tune);
};
