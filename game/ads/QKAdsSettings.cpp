/*
 * Ties the text names of the ad settings to the fields of QKAdsSettings, so that a setting can be
 * read or written by name without a branch for each one. The tables hold pointers to members
 * rather than addresses, so the same table serves every settings object. The two cached tables are
 * meant to be walked in order, and a later entry may lead to the same field as an earlier one. The
 * live table is searched by name through LiveIntField. No setting's value is kept here.
 */
#include "game/ads/QKAdsSettings.h"

using S = QKAdsSettings;

// Order matters where two keys share a field. If the cache holds 600 under
// "game_Notifications_Min_Time" and 900 under "game_notifications_min_time", applying the entries
// from top to bottom leaves 900 in _gameNotificationsMinTime. A new alias must go below the key it
// should override.
const std::vector<S::IntKey>& S::CachedIntKeys() {
  // Built once, at the first call, and constant from then on. The keys are string literals, so the
  // stored pointers stay valid for the whole run.
  static const std::vector<IntKey> keys = {
      {"banner_enabled", &S::_showBanner},
      {"show_banner_ingame", &S::_showBannerInGame},
      {"admob_banner_on_top", &S::_adMobBannerOnTop},
      {"enable_ads", &S::_adsEnabled},
      {"banner_Position", &S::_bannerPosition},
      {"can_Show_Banner", &S::_canShowBanner},
      {"showing_Banner", &S::_showingBanner},
      {"use_dip_net", &S::_useDipNet},
      {"ad_Reward", &S::_adReward},
      {"notification_interval", &S::_notificationServiceInterval},
      {"ad_on_exit", &S::_adOnExit},
      {"show_interstitial_on_first", &S::_showInterstitialOnFirstLaunch},
      {"launch_count", &S::_launchCount},
      {"rewarded_reset_timer", &S::_rewardedResetTimer},
      {"ad_repeat_win", &S::_adRepeatWin},
      {"ad_repeat_die", &S::_adRepeatDie},
      {"ad_repeat_custom_event", &S::_adRepeatCustomEvent},
      {"ad_repeat_play", &S::_adRepeatPlay},
      {"ad_enabled_onlaunch", &S::_adEnabledOnLaunch},
      {"ad_after_consent", &S::_adAfeterConsent},
      {"analytics_ads_enabled", &S::_analyticsAdsEnabled},
      {"count_on_game_over", &S::_persistentCountOnGameOver},
      {"cross_promotion_enabled", &S::_crossPromotionEnabled},
      {"p2_chartboost", &S::_p2Chartboost},
      {"ad_repeat_by_time", &S::_adRepeatByTime},
      {"game_Notifications_Min_Time", &S::_gameNotificationsMinTime},
      {"game_Notifications_Repeat_Time", &S::_gameNotificationsRepeatTime},
      {"game_Notifications_Max_Repeats", &S::_gameNotificationsMaxRepeats},
      {"game_Notifications_Active", &S::_gameNotificationsActive},
      {"enable_rate", &S::_rateEnabled},
      {"rate_session_repeats", &S::_rateSessionRepeats},
      {"rate_counter", &S::_rateCounter},
      {"rate_frequency", &S::_rateSessionFrequency},
      {"already_rated", &S::_alreadyRated},
      {"should_repeat_rate", &S::_shouldRepeatRate},
      {"first_rate", &S::_firstRate},
      {"user_like_request_enabled", &S::_userLikeRequestEnabled},
      {"user_like_frequency", &S::_userLikeFrequency},
      {"user_rate_request_enabled", &S::_userRateRequestEnabled},
      {"user_rate_frequency", &S::_userRateFrequency},
      {"user_rate_launch", &S::_userRateLaunch},
      {"ad_timer_enabled", &S::_adTimerEnabled},
      {"ad_repeat_time", &S::_adRepeatTime},
      {"ad_timer_on_game", &S::_adTimerOnGame},
      {"ad_timer_on_menu", &S::_adTimerOnMenu},
      {"get_coins_enabled", &S::_getCoinsEnabled},
      {"get_coins_max_times", &S::_getCoinsMaxTimes},
      {"show_ad_on_first_die", &S::_shouldShowAdOnFirstDie},
      // The lower-case spellings come last so that they win over the capitalised ones.
      {"game_notifications_min_time", &S::_gameNotificationsMinTime},
      {"game_notifications_repeat_time", &S::_gameNotificationsRepeatTime},
      {"game_notifications_max_repeats", &S::_gameNotificationsMaxRepeats},
      {"game_notifications_active", &S::_gameNotificationsActive},
  };
  return keys;
}

