/*
 * Leapfrogs its object along +z ahead of the player's car, by at most one step per update.
 */
#include "game/world/RoadLightController.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

void RoadLightController::start() { _game = world_lookup::findGame(); }

void RoadLightController::update() {
  if (!_game) return;
  const engine::GameObject* car = _game->getPlayerCar();
  if (!car) return;
  const float z = transform().position().z;
  // Also resets x and y to 0; z 100 with a step of 50 becomes 150.
  if (z < car->transform().position().z) transform().setPosition(engine::vec3{0, 0, z + _desplazamiento});
}
