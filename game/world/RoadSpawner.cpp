/*
 * Lays the road ahead piece by piece as cars drive into each piece's trigger. An accepted entry
 * runs layNext(), which takes the run's place in the road sequence from Game, moves it on by one
 * piece, writes it back and instantiates a random template of the resulting type. The sequence
 * state lives in Game, so the spawners of different pieces share one count.
 */
#include "game/world/RoadSpawner.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/world/RoadSequence.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

void RoadSpawner::start() {
  _collision = false;
  CollaiderControl = 0;
}

void RoadSpawner::onTriggerEnter(engine::Collider& other) { entered(other.gameObject()); }

void RoadSpawner::entered(const engine::GameObject& other) {
  if (_collision) return;
  if (!other.compareTag(ObjectTags::PlayerCar) && !other.compareTag(ObjectTags::IACarRace)) return;
  // A car has several colliders; only its first entry counts.
  if (CollaiderControl++ != 0) return;
  _collision = true;
  layNext();
}

void RoadSpawner::layNext() {
  Game* game = world_lookup::findGame();
  TemplatesList* registry = world_lookup::findTemplatesList();
  engine::Transform* front = transform().find(ObjectNames::FrontLimit);
  if (!game || !registry || !front) {
    engine::log::warning("RoadSpawner: no run, template registry or \"FrontLimit\"; no road laid");
    return;
  }

  // advance() changes this local copy in place, so all three values must go back to Game for the
  // next spawner to continue from them.
  RoadProgress progress{game->getRoadType(), game->getRoadCount(), game->getMaxRoadCount()};
  const eRoadType type = RoadSequence::advance(game->GetSecuencia(), progress);
  game->setRoadType(progress.type);
  game->setRoadCount(progress.count);
  game->setMaxRoadCount(progress.maxCount);

  const engine::TemplatePtr piece = registry->getRandomRoad(type);
  if (!piece) {
    engine::log::error("RoadSpawner: no road piece of type " + std::to_string(static_cast<int>(type)));
    return;
  }
  // Only z comes from the limit: a piece at (0, 0, 100) with its limit at z 150 puts the next at
  // (0, 0, 150), turned the same way.
  const engine::vec3 here = transform().position();
  engine::world().instantiate(*piece, engine::vec3{here.x, here.y, front->position().z}, transform().rotation());
}
