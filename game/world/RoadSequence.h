#pragma once

#include <optional>

#include "game/run/GameEnums.h"

// A stretch of road: a type and how many pieces of it are laid.
struct RoadRun {
  eRoadType type = eRoadType::RoadField;
  int count = 1;
};

// The five fixed road sequences: where each starts and which stretch follows a
// completed one.
class RoadSequence {
 public:
  static constexpr int cCantidadSecuencias = 5;

  // The first stretch of a sequence (0..4); the run lays its first piece.
  static RoadRun first(int secuencia);
  // The stretch after a completed stretch of `current`; none when the sequence has
  // no entry for that type (the type then simply goes on).
  static std::optional<RoadRun> next(int secuencia, eRoadType current);
};
