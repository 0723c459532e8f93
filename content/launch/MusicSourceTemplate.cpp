/*
 * Describes the music object as a template whose lambda adds a looping source and hands the
 * controller its tunes.
 */
#include "content/launch/MusicSourceTemplate.h"

#include "content/sounds/SoundClips.h"
#include "engine/audio/Audio.h"
#include "game/common/ObjectNames.h"
#include "game/run/MusicController.h"

namespace content {

engine::TemplatePtr musicSourceTemplate() {
  return engine::makeTemplate(ObjectNames::MusicSource, [](engine::GameObject& root) {
    auto& source = root.addComponent<engine::AudioSource>();
    source.loop = true;
    source.spatialBlend = 0;
    auto& music = root.addComponent<MusicController>();
    music.MenuMusic = sounds::SoundClips::menuMusic();
    // Tunes are added in index order, so IngameMusic[0] to IngameMusic[3] match ingameMusic(0) to
    // ingameMusic(3).
    for (int index = 0; index < 4; ++index) music.IngameMusic.push_back(sounds::SoundClips::ingameMusic(index));
  });
}

}  // namespace content
