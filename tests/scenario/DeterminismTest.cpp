#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Program.h"
#include "engine/platform/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

// A whole program run into its summary file, on its own fresh data directory.
std::string summaryOf(LaunchOptions options, const std::string& script = {}) {
  testing_support::TempDir dir;
  options.headless = true;
  options.dataDir = dir.path();
  options.summary = dir.file("summary.json");
  if (!script.empty()) {
    options.script = dir.file("input.txt");
    std::ofstream(options.script) << script;
  }
  EXPECT_EQ(runProgram(options), 0);
  return engine::files::readWhole(options.summary).value_or("");
}

LaunchOptions run(const char* mode, std::uint64_t seed, double seconds) {
  LaunchOptions options;
  options.scene = "SceneInGame";
  options.mode = mode;
  options.seed = seed;
  options.seconds = seconds;
  return options;
}

const std::string kScript =
    "0.5 down accelerate\n"  // the screen is up from the first frame on
    "4 tap horn\n"
    "6 hold right 0.4\n"
    "9 down nitro\n"
    "12 up nitro\n"
    "14 hold left 0.3\n"
    "20 tap camera\n";

TEST(Determinism, OneSeedAndOneInputGiveOneSummary) {
  struct Case {
    const char* mode;
    bool autopilot;
    std::string script;
  };
  for (const Case& c : {Case{"oneway", false, kScript}, Case{"twoway", true, {}}, Case{"race", true, {}}}) {
    SCOPED_TRACE(c.mode);
    LaunchOptions options = run(c.mode, 7, 30);
    options.autopilot = c.autopilot;
    const std::string first = summaryOf(options, c.script);
    const std::string second = summaryOf(options, c.script);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    options.seed = 8;
    const auto other = nlohmann::json::parse(summaryOf(options, c.script));
    EXPECT_EQ(other["seed"], 8);
  }
}

TEST(Determinism, TheSummaryHoldsEveryKeyOfTheRun) {
  LaunchOptions options = run("twoway", 3, 12);
  options.night = true;
  options.car = 5;
  const auto summary = nlohmann::json::parse(summaryOf(options, kScript));
  for (const char* key : {"mode", "night", "car", "seed", "frames", "seconds", "state", "score", "distance",
                          "oppositeDistance", "overtakes", "checkpoints", "totalHighSpeedTime", "maxHighSpeedTime",
                          "health", "nitro", "timer", "earnedCoins", "stateHash"}) {
    EXPECT_TRUE(summary.contains(key)) << key;
  }
  EXPECT_EQ(summary["mode"], "twoway");
  EXPECT_EQ(summary["night"], true);
  EXPECT_EQ(summary["car"], 5);
  EXPECT_EQ(summary["scene"], "SceneInGameNight");
  EXPECT_EQ(summary["frames"], 720);
  EXPECT_EQ(summary["seconds"], 12.0);
  EXPECT_EQ(summary["state"], "play");
  EXPECT_GT(summary["distance"].get<double>(), 0);
  EXPECT_EQ(summary["stateHash"].get<std::string>().size(), 16u);
  EXPECT_EQ(summary["missedControls"], 0);
}

}  // namespace
