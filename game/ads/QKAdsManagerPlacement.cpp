// The placement policy of QKAdsManager: which moment shows a full-screen ad, the
// rewarded units, the banner rule and the reloads after failed loads.
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/ads/QKAdsManager.h"

namespace {
// A repeat of 0 never matches; 1 and -1 match every time.
bool isMultiple(int count, int repeat) { return repeat != 0 && count % repeat == 0; }
}  // namespace

// The switch has no default: a value outside the enum drops to the null at the end, and
// NotifyEvent uses that null to turn the value away. NONE has a name, so it passes that check.
const char* QKAdsManager::EventName(EventType eventType) {
  switch (eventType) {
    case EventType::ON_WIN: return "ON_WIN";
    case EventType::ON_DIE: return "ON_DIE";
    case EventType::ON_LOADED: return "ON_LOADED";
    case EventType::ON_EXIT: return "ON_EXIT";
    case EventType::ON_MORE_GAME: return "ON_MORE_GAME";
    case EventType::ON_CUSTOMEVENT: return "ON_CUSTOMEVENT";
    case EventType::ON_REWARDED: return "ON_REWARDED";
    case EventType::ON_REWARDINTERSTITIAL: return "ON_REWARDINTERSTITIAL";
    case EventType::ON_TIMER: return "ON_TIMER";
    case EventType::ON_GETCOINS: return "ON_GETCOINS";
    case EventType::NONE: return "NONE";
  }
  return nullptr;
}

// Later calls return at once, so a single launch wait runs however often the game asks.
void QKAdsManager::OnLoaded() {
  if (loadedTaskStarted) return;
  loadedTaskStarted = true;
  startTask(LaunchWait());
}

// Waits in two stages, each with its own time limit, then shows the launch ad or reports
// ON_LOADED. The first stage waits until StartAdsSdk has requested the units, the second until the
// interstitial has arrived. If the first runs out of time, the second is skipped and the launch
// goes on.
engine::Task QKAdsManager::LaunchWait() {
  const double waitStart = engine::time().unscaledTime();
  co_await engine::waitUntil([this, waitStart] {
    return isFinishLoadAds || engine::time().unscaledTime() - waitStart >= WAIT_ADS_SETUP_ON_LAUNCH_TIME;
  });
  // The game still needs ON_LOADED to go on, even when the launch ad was already dealt with.
  if (_adsOnLaunchShowed == 1) {
    NotifyEvent(EventType::ON_LOADED);
    co_return;
  }
  if (isFinishLoadAds) {
    const double noted = engine::time().unscaledTime();
    co_await engine::waitUntil([this, noted] {
      return IsInterstitialAdAvailableToShow() ||
             engine::time().unscaledTime() - noted >= WAIT_LAUNCH_INTERSTITIAL_TIME;
    });
  } else {
    Log("OnLoaded() - the ad units are not set up; the launch goes on without them");
  }
  // Tested again because other code can run while the task is suspended in the wait above.
  if (_adsOnLaunchShowed == 1) {
    NotifyEvent(EventType::ON_LOADED);
  } else {
    ShowAdsOnLaunch();
    _adsOnLaunchShowed = 1;
  }
}

// The first launch can be kept free of ads: with _launchCount 1 and _showInterstitialOnFirstLaunch
// 0, the event goes out without an ad and the flag is stored as 1, so a later start is decided by
// _adEnabledOnLaunch. With the flag already 1, the first branch is skipped whatever the count.
void QKAdsManager::ShowAdsOnLaunch() {
  engine::log::info("ShowAdsOnLaunch - _showInterstitialOnFirstLaunch: " +
                    std::to_string(_showInterstitialOnFirstLaunch) + " _launchCount: " + std::to_string(_launchCount));
  if (_showInterstitialOnFirstLaunch != 1 && _launchCount <= 1) {
    _showInterstitialOnFirstLaunch = 1;
    Utility::EditObject edit = Utility::BeginSetValue(Utility::GetSharedPreferences());
    Utility::SetSharedValue(edit, "show_interstitial_on_first", _showInterstitialOnFirstLaunch);
    Utility::EndSetValue(edit);
    NotifyEvent(EventType::ON_LOADED);
  } else if (_adEnabledOnLaunch == 1) {
    ShowInterstitial(EventType::ON_LOADED);
  } else {
    NotifyEvent(EventType::ON_LOADED);
  }
}

// Shows an ad when either counter rule matches. With _adRepeatPlay 3 and _adRepeatWin 0, one death
// and two wins make 3, so the second win asks for an ad; with _adRepeatWin 2, wins 2, 4 and 6 ask
// for one.
void QKAdsManager::OnWin(int world, int level) {
  Log("onWin Called");
  Log("OnWin() - _adRepeatByTime: " + std::to_string(_adRepeatByTime));
  Log("OnWin() - _adRepeatPlay: " + std::to_string(_adRepeatPlay));
  if (_adsEnabled == 1) {
    // Raised before the test so that this win is included; while ads are off the count stands
    // still.
    ++_countOnWin;
    if (isMultiple(_countOnDie + _countOnWin, _adRepeatPlay) || isMultiple(_countOnWin, _adRepeatWin)) {
      ShowInterstitial(EventType::ON_WIN);
      // ShowInterstitial reports the event itself, at once or after the ad closes; running on to
      // the call below would report it twice.
      return;
    }
  }
  NotifyEvent(EventType::ON_WIN);
}

