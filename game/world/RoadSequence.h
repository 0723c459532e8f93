#pragma once

#include <optional>

#include "game/common/GameEnums.h"

// A stretch of road: a type and how many pieces of it are laid.
struct RoadRun {
  eRoadType type = eRoadType::RoadField;
  int count = 1;
};

// Where a run stands in its sequence: the type being laid, how many pieces of the
// current stretch are down, and the stretch's length.
struct RoadProgress {
  eRoadType type = eRoadType::RoadField;
  int count = 1;
  int maxCount = 1;
};

// The five fixed road sequences: where each starts and which stretch follows a
// completed one.
class RoadSequence {
 public:
  static constexpr int cCantidadSecuencias = 5;

  // The first stretch of a sequence (0..4); the run lays its first piece. Throws
  // std::out_of_range for any other number.
  static RoadRun first(int secuencia);
  // The stretch after a completed stretch of `current`; none when the sequence has
  // no entry for that type (the type then simply goes on).
  static std::optional<RoadRun> next(int secuencia, eRoadType current);
  // Moves on by one piece and returns the type of that piece: within the stretch
  // the count grows; a completed stretch hands over to the next one at count 1.
  static eRoadType advance(int secuencia, RoadProgress& progress);
};
