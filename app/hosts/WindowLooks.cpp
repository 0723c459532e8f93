/*
 * Keeps the window's own effects and menu scene. update() must come first in a frame, since the
 * two draw calls and playSounds() use what it leaves behind.
 */
#include "app/hosts/WindowLooks.h"

#include <string>

#include "content/sounds/NearMissClip.h"
#include "desktop/audio/AudioMixer.h"
#include "desktop/render/Renderer.h"
#include "engine/core/Runtime.h"
#include "game/common/ObjectNames.h"

namespace {

constexpr float kNearMissVolume = 0.7f;

// The screens that stand over the live scene (their camera does not clear).
bool menuScene(const std::string& scene) {
  return scene == SceneNames::SceneMainMenu || scene == SceneNames::SceneModeSelection ||
         scene == SceneNames::SceneTimeSelection;
}

}  // namespace

void WindowLooks::update(engine::Runtime& runtime) {
  const engine::Time& time = runtime.time();
  effects_.advance(watch_.read(), time.deltaTime());
  // Held until playSounds() takes it, so a pass is not lost if several updates come before the
  // sound.
  nearMissSound_ = nearMissSound_ || watch_.nearMissNow();
  menuShown_ = menuScene(runtime.world().activeSceneName());
  if (!menuShown_) return;
  // Made anew when the player has chosen another car, paint or time of day since.
  const content::MenuScenery::Choice choice = content::MenuScenery::current();
  // The scenery outlives the menu: coming back with the same choice goes on with it instead of
  // building it again.
  if (!scenery_ || !(scenery_->choice() == choice)) scenery_ = std::make_unique<content::MenuScenery>(choice);
  // Unscaled time keeps the scene moving while the game's time stands still.
  scenery_->advance(time.unscaledDeltaTime());
}

void WindowLooks::drawBehind(desktop::Renderer& renderer, int width, int height) {
  if (!menuShown_ || !scenery_) return;
  scenery_->fitScreen(width, height);
  renderer.renderScenery(scenery_->world(), scenery_->environment(), width, height, 0);
}

void WindowLooks::drawOver(desktop::Renderer& renderer, int width, int height) {
  renderer.drawOverlay(effects_.overlay(renderer.font(), width, height), width, height);
}

void WindowLooks::playSounds(desktop::AudioMixer& mixer, float masterVolume) {
  if (nearMissSound_) mixer.playOneShot(content::sounds::nearMissClip(), kNearMissVolume * masterVolume);
  // Cleared even at volume 0, so a muted pass is not heard later.
  nearMissSound_ = false;
}