// Shares the total with OnWin but tests deaths alone against _adRepeatDie. With _adRepeatPlay 4,
// _adRepeatDie 3 and no wins, death 3 matches the second test and death 4 the first.
void QKAdsManager::OnDie(int world, int level) {
  Log("OnDie Called");
  Log("OnDie() - _adsEnabled: " + std::to_string(_adsEnabled));
  Log("OnDie() - _adRepeatByTime: " + std::to_string(_adRepeatByTime));
  Log("OnDie() - _adRepeatPlay: " + std::to_string(_adRepeatPlay));
  Log("OnDie() - _adRepeatDie: " + std::to_string(_adRepeatDie));
  if (_adsEnabled == 1) {
    ++_countOnDie;
    Log("OnDie() - _adRepeatPlay: " + std::to_string(_adRepeatPlay));
    Log("OnDie() - _countOnDie: " + std::to_string(_countOnDie));
    Log("OnDie() - _countOnWin: " + std::to_string(_countOnWin));
    if (isMultiple(_countOnWin + _countOnDie, _adRepeatPlay) || isMultiple(_countOnDie, _adRepeatDie)) {
      ShowInterstitial(EventType::ON_DIE);
      return;
    }
  }
  NotifyEvent(EventType::ON_DIE);
}

void QKAdsManager::OnApplicationExit() {
  _adShowingOnExit = 1;
  if (_adOnExit == 1) {
    ShowInterstitial(EventType::ON_EXIT);
  } else {
    NotifyEvent(EventType::ON_EXIT);
  }
}

void QKAdsManager::ShowInterstitial(EventType eventType) {
  // Kept for UnitClosed, which reports this event once the player has closed the ad.
  _currentAdEvent = eventType;
  if (!IsInterstitialAdAvailableToShow()) {
    NotifyEvent(eventType);
    return;
  }
  // Set before the show so that the report after closing carries true.
  _showedInterstitial = true;
  interstitialInstance->show(nullptr);
}

// An unknown value throws here, in the caller, before anything is posted. The report itself runs
// later, in the posted function.
void QKAdsManager::NotifyEvent(EventType eventType) {
  if (!EventName(eventType)) throw std::out_of_range("eventType");
  MainThread()([eventType](QKAdsManager& self) {
    Log(std::string("NotifyEvent - ") + EventName(eventType));
    // Handlers receive a copy of the flag, which is cleared after they return, so the next event
    // without an ad reports false.
    auto report = [](const QkEvent& event, bool& flag) {
      const bool value = flag;
      event.Raise(value);
      flag = false;
    };
    switch (eventType) {
      case EventType::ON_WIN: report(self.onAdWinClosedResult, self._showedInterstitial); break;
      case EventType::ON_DIE: report(self.onAdLoseClosedResult, self._showedInterstitial); break;
      case EventType::ON_LOADED: report(self.onAdLoadClosedResult, self._showedInterstitial); break;
      case EventType::ON_EXIT: report(self.onAdExitClosedResult, self._showedInterstitial); break;
      case EventType::ON_REWARDED: report(self.onAdRewardedClosedResult, self._completedVideo); break;
      case EventType::ON_REWARDINTERSTITIAL:
        report(self.onAdRewardInterstitialClosedResult, self._completedRewardInterstitial);
        break;
      // Events with no result to raise, such as ON_TIMER, are only logged and leave the flags as
      // they are.
      default: break;
    }
  });
}

// Clearing _canShowBanner makes ShowBanner hide the banner until ExitInGame sets it again. When
// the banner is allowed during play, both methods leave it alone.
void QKAdsManager::EnterInGame() {
  if (_showBannerInGame == 1) return;
  HideBanner();
  _canShowBanner = 0;
}

void QKAdsManager::ExitInGame() {
  if (_showBannerInGame == 1) return;
  _canShowBanner = 1;
  ShowBanner();
}

void QKAdsManager::ShowBanner() {
  if (_adsEnabled != 1) return;
  if (_canShowBanner == 1 && _showBanner == 1) {
    // Noted even while bannerInstance is null; the show call is simply skipped then.
    _showingBanner = 1;
    if (bannerInstance) bannerInstance->show();
  } else {
    _showingBanner = 0;
    HideBanner();
  }
}

void QKAdsManager::HideBanner() {
  if (bannerInstance) bannerInstance->hide();
}

