#pragma once

#include <vector>

#include "game/common/IRunAds.h"

// Stand-in for the ads facade while none is registered: never has a rewarded video,
// and reports every moment at once as closed with no ad shown, so that the screens
// waiting on a report go on.
class InertRunAds final : public IRunAds {
 public:
  bool IsRewardedAvailable() override { return false; }
  void EnterGame() override {}
  void ExitGame() override {}
  void AddListener(IQKListener* l) override { _listeners.push_back(l); }
  void RemoveListener(IQKListener* l) override;
  void OnWin() override { tell(Placements::Win, false); }
  void OnLose() override { tell(Placements::Lose, false); }
  void ShowRewarded() override { tell(Placements::AdRewarded, false); }

 private:
  void tell(Placements placement, bool result);

  std::vector<IQKListener*> _listeners;
};
