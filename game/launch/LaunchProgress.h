#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"
#include "game/launch/GameLauncher.h"

// What the first scene shows from its first frame: the launch's step in words, with
// dots that keep moving, and a bar that fills through the steps and, within a wait,
// towards the wait's bound. It never goes back.
class LaunchProgress : public engine::Component {
 public:
  // Set by the scene.
  engine::Ref<GameLauncher> launcher;
  engine::Ref<engine::TextMesh> status;
  engine::MaterialPtr bar;  // its "_Width" (0..1) is the fill
  // What steps aside while a consent popup asks the player.
  engine::Ref<engine::GameObject> content;

  void update() override;

  static const char* StepText(GameLauncher::LaunchStep step);
  // Where the bar stands now for the launch's step and the time it has taken.
  static float Fill(const GameLauncher& launcher);

 private:
  float _fill = 0;
};
