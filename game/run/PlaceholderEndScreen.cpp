/*
 * Saves the run's results through the "Game" object on waking, or does nothing without one.
 */
#include "game/run/PlaceholderEndScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderEndScreen::awake() {
  if (Game* game = engine::world().findComponent<Game>("Game")) game->SavePlayerGameInfo();
}
