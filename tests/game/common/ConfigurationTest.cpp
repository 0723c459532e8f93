/*
 * Checks how the player's settings are loaded, validated, changed, stored and reset, along with
 * the screen scale factor and the numbering of input schemes. The loading tests share one pattern:
 * put raw integers into the preferences, discard the Configuration instance so that the next
 * Instance() call loads them afresh, then compare the getters. Where a bad value is involved, the
 * warnings logged during that load are counted as well. A TestRuntime supplies the preferences,
 * world and screen, so stored values do not pass from one test to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "content/StoreContent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ads/Utility.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/market/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

class ConfigurationTest : public ::testing::Test {
 protected:
  // The unnamed preferences, where Configuration keeps its keys. The ads cache is opened by name
  // and is a separate set.
  engine::Preferences& prefs() { return t.runtime().preferences(); }
  TestRuntime t;
};

TEST_F(ConfigurationTest, AFirstStartHasTheDefaults) {
  Configuration& c = Configuration::Instance();
  // The input mode is a pair, one part for turning and one for accelerating. inputSchemeOf maps
  // the pair back to its scheme number, and gives 0 for a pair that belongs to no scheme.
  EXPECT_EQ(Common::inputSchemeOf(c.getInputMode()), 2);
  EXPECT_EQ(c.getPlayerCarType(), ePlayerCarType::CarPontiac);
  EXPECT_TRUE(c.getSound());
  EXPECT_TRUE(c.getMusic());
  EXPECT_EQ(c.getCamara(), eCamara::Camara3);
  EXPECT_EQ(c.getGameMode(), eGameMode::OneWay);
  EXPECT_FALSE(c.getNightMode());
  EXPECT_FALSE(c.getInputSelectionShowed());
  EXPECT_FALSE(c.getLoginLeaderboardShowed());
  EXPECT_EQ(c.getIndexCarSelect(), 0);
}

TEST_F(ConfigurationTest, StoredValuesAreReadOnlyWhenExactlyOneForFlags) {
  struct Case {
    int stored;
    bool on;
  };
  // Sound and music are on by default, so 2 and -1 reading as off shows that a present but odd
  // value counts as off and does not fall back to the default.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    prefs().setInt("Sound", c.stored);
    prefs().setInt("Music", c.stored);
    prefs().setInt("InputSelection", c.stored);
    // The getters answer from fields filled at load time. Without the discard, the second case
    // would still see the values of the first.
    Configuration::DiscardInstance();
    Configuration& config = Configuration::Instance();
    EXPECT_EQ(config.getSound(), c.on) << c.stored;
    EXPECT_EQ(config.getMusic(), c.on) << c.stored;
    EXPECT_EQ(config.getInputSelectionShowed(), c.on) << c.stored;
  }
}

// A damaged or hand-edited file must not leave a run without a car or controls.
TEST_F(ConfigurationTest, StoredValuesOutOfRangeReadAsTheDefaultWithAWarning) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    std::function<bool(const Configuration&)> holds;
    int warnings;
  };
  // Limits are probed from both sides: selection 13 is taken and 14 refused, camera 0 is taken
  // while -1 and 3 are refused. The two input keys are judged together: 2 with 4 is scheme 3, but
  // 2 with 3 matches nothing, so the pair falls back to scheme 2 with a single warning. A frame
  // rate need not be one of the menu's steps, hence 45 passes.
  const Case cases[] = {
      {"car 99", {{"PlayerCar", 99}}, [](auto& c) { return c.getPlayerCarType() == ePlayerCarType::CarPontiac; }, 1},
      {"car -1", {{"PlayerCar", -1}}, [](auto& c) { return c.getPlayerCarType() == ePlayerCarType::CarPontiac; }, 1},
      {"last car", {{"PlayerCar", 13}}, [](auto& c) { return c.getPlayerCarType() == ePlayerCarType::CarFalcon; }, 0},
      {"selection 14", {{"IndexCarSelection", 14}}, [](auto& c) { return c.getIndexCarSelect() == 0; }, 1},
      {"selection 13", {{"IndexCarSelection", 13}}, [](auto& c) { return c.getIndexCarSelect() == 13; }, 0},
      {"camera 3", {{"Camara", 3}}, [](auto& c) { return c.getCamara() == eCamara::Camara3; }, 1},
      {"camera -1", {{"Camara", -1}}, [](auto& c) { return c.getCamara() == eCamara::Camara3; }, 1},
      {"camera 0", {{"Camara", 0}}, [](auto& c) { return c.getCamara() == eCamara::Camara1; }, 0},
      {"turn mode 7", {{"TurnMode", 7}}, [](auto& c) { return Common::inputSchemeOf(c.getInputMode()) == 2; }, 1},
      {"a pair of no scheme",
       {{"TurnMode", 2}, {"AccelerationMode", 3}},
       [](auto& c) { return Common::inputSchemeOf(c.getInputMode()) == 2; },
       1},
      {"scheme 3",
       {{"TurnMode", 2}, {"AccelerationMode", 4}},
       [](auto& c) { return Common::inputSchemeOf(c.getInputMode()) == 3; },
       0},
      // Only 1 is on, as ever; a value that is neither is worth a word.
      {"sound 2", {{"Sound", 2}}, [](auto& c) { return !c.getSound() && c.getMusic(); }, 1},
      {"music 0", {{"Music", 0}}, [](auto& c) { return c.getSound() && !c.getMusic(); }, 0},
      {"frame rate 45", {{"FrameRate", 45}}, [](auto& c) { return c.getFrameRate() == 45; }, 0},
      {"frame rate 0", {{"FrameRate", 0}}, [](auto& c) { return c.getFrameRate() == 0; }, 0},
      {"frame rate 5000",
       {{"FrameRate", 5000}},
       [](auto& c) { return c.getFrameRate() == Configuration::kDisplayFrameRate; },
       1},
  };
  for (const Case& c : cases) {
    // Keys left by the case before would add their own warnings; camera -1, for one, would spoil
    // the count of camera 0.
    prefs().deleteAll();
    for (const auto& [key, value] : c.stored) prefs().setInt(key, value);
    Configuration::DiscardInstance();
    // Opened just before the load, so that the count covers this case's load alone.
    testing_support::LogCapture log;
    Configuration& config = Configuration::Instance();
    EXPECT_TRUE(c.holds(config)) << c.what;
    EXPECT_EQ(log.count(engine::log::Level::Warning), c.warnings) << c.what;
  }
}

TEST_F(ConfigurationTest, SettersWriteTheirKeysAndTheNextStartReadsThem) {
  Configuration& c = Configuration::Instance();
  c.setTurnMode(eInputMode::turnAccelerometer);
  c.setAccelerationMode(eInputMode::accelerateTouchArea);
  c.setPlayerCarType(ePlayerCarType::CarMcLaren);
  // Colours are stored per car, under a key ending in the car's number; for this car that is
  // PlayerCarColor_7.
  c.setPlayerCarColor(ePlayerCarType::CarMcLaren, 4);
  c.setIndexCarSelected(9);
  c.setCamara(eCamara::Camara1);
  // One toggle takes sound from its default of on to off, stored as 0. Music is toggled twice and
  // ends on, stored as 1.
  c.changeSound();
  c.changeMusic();
  c.changeMusic();
  c.setGameMode(eGameMode::Race);
  c.setNightMode(true);
  // The display's rate, then 30, 60, 120 and as many as it can, and round again.
  std::vector<int> rates;
  // The rate is read before each change, so six reads show the whole cycle and its return to the
  // start. The sixth change then moves on to 30, which is the value expected in the preferences
  // and after the restart.
  for (int i = 0; i < 6; ++i) {
    rates.push_back(c.getFrameRate());
    c.changeFrameRate();
  }
  EXPECT_EQ(rates,
            (std::vector<int>{Configuration::kDisplayFrameRate, 30, 60, 120, 0, Configuration::kDisplayFrameRate}));
  EXPECT_EQ(prefs().getInt("FrameRate", 7), 30);
  EXPECT_EQ(prefs().getInt("PlayerCarColor_7", -1), 4);
  EXPECT_EQ(prefs().getInt("Sound", -1), 0);
  EXPECT_EQ(prefs().getInt("Music", -1), 1);

  // Stands in for a restart: the fields are lost while the preferences of the runtime remain.
  Configuration::DiscardInstance();
  Configuration& again = Configuration::Instance();
  EXPECT_EQ(Common::inputSchemeOf(again.getInputMode()), 1);
  EXPECT_EQ(again.getPlayerCarType(), ePlayerCarType::CarMcLaren);
  EXPECT_EQ(again.getPlayerCarColor(ePlayerCarType::CarMcLaren), 4);
  EXPECT_EQ(again.getIndexCarSelect(), 9);
  EXPECT_EQ(again.getCamara(), eCamara::Camara1);
  EXPECT_FALSE(again.getSound());
  EXPECT_TRUE(again.getMusic());
  EXPECT_EQ(again.getFrameRate(), 30);
  // Mode and night are choices of one program run only.
  EXPECT_EQ(again.getGameMode(), eGameMode::OneWay);
  EXPECT_FALSE(again.getNightMode());
}

TEST_F(ConfigurationTest, LoadIngameOpensTheInputSelectionUntilASchemeWasConfirmed) {
  // Empty scenes are enough, as only the name of the active one is compared.
  for (const char* name : {SceneNames::SceneInGame, SceneNames::SceneInGameNight, SceneNames::SceneInputSelection}) {
    t.world().registerScene(name, [] {});
  }
  Configuration& c = Configuration::Instance();
  // Night is set first to show that an unconfirmed input scheme takes precedence over the choice
  // between day and night.
  c.setNightMode(true);
  c.loadIngame();
  // A scene load is carried out by the frame, not by the call, so the name is read after one.
  t.frames(1);
  EXPECT_EQ(t.world().activeSceneName(), SceneNames::SceneInputSelection);
  c.setInputSelectionShowed();
  c.loadIngame();
  t.frames(1);
  EXPECT_EQ(t.world().activeSceneName(), SceneNames::SceneInGameNight);
  c.setNightMode(false);
  c.loadIngame();
  t.frames(1);
  EXPECT_EQ(t.world().activeSceneName(), SceneNames::SceneInGame);
}

TEST_F(ConfigurationTest, ResetGameClearsEveryStoredSettingButKeepsTheFieldsAndTheAdsCache) {
  Configuration& c = Configuration::Instance();
  c.setPlayerCarType(ePlayerCarType::CarF1);
  c.setInputSelectionShowed();
  c.setCamara(eCamara::Camara1);
  c.setPlayerCarColor(ePlayerCarType::CarF1, 2);
  c.changeSound();
  // Kept in preferences of its own name, which the reset has to leave alone.
  engine::Preferences& adsCache = t.runtime().preferences(Utility::kCacheFileName);
  adsCache.setInt("launch_count", 3);
  testing_support::LogCapture log;
  c.resetGame();
  EXPECT_EQ(log.countContaining("********************   RESET GAME   ********************"), 1);
  EXPECT_FALSE(prefs().hasKey("PlayerCar"));
  for (const std::string& key :
       {std::string("Camara"), Configuration::colorKey(ePlayerCarType::CarF1), std::string("Sound")})
    EXPECT_FALSE(prefs().hasKey(key)) << key;
  // The confirmation flag reads false again, while the chosen car and the muted sound live on in
  // the fields although their keys are gone.
  EXPECT_FALSE(c.getInputSelectionShowed());
  EXPECT_EQ(c.getPlayerCarType(), ePlayerCarType::CarF1);
  EXPECT_FALSE(c.getSound());
  EXPECT_EQ(adsCache.getInt("launch_count"), 3);
}

// The factor is the screen's aspect divided by 5:3, held between 0.5 and 2. For 1920 x 1080 that
// is 1.7778 / 1.6667 = 1.0667; 1080 x 1920 would give 0.3375 and is raised to 0.5; 4000 x 1000
// would give 2.4 and is cut to 2.
TEST(ScreenScale, FactorIsClampedAndVerticalIsOne) {
  struct Case {
    int width, height;
    float factor;
  };
  const Case cases[] = {
      {1280, 768, 1.0f}, {1920, 1080, 1.0666667f}, {1080, 1920, 0.5f}, {4000, 1000, 2.0f}, {800, 600, 0.8f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Configuration::scaleXFactorFor(c.width, c.height), c.factor, 1e-5) << c.width;
  TestRuntime t;
  t.runtime().screen() = {1920, 1080, 96};
  // The getter has to agree with the static function for the size of the runtime's screen.
  EXPECT_NEAR(Configuration::Instance().getScaleXFactor(), 1.0666667f, 1e-5);
  EXPECT_EQ(Configuration::Instance().getScaleYFactor(), 1.0f);
}

TEST(Vocabulary, InputSchemesAndNames) {
  EXPECT_EQ(Common::inputScheme(1).turnMode, eInputMode::turnAccelerometer);
  EXPECT_EQ(Common::inputScheme(1).accelerateMode, eInputMode::accelerateTouchArea);
  EXPECT_EQ(Common::inputScheme(3).turnMode, eInputMode::turnTouchArea);
  EXPECT_EQ(Common::inputScheme(3).accelerateMode, eInputMode::accelerateAutomatic);
  // Automatic acceleration together with steering buttons is no scheme, which is reported as 0 and
  // not as the nearest match.
  EXPECT_EQ(Common::inputSchemeOf({eInputMode::accelerateAutomatic, eInputMode::turnTouchButton}), 0);
  EXPECT_STREQ(gameModeName(eGameMode::TwoWay), "twoway");
  EXPECT_STREQ(gameStateName(eGameState::revive), "revive");
}

}  // namespace

namespace {

TEST(ConfigurationReset, AlsoEmptiesTheStoreWhenThereIsOne) {
  TestRuntime t;
  t.world().registerScene("start", [] { content::addStore(engine::world().createObject("Store")); });
  t.world().loadScene("start");
  // Ends the frame so that the requested scene is loaded and its store exists before Instance() is
  // asked for it.
  t.world().endFrame();
  Market::Store* store = Market::Store::Instance();
  ASSERT_NE(store, nullptr);
  store->GainCoins(5000);
  Configuration::Instance().resetGame();
  EXPECT_EQ(store->Coins(), 0.0f);
}

}  // namespace
