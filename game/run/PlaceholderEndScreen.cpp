#include "game/run/PlaceholderEndScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderEndScreen::awake() {
  engine::GameObject* object = engine::world().find("Game");
  if (Game* game = object ? object->getComponent<Game>() : nullptr) game->SavePlayerGameInfo();
}
