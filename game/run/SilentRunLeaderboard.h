#pragma once

#include "engine/core/Component.h"
#include "game/run/IRunLeaderboard.h"

// Stand-in for the leaderboard service until it is wired in: takes the four reports
// and sends or logs nothing.
class SilentRunLeaderboard final : public engine::Component, public IRunLeaderboard {
 public:
  void reportScore(float) override {}
  void reportMaxHighSpeedTime(float) override {}
  void reportDistance(float) override {}
  void reportOppositeDistance(float) override {}
};
