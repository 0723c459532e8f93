#include "game/world/RoadDestroyer.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kDistanciaBorrado = 200;  // how far behind the player a piece may fall
}

void RoadDestroyer::start() { _game = world_lookup::findGame(); }

void RoadDestroyer::update() {
  // A race keeps its whole road: the opponent may still be on pieces far behind.
  if (!_game || !_limit || _game->getGameMode() == eGameMode::Race) return;
  const engine::GameObject* car = _game->getPlayerCar();
  if (!car) return;
  if (_limit->transform().position().z < car->transform().position().z - kDistanciaBorrado) {
    engine::world().destroy(gameObject());
  }
}
