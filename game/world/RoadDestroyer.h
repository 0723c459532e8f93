#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class Game;

// Removes its road piece once the piece's far end is more than 200 behind the
// player (never in a race).
class RoadDestroyer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _limit;  // the piece's far end, set by the scene

  void start() override;
  void update() override;

 private:
  engine::Ref<Game> _game;
};
