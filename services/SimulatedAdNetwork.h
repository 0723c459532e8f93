#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/MainThreadTimer.h"
#include "services/SimulatedAdNetworkSettings.h"
#include "services/WorkerThread.h"
#include "services/interfaces/IAdNetwork.h"

namespace services {

// An ad network that serves made-up ads: loads fill or fail by the settings, and its
// callbacks come on its own thread a fixed time after the call. One full-screen ad is
// on screen at a time; it closes by itself at its end when `autoClose` is set
// (headless), or when the player (the desktop overlay, an input script) closes it.
// A rewarded ad pays only when it was watched to the end. Make it with make_shared.
class SimulatedAdNetwork : public IAdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  // What the overlay shows while a full-screen ad is on screen.
  struct ShowingAd {
    AdFormat format;
    std::string unitId;
    double secondsLeft;  // until the end of the ad
    bool canClose;       // the close button is there
  };

  explicit SimulatedAdNetwork(SimulatedAdNetworkSettings settings);
  ~SimulatedAdNetwork() override;

  void setPauseAppWhileFullScreen(bool pause) override { pauseAppWhileFullScreen_ = pause; }
  void setTestDeviceIds(const std::vector<std::string>& ids) override { testDeviceIds_ = ids; }
  void initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
  int safeAreaWidth() const override;
  BannerSize anchoredAdaptiveBannerSize(int width) const override;
  std::unique_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size, BannerPlacement placement,
                                            const AdRequest& request) override;
  void load(AdFormat format, const std::string& unitId, const AdRequest& request,
            std::function<void(const LoadResult&)> done) override;

  std::optional<ShowingAd> showing() const;
  // The player closes the ad on screen; false when there is none or its close button
  // is not there yet.
  bool closeShowing();
  bool bannerVisible() const;
  int shownCount(AdFormat format) const;
  // The ad requests made so far (banners among them), by whether they were personalised.
  int requestCount(bool personalised) const { return requests_[personalised ? 1 : 0]; }
  bool pausesAppWhileFullScreen() const { return pauseAppWhileFullScreen_; }
  const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
  SimulatedAdNetworkSettings& settings() { return settings_; }

 private:
  class FullScreenAd;
  class BannerView;
  friend class FullScreenAd;
  friend class BannerView;

  struct Showing {
    std::shared_ptr<FullScreenAd> ad;
    double startedAt;
    std::function<void()> rewardEarned;
  };
  // Every request says in the log whether its ad may be chosen from the player's data.
  void logRequest(const char* what, const std::string& unitId, const AdRequest& request);
  void startShowing(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> rewardEarned);
  void finishShowing(bool watchedToTheEnd);
  // Runs `callback` on the network's own thread after the load time.
  void later(std::function<void()> callback);
  static double now();

  SimulatedAdNetworkSettings settings_;
  bool pauseAppWhileFullScreen_ = false;
  std::vector<std::string> testDeviceIds_;
  std::optional<Showing> showing_;
  std::map<AdFormat, int> shown_;
  int requests_[2] = {0, 0};      // non-personalised, personalised
  BannerView* banner_ = nullptr;  // the banner view alive, if any
  MainThreadTimer timer_;
  WorkerThread worker_;
};

}  // namespace services
