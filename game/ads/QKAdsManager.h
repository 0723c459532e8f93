#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/ads/CrossPromotionManager.h"
#include "game/ads/QKAdsSettings.h"
#include "game/ads/QkEvent.h"
#include "game/ads/QkReplyParser.h"
#include "game/ads/Utility.h"
#include "services/interfaces/IAdNetwork.h"
#include "services/interfaces/IBannerView.h"
#include "services/interfaces/IFullScreenAd.h"

// The core of the ads framework: its settings and their cache, the configuration
// server, the placement policy, the ad units and the audience tools. It writes its
// own lines straight to the platform log. Everything runs on the main thread; the
// ad network's and the HTTP client's results are queued there before they act.
class QKAdsManager : public engine::Component, public QKAdsSettings {
 public:
  enum class EventType : std::int32_t {
    ON_WIN = 0,
    ON_DIE = 1,
    ON_LOADED = 2,
    ON_EXIT = 3,
    ON_MORE_GAME = 4,
    ON_CUSTOMEVENT = 5,
    ON_REWARDED = 6,
    ON_REWARDINTERSTITIAL = 7,
    ON_TIMER = 8,
    ON_GETCOINS = 9,
    NONE = 10,
  };
  static const char* EventName(EventType eventType);

  static constexpr int WAIT_RELOAD_AD_TIME = 60;
  // The launch waits this long (real seconds) for the ad units, which need consent,
  // and then goes on without them.
  static constexpr float WAIT_ADS_SETUP_ON_LAUNCH_TIME = 10;
  static constexpr float WAIT_LAUNCH_INTERSTITIAL_TIME = 30;

  // Set by the scene; the defaults are the ad network's published test units.
  std::vector<std::string> testDeviceIds;
  std::string bannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string interstitialId = "ca-app-pub-3940256099942544/1033173712";
  std::string videoRewardId = "ca-app-pub-3940256099942544/5224354917";
  std::string interstitialRewardId = "ca-app-pub-3940256099942544/5354046379";
  // The consent request carries the test settings in debug builds only.
#ifdef NDEBUG
  bool debugConsentSettings = false;
#else
  bool debugConsentSettings = true;
#endif

  static QKAdsManager* GetInstance();
  void start() override;

  // --- settings store ----------------------------------------------------------
  void LoadCacheSettings(Utility::SharedPreferences sharedPrefs);
  void RegisterLauncher(Utility::SharedPreferences sharedPrefs);
  void SaveQKSettings(Utility::SharedPreferences sharedPrefs);
  int GetIntProperty(const std::string& key, int byDefault);
  std::string GetStringProperty(const std::string& key, const std::string& byDefault);
  std::string GetCountry(const std::string& byDefault);
  std::string GetUtcServerTime() const { return _serverTime; }
  std::string getVersion() const;

  // --- configuration server ------------------------------------------------------
  // Loads the cache, counts the launch and asks the server; `callbackFinish` runs
  // once the reply was handled, and also when the transfer failed.
  void Initialize(bool IsConsentCanceled, std::function<void()> callbackFinish);
  void LoadRemoteConfig(Utility::SharedPreferences sharedPrefs, const std::string& buffer);
  // The GET address for the cached country (or none yet).
  static std::string RequestAddress(const std::string& baseAddress, const std::string& packageId,
                                    const std::string& cachedCountry);
  bool _requestCompleated = false;
  bool _dipwifiSetted = false;
  int _adsServerRequestCompleted = 0;
  static inline std::vector<std::string> _adsPriority;
  static inline std::vector<std::string> _adsPriorityMoreGames;
  QkReplyParser replyParser;

  // --- placement policy ------------------------------------------------------------
  void OnLoaded();
  void OnWin(int world, int level);
  void OnDie(int world, int level);
  void OnApplicationExit();
  void EnterInGame();
  void ExitInGame();
  void ShowBanner();
  void HideBanner();
  bool IsBannerShowing() const { return _adsEnabled == 1 && _showingBanner == 1; }
  bool IsAdsEnabled() const { return _adsEnabled == 1; }
  void SetAdsEnabled(bool value);
  bool IsInterstitialAdAvailableToShow() const;
  bool isLoadingInterstitialReady() const { return IsInterstitialAdAvailableToShow(); }
  bool IsRewardedAdAvailableToShow() const;
  bool IsRewardInterstitialAvailable() const;
  void ShowRewardedAd(const std::string& action) { ShowVideoReward(nullptr); }
  void ShowRewardInterstitial() { ShowInterstitialReward(nullptr); }
  void ShowVideoReward(std::function<void(bool)> resultCallback);
  void ShowInterstitialReward(std::function<void(bool)> callback);
  void ShowInterstitial(EventType eventType);
  // Reports the moment on the next frame.
  void NotifyEvent(EventType eventType);
  void ShowAdsOnLaunch();
  void ReloadInterstitial();
  void ReloadVideoReward();
  void ReloadInterstitialReward();

