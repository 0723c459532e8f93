/*
 * Gives the game one component for ads: requests go down to currentPlatform, and results come back
 * through the onAd...ClosedResult handlers, which Tell() spreads to the registered listeners.
 * awake() creates the platform; until then requests are dropped or answered with a default.
 * Results arrive either as direct handler calls from the platform or by name through
 * CallbackListener(). InitializeWatchdog() starts a task that waits for a connection and then
 * either asks for consent or marks the connection as pending.
 */
#include "game/ads/QkAds.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/ads/AndroidPlatform.h"
#include "game/common/Logger.h"
#include "game/launch/CloudServicesManager.h"

namespace {
const char* trueFalse(bool value) { return value ? "True" : "False"; }

const char* operatingPlatformName() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Unknown";
#endif
}
}  // namespace

void QkAds::Log(const std::string& message) { Logger::Log("QkAds", message); }

bool QkAds::InternetReachable() {
  return engine::application().internetReachability() != engine::Reachability::NotReachable;
}

void QkAds::awake() {
  Log("QkAds created");
  Log(std::string("Running Platform: ") + operatingPlatformName());
  // The callback captures this facade directly; the platform that keeps it is held here in
  // currentPlatform.
  currentPlatform = std::make_unique<AndroidPlatform>(
      *this,
      [this](const std::string& method, const std::optional<std::string>& args) { CallbackListener(method, args); });
  Log("Android Platform Selected");
  qk_listeners.clear();
  // The first facade becomes the shared one and outlives scene changes. A later one still gets its
  // own platform but does not take over while the first is registered.
  if (!instance) {
    instance = this;
    gameObject().world().markSurvivesSceneLoad(gameObject());
    IRunAds::SetCurrent(this);
  }
}

void QkAds::onDestroy() {
  // Addresses are compared so that destroying a second facade does not unregister the one in use.
  if (&IRunAds::Current() == this) IRunAds::SetCurrent(nullptr);
}

// Removes one entry and ignores an unknown pointer. The list holds plain pointers, so a listener
// has to be removed before it is destroyed.
void QkAds::RemoveListener(IQKListener* l) {
  auto found = std::find(qk_listeners.begin(), qk_listeners.end(), l);
  if (found != qk_listeners.end()) qk_listeners.erase(found);
}

bool QkAds::LoadingComplete() { return currentPlatform && currentPlatform->LoadingComplete(); }

void QkAds::InitializeServices(bool ccpa) {
  CloudServicesManager* cloud = CloudServicesManager::Instance();
  // Without a cloud manager the provider settings are an empty string.
  const std::string providers = cloud ? cloud->GetValueString("ad_providers_settings") : "";
  // Cleared first, so IsReconnectionAvailable() answers false from here on, even if there is no
  // platform.
  connectionPending = false;
  if (currentPlatform) currentPlatform->InitializeServices(kGameIdentifier, ccpa, providers);
}

void QkAds::UpdateConsentInformation() {
  if (currentPlatform) currentPlatform->UpdateConsentInformation();
  Log("UpdateConsentInformation()");
}

void QkAds::Initialize() {
  Log("Initialize()");
  if (currentPlatform) currentPlatform->Initialize();
}

void QkAds::InitializeWatchdog(bool delayed) {
  Log(std::string("Initialize Watchdog service: ") + (delayed ? " delayed " : " immediately"));
  startTask(ConnectionWatchdog(delayed));
}

// Checks at once, then again after each interval until there is a connection. If the first two
// checks fail and the third succeeds, it has waited two intervals.
engine::Task QkAds::ConnectionWatchdog(bool delayed) {
  while (!initialized) {
    Log("ConnectionWatchdog: Try to connect!");
    if (InternetReachable()) {
      // Means that a connection was seen, not that ads are ready. It also ends any other watchdog
      // still waiting, and one started later finishes without a check.
      initialized = true;
      if (delayed) {
        Log("Internet connection available, will connect as soon as possible");
        // Nothing is started in this case; the caller finds out through IsReconnectionAvailable().
        connectionPending = true;
      } else {
        Log("Internet connection available, will try to connect now");
        UpdateConsentInformation();
      }
      co_return;
    }
    co_await engine::waitRealSeconds(kWatchdogInterval);
  }
}

