/*
 * Maps game modes and run states to fixed lowercase words, one switch for each enumeration.
 */
#include "game/common/GameEnums.h"

const char* gameModeName(eGameMode mode) {
  switch (mode) {
    case eGameMode::OneWay: return "oneway";
    case eGameMode::TwoWay: return "twoway";
    case eGameMode::Race: return "race";
    case eGameMode::Drag: return "drag";
  }
  // Reached only by a value outside the enumeration, such as 7 cast to it.
  return "unknown";
}

const char* gameStateName(eGameState state) {
  switch (state) {
    case eGameState::play: return "play";
    case eGameState::end: return "end";
    case eGameState::pause: return "pause";
    case eGameState::begin: return "begin";
    case eGameState::revive: return "revive";
  }
  return "unknown";
}
