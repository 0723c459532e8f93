/*
 * Checks how the ads settings are read from and written to their cache. A test puts values in the
 * scene's cache, loads them into a core and compares the fields with a default-built QKAdsSettings
 * or with the expected value. None of these tests runs frames after asking the server, so the fake
 * reply plays no part in the results. Property and country reads are tested separately, since they
 * see cache changes without another load.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using ads_test::AdsTestScene;

TEST(AdsSettingsStoreTest, FirstStartKeepsTheDefaultsAndCountsTheLaunch) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  // No frame follows, so the posted server reply is still waiting and the fields show only what
  // loading the empty cache left.
  scene.core->Initialize(false, nullptr);
  const QKAdsSettings defaults;
  // Goes through the table of keys and member pointers, so a key added to the table is checked
  // without a change here.
  for (const auto& entry : QKAdsSettings::CachedIntKeys()) {
    // The launch count is the exception: Initialize has already raised it from its default.
    if (entry.field == &QKAdsSettings::_launchCount) continue;
    EXPECT_EQ(scene.core->*entry.field, defaults.*entry.field) << entry.key;
  }
  for (const auto& entry : QKAdsSettings::CachedStringKeys()) {
    EXPECT_EQ(scene.core->*entry.field, defaults.*entry.field) << entry.key;
  }
  // The value -1 stands for a bucket not drawn yet. It must survive loading, or the draw for a new
  // player would be skipped.
  EXPECT_EQ(scene.core->_useP1, -1);
  EXPECT_EQ(scene.core->_launchCount, 1);
  engine::Preferences& cache = scene.cache();
  // The fallback of -5 is none of the expected values, so a missing key cannot pass as a saved
  // one, here or in the loop below.
  EXPECT_EQ(cache.getInt("launch_count", -5), 1);
  // The first start also writes the notification defaults to the cache, where they can be found
  // without the core's fields.
  const std::pair<const char*, int> saved[] = {
      {"game_notifications_min_time", 1800}, {"game_notifications_repeat_time", 1800},
      {"game_notifications_max_repeats", 3}, {"game_notifications_lastid", 0},
      {"game_notifications_active", 1},
  };
  for (const auto& [key, value] : saved) EXPECT_EQ(cache.getInt(key, -5), value) << key;

  // A second manager on the same cache stands for the next start: the saved count of 1 becomes 2.
  QKAdsManager& again = scene.runtime.world().createObject("second start").addComponent<QKAdsManager>();
  again.LoadCacheSettings(&cache);
  again.RegisterLauncher(&cache);
  EXPECT_EQ(again._launchCount, 2);
}

// Each case fills the cache, loads it and tests one field, which covers the choice between two
// spellings of a key as well as values of the wrong type.
TEST(AdsSettingsStoreTest, CachedValuesOverlayTheDefaults) {
  struct Case {
    const char* what;
    std::function<void(engine::Preferences&)> cache;
    std::function<bool(const QKAdsManager&)> holds;
  };
  const Case cases[] = {
      {"capitalised notification key alone", [](auto& p) { p.setInt("game_Notifications_Max_Repeats", 5); },
       [](const auto& m) { return m._gameNotificationsMaxRepeats == 5; }},
      {"lower-case notification key wins",
       [](auto& p) {
         // Both spellings are stored with different numbers, so the result shows which one is
         // preferred: 7 from the lower-case key, not 5.
         p.setInt("game_Notifications_Max_Repeats", 5);
         p.setInt("game_notifications_max_repeats", 7);
       },
       [](const auto& m) { return m._gameNotificationsMaxRepeats == 7; }},
      {"cached bucket 0", [](auto& p) { p.setInt("use_p2", 0); }, [](const auto& m) { return m._useP2 == 0; }},
      {"ads switched off by any value but 1", [](auto& p) { p.setInt("enable_ads", -1); },
       [](const auto& m) { return !m.IsAdsEnabled(); }},
      {"string setting", [](auto& p) { p.setString("dip_exit", "admob#"); },
       [](const auto& m) { return m._dipExit == "admob#"; }},
      {"a string where an int is read gives the default", [](auto& p) { p.setString("ad_repeat_win", "3"); },
       [](const auto& m) { return m._adRepeatWin == 0; }},
      {"an int where a string is read gives the default", [](auto& p) { p.setInt("feedback_subject", 3); },
       [](const auto& m) { return m._feedbackSubject == "Ferrowind Feedback"; }},
      {"a key in other letter case is not read", [](auto& p) { p.setInt("ENABLE_ADS", 0); },
       [](const auto& m) { return m.IsAdsEnabled(); }},
  };
  for (const Case& c : cases) {
    AdsTestScene scene(ads_test::quickNetwork(), true, false);
    // The cache must be filled before the load, because the fields are copied at that point. A new
    // scene for each case keeps one case's keys from reaching the next.
    c.cache(scene.cache());
    scene.core->LoadCacheSettings(&scene.cache());
    EXPECT_TRUE(c.holds(*scene.core)) << c.what;
  }
}

TEST(AdsSettingsStoreTest, PropertyReadsAndCountry) {
  AdsTestScene scene(ads_test::quickNetwork(), true, false);
  // With no country stored, the caller's fallback comes back unchanged.
  EXPECT_EQ(scene.core->GetCountry("xx"), "xx");
  scene.cache().setString("country_code", "de");
  scene.cache().setInt("rate_counter", 5);
  // No load happens between the write and this read, so the country is looked up in the cache at
  // the time of the call.
  EXPECT_EQ(scene.core->GetCountry("xx"), "de");
  EXPECT_EQ(scene.ads->GetIntProperty("rate_counter", 0), 5);
  EXPECT_EQ(scene.ads->GetStringProperty("missing", "fallback"), "fallback");
  EXPECT_EQ(scene.log.countContaining("QK-Ads GetIntProperty rate_counter = 5"), 1);
  EXPECT_EQ(scene.log.countContaining("QK-Ads GetStringProperty missing = fallback"), 1);
  scene.cache().setString("feedback_subject", "Hi\nE: forged line");
  // The caller gets the text with its real newline; only the log line shows it as a code.
  EXPECT_EQ(scene.ads->GetStringProperty("feedback_subject", ""), "Hi\nE: forged line");
  EXPECT_EQ(scene.log.countContaining("QK-Ads GetStringProperty feedback_subject = Hi\\x0AE: forged line"), 1);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test.
  EXPECT_EQ(scene.core->getVersion().rfind("Version: ", 0), 0u);

  // No store open: reads give their defaults and writes are dropped.
  EXPECT_EQ(Utility::GetSharedValue(nullptr, "rate_counter", 9), 9);
  // There is nothing to check afterwards: the call passes if it returns with no store to write to.
  Utility::SetSharedValue(nullptr, "rate_counter", 1);
}

}  // namespace
