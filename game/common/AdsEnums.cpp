/*
 * Maps each ad placement to a string literal, so callers never free the result.
 */
#include "game/common/AdsEnums.h"

const char* PlacementName(Placements placement) {
  switch (placement) {
    case Placements::Load: return "Load";
    case Placements::Win: return "Win";
    case Placements::Lose: return "Lose";
    case Placements::Exit: return "Exit";
    case Placements::AdRewarded: return "AdRewarded";
    case Placements::AdInterstitial: return "AdInterstitial";
  }
  // Reached only by a number cast from outside the enum, such as 6.
  return "unknown";
}
