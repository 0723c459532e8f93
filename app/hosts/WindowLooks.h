#pragma once

#include <memory>

#include "app/hosts/RunWatch.h"
#include "content/screens/MenuScenery.h"
#include "desktop/overlays/RunEffects.h"

namespace engine {
class Runtime;
}
namespace desktop {
class AudioMixer;
class Renderer;
}  // namespace desktop

// What the window adds to the game's picture and sound and nothing else does: the live
// scene behind the menus, and in a run the feel of speed, hits and near misses. Only a
// window session makes one, so a headless program does none of this work; it reads
// the game and never changes it.
class WindowLooks {
 public:
  // Once a frame, before it is drawn: reads the game, moves the effects and the scenery on.
  void update(engine::Runtime& runtime);
  // The menus' scene, when a menu is up, drawn before the game's world.
  void drawBehind(desktop::Renderer& renderer, int width, int height);
  // How the game's world cameras see this frame.
  const desktop::ViewEffects* viewEffects() const { return &effects_.view(); }
  // The edge streaks, flashes and marks over the drawn world.
  void drawOver(desktop::Renderer& renderer, int width, int height);
  void playSounds(desktop::AudioMixer& mixer, float masterVolume);

 private:
  RunWatch watch_;
  desktop::RunEffects effects_;
  std::unique_ptr<content::MenuScenery> scenery_;
  bool menuShown_ = false;
  bool nearMissSound_ = false;
};