  QkEvent& OnAdWinClosedResult() { return onAdWinClosedResult; }
  QkEvent& OnAdLoseClosedResult() { return onAdLoseClosedResult; }
  QkEvent& OnAdLoadClosedResult() { return onAdLoadClosedResult; }
  QkEvent& OnAdExitClosedResult() { return onAdExitClosedResult; }
  QkEvent& OnAdRewardedClosedResult() { return onAdRewardedClosedResult; }
  QkEvent& OnAdRewardInterstitialClosedResult() { return onAdRewardInterstitialClosedResult; }

  int _countOnWin = 0;
  int _countOnDie = 0;
  bool _showedInterstitial = false;
  bool _completedVideo = false;
  bool _completedRewardInterstitial = false;
  EventType _currentAdEvent = EventType::NONE;
  int _adsOnLaunchShowed = 0;
  int _adShowingOnExit = 0;
  bool isFinishLoadAds = false;
  int interstitialRetries = 0;
  int rewardRetries = 0;
  int interstitialRewardRetries = 0;

  // --- ad units ----------------------------------------------------------------------
  // Asked at every ad request: whether the player allowed ads chosen from their data.
  // Set by the game; without it every request is non-personalised.
  std::function<bool()> personalisedAds;
  void updateConsentInformation() { InitializeAdService(); }
  bool isConsentAccepted() const;
  // Forgets the ad network's consent, and requests the ads already loaded again under
  // the consent now in force.
  void resetConsent();
  void InitializeAdService();
  void StartAdsSdk();
  void SetupBanner();
  void SetupInterstitial();
  void SetupRewardAd();
  void SetupInterstitialRewardAd();

  // --- rate, share, cross-promotion -----------------------------------------------
  int IsRateAvailable();
  void Share(const std::string& subject, const std::string& message, const std::string& url);
  void SetCrossPromotion();
  std::string GetCrossPromotionAds() const;
  int _ratedThisSessionCounter = 0;
  CrossPromotionManager crossPromotionManager;

  // --- language ----------------------------------------------------------------------
  std::string GetDeviceLanguage() const;

 private:
  enum class Unit { Interstitial, Rewarded, RewardedInterstitial };

  static void Log(const std::string& message);
  engine::Task ConnectToQkServer(std::function<void()> callbackFinish);
  engine::Task LaunchWait();
  engine::Task ReloadUnit(Unit unit);
  void Reload(Unit unit);
  void Setup(Unit unit);
  void ShowRewardedUnit(Unit unit, std::function<void(bool)> callback);
  void RewardClosed(Unit unit);
  // Hands work to the main thread, to run at the next frame while this manager is
  // alive. Made on the main thread; may be called from any thread.
  struct Poster {
    engine::MainThreadQueue* queue;
    engine::Ref<QKAdsManager> self;
    void operator()(std::function<void(QKAdsManager&)> work) const;
  };
  Poster MainThread();
  services::IAdNetwork::AdRequest Request() const;
  void UnitLoaded(Unit unit, const std::shared_ptr<services::IFullScreenAd>& ad, const std::string& error);
  void UnitClosed(Unit unit);
  void ConsentUpdated(const std::optional<std::string>& error);
  void ConsentFormDismissed(const std::optional<std::string>& error);

  std::shared_ptr<services::IFullScreenAd>& Instance(Unit unit);
  const std::shared_ptr<services::IFullScreenAd>& Instance(Unit unit) const;
  int& Retries(Unit unit);
  std::uint64_t& ReloadTask(Unit unit);

  static inline engine::Ref<QKAdsManager> instance;

  QkEvent onAdWinClosedResult;
  QkEvent onAdLoseClosedResult;
  QkEvent onAdLoadClosedResult;
  QkEvent onAdExitClosedResult;
  QkEvent onAdRewardedClosedResult;
  QkEvent onAdRewardInterstitialClosedResult;

  bool loadedTaskStarted = false;
  std::uint64_t reloadInterstitialTask = 0;
  std::uint64_t reloadRewardTask = 0;
  std::uint64_t reloadInterstitialRewardTask = 0;
  std::function<void(bool)> rewardedInstanceCallback;
  std::function<void(bool)> interstitialRewardedInstanceCallback;
  // Whether the rewarded unit on screen has already reported its result.
  bool rewardReported = false;
  bool rewardInterstitialReported = false;

  std::unique_ptr<services::IBannerView> bannerInstance;
  std::shared_ptr<services::IFullScreenAd> interstitialInstance;
  std::shared_ptr<services::IFullScreenAd> rewardedInstance;
  std::shared_ptr<services::IFullScreenAd> interstitialRewardInstance;
};
