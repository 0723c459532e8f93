#pragma once

#include "game/common/GameEnums.h"

// The run's state machine. Every change sets the time scale, tells the ads facade
// when a run is entered or left, and swaps the in-run screens.
class GameState {
 public:
  void setGameState(eGameState s);
  eGameState getGameState() const { return _gameState; }

 private:
  eGameState _gameState = eGameState::play;
};
