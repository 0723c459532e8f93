/*
 * Polls the panel answer each frame and, once given, moves the game to the begin state.
 */
#include "game/run/PlaceholderPauseScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderPauseScreen::update() {
  if (!_answer.answered()) return;
  if (Game* game = engine::world().findComponent<Game>("Game")) game->setGameState(eGameState::begin);
}
