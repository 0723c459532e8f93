/*
 * Handles the player's car passing the gate in two halves: entering counts the checkpoint and adds
 * time, leaving moves this same gate further down the road. One object can therefore stand in for
 * a whole series of gates. Other objects are ignored in both halves.
 */
#include "game/world/Checkpoint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kDistanciaCheckpoint = 8000;  // from one gate to the next
}

void Checkpoint::start() {
  // The mode chosen for this scene; the run may not have read it yet.
  const bool race = Configuration::Instance().getGameMode() == eGameMode::Race;
  if (_cuadros) _cuadros->setActive(race);
  if (_texto) _texto->text = race ? "FINISH" : "CHECKPOINT";
}

void Checkpoint::onTriggerEnter(engine::Collider& other) { entered(other.gameObject()); }
void Checkpoint::onTriggerExit(engine::Collider& other) { left(other.gameObject()); }

void Checkpoint::entered(const engine::GameObject& other) {
  if (!other.compareTag(ObjectTags::PlayerCar)) return;
  Game* game = world_lookup::findGame();
  if (!game) return;
  game->addcheckPoint();
  // Debug mode still counts the checkpoint but logs the timer instead of adding time.
  if (game->GetModoDebug()) {
    engine::log::info(std::to_string(game->getTimer()));
  } else {
    game->addTime();
  }
}

void Checkpoint::left(const engine::GameObject& other) {
  if (!other.compareTag(ObjectTags::PlayerCar)) return;
  const engine::vec3 at = transform().position();
  // Moved on leaving, not on entering, so the gate stays in place while the car drives through. A
  // gate at z 8000 goes to 16000.
  transform().setPosition(engine::vec3{at.x, 0, at.z + kDistanciaCheckpoint});
}
