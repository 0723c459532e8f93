#pragma once

#include "game/common/IQKListener.h"

// What the run and its screens ask of the ads facade. The facade registers itself
// with SetCurrent; until one does, Current() is the inert stand-in (no ads at all).
// Both belong to the current runtime and end with it.
class IRunAds {
 public:
  virtual ~IRunAds() = default;

  virtual bool IsRewardedAvailable() = 0;
  // A run enters its countdown (the banner hides).
  virtual void EnterGame() = 0;
  // A run pauses or ends.
  virtual void ExitGame() = 0;

  // Listeners hear OnAdClose for every ad moment that closed. One removed while a
  // report is being told is not told the rest of it.
  virtual void AddListener(IQKListener* l) = 0;
  virtual void RemoveListener(IQKListener* l) = 0;
  // A race won, or any other run over: reported as Win or Lose, ad shown or not.
  virtual void OnWin() = 0;
  virtual void OnLose() = 0;
  // Reported as AdRewarded, true when the video was watched to the end.
  virtual void ShowRewarded() = 0;

  // Needs a runtime.
  static IRunAds& Current();
  // nullptr goes back to the stand-in; the registered object must outlive its use in
  // this runtime.
  static void SetCurrent(IRunAds* ads);
};
