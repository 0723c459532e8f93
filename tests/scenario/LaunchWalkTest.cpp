// From the launch to a bought car's run and back to the menus, as a player with a
// script would walk it, on a data directory seeded with coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Program.h"
#include "content/StoreContent.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/market/Currency.h"
#include "game/market/Store.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestRuntime.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

Outcome run(const testing_support::TempDir& dir, const LaunchOptions& options, const std::string& script = {}) {
  return testing_support::runHeadlessProgram(dir, options, script);
}

// Progress of a player who has saved up coins.
void seedCoins(const testing_support::TempDir& dir, float coins) {
  // This runtime works on the same directory as the program under test and is gone when the
  // function returns, so the coins reach the program only through what the store saved on disk.
  engine::Runtime::Options options;
  options.dataDir = dir.path();
  options.headless = true;
  engine::Runtime runtime(options);
  Market::Store& store = content::addStore(runtime.world().createObject("Store"));
  runtime.frame(1.0 / 60);
  store.FindCoin()->setStock(coins);
  // A failed save ends this helper and marks the test as failed, but the calling test still goes
  // on to its next statement.
  ASSERT_TRUE(store.Save());
}

// Counts how often a scene appears in the list of those visited, each comparison adding 0 or 1, so
// a test can tell a scene entered once from one entered again.
int count(const nlohmann::json& scenes, const std::string& name) {
  int found = 0;
  for (const auto& scene : scenes) found += scene == name;
  return found;
}

TEST(LaunchWalk, FromTheLaunchABoughtCarsRunEndsBackInTheGarage) {
  testing_support::TempDir dir;
  seedCoins(dir, 20000);

  // The options name no scene, so the walk begins at the launch itself, and the script's last step
  // ends the program. Each await holds the script until its scene or control is there; the taps
  // that follow come half a second later. The order matters, since btn_play is tapped on three
  // different screens.
  const Outcome out = run(dir, {},
                          "0 await scene SceneMainMenu 60\n"
                          "+0.5 tap btn_play\n"
                          "0 await control btn_right 10\n"
                          "+0.5 tap btn_right\n"  // the Pontiac, 5,000
                          "+0.5 tap btn_buy\n"
                          "0 await control btn_confirm_yes 5\n"
                          "+0.5 tap btn_confirm_yes\n"
                          "+0.5 tap btn_play\n"
                          "0 await control btn_oneway 10\n"
                          "+0.5 tap btn_oneway\n"
                          "0 await control btn_day 10\n"
                          "+0.5 tap btn_day\n"
                          "0 await control btn_play 10\n"  // the input selection, the first time
                          "+0.5 tap btn_play\n"
                          "0 await scene SceneInGame 10\n"
                          "0 await control btn_skip 400\n"  // rolled on untouched until the time ran out
                          "+0.5 tap btn_skip\n"
                          "0 await control btn_mainmenu 30\n"
                          "+0.5 tap btn_mainmenu\n"
                          "0 await scene SceneCarSelection 10\n"
                          "+1 quit\n");
  EXPECT_EQ(out.code, 0);
  const nlohmann::json& s = out.summary;
  // A tap that finds no control does not stop the script, so this count has to be zero before the
  // checks below can be taken as the result of the whole walk.
  EXPECT_EQ(s["missedControls"], 0);
  EXPECT_EQ(count(s["scenes"], "SceneLoading"), 1);
  EXPECT_EQ(s["scenes"][0], "SceneStart");
  EXPECT_EQ(s["activeScene"], "SceneCarSelection");
  EXPECT_EQ(count(s["scenes"], "SceneInGame"), 1);
  // The Pontiac (car type 0) is owned, and the run's coins are paid in on top of what
  // was left after buying it, on disk.
  EXPECT_NE(std::find(s["ownedCars"].begin(), s["ownedCars"].end(), 0), s["ownedCars"].end());
  const double coins = s["coins"].get<double>();
  // 20,000 coins less 5,000 for the car leave exactly 15,000, so only a balance strictly above
  // that shows that the run's own coins were added.
  EXPECT_GT(coins, 15000);
  // The progress file keeps the stock as text without decimals, hence the cast before the
  // comparison: a balance of 15320.0 has to be stored as "15320".
  EXPECT_EQ(out.progress["Currencies"]["coin"]["Stock"], std::to_string(static_cast<int>(coins)));
}

// Ten seconds show that the main menu is reached, and thirty leave time for a late launch step to
// load the loading scene a second time, which the count would reveal. Each length gets a fresh
// directory, so the second program finds nothing left by the first.
TEST(LaunchWalk, AnOfflineStartStaysOnTheMainMenu) {
  for (const double seconds : {10.0, 30.0}) {
    testing_support::TempDir dir;
    LaunchOptions options;
    options.offline = true;
    options.seconds = seconds;
    const Outcome out = run(dir, options);
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.summary["activeScene"], "SceneMainMenu") << seconds;
    EXPECT_EQ(count(out.summary["scenes"], "SceneLoading"), 1) << seconds;
  }
}

}  // namespace

namespace {

// The remote configuration decides which of two ways the launch takes. Each way has its own log
// line, and both must then meet: the ad close is logged, the loading scene is entered once and the
// main menu is the active scene after 20 seconds.
TEST(LaunchWalk, TheLaunchAdOrTheBannerLeadsOnToTheLoadingSceneOnce) {
  const struct {
    const char* remoteConfig;
    const char* logged;
  } cases[] = {{R"({"open_app_interstitial_enabled": true})", "SKVL: GameLauncher - OpenApp Interstitial TRUE"},
               {R"({"open_app_interstitial_enabled": false})", "SKVL: GameLauncher - OpenApp Interstitial FALSE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remoteConfig);
    testing_support::TempDir dir;
    // The file has to be in the data directory before the program starts, because the launch makes
    // its choice during start-up. A failed write stops the test here, as the cases would otherwise
    // no longer differ.
    ASSERT_TRUE(engine::files::writeAtomically(dir.file("remote_config.json"), c.remoteConfig));
    LaunchOptions options;
    options.seconds = 20;
    options.logFile = dir.file("run.log");
    const Outcome out = run(dir, options);
    EXPECT_EQ(out.code, 0);
    // A log that cannot be read becomes an empty string, so the searches below fail with an
    // ordinary message.
    const std::string log = engine::files::readWhole(options.logFile).value_or("");
    EXPECT_NE(log.find(c.logged), std::string::npos);
    EXPECT_NE(log.find("SKVL: GameLauncher - OnAdclose: Load result: "), std::string::npos);
    EXPECT_EQ(count(out.summary["scenes"], "SceneLoading"), 1);
    EXPECT_EQ(out.summary["activeScene"], "SceneMainMenu");
  }
}

}  // namespace
