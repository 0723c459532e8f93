// Runs played to their end report to the local leaderboards, through the whole
// program and its real SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "engine/platform/Files.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/LeaderboardIds.h"
#include "services/LocalLeaderboardService.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/scenario/ScenarioRun.h"
#include "tests/support/TestRuntime.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::int64_t>>;

// Reads the stored scores in the order of their ids. Opening read-only creates no file, so a
// missing one gives empty rows; so does a file without the table, because stepping the null
// statement does not return SQLITE_ROW.
Rows rowsOf(const std::string& path) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT board, value FROM scores ORDER BY id", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
      // The text belongs to SQLite and lasts only until the next step, so the row takes a copy as
      // its std::string.
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), sqlite3_column_int64(query, 1));
    }
    sqlite3_finalize(query);
  }
  // Needed even when opening failed, since SQLite may hand out a handle then too. The statement is
  // finalized first, as an open one would keep the connection from closing.
  sqlite3_close(db);
  return rows;
}

// The four results of a run as the boards hold them.
Rows reportsOf(double score, double streak, double distance, double opposite) {
  // The order counts, because the tests compare whole vectors with the rows by id. Each
  // ReportedValue is dereferenced unchecked, so the results passed in must be ones it gives a
  // value for.
  return {{LeaderboardIds::leaderboard_best_score, *GameServicesManager::ReportedValue(score)},
          {LeaderboardIds::leaderboard_max_high_speed_time, *GameServicesManager::ReportedValue(streak)},
          {LeaderboardIds::leaderboard_total_distance, *GameServicesManager::ReportedValue(distance)},
          {LeaderboardIds::leaderboard_total_opposite_distance, *GameServicesManager::ReportedValue(opposite)}};
}

TEST(LeaderboardRun, AHeadlessRunToItsEndStoresItsFourResultsEvenOverADamagedFile) {
  struct Case {
    const char* what;
    bool offline;  // then each report signs in at the end of the run
    bool damaged;
  };
  for (const Case& c : {Case{"offline, fresh file", true, false}, Case{"online, damaged file", false, true}}) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so the rows and the files set aside that are counted below come
    // from this run alone.
    testing_support::TempDir dir;
    const std::string file = dir.file(services::LeaderboardStore::kFileName);
    // Written before the program starts, so it finds a file at the store's path that is no SQLite
    // database.
    if (c.damaged) std::ofstream(file) << "no scores here";
    std::ofstream(dir.file("ad_network.json")) << R"({"fill": false})";  // no video to pay a revive
    LaunchOptions options;
    options.headless = true;
    options.offline = c.offline;
    options.dataDir = dir.path();
    options.scene = "SceneInGame";
    options.seconds = 200;  // no input: the time runs out, and 1000 coins buy no revive either
    options.summary = dir.file("summary.json");
    ASSERT_EQ(runProgram(options), 0);
    const auto summary = nlohmann::json::parse(engine::files::readWhole(options.summary).value_or("{}"));
    ASSERT_EQ(summary["state"], "end");
    // Derived from the run's own summary rather than from fixed numbers, so a change in how runs
    // play out does not break the test.
    const Rows expected =
        reportsOf(summary["score"], summary["maxHighSpeedTime"], summary["distance"], summary["oppositeDistance"]);
    EXPECT_EQ(rowsOf(file), expected);
    for (const auto& [board, value] : expected) {
      EXPECT_EQ(summary["leaderboards"][board], value) << board;
      EXPECT_EQ(summary["reported"][board], value) << board;  // what a re-playing server would store
    }
    EXPECT_EQ(summary["leaderboardOpened"], 0);
    EXPECT_GT(summary["earnedCoins"].get<int>(), 0);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      // rfind from position 0 matches only at the start of the name, and the bool adds 0 or 1. The
      // damaged case must leave exactly one such file, the fresh one none.
      aside += entry.path().filename().string().rfind("leaderboards.sqlite.damaged-", 0) == 0;
    }
    EXPECT_EQ(aside, c.damaged ? 1 : 0);
  }
}

TEST(LeaderboardRun, AProgramWhoseRunNeverEndedReportedNothing) {
  testing_support::TempDir dir;
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  options.scene = "SceneInGame";
  options.seconds = 5;
  options.summary = dir.file("summary.json");
  ASSERT_EQ(runProgram(options), 0);
  const auto summary = nlohmann::json::parse(engine::files::readWhole(options.summary).value_or("{}"));
  ASSERT_TRUE(summary.contains("reported"));
  // The key must be there and hold null. The assertion before it matters: indexing a const json
  // object with a missing key is undefined.
  EXPECT_TRUE(summary["reported"].is_null());
}

TEST(LeaderboardRun, OnePayOutIsFourReportsHoweverOftenTheEndIsAsked) {
  // Declared before the service and the run, so it is destroyed after them and the directory
  // outlives what writes into it.
  testing_support::TempDir dir;
  auto service =
      std::make_shared<services::LocalLeaderboardService>(dir.path(), services::LeaderboardServiceSettings{});
  services::ServiceLocator::Scope scope([&] {
    services::Services s;
    s.leaderboards = service;
    return s;
  }());
  scenario::ScenarioRun run({"oneway"});
  run.game().InitialTime = 3;
  run.store().FindCoin()->setStock(0);
  // Stops at the end state or after 600 frames, so a run that never ends fails the assertion below
  // instead of hanging.
  for (int frame = 0; frame < 10 * 60 && run.game().getGameState() != eGameState::end; ++frame) run.frame(true);
  ASSERT_EQ(run.game().getGameState(), eGameState::end);
  run.game().SavePlayerGameInfo();  // a second press on the way out
  run.frame(false);
  run.game().SavePlayerGameInfo();
  for (int i = 0; i < 3; ++i) run.frame(false);
  service->settle();
  const Game& g = run.game();
  // The two further SavePlayerGameInfo calls must add nothing: with four results a call, repeats
  // would leave eight or twelve rows and the vectors would differ.
  EXPECT_EQ(rowsOf(dir.file(services::LeaderboardStore::kFileName)),
            reportsOf(g.getScore(), g.getMaxHighSpeedTime(), g.getDistance(), g.getOppositeDistance()));
}

}  // namespace
