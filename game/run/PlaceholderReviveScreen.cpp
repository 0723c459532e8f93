#include "game/run/PlaceholderReviveScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderReviveScreen::update() {
  if (!_answer.answered()) return;
  engine::world().destroy(gameObject());  // the offer removes itself when answered
  engine::GameObject* object = engine::world().find("Game");
  if (Game* game = object ? object->getComponent<Game>() : nullptr) game->setGameState(eGameState::end);
}
