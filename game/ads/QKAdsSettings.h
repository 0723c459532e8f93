#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every ad setting with its built-in default. The cache overlays them at each start
// and the configuration server's reply changes them; the key tables below say which
// cache key belongs to which field.
struct QKAdsSettings {
  int _showBanner = 1;
  int _showBannerInGame = 0;
  int _adMobBannerOnTop = 1;
  int _adsEnabled = 1;
  int _bannerPosition = 0;
  int _bothBanners = 1;
  int _canShowBanner = 1;
  int _showingBanner = 0;
  std::string _fullScreenAdsDisplayPriority = "facebook#admob#heyzap#startapp#applifier#";
  std::string _fullScreenAdsDisplayPriorityWiFi = "facebook#admob#applifier#heyzap#startapp#";
  std::string _fullScreenAdsDisplayPriorityOnMoreGames = "applifier#heyzap#admob#startapp#facebook#";
  std::string _bannerDisplayPriority = "admob#";
  int _isConnectedToWiFi = 0;
  int _useDipNet = 0;
  std::string _dipMoreGames = "applifier#heyzap#admob#startapp#facebook#";
  std::string _dipCustomEvent = "facebook#startapp#heyzap#";
  std::string _dipLoaded = "admob#facebook#startapp#heyzap#applifier#";
  std::string _dipTimer = "admob#facebook#startapp#heyzap#applifier#";
  std::string _dipInGame = "admob#facebook#startapp#heyzap#applifier#";
  std::string _dipExit = "admob#facebook#startapp#heyzap#applifier#";
  std::string _dipGetCoins = "admob#startapp#facebook#heyzap#";
  std::string _drp = "rewardedadmob#rewardednet2#rewardednet3#rewardednet4#rewardednet5#";
  int _adReward = 0;
  std::string _deviceLanguage;
  int _notificationServiceInterval = 60;
  int _adOnExit = 0;
  int _showInterstitialOnFirstLaunch = 1;
  int _launchCount = 0;
  int _rewardedResetTimer = 1;
  int _adRepeatWin = 0;
  int _adRepeatDie = 0;
  int _adRepeatCustomEvent = 0;
  int _adRepeatPlay = 0;
  int _adEnabledOnLaunch = 1;
  int _adAfeterConsent = 0;
  int _useP1 = -1;
  int _useP2 = -1;
  int _useP3 = -1;
  int _analyticsAdsEnabled = 1;
  int _initAdsTimeout = 0;
  int _persistentCountOnGameOver = 0;
  int _crossPromotionEnabled = 1;
  std::string _crossPromotionString;
  std::string _crossPromotionReferrer =
      "&referrer=utm_source%3DFerrowind%26utm_medium%3DCrossPromotion%26utm_campaign%3DFerrowind";
  int _p2Chartboost = 1;
  int _adRepeatByTime = 0;
  std::string _feedbackEmail = kDefaultFeedbackEmail;
  std::string _feedbackSubject = "Ferrowind Feedback";
  int _gameNotificationsMinTime = 1800;
  int _gameNotificationsRepeatTime = 1800;
  int _gameNotificationsMaxRepeats = 3;
  int _gameNotificationsActive = 1;
  int _rateEnabled = 0;
  int _rateSessionRepeats = 0;
  int _rateCounter = 0;
  int _rateSessionFrequency = 4;
  int _alreadyRated = 0;
  int _shouldRepeatRate = 0;
  int _firstRate = 0;
  int _userLikeRequestEnabled = 0;
  int _userLikeFrequency = 5;
  int _userRateRequestEnabled = 0;
  int _userRateFrequency = 4;
  int _userRateLaunch = 2;
  int _adTimerEnabled = 0;
  int _adRepeatTime = 120;
  int _adTimerOnGame = 0;
  int _adTimerOnMenu = 1;
  int _getCoinsEnabled = 0;
  int _getCoinsMaxTimes = 0;
  int _shouldShowAdOnFirstDie = 0;
  int _readServer = 0;
  std::string _serverTime;

  // The maker's support mailbox; the server may replace it ("feedback_email").
  static constexpr const char* kDefaultFeedbackEmail = "support@dunmoreworks.com";

  struct IntKey {
    const char* key;
    int QKAdsSettings::*field;
  };
  struct StringKey {
    const char* key;
    std::string QKAdsSettings::*field;
  };

  // Cache keys read at start, in reading order. The bucket flags and the lower-case
  // notification keys are read apart (see QKAdsManager::LoadCacheSettings).
  static const std::vector<IntKey>& CachedIntKeys();
  static const std::vector<StringKey>& CachedStringKeys();
  // Lower-case keys whose "SETPROP" takes effect at once.
  static const std::vector<IntKey>& LiveIntKeys();
  // Finds a live key by its lower-case name, or none.
  static int QKAdsSettings::*LiveIntField(const std::string& lowerCaseKey);
};
