#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/platform/Files.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestRuntime.h"

namespace {

// What a program left in its data directory: the names of its files and the keys of
// its settings (the values may hold times).
std::string storedBy(const testing_support::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  names.erase("input.txt");  // the test's own
  names.erase("summary.json");
  std::string stored;
  for (const std::string& name : names) stored += name + "\n";
  const auto preferences =
      nlohmann::json::parse(engine::files::readWhole(dir.file("preferences.json")).value_or("{}"), nullptr, false);
  if (preferences.is_object() && preferences.contains("values")) {
    for (const auto& [key, value] : preferences["values"].items()) stored += "preference " + key + "\n";
  }
  return stored;
}

// A whole program run on its own fresh data directory: its summary, then what it stored.
std::string summaryOf(LaunchOptions options, const std::string& script = {}, std::string* stored = nullptr) {
  testing_support::TempDir dir;
  options = testing_support::headlessOn(dir, std::move(options), script);
  EXPECT_EQ(runProgram(options), 0);
  const std::string summary = engine::files::readWhole(options.summary).value_or("");
  if (stored) *stored = storedBy(dir);
  return summary;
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

// The stateHash of 30 s of each mode, run as a program of its own (the one-way run
// plays kScript, the others the autopilot). A change that is meant to alter the runs
// changes these on purpose: take the new values from the failure messages (or from
// `skarvel --headless --data-dir $(mktemp -d) --scene SceneInGame --mode M --seed S
// --seconds 30 --autopilot --summary -`), and say so in the commit.
struct Pinned {
  const char* mode;
  std::uint64_t seed;
  const char* stateHash;
};
const Pinned kPinned[] = {
    {"oneway", 7, "33193007ed124650"}, {"oneway", 8, "b12349df4abf5062"}, {"twoway", 7, "d7a5f3d56de00d04"},
    {"twoway", 8, "f15e50f91e9c7f56"}, {"race", 7, "b40b4793d4065ca8"},   {"race", 8, "4da86d5d7cd4b26c"},
};

std::string pinnedRun(const Pinned& pinned, std::string* stored) {
  LaunchOptions options = run(pinned.mode, pinned.seed, 30);
  const bool scripted = std::string(pinned.mode) == "oneway";
  options.autopilot = !scripted;
  return summaryOf(options, scripted ? kScript : std::string(), stored);
}

// Every program run in this process starts as a program of its own would, so each one
// gives its pinned hash whatever ran before it, and a repeat gives the same summary.
TEST(Determinism, EveryRunGivesItsPinnedHashAndRepeatsBitForBit) {
  std::vector<std::string> summaries, stores;
  for (const Pinned& pinned : kPinned) {
    SCOPED_TRACE(std::string(pinned.mode) + " seed " + std::to_string(pinned.seed));
    const std::string& first = summaries.emplace_back(pinnedRun(pinned, &stores.emplace_back()));
    ASSERT_FALSE(first.empty());
    const auto summary = nlohmann::json::parse(first);
    EXPECT_EQ(summary["seed"], pinned.seed);
    EXPECT_EQ(summary["stateHash"], pinned.stateHash)
        << "new row: {\"" << pinned.mode << "\", " << pinned.seed << ", " << summary["stateHash"] << "}";
    // The start-up services ran, as in the first program of the process: remote
    // configuration kept its cache.
    EXPECT_NE(stores.back().find("remote_config_cache.json"), std::string::npos);
  }
  // Once more in the opposite order: nothing of a run leaks into the next.
  for (std::size_t i = std::size(kPinned); i-- > 0;) {
    SCOPED_TRACE(std::string(kPinned[i].mode) + " seed " + std::to_string(kPinned[i].seed) + ", again");
    std::string stored;
    EXPECT_EQ(pinnedRun(kPinned[i], &stored), summaries[i]);
    EXPECT_EQ(stored, stores[i]);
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
