// The ad units of QKAdsManager: consent through the ad network's module, the SDK
// start, and the banner and full-screen units with their reloads.
#include "engine/platform/Log.h"
#include "game/ads/QKAdsManager.h"
#include "services/interfaces/ServiceLocator.h"

namespace {
// Looked up again at each use and possibly null, so callers check the pointer first.
services::IAdNetwork* network() { return services::ServiceLocator::current().adNetwork.get(); }
services::IConsentModule* consent() { return services::ServiceLocator::current().consent.get(); }
}  // namespace

// Returns the slot itself, so Setup() can empty it and UnitLoaded() can fill it. The last unit
// breaks out of the switch to the final return, which gives the function a result on every path.
std::shared_ptr<services::IFullScreenAd>& QKAdsManager::Instance(Unit unit) {
  switch (unit) {
    case Unit::Interstitial: return interstitialInstance;
    case Unit::Rewarded: return rewardedInstance;
    case Unit::RewardedInterstitial: break;
  }
  return interstitialRewardInstance;
}

const std::shared_ptr<services::IFullScreenAd>& QKAdsManager::Instance(Unit unit) const {
  // The cast lets both overloads share one switch; the result is const again, so a const caller
  // cannot replace the ad.
  return const_cast<QKAdsManager*>(this)->Instance(unit);
}

int& QKAdsManager::Retries(Unit unit) {
  switch (unit) {
    case Unit::Interstitial: return interstitialRetries;
    case Unit::Rewarded: return rewardRetries;
    case Unit::RewardedInterstitial: break;
  }
  return interstitialRewardRetries;
}

std::uint64_t& QKAdsManager::ReloadTask(Unit unit) {
  switch (unit) {
    case Unit::Interstitial: return reloadInterstitialTask;
    case Unit::Rewarded: return reloadRewardTask;
    case Unit::RewardedInterstitial: break;
  }
  return reloadInterstitialRewardTask;
}

// Without a consent module the answer is false, which keeps ConsentFormDismissed() from starting
// the SDK.
bool QKAdsManager::isConsentAccepted() const { return consent() && consent()->canRequestAds(); }

void QKAdsManager::resetConsent() {
  if (consent()) consent()->reset();
  // An ad loaded under the consent withdrawn must not be shown after it.
  if (bannerInstance) {
    SetupBanner();
    // SetupBanner() has put a new view in place of the old one, so a banner that was showing has
    // to be shown again.
    if (_showingBanner == 1) bannerInstance->show();
  }
  for (Unit unit : {Unit::Interstitial, Unit::Rewarded, Unit::RewardedInterstitial}) {
    // An empty slot is skipped, so a unit that has no loaded ad is not requested from here.
    if (Instance(unit)) Setup(unit);
  }
}

services::IAdNetwork::AdRequest QKAdsManager::Request() const {
  services::IAdNetwork::AdRequest request;
  // Calling an empty std::function throws, so it is tested first; an unset function means
  // non-personalised.
  request.personalised = personalisedAds && personalisedAds();
  return request;
}

void QKAdsManager::InitializeAdService() {
  services::IConsentModule* module = consent();
  if (!module) {
    engine::log::error("QK-Ads No consent module: the ad services stay off");
    return;
  }
  services::IConsentModule::Request request;
  if (debugConsentSettings) {
    request.debugGeographyEea = true;
    request.testDeviceHashedIds = testDeviceIds;
  }
  // The poster is made here because MainThread() must be called on the main thread, while the
  // callback may arrive on another. It moves the work to the next frame and drops it if the
  // manager is gone by then. The other ad callbacks here follow the same pattern.
  Poster post = MainThread();
  module->requestConsentInfoUpdate(request, [post](const std::optional<std::string>& error) {
    post([error](QKAdsManager& self) { self.ConsentUpdated(error); });
  });
}

// Second step of the consent sequence. An error ends it. If ads may already be requested, the SDK
// start is queued and no form is asked for; otherwise the form is requested and
// ConsentFormDismissed() decides.
void QKAdsManager::ConsentUpdated(const std::optional<std::string>& error) {
  if (error) {
    engine::log::error(*error);
    return;
  }
  // Fetched again because this runs at least a frame after InitializeAdService() checked it.
  services::IConsentModule* module = consent();
  if (!module) return;
  if (module->canRequestAds()) {
    MainThread()([](QKAdsManager& self) { self.StartAdsSdk(); });
    return;
  }
  Poster post = MainThread();
  module->loadAndShowConsentFormIfRequired([post](const std::optional<std::string>& error) {
    post([error](QKAdsManager& self) { self.ConsentFormDismissed(error); });
  });
}

void QKAdsManager::ConsentFormDismissed(const std::optional<std::string>& error) {
  if (error) {
    engine::log::error(*error);
    return;
  }
  // A dismissed form is not consent by itself, so the module is asked again; if it still refuses,
  // the SDK is not started.
  if (isConsentAccepted()) MainThread()([](QKAdsManager& self) { self.StartAdsSdk(); });
}

