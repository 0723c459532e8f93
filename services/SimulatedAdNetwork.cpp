/*
 * Plays the part of an ad network with timers alone. A load or start-up call settles its result at
 * once, waits on the main-thread timer and then runs the caller's callback through the worker. Ads
 * and banners point back to the network weakly, so they may outlive it. A shown full-screen ad
 * sits in `showing_`, which blocks other ads until the per-frame check or closeShowing() ends it
 * through finishShowing().
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace services {

namespace {
const char* formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded video";
    case AdFormat::RewardedInterstitial: return "rewarded interstitial";
  }
  return "ad";
}
}  // namespace

// Once shown or destroyed, an ad is used up for good.
class SimulatedAdNetwork::FullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::weak_ptr<SimulatedAdNetwork> network, AdFormat format, std::string unitId)
      : network_(std::move(network)), format_(format), unitId_(std::move(unitId)) {}

  AdFormat format() const override { return format_; }
  bool canShow() const override {
    auto network = network_.lock();
    return network && !used_ && !network->showing_;
  }
  void show(std::function<void()> rewardEarned) override {
    auto network = network_.lock();
    if (!network || !canShow()) return;
    used_ = true;
    // The network takes a shared pointer, so the ad lives until its end even when the caller lets
    // go of it.
    network->startShowing(shared_from_this(), std::move(rewardEarned));
  }
  void setOnClosed(std::function<void()> closed) override { closed_ = std::move(closed); }
  // An ad destroyed while on screen runs on and can still pay its reward, which the network holds;
  // only its closed callback is dropped.
  void destroy() override {
    used_ = true;
    closed_ = nullptr;
  }

  const std::string& unitId() const { return unitId_; }
  const std::function<void()>& closed() const { return closed_; }

 private:
  std::weak_ptr<SimulatedAdNetwork> network_;
  AdFormat format_;
  std::string unitId_;
  bool used_ = false;  // an ad is shown once
  std::function<void()> closed_;
};

class SimulatedAdNetwork::BannerView : public IBannerView {
 public:
  BannerView(std::weak_ptr<SimulatedAdNetwork> network, std::string unitId)
      : network_(std::move(network)), unitId_(std::move(unitId)) {}
  ~BannerView() override {
    *alive_ = false;
    // A newer banner may have taken the place already, so only the current one clears it.
    if (auto network = network_.lock(); network && network->banner_ == this) network->banner_ = nullptr;
  }
  void load(std::function<void()> loaded) override {
    auto network = network_.lock();
    if (!network) return;
    // A banner that does not fill is only logged: `loaded` is not called and `loaded_` stays as it
    // was.
    if (!network->settings_.fill) {
      engine::log::info("AdNetwork: no banner for " + unitId_ + ": " + network->settings_.failureMessage);
      return;
    }
    std::weak_ptr<SimulatedAdNetwork> weak = network;
    network->timer_.schedule(network->settings_.loadSeconds, [this, alive = alive_, weak, loaded = std::move(loaded)] {
      auto network = weak.lock();
      // The view can go while the timer waits, so the shared flag is read before any member: once
      // it is false, `this` is no longer valid.
      if (!*alive || !network) return;
      loaded_ = true;
      if (loaded) network->worker_.runAndWait(loaded);
    });
  }
  void show() override { wantVisible_ = true; }
  void hide() override { wantVisible_ = false; }
  // show() may come before the load is done; the banner then appears as soon as it has loaded.
  bool visible() const override { return loaded_ && wantVisible_; }

 private:
  std::weak_ptr<SimulatedAdNetwork> network_;
  std::string unitId_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loaded_ = false;
  bool wantVisible_ = false;  // a new banner stays hidden until it is asked for
};

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkSettings settings) : settings_(std::move(settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

double SimulatedAdNetwork::now() { return engine::Runtime::current().time().unscaledTime(); }

// The weak pointer drops the callback when the network has gone by then. It is empty unless a
// shared_ptr owns the network, and then no callback would ever run.
void SimulatedAdNetwork::later(std::function<void()> callback) {
  std::weak_ptr<SimulatedAdNetwork> weak = weak_from_this();
  timer_.schedule(settings_.loadSeconds, [weak, callback = std::move(callback)] {
    if (auto network = weak.lock()) network->worker_.runAndWait(callback);
  });
}

void SimulatedAdNetwork::initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
  later([done] { done({{"SimulatedAdNetwork", "Ready"}}); });
}

int SimulatedAdNetwork::safeAreaWidth() const { return engine::Runtime::current().screen().width; }

IAdNetwork::BannerSize SimulatedAdNetwork::anchoredAdaptiveBannerSize(int width) const {
  // Adaptive banners keep the width and take a height of about a seventh of it,
  // between 50 and 90 pixels.
  const int height = std::clamp(static_cast<int>(std::lround(width / 7.0)), 50, 90);
  // Width 320 gives 46, raised to 50; 468 gives 67; 728 gives 104, cut to 90.
  return {width, height};
}

std::unique_ptr<IBannerView> SimulatedAdNetwork::createBanner(const std::string& unitId, BannerSize size,
                                                              BannerPlacement placement, const AdRequest& request) {
  logRequest("banner", unitId, request);
  auto banner = std::make_unique<BannerView>(weak_from_this(), unitId);
  banner_ = banner.get();
  return banner;
}

bool SimulatedAdNetwork::bannerVisible() const { return banner_ && banner_->visible(); }

void SimulatedAdNetwork::logRequest(const char* what, const std::string& unitId, const AdRequest& request) {
  ++requests_[request.personalised ? 1 : 0];
  engine::log::info(std::string("AdNetwork: request ") + what + " " + unitId + ": " +
                    (request.personalised ? "personalised" : "non-personalised"));
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& unitId, const AdRequest& request,
                              std::function<void(const LoadResult&)> done) {
  logRequest(formatName(format), unitId, request);
  LoadResult result;
  // Filled or failed is settled now, not when `done` runs, so changing `fill` during the wait has
  // no effect on this load.
  if (settings_.fill) {
    result.ad = std::make_shared<FullScreenAd>(weak_from_this(), format, unitId);
  } else {
    result.error = settings_.failureMessage;
  }
  later([done, result] { done(result); });
}

void SimulatedAdNetwork::startShowing(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> rewardEarned) {
  showing_ = Showing{ad, now(), std::move(rewardEarned)};
  ++shown_[ad->format()];
  engine::log::info(std::string("AdNetwork: showing ") + formatName(ad->format()) + " " + ad->unitId() + " for " +
                    std::to_string(static_cast<int>(std::lround(settings_.adSeconds))) + " s");
  std::weak_ptr<SimulatedAdNetwork> weak = weak_from_this();
  timer_.everyFrame([weak] {
    auto network = weak.lock();
    if (!network || !network->showing_) return false;
    if (!network->settings_.autoClose || now() - network->showing_->startedAt < network->settings_.adSeconds)
      return true;
    network->finishShowing(true);
    return false;
  });
}

std::optional<SimulatedAdNetwork::ShowingAd> SimulatedAdNetwork::showing() const {
  if (!showing_) return std::nullopt;
  const double elapsed = now() - showing_->startedAt;
  const bool interstitial = showing_->ad->format() == AdFormat::Interstitial;
  // Without `autoClose` an ad stays past its end, so the time left stops at 0. With the default 5
  // s ad and 3 s button, an interstitial cannot be closed at 2 s, while a rewarded ad can be from
  // the start.
  return ShowingAd{showing_->ad->format(), showing_->ad->unitId(), std::max(0.0, settings_.adSeconds - elapsed),
                   !interstitial || elapsed >= settings_.closeButtonSeconds};
}

bool SimulatedAdNetwork::closeShowing() {
  const std::optional<ShowingAd> current = showing();
  if (!current || !current->canClose) return false;
  finishShowing(current->secondsLeft <= 0);
  return true;
}

void SimulatedAdNetwork::finishShowing(bool watchedToTheEnd) {
  // Emptied before the callbacks run, so that one of them can show the next ad: canShow() refuses
  // while `showing_` is set.
  Showing ended = std::move(*showing_);
  showing_.reset();
  const bool rewarded = ended.ad->format() != AdFormat::Interstitial;
  const bool pays = rewarded && watchedToTheEnd;
  engine::log::info(std::string("AdNetwork: ") + formatName(ended.ad->format()) + " closed" +
                    (rewarded ? (pays ? ", reward earned" : ", closed early: no reward") : ""));
  // The lambda refers to locals of this method, so it must end before the method returns. The
  // reward comes before the closed callback.
  worker_.runAndWait([&] {
    if (pays && ended.rewardEarned) ended.rewardEarned();
    if (ended.ad->closed()) ended.ad->closed()();
  });
}

int SimulatedAdNetwork::shownCount(AdFormat format) const {
  auto found = shown_.find(format);
  return found == shown_.end() ? 0 : found->second;
}

}  // namespace services
