// A headless program with an online boards' server sends its run, recorded in memory,
// and that recording re-plays to the same end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Program.h"
#include "engine/platform/Files.h"
#include "tests/support/StandInBoardsServer.h"
#include "tests/support/TestRuntime.h"

namespace {

nlohmann::json summaryOf(const std::string& path) {
  return nlohmann::json::parse(engine::files::readWhole(path).value_or("{}"));
}

TEST(OnlineRun, AHeadlessRunRecordedInMemoryReplaysToTheSameStateAndReports) {
  struct Case {
    const char* what;
    const char* script;  // none: the loop stops in the frame the run ends and reports
    bool offline;        // then the run signs in as it ends, and reports a frame later; it waits on disk
  };
  // Steering and nitro change what the run reports: lost on the way to the recording,
  // the replay would report another run.
  const char* const touches =
      "4 hold left 0.6\n"
      "7 hold right 0.5\n"
      "9 down nitro\n"
      "11 up nitro\n"
      "0 await control btn_restart 200\n"
      "+0 quit\n";
  nlohmann::json reportedWithout;
  for (const Case& c :
       {Case{"no input", nullptr, false}, Case{"a script's touches", touches, false}, Case{"offline", nullptr, true}}) {
    SCOPED_TRACE(c.what);
    boards_fixture::StandInBoardsServer server;
    ASSERT_TRUE(server.start());
    testing_support::TempDir dir;
    std::ofstream(dir.file("ad_network.json")) << R"({"fill": false})";  // no video to pay a revive
    LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    options.scene = "SceneInGame";
    options.seed = 3;
    options.seconds = 200;
    options.offline = c.offline;
    if (c.script) {
      std::ofstream(dir.file("input.txt")) << c.script;
      options.script = dir.file("input.txt");
    }
    options.summary = dir.file("summary.json");
    // The server kept from an earlier start is in the settings the recording copies: its
    // replay must not send the run again.
    if (c.script) {
      options.leaderboardServer = server.url() + "/";
    } else {
      std::ofstream(dir.file("preferences.json"))
          << R"({"values": {"LeaderboardServer": {"string": ")" << server.url() << R"("}}})";
    }
    options.playerName = "Ana";
    ASSERT_EQ(runProgram(options), 0);
    const nlohmann::json played = summaryOf(options.summary);
    ASSERT_EQ(played["state"], "end");
    EXPECT_EQ(
        played["onlineBoards"],
        nlohmann::json(
            {{"server", server.url()}, {"sent", c.offline ? 0 : 1}, {"waiting", c.offline ? 1 : 0}, {"refused", 0}}));

    const auto runs = server.seen("POST", "/v1/runs");
    ASSERT_EQ(runs.size(), c.offline ? 0u : 1u);
    const std::optional<std::string> body =
        c.offline ? engine::files::readWhole(dir.file("leaderboard_waiting/run-00000000000000000001.json"))
                  : runs[0].body;
    ASSERT_TRUE(body);
    const nlohmann::json sent = nlohmann::json::parse(*body);
    ASSERT_TRUE(engine::files::writeAtomically(dir.file("sent.replay"), sent["replay"].get<std::string>()));
    LaunchOptions replay;
    replay.headless = true;
    replay.replay = dir.file("sent.replay");
    replay.summary = dir.file("replayed.json");
    ASSERT_EQ(runProgram(replay), 0);
    const nlohmann::json replayed = summaryOf(replay.summary);
    if (!c.script) {
      EXPECT_EQ(replayed["stateHash"], played["stateHash"]);
    }
    EXPECT_EQ(replayed["reported"], played["reported"]);
    ASSERT_TRUE(played["reported"].is_object());
    if (c.script) {
      EXPECT_NE(played["reported"], reportedWithout);
    } else if (!c.offline) {
      reportedWithout = played["reported"];
    }
    EXPECT_EQ(replayed["onlineBoards"], nullptr);  // a replay never sends
    const nlohmann::json& reported = played["reported"];
    EXPECT_EQ(sent["claimed"], nlohmann::json({{"score", reported["leaderboard_best_score"]},
                                               {"maxHighSpeedTime", reported["leaderboard_max_high_speed_time"]},
                                               {"distance", reported["leaderboard_total_distance"]},
                                               {"oppositeDistance", reported["leaderboard_total_opposite_distance"]}}));
    EXPECT_EQ(server.seen("POST", "/v1/runs").size(), runs.size());
  }
}

}  // namespace