void QKAdsManager::StartAdsSdk() {
  services::IAdNetwork* sdk = network();
  if (!sdk) {
    engine::log::error("QK-Ads No ad network: the ad units stay off");
    return;
  }
  Log("Start ad network SDK initialization");
  // These settings go in before initialize(), and so before the first ad is requested.
  sdk->setPauseAppWhileFullScreen(true);
  sdk->setTestDeviceIds(testDeviceIds);
  isFinishLoadAds = false;
  Poster post = MainThread();
  sdk->initialize([post](const std::vector<services::IAdNetwork::AdapterStatus>& adapters) {
    post([adapters](QKAdsManager& self) {
      for (const auto& adapter : adapters) Log("Adapter: " + adapter.name + ", Status: " + adapter.status);
      Log("Ad network SDK initialization completed");
      self.MainThread()([](QKAdsManager& self) {
        self.SetupBanner();
        self.SetupInterstitial();
        self.SetupRewardAd();
        self.SetupInterstitialRewardAd();
        // True once the loads have been requested, not once ads have arrived: those come later
        // through UnitLoaded().
        self.isFinishLoadAds = true;
      });
    });
  });
}

void QKAdsManager::SetupBanner() {
  services::IAdNetwork* sdk = network();
  if (!sdk) return;
  engine::log::info("Start load banner " + bannerId);
  const services::IAdNetwork::BannerSize size = sdk->anchoredAdaptiveBannerSize(sdk->safeAreaWidth());
  // The assignment destroys the previous banner view, if there was one.
  bannerInstance = sdk->createBanner(bannerId, size, services::IAdNetwork::BannerPlacement::Top, Request());
  Poster post = MainThread();
  bannerInstance->load(
      [post] { post([](QKAdsManager& self) { engine::log::info("Banner Loaded " + self.bannerId); }); });
}

void QKAdsManager::SetupInterstitial() { Setup(Unit::Interstitial); }
void QKAdsManager::SetupRewardAd() { Setup(Unit::Rewarded); }
void QKAdsManager::SetupInterstitialRewardAd() {
  // An empty id leaves this unit out.
  if (interstitialRewardId.empty()) return;
  Setup(Unit::RewardedInterstitial);
}

void QKAdsManager::Setup(Unit unit) {
  services::IAdNetwork* sdk = network();
  if (!sdk) return;
  // The old ad is destroyed and its slot emptied before the load begins, so it cannot be shown
  // while the new one is on its way.
  if (std::shared_ptr<services::IFullScreenAd>& existing = Instance(unit)) {
    existing->destroy();
    existing.reset();
  }
  // The starting values are those of the interstitial; the other two cases replace both format and
  // id.
  services::AdFormat format = services::AdFormat::Interstitial;
  const std::string* unitId = &interstitialId;
  switch (unit) {
    case Unit::Interstitial: engine::log::info("Start load interstitial " + interstitialId); break;
    case Unit::Rewarded:
      format = services::AdFormat::Rewarded;
      unitId = &videoRewardId;
      Log("Start load video reward " + videoRewardId);
      break;
    case Unit::RewardedInterstitial:
      format = services::AdFormat::RewardedInterstitial;
      unitId = &interstitialRewardId;
      break;
  }
  Poster post = MainThread();
  sdk->load(format, *unitId, Request(), [post, unit](const services::IAdNetwork::LoadResult& result) {
    post([unit, result](QKAdsManager& self) { self.UnitLoaded(unit, result.ad, result.error); });
  });
}

// A null ad means the load failed. The retry count then rises and a reload is queued, while a
// success clears it: two failures give 2, and a load that then succeeds sets it back to 0.
void QKAdsManager::UnitLoaded(Unit unit, const std::shared_ptr<services::IFullScreenAd>& ad, const std::string& error) {
  if (!ad) {
    ++Retries(unit);
    MainThread()([unit](QKAdsManager& self) { self.Reload(unit); });
    engine::log::error((unit == Unit::Interstitial ? "Cannot load interstitial: " : "Cannot load video reaward: ") +
                       error);
    return;
  }
  Retries(unit) = 0;
  Instance(unit) = ad;
  Poster post = MainThread();
  // The handler captures the unit and not the ad, since an ad holding a shared pointer to itself
  // would never be freed.
  ad->setOnClosed([post, unit] { post([unit](QKAdsManager& self) { self.UnitClosed(unit); }); });
}

// Reports the closed ad first, an interstitial under the moment kept in _currentAdEvent, and then
// calls Setup(), which destroys that ad and requests the next one.
void QKAdsManager::UnitClosed(Unit unit) {
  if (unit == Unit::Interstitial) {
    NotifyEvent(_currentAdEvent);
  } else {
    RewardClosed(unit);
  }
  Setup(unit);
}