bool QkAds::IsReconnectionAvailable() {
  // The connection is tested again because it may have dropped since the watchdog saw it. Asking
  // does not clear the pending flag.
  const bool available = connectionPending && InternetReachable();
  Log(std::string("IsReconnnectionAvailable? ") + trueFalse(available));
  return available;
}

void QkAds::ConnectionRetryUp() {
  ++connectionRetryCount;
  Log("ConnectionRetryUp: " + std::to_string(connectionRetryCount));
}

// Without a platform the caller's default comes back. The forwarding methods below are guarded in
// the same way, and their fallback is false, an empty string or no action.
int QkAds::GetIntProperty(const std::string& key, int default_value) {
  return currentPlatform ? currentPlatform->GetIntProperty(key, default_value) : default_value;
}

std::string QkAds::GetStringProperty(const std::string& key, const std::string& default_value) {
  return currentPlatform ? currentPlatform->GetStringProperty(key, default_value) : default_value;
}

void QkAds::SetBannerPosition(BannerPosition position) {
  if (currentPlatform) currentPlatform->SetBannerPosition(position);
}
void QkAds::ExitGame() {
  if (currentPlatform) currentPlatform->ExitGame();
}
void QkAds::EnterGame() {
  if (currentPlatform) currentPlatform->EnterGame();
}
void QkAds::ShowRewarded() {
  if (currentPlatform) currentPlatform->ShowRewarded();
}
void QkAds::OnExitGame() {
  if (currentPlatform) currentPlatform->OnExitGame();
}
void QkAds::ShowRate() {
  if (currentPlatform) currentPlatform->ShowRate();
}
void QkAds::OnShare() {
  if (currentPlatform) currentPlatform->OnShare();
}
void QkAds::ShowNativeMessage(const std::string& message) {
  if (currentPlatform) currentPlatform->ShowNativeMessage(message);
}
void QkAds::OnPurchaseComplete() {
  if (currentPlatform) currentPlatform->OnPurchaseComplete();
}
void QkAds::SetLanguage(const std::string& language) {
  if (currentPlatform) currentPlatform->SetLanguage(language);
}
void QkAds::CloseApp() {
  if (currentPlatform) currentPlatform->CloseApp();
}
void QkAds::ResetConsent() {
  if (currentPlatform) currentPlatform->ResetConsent();
}
bool QkAds::IsRewardedAvailable() { return currentPlatform && currentPlatform->IsRewardedAvailable(); }
bool QkAds::RateAvailable() { return currentPlatform && currentPlatform->RateAvailable(); }
std::string QkAds::GetDeviceLanguage() { return currentPlatform ? currentPlatform->GetDeviceLanguage() : ""; }
std::string QkAds::GetText(const std::string& key) { return currentPlatform ? currentPlatform->GetText(key) : ""; }
bool QkAds::isConsentAccepted() { return currentPlatform && currentPlatform->IsConsentAccepted(); }

void QkAds::ShowBanner() {
  if (currentPlatform) currentPlatform->ShowBanner();
  // The launch goes on whether or not a banner could be shown.
  onAdLoadClosedResult(true);
}

void QkAds::OnLoaded() {
  Log("OnLoaded()");
  if (currentPlatform) currentPlatform->OnLoaded();
}

void QkAds::OnWin() {
  // Offline, the platform is not asked and listeners hear false at once, inside this call, so code
  // waiting for the ad to close is not left hanging. OnLose() does the same.
  if (!InternetReachable()) {
    onAdWinClosedResult(false);
    return;
  }
  if (currentPlatform) currentPlatform->OnWin();
}

void QkAds::OnLose() {
  if (!InternetReachable()) {
    onAdLoseClosedResult(false);
    return;
  }
  if (currentPlatform) currentPlatform->OnLose();
}