// Strings need a table of their own because a pointer to an int member cannot refer to a string
// field. _fullScreenAdsDisplayPriorityOnMoreGames has no entry, so walking this table leaves that
// field unchanged.
const std::vector<S::StringKey>& S::CachedStringKeys() {
  // Each key must match the stored name character by character. Respelling one, such as
  // "diplay_interstitial_priority", would miss values saved under the present spelling.
  static const std::vector<StringKey> keys = {
      {"diplay_interstitial_priority", &S::_fullScreenAdsDisplayPriority},
      {"diplay_interstitial_priority_wifi", &S::_fullScreenAdsDisplayPriorityWiFi},
      {"display_banner_priority", &S::_bannerDisplayPriority},
      {"dip_moregames", &S::_dipMoreGames},
      {"dip_customevent", &S::_dipCustomEvent},
      {"dip_loaded", &S::_dipLoaded},
      {"dip_timer", &S::_dipTimer},
      {"dip_ingame", &S::_dipInGame},
      {"dip_exit", &S::_dipExit},
      {"dip_getcoins", &S::_dipGetCoins},
      {"display_rewarded_priority", &S::_drp},
      {"cross_promotion_string", &S::_crossPromotionString},
      {"cross_promotion_referrer", &S::_crossPromotionReferrer},
      {"feedback_email", &S::_feedbackEmail},
      {"feedback_subject", &S::_feedbackSubject},
  };
  return keys;
}

// Not a copy of the cached table: "launch_count" and "ad_repeat_time" are missing here, while
// "init_ads_time" and "complete_read_server" appear only here. A setting that should be both
// cached and live needs a row in each table.
const std::vector<S::IntKey>& S::LiveIntKeys() {
  // Keys here must be lower case, since the search receives a lower-case name; one capital letter
  // would make a row unreachable. No key occurs twice, so the order has no effect on the result.
  static const std::vector<IntKey> keys = {
      {"banner_enabled", &S::_showBanner},
      {"show_banner_ingame", &S::_showBannerInGame},
      {"admob_banner_on_top", &S::_adMobBannerOnTop},
      {"enable_ads", &S::_adsEnabled},
      {"use_dip_net", &S::_useDipNet},
      {"notification_interval", &S::_notificationServiceInterval},
      {"ad_on_exit", &S::_adOnExit},
      {"show_interstitial_on_first", &S::_showInterstitialOnFirstLaunch},
      {"rewarded_reset_timer", &S::_rewardedResetTimer},
      {"ad_repeat_win", &S::_adRepeatWin},
      {"ad_repeat_die", &S::_adRepeatDie},
      {"ad_repeat_custom_event", &S::_adRepeatCustomEvent},
      {"ad_repeat_play", &S::_adRepeatPlay},
      {"ad_repeat_by_time", &S::_adRepeatByTime},
      {"ad_enabled_onlaunch", &S::_adEnabledOnLaunch},
      {"ad_after_conset", &S::_adAfeterConsent},
      {"init_ads_time", &S::_initAdsTimeout},
      {"complete_read_server", &S::_readServer},
      {"game_notifications_repeat_time", &S::_gameNotificationsRepeatTime},
      {"game_notifications_active", &S::_gameNotificationsActive},
      {"enable_rate", &S::_rateEnabled},
      {"rate_session_repeats", &S::_rateSessionRepeats},
      {"rate_frequency", &S::_rateSessionFrequency},
      {"should_repeat_rate", &S::_shouldRepeatRate},
      {"first_rate", &S::_firstRate},
      {"user_like_request_enabled", &S::_userLikeRequestEnabled},
      {"user_like_frequency", &S::_userLikeFrequency},
      {"user_rate_request_enabled", &S::_userRateRequestEnabled},
      {"user_rate_frequency", &S::_userRateFrequency},
      {"user_rate_launch", &S::_userRateLaunch},
      {"ad_timer_on_game", &S::_adTimerOnGame},
      {"ad_timer_on_menu", &S::_adTimerOnMenu},
      {"get_coins_enabled", &S::_getCoinsEnabled},
      {"get_coins_max_times", &S::_getCoinsMaxTimes},
      {"show_ad_on_first_die", &S::_shouldShowAdOnFirstDie},
      {"analytics_ads_enabled", &S::_analyticsAdsEnabled},
      {"cross_promotion_enabled", &S::_crossPromotionEnabled},
      {"game_notifications_min_time", &S::_gameNotificationsMinTime},
      {"game_notifications_max_repeats", &S::_gameNotificationsMaxRepeats},
  };
  return keys;
}

// Gives back which field to change, not its value; the caller applies it to a settings object with
// .* or ->*. For "ad_repeat_win" the result is &S::_adRepeatWin. The name is not converted here:
// "Ad_Repeat_Win" finds nothing.
int S::*S::LiveIntField(const std::string& lowerCaseKey) {
  for (const IntKey& entry : LiveIntKeys()) {
    // One side is a std::string, so this compares the characters and not the two pointers.
    if (lowerCaseKey == entry.key) return entry.field;
  }
  // A null member pointer must be tested for before use. "launch_count" ends here although the
  // cached table knows it.
  return nullptr;
}
