/*
 * Switching tunes swaps the clip on the object's one audio source and starts it looping, and the
 * in-game index moves on at each switch. With no source or no tune, whatever was playing goes on.
 */
#include "game/run/MusicController.h"

#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"

void MusicController::start() {
  engine::world().markSurvivesSceneLoad(gameObject());
  auto* source = getComponent<engine::AudioSource>();
  if (source) source->ignoreListenerVolume = true;
  indiceIngameMusic = 0;
  setMenuMusic();
  // Muting leaves the tune running silently, and later switches do not touch the volume.
  if (source && !Configuration::Instance().getMusic()) source->volume = 0;
}

void MusicController::setMenuMusic() { play(MenuMusic); }

void MusicController::setInGameMusic() {
  if (IngameMusic.empty()) return;  // nothing to take turns with
  if (indiceIngameMusic < 0 || indiceIngameMusic >= static_cast<int>(IngameMusic.size())) indiceIngameMusic = 0;
  play(IngameMusic[static_cast<std::size_t>(indiceIngameMusic)]);
  // With three tunes the index runs 0, 1, 2, 0.
  indiceIngameMusic = (indiceIngameMusic + 1) % static_cast<int>(IngameMusic.size());
}

void MusicController::play(const engine::AudioClipPtr& tune) {
  auto* source = getComponent<engine::AudioSource>();
  if (!source || !tune) return;
  source->clip = tune;
  // A tune that ended would leave most of a run silent.
  source->loop = true;
  source->play();
}
