/*
 * Polls the panel answer, then removes its own object and ends the run; the removal happens even
 * when no Game is found.
 */
#include "game/run/PlaceholderReviveScreen.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"

void PlaceholderReviveScreen::update() {
  if (!_answer.answered()) return;
  engine::world().destroy(gameObject());  // the offer removes itself when answered
  if (Game* game = engine::world().findComponent<Game>("Game")) game->setGameState(eGameState::end);
}