void QKAdsManager::SetAdsEnabled(bool value) {
  if (value) {
    ShowBanner();
  } else {
    HideBanner();
  }
  // Off is stored as -1, not 0; OnWin, OnDie and ShowBanner compare with 1, so either value counts
  // as off.
  _adsEnabled = value ? 1 : -1;
  Utility::EditObject edit = Utility::BeginSetValue(Utility::GetSharedPreferences());
  Utility::SetSharedValue(edit, "editor", _adsEnabled);
  Utility::EndSetValue(edit);
}

bool QKAdsManager::IsInterstitialAdAvailableToShow() const {
  return interstitialInstance && interstitialInstance->canShow();
}

bool QKAdsManager::IsRewardedAdAvailableToShow() const { return rewardedInstance && rewardedInstance->canShow(); }

bool QKAdsManager::IsRewardInterstitialAvailable() const {
  return interstitialRewardInstance && interstitialRewardInstance->canShow();
}

void QKAdsManager::ShowVideoReward(std::function<void(bool)> resultCallback) {
  ShowRewardedUnit(Unit::Rewarded, std::move(resultCallback));
}

void QKAdsManager::ShowInterstitialReward(std::function<void(bool)> callback) {
  ShowRewardedUnit(Unit::RewardedInterstitial, std::move(callback));
}

void QKAdsManager::ShowRewardedUnit(Unit unit, std::function<void(bool)> callback) {
  const bool video = unit == Unit::Rewarded;
  bool& completed = video ? _completedVideo : _completedRewardInterstitial;
  std::function<void(bool)>& stored = video ? rewardedInstanceCallback : interstitialRewardedInstanceCallback;
  const EventType event = video ? EventType::ON_REWARDED : EventType::ON_REWARDINTERSTITIAL;
  // Cleared first, so a result left from an earlier request cannot be reported for this one.
  completed = false;
  std::shared_ptr<services::IFullScreenAd>& ad = Instance(unit);
  if (ad && ad->canShow()) {
    stored = std::move(callback);
    (video ? rewardReported : rewardInterstitialReported) = false;
    Poster post = MainThread();
    // The reward callback picks its flags and callback from unit again, on self, instead of
    // capturing the references above, which point into this object.
    ad->show([post, unit, event] {
      post([unit, event](QKAdsManager& self) {
        const bool video = unit == Unit::Rewarded;
        (video ? self._completedVideo : self._completedRewardInterstitial) = true;
        (video ? self.rewardReported : self.rewardInterstitialReported) = true;
        auto& stored = video ? self.rewardedInstanceCallback : self.interstitialRewardedInstanceCallback;
        if (stored) stored(true);
        self._currentAdEvent = event;
        self.NotifyEvent(event);
      });
    });
    return;
  }
  if (stored) stored(false);
  // Nothing was shown, so no closing call will follow; the event has to go out from here.
  _currentAdEvent = event;
  NotifyEvent(event);
}

void QKAdsManager::RewardClosed(Unit unit) {
  // The game waits for a result after every rewarded request: a video closed before
  // its end reports that no reward was earned.
  const bool video = unit == Unit::Rewarded;
  bool& reported = video ? rewardReported : rewardInterstitialReported;
  // True after an earned reward, which has already been reported; closing the ad then adds
  // nothing. The flag is reset at each show.
  if (reported) return;
  reported = true;
  std::function<void(bool)>& stored = video ? rewardedInstanceCallback : interstitialRewardedInstanceCallback;
  if (stored) stored(false);
  _currentAdEvent = video ? EventType::ON_REWARDED : EventType::ON_REWARDINTERSTITIAL;
  NotifyEvent(_currentAdEvent);
}

void QKAdsManager::ReloadInterstitial() { Reload(Unit::Interstitial); }
void QKAdsManager::ReloadVideoReward() { Reload(Unit::Rewarded); }
void QKAdsManager::ReloadInterstitialReward() { Reload(Unit::RewardedInterstitial); }

// A slot other than 0 means a reload is already waiting, so several requests for one unit end in a
// single load.
void QKAdsManager::Reload(Unit unit) {
  if (ReloadTask(unit) != 0) return;
  // Marked before the start, which runs the task up to its first wait.
  ReloadTask(unit) = ~std::uint64_t{0};
  ReloadTask(unit) = startTask(ReloadUnit(unit));
}

// UnitLoaded raises the retry count before it asks for a reload, so a failed load waits twice
// WAIT_RELOAD_AD_TIME. The wait grows no further: one failure and five give the same delay.
engine::Task QKAdsManager::ReloadUnit(Unit unit) {
  co_await engine::waitRealSeconds(
      static_cast<float>(Retries(unit) > 0 ? 2 * WAIT_RELOAD_AD_TIME : WAIT_RELOAD_AD_TIME));
  // Freed before the load: if the slot stayed set, Reload would return at once when this load
  // fails, and the retries would stop.
  ReloadTask(unit) = 0;
  // An ad that arrived during the wait is kept; Setup would destroy it.
  if (!Instance(unit)) Setup(unit);
}
