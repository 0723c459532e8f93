#pragma once

#include <functional>

namespace services {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial };

// One loaded full-screen ad. Its notifications may come on any thread.
class IFullScreenAd {
 public:
  virtual ~IFullScreenAd() = default;
  virtual AdFormat format() const = 0;
  virtual bool canShow() const = 0;
  // `rewardEarned` (rewarded kinds) runs when the player has earned the reward.
  virtual void show(std::function<void()> rewardEarned) = 0;
  virtual void setOnClosed(std::function<void()> closed) = 0;
  virtual void destroy() = 0;
};

}  // namespace services
