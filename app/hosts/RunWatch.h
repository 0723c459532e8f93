#pragma once

#include <optional>
#include <vector>

#include "app/hosts/NearMissWatch.h"
#include "desktop/overlays/RunEffects.h"
#include "game/common/GameEnums.h"

class Game;

// Reads off the run being played what the window's effects follow: speed, nitro,
// where the exhausts are, how hard a hit was, a near miss. It only looks: nothing of
// the game is changed, and a headless program never makes one.
class RunWatch {
 public:
  // This frame's signals; none driving when no run is being played.
  desktop::RunSignals read();
  // A near miss was found this frame (for its sound).
  bool nearMissNow() const { return nearMissNow_; }

 private:
  void forget();
  const std::vector<desktop::vec3>& exhaustsOf(ePlayerCarType type);

  const Game* game_ = nullptr;
  float health_ = 0;
  NearMissWatch nearMiss_;
  bool nearMissNow_ = false;
  std::optional<ePlayerCarType> exhaustType_;
  std::vector<desktop::vec3> exhausts_;  // in the body's frame
};
