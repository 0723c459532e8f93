#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/ads/IPlatforms.h"
#include "game/ads/IQKCompleteListener.h"
#include "game/common/AdsEnums.h"
#include "game/common/IQKListener.h"
#include "game/common/IRunAds.h"

// The one object through which the game talks to the ads framework. It forwards to
// its platform and tells its listeners, in the order they were added, which ad
// moment closed and whether it paid out. The run reaches it through IRunAds.
class QkAds : public engine::Component, public IRunAds {
 public:
  // The game identifier handed to the ad services.
  static constexpr const char* kGameIdentifier = "Skarvel";
  // How often the connection watchdog looks for the internet (real seconds).
  static constexpr float kWatchdogInterval = 5;

  static QkAds* GetInstance() { return instance.get(); }
  void awake() override;
  void onDestroy() override;

  void AddListener(IQKListener* l) override { qk_listeners.push_back(l); }
  void RemoveListener(IQKListener* l) override;
  void AddCompleteListener(IQKCompleteListener* l) { qk_initialization = l; }
  void RemoveCompleteListener() { qk_initialization = nullptr; }

  bool LoadingComplete();
  void InitializeServices(bool ccpa);
  void UpdateConsentInformation();
  void Initialize();
  void InitializeWatchdog(bool delayed);
  bool IsReconnectionAvailable();
  bool ConnectionRetry() const { return connectionRetryCount <= 0; }
  void ConnectionRetryUp();
  int GetIntProperty(const std::string& key, int default_value);
  std::string GetStringProperty(const std::string& key, const std::string& default_value);

  void SetBannerPosition(BannerPosition position);
  void ExitGame() override;
  void EnterGame() override;
  void ShowRewarded() override;
  void OnExitGame();
  void ShowRate();
  void OnShare();
  void ShowNativeMessage(const std::string& message);
  void OnPurchaseComplete();
  void SetLanguage(const std::string& language);
  void CloseApp();
  void ResetConsent();
  bool IsRewardedAvailable() override;
  bool RateAvailable();
  std::string GetDeviceLanguage();
  std::string GetText(const std::string& key);
  bool isConsentAccepted();
  void ShowBanner();
  void OnLoaded();
  void OnWin() override;
  void OnLose() override;
  void OnRate() {}

  // Result handlers: the platform reaches them directly or by name.
  void onAdLoadClosedResult(bool data);
  void onAdWinClosedResult(bool data);
  void onAdLoseClosedResult(bool data);
  void onAdExitClosedResult(bool data);
  void onAdRewardedClosedResult(bool data);
  void onAdInterstitialClosedResult(bool data);
  void onInitializationComplete();
  void onAdInitializationComplete();

  // Runs the facade's operation named `method`: at once with `args`, or on the next
  // frame when there are none. An unknown name does nothing.
  void CallbackListener(const std::string& method, const std::optional<std::string>& args);

 private:
  static void Log(const std::string& message);
  static bool InternetReachable();
  void Tell(Placements placement, bool data);
  engine::Task ConnectionWatchdog(bool delayed);

  static inline engine::Ref<QkAds> instance;

  std::unique_ptr<IPlatforms> currentPlatform;
  bool connectionPending = false;
  bool initialized = false;
  // Not owned: listeners remove themselves before they go.
  std::vector<IQKListener*> qk_listeners;
  IQKCompleteListener* qk_initialization = nullptr;
  int connectionRetryCount = 0;
};
