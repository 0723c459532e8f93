/*
 * Passes the facade's ad requests on to the QKAdsManager in the scene and carries the manager's
 * results back to the facade. The forwarding methods fetch the manager through Core() at the
 * moment of the call, so a missing manager costs a logged error and a skipped call or a default
 * answer. Results flow back once Initialize() has subscribed the facade's handlers and started the
 * manager. Consent and the ad units are started separately, through UpdateConsentInformation().
 */
#include "game/ads/AndroidPlatform.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/common/Logger.h"

AndroidPlatform::AndroidPlatform(QkAds& owner, PlatformCallback callback) : facade(&owner) {
  Log("Constructor");
  // The base is named because this class has an Initialize() of its own, which takes no callback.
  BasePlatforms::Initialize(std::move(callback));
  Log("Constructor End");
}

void AndroidPlatform::Log(const std::string& message) { Logger::Log("AndroidPlatform", message); }

// May return null, so callers test the result. The error is logged again at each failed lookup.
QKAdsManager* AndroidPlatform::Core() {
  QKAdsManager* core = QKAdsManager::GetInstance();
  if (!core) Logger::Log("AndroidPlatform", "No QKAdsManager in the scene", logType::error);
  return core;
}

void AndroidPlatform::Initialize() {
  if (QKAdsManager* core = Core()) {
    // The handlers keep a Ref and test it when a result arrives, so a result that comes after the
    // facade is gone is dropped.
    engine::Ref<QkAds> owner = facade;
    auto forward = [owner](void (QkAds::*handler)(bool)) {
      return [owner, handler](bool data) {
        if (QkAds* ads = owner.get()) (ads->*handler)(data);
      };
    };
    // Subscribed before the manager starts, so a result raised during its start already has a
    // handler.
    core->OnAdExitClosedResult().Subscribe(forward(&QkAds::onAdExitClosedResult));
    core->OnAdLoadClosedResult().Subscribe(forward(&QkAds::onAdLoadClosedResult));
    core->OnAdLoseClosedResult().Subscribe(forward(&QkAds::onAdLoseClosedResult));
    core->OnAdRewardedClosedResult().Subscribe(forward(&QkAds::onAdRewardedClosedResult));
    core->OnAdWinClosedResult().Subscribe(forward(&QkAds::onAdWinClosedResult));
    core->Initialize(false, [this, owner] {
      if (!owner) return;
      // Set before the facade is told, so code run by that notification already finds the flag
      // set. It also becomes true after a failed transfer, because the manager runs this callback
      // then too.
      isLoadingComplete = true;
      owner->onInitializationComplete();
    });
  }
  Log("Initialize()");
}

bool AndroidPlatform::IsConsentAccepted() {
  Log("IsConsentAccepted()");
  QKAdsManager* core = Core();
  return core && core->isConsentAccepted();
}

void AndroidPlatform::InitializeServices(const std::string& game, bool ccpa, const std::string& providersSettings) {
  Log("InitializeServices()");
}

void AndroidPlatform::UpdateConsentInformation() {
  // Begins the consent sequence, which goes on to start the ad units if consent allows.
  if (QKAdsManager* core = Core()) core->updateConsentInformation();
  Log("UpdateConsentInformation()");
}

int AndroidPlatform::GetIntProperty(const std::string& key, int default_value) {
  Log("GetIntProperty");
  QKAdsManager* core = Core();
  return core ? core->GetIntProperty(key, default_value) : default_value;
}

std::string AndroidPlatform::GetStringProperty(const std::string& key, const std::string& default_value) {
  Log("GetStringProperty");
  QKAdsManager* core = Core();
  return core ? core->GetStringProperty(key, default_value) : default_value;
}

void AndroidPlatform::ExitGame() {
  Log("ExitGame");
  if (QKAdsManager* core = Core()) core->ExitInGame();
}

void AndroidPlatform::EnterGame() {
  Log("EnterGame");
  if (QKAdsManager* core = Core()) core->EnterInGame();
}

bool AndroidPlatform::IsRewardedAvailable() {
  Log("IsRewardedAvailable()");
  QKAdsManager* core = Core();
  return core && core->IsRewardedAdAvailableToShow();
}

void AndroidPlatform::ShowBanner() {
  Log("ShowBanner");
  if (QKAdsManager* core = Core()) core->ShowBanner();
}

void AndroidPlatform::ShowRewarded() {
  // ShowRewardedAd() ignores the action text and hands ShowVideoReward() no callback.
  if (QKAdsManager* core = Core()) core->ShowRewardedAd("");
}

void AndroidPlatform::OnLoaded() {
  Log("OnLoaded");
  if (QKAdsManager* core = Core()) core->OnLoaded();
}

void AndroidPlatform::OnLose() {
  Log("OnLose");
  // The facade's OnLose() carries no world or level, so both are passed as 1; OnWin() does the
  // same.
  if (QKAdsManager* core = Core()) core->OnDie(1, 1);
}

void AndroidPlatform::OnWin() {
  Log("OnWin");
  if (QKAdsManager* core = Core()) core->OnWin(1, 1);
}

bool AndroidPlatform::RateAvailable() {
  Log("RateAvailable()");
  QKAdsManager* core = Core();
  // The manager answers with an int, and 1 alone counts as yes: 0 or 2 gives false.
  return core && core->IsRateAvailable() == 1;
}

void AndroidPlatform::OnPurchaseComplete() {
  Log("OnPurchaseComplete");
  if (QKAdsManager* core = Core()) core->SetAdsEnabled(false);
}

void AndroidPlatform::CloseApp() {
  Log("CloseApp()");
  // Goes straight to the application, so it works without a manager.
  engine::application().quit();
}

void AndroidPlatform::ResetConsent() {
  Log("ResetConsent");
  if (QKAdsManager* core = Core()) core->resetConsent();
}
