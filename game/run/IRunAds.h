#pragma once

// What the run asks of the ads facade. The facade registers itself with SetCurrent;
// until one does, Current() is the inert stand-in (no rewarded video, nothing to tell).
class IRunAds {
 public:
  virtual ~IRunAds() = default;

  virtual bool IsRewardedAvailable() = 0;
  // A run enters its countdown (the banner hides).
  virtual void EnterGame() = 0;
  // A run pauses or ends.
  virtual void ExitGame() = 0;

  static IRunAds& Current();
  // nullptr goes back to the stand-in; the registered object must outlive its use.
  static void SetCurrent(IRunAds* ads);
};
