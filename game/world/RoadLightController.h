#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Game;

// The night road lights: once the player's car has passed the group, it jumps one
// step ahead.
class RoadLightController : public engine::Component {
 public:
  float _desplazamiento = 0;  // the step of each jump, set by the scene

  void start() override;
  void update() override;

 private:
  engine::Ref<Game> _game;
};
