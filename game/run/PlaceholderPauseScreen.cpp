#include "game/run/PlaceholderPauseScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderPauseScreen::update() {
  if (!_answer.answered()) return;
  engine::GameObject* object = engine::world().find("Game");
  if (Game* game = object ? object->getComponent<Game>() : nullptr) game->setGameState(eGameState::begin);
}