void QkAds::Tell(Placements placement, bool data) {
  // A listener that leaves during the report (a screen closing) is not told the rest.
  const std::vector<IQKListener*> listeners = qk_listeners;
  // Walks the copy because a listener may change qk_listeners while being told, which would
  // invalidate the loop's iterators. With A, B and C registered, if A removes B then A and C are
  // told. One added during the report is first told at the next.
  for (IQKListener* listener : listeners) {
    // The pointer is compared before it is used, so a listener already removed and destroyed is
    // not touched.
    if (std::find(qk_listeners.begin(), qk_listeners.end(), listener) != qk_listeners.end()) {
      listener->OnAdClose(placement, data);
    }
  }
}

void QkAds::onAdLoadClosedResult(bool data) {
  Log(std::string("onAdLoadClosedResult() data: ") + trueFalse(data));
  Tell(Placements::Load, data);
}

void QkAds::onAdWinClosedResult(bool data) { Tell(Placements::Win, data); }

void QkAds::onAdLoseClosedResult(bool data) {
  Log(std::string("onAdLoseClosedResult() data: ") + trueFalse(data));
  Tell(Placements::Lose, data);
}

void QkAds::onAdExitClosedResult(bool data) { Tell(Placements::Exit, data); }

void QkAds::onAdRewardedClosedResult(bool data) {
  Log(std::string("onAdRewardedClosedResult() data: ") + trueFalse(data));
  Tell(Placements::AdRewarded, data);
}

void QkAds::onAdInterstitialClosedResult(bool data) {
  Log(std::string("onAdInterstitialClosedResult() data: ") + trueFalse(data));
  Tell(Placements::AdInterstitial, data);
}

void QkAds::onInitializationComplete() {
  Log("onInitializationComplete()");
  // The initialization listener is optional.
  if (qk_initialization) qk_initialization->OnInitializationComplete();
}

void QkAds::onAdInitializationComplete() { Log("onAdInitializationComplete()"); }

// Turns an operation name from a platform into a handler call. Names are matched exactly, case
// included, and an unknown name is ignored.
void QkAds::CallbackListener(const std::string& method, const std::optional<std::string>& args) {
  using Handler = void (QkAds::*)(bool);
  struct BoolOperation {
    const char* name;
    Handler handler;
  };
  static const BoolOperation kWithFlag[] = {
      {"onAdLoadClosedResult", &QkAds::onAdLoadClosedResult},
      {"onAdWinClosedResult", &QkAds::onAdWinClosedResult},
      {"onAdLoseClosedResult", &QkAds::onAdLoseClosedResult},
      {"onAdExitClosedResult", &QkAds::onAdExitClosedResult},
      {"onAdRewardedClosedResult", &QkAds::onAdRewardedClosedResult},
      {"onAdInterstitialClosedResult", &QkAds::onAdInterstitialClosedResult},
  };
  struct PlainOperation {
    const char* name;
    void (QkAds::*handler)();
  };
  static const PlainOperation kPlain[] = {
      {"onInitializationComplete", &QkAds::onInitializationComplete},
      {"onAdInitializationComplete", &QkAds::onAdInitializationComplete},
  };

  std::function<void(QkAds&)> call;
  for (const BoolOperation& operation : kWithFlag) {
    if (method != operation.name) continue;
    // The platforms send the flag as text; anything but "true" (any case) is false.
    std::string text = args.value_or("false");
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // "True" and "TRUE" give true, while "1", an empty text or a missing argument gives false.
    const bool flag = text == "true";
    // Handler and flag are captured by value because the call may run after this function has
    // returned.
    call = [handler = operation.handler, flag](QkAds& ads) { (ads.*handler)(flag); };
  }
  // These handlers take no flag, so the text of an argument is not read for them.
  for (const PlainOperation& operation : kPlain) {
    if (method == operation.name) call = [handler = operation.handler](QkAds& ads) { (ads.*handler)(); };
  }
  if (!call) return;
  // The presence of an argument decides when the handler runs, whichever table it came from: with
  // one it runs now, without one it is posted to the main thread. So "onAdWinClosedResult" without
  // an argument runs later, with false.
  if (args) {
    call(*this);
    return;
  }
  // The facade may be destroyed before the posted work runs, so it is held by a Ref and tested
  // then.
  engine::Ref<QkAds> self(this);
  engine::mainThread().post([self, call] {
    if (QkAds* ads = self.get()) call(*ads);
  });
}
