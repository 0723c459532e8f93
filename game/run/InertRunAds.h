#pragma once

#include "game/run/IRunAds.h"

// Stand-in for the ads facade until the ads framework is wired in: never has a
// rewarded video, and entering or leaving a run does nothing.
class InertRunAds final : public IRunAds {
 public:
  bool IsRewardedAvailable() override { return false; }
  void EnterGame() override {}
  void ExitGame() override {}
};
