#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Program.h"
#include "engine/platform/Files.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestRuntime.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

// A whole headless program on a fresh data directory (holding `progress` when given),
// into its summary.
Outcome play(LaunchOptions options, const std::string& script = {}, const std::string& progress = {}) {
  testing_support::TempDir dir;
  if (!progress.empty()) std::ofstream(dir.file("progress.json")) << progress;
  options.scene = "SceneInGame";
  return testing_support::runHeadlessProgram(dir, options, script);
}

// The car rolls on untouched until the time runs out; the script declines the revive,
// restarts from the end screen and leaves once the new run's countdown is on.
TEST(ScreenWalk, AScriptWalksTheScreensPastTheEndOfARun) {
  const Outcome out = play({},
                           "0 await control btn_skip 300\n"
                           "+0.2 tap btn_skip\n"
                           "0 await control btn_restart 30\n"
                           "+0.2 tap btn_restart\n"
                           "0 await control pause 10\n"
                           "+0.5 quit\n");
  EXPECT_EQ(out.code, 0);
  const nlohmann::json& s = out.summary;
  EXPECT_EQ(s["missedControls"], 0);
  EXPECT_EQ(s["state"], "begin");  // a new run, on its countdown
  EXPECT_EQ(s["timer"], 130.0);
  EXPECT_GT(s["seconds"].get<double>(), 130);
  EXPECT_EQ(s["activeScene"], "SceneInGame");
  EXPECT_EQ(s["scenes"], (nlohmann::json{"SceneStart", "SceneInGame"}));
  // The first run's coins were paid in once, and are on disk.
  const double coins = s["coins"].get<double>();
  EXPECT_GT(coins, 1000);
  EXPECT_EQ(out.progress["Currencies"]["coin"]["Stock"], std::to_string(static_cast<int>(coins)));
  EXPECT_EQ(s["ownedCars"], (nlohmann::json{13}));
  EXPECT_EQ(s["upgrades"], (nlohmann::json{{"13", {{"engine", 0}, {"handling", 0}, {"brake", 0}}}}));
  EXPECT_EQ(s["openedURLs"], nlohmann::json::array());
}

TEST(ScreenWalk, AWaitThatRunsOutStopsTheProgramAsAFailure) {
  const Outcome out = play({}, "3 await control btn_nowhere 0.5\n+0 back\n");
  EXPECT_EQ(out.code, kExitScriptWaitRanOut);
  EXPECT_EQ(out.summary["missedControls"], 1);
  EXPECT_EQ(out.summary["frames"], 210);    // stopped as the wait ran out, at 3.5 s
  EXPECT_EQ(out.summary["state"], "play");  // the back key never paused the run
}

TEST(ScreenWalk, AnAutopilotRunDeclinesTheReviveAndEnds) {
  testing_support::TempDir logs;
  LaunchOptions options;
  options.autopilot = true;
  options.logFile = logs.file("run.log");
  const Outcome out = play(options);
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.summary["state"], "end");
  const std::string log = engine::files::readWhole(options.logFile).value_or("");
  EXPECT_NE(log.find("goReviveNo()"), std::string::npos) << "no revive was offered and declined";
  EXPECT_LT(out.summary["seconds"].get<double>(), 15 * 60);
  EXPECT_EQ(out.summary["coins"].get<double>(), 1000 + out.summary["earnedCoins"].get<double>());
}

TEST(ScreenWalk, AskedToTheAutopilotPaysTheReviveWithCoins) {
  LaunchOptions options;
  options.autopilot = true;
  options.autopilotRevive = true;
  options.seconds = 420;  // past the crash that ends the run when the offer is declined
  const Outcome out = play(options, {},
                           R"({"Key": "skarvel-progress-1", "Reward Date": "12/23/2026 18:00:00",)"
                           R"( "Currencies": {"coin": {"Stock": "20000"}}, "Tickets": {}})");
  EXPECT_EQ(out.code, 0);
  EXPECT_NE(out.summary["state"], "end");
  EXPECT_EQ(out.summary["coins"], 10000);
  EXPECT_EQ(out.progress["Currencies"]["coin"]["Stock"], "10000");
}

}  // namespace
