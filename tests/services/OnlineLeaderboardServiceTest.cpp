#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "services/CurlHttpClient.h"
#include "services/LocalLeaderboardService.h"
#include "services/OnlineLeaderboardService.h"
#include "services/PlayerName.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInBoardsServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using boards_fixture::StandInBoardsServer;
using services::OnlineLeaderboardService;

// Goes into the submission as it is, so the tests compare the whole text.
constexpr const char* kRecording = "skarvel-replay 1\nsimulation 2\n0 frame 0.016666666666666666\n";

// The services built by make() keep a pointer to this fixture for their recording, so they must
// not outlive it; the tests hold them as locals, which end first.
class OnlineLeaderboardServiceTest : public ::testing::Test {
 protected:
  // The server has to be listening before make() is called, because make() copies its address into
  // the settings.
  void SetUp() override {
    t.runtime().application().setOffline(false);
    ASSERT_TRUE(server.start());
  }

  // Calling this again with the same folder gives a service that finds the token and the waiting
  // runs of the one before. An empty player name leaves the service with nothing to register by
  // itself.
  std::unique_ptr<OnlineLeaderboardService> make(const std::string& dataDir, const std::string& playerName = "Ana") {
    OnlineLeaderboardService::Settings settings;
    settings.dataDir = dataDir;
    settings.server = server.url();
    settings.playerName = playerName;
    // Looked up when the service asks, not copied here, so a test can change or clear the
    // recording at any time before a run.
    settings.recording = [this] { return recording; };
    auto local = std::make_shared<services::LocalLeaderboardService>(dataDir, services::LeaderboardServiceSettings{});
    return std::make_unique<OnlineLeaderboardService>(settings, local, http);
  }
  // A run's four reports, in the order the game makes them.
  static void reportRun(OnlineLeaderboardService& online, int score) {
    // Only the score varies between runs, so the claimed score tells which run a request carries.
    online.reportScore(score, "leaderboard_best_score", nullptr);
    online.reportScore(7, "leaderboard_max_high_speed_time", nullptr);
    online.reportScore(5400, "leaderboard_total_distance", nullptr);
    online.reportScore(800, "leaderboard_total_opposite_distance", nullptr);
  }
  static void keepToken(const std::string& dataDir) {
    // A saved token lets a test start as player p1 with no name to register. The extra parentheses
    // stop the macro from splitting its arguments at the comma inside the braces.
    ASSERT_TRUE((services::LeaderboardToken{"p1", StandInBoardsServer::kToken}.save(dataDir, nullptr)));
  }
  static int filesIn(const std::string& folder) {
    // With an error code passed, a missing folder gives an empty listing instead of an exception,
    // so a folder that was never made counts as 0 files.
    std::error_code code;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
      count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  testing_support::TestRuntime t;
  StandInBoardsServer server;
  std::shared_ptr<services::CurlHttpClient> http = std::make_shared<services::CurlHttpClient>();
  std::optional<std::string> recording = std::string(kRecording);
};

TEST_F(OnlineLeaderboardServiceTest, ARunGoesOnceWithItsRecordingAndClaimUnderTheNewPlayersToken) {
  testing_support::LogCapture log;
  // There is no token yet but the settings hold a name, so the service must register Ana by itself
  // before it can send the run.
  auto online = make(t.dataDir());
  EXPECT_TRUE(online->needsName());
  reportRun(*online, 1234);
  t.frames(6);

  const auto players = server.seen("POST", "/v1/players");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(players[0].body), nlohmann::json({{"name", "Ana"}}));
  const auto runs = server.seen("POST", "/v1/runs");
  ASSERT_EQ(runs.size(), 1u);
  // The run must carry the token from the registration answer, which proves that the two requests
  // went out in that order.
  EXPECT_EQ(runs[0].authorization, std::string("Bearer ") + StandInBoardsServer::kToken);
  const nlohmann::json body = nlohmann::json::parse(runs[0].body);
  EXPECT_EQ(body["replay"], kRecording);
  // All four reports end up in a single request, each board under its own field name.
  EXPECT_EQ(body["claimed"],
            nlohmann::json({{"score", 1234}, {"maxHighSpeedTime", 7}, {"distance", 5400}, {"oppositeDistance", 800}}));
  EXPECT_FALSE(online->needsName());
  EXPECT_EQ(online->sent(), 1);
  EXPECT_EQ(online->waitingSubmissions(), 0);

  t.frames(6);
  EXPECT_EQ(server.seen("POST", "/v1/runs").size(), 1u);  // never twice

  // The token: readable by the user only, and never in the log.
  struct stat info {};
  ASSERT_EQ(::stat((t.dataDir() + "/leaderboard_token").c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(log.countContaining(StandInBoardsServer::kToken), 0);
}

TEST_F(OnlineLeaderboardServiceTest, TheAnswerDecidesWhetherARunWaitsIsDroppedOrWaitsForANewName) {
  struct Case {
    int status;
    int waiting, sent, refused;
    bool asksName;
  };
  // A 201 or 200 ends the run as sent. 422, 400, 409 and 413 are final verdicts, so it is dropped
  // and counted as refused. 500, 503 and 429 may pass, so it waits. 401 rejects the token and not
  // the run: the run waits, the token file goes, and the player is asked for a name.
  const Case cases[] = {
      {201, 0, 1, 0, false}, {200, 0, 1, 0, false}, {422, 0, 0, 1, false}, {400, 0, 0, 1, false}, {409, 0, 0, 1, false}, {413, 0, 0, 1, false},
      {500, 1, 0, 0, false}, {503, 1, 0, 0, false}, {429, 1, 0, 0, false}, {401, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    // A new folder for each case; a run left waiting by a 500 would otherwise be sent again and
    // counted in the next one.
    testing_support::TempDir dataDir;
    keepToken(dataDir.path());
    server.runs = [&c](const StandInBoardsServer::Seen&) {
      return StandInBoardsServer::Answer{c.status, R"({"error": "score differs: claimed 1234, re-played 1200"})"};
    };
    testing_support::LogCapture log;
    // No name in the settings, so that after a 401 the service has to ask for one instead of
    // registering by itself.
    auto online = make(dataDir.path(), "");
    reportRun(*online, 1234);
    t.frames(4);
    EXPECT_EQ(online->waitingSubmissions(), c.waiting) << c.status;
    // The count in memory and the files on disk must agree, since only the files survive the end
    // of the program.
    EXPECT_EQ(filesIn(dataDir.file("leaderboard_waiting")), c.waiting) << c.status;
    EXPECT_EQ(online->sent(), c.sent) << c.status;
    EXPECT_EQ(online->refused(), c.refused) << c.status;
    EXPECT_EQ(online->askingForName(), c.asksName) << c.status;
    EXPECT_EQ(online->needsName(), c.asksName) << c.status;
    EXPECT_EQ(engine::files::exists(dataDir.file("leaderboard_token")), !c.asksName) << c.status;
    // The server sends the same words in every case, but they are logged only for a refused run,
    // so the expected 0 or 1 doubles as the number of log lines.
    EXPECT_EQ(log.countContaining("score differs: claimed 1234, re-played 1200"), c.refused) << c.status;
  }
}

TEST_F(OnlineLeaderboardServiceTest, ARunWaitsWhileTheServerIsDownAndGoesOnceItIsBack) {
  keepToken(t.dataDir());
  // Stopped before the service exists, so its first try already fails to connect.
  server.stop();
  {
    auto online = make(t.dataDir());
    reportRun(*online, 1);
    t.frames(4);
    EXPECT_EQ(online->waitingSubmissions(), 1);
    EXPECT_FALSE(online->reachable());
    // Reported while the first run still waits, so there are two to put in order once the server
    // is back.
    reportRun(*online, 2);
    t.frames(4);
    EXPECT_EQ(online->waitingSubmissions(), 2);
    ASSERT_TRUE(server.start());
    // Tried again on a timer, oldest first.
    t.frames(static_cast<int>(OnlineLeaderboardService::kFirstRetrySeconds * 60) + 4);
    // Both go out after one retry period plus 4 frames: the second run does not wait for a period
    // of its own.
    EXPECT_EQ(online->sent(), 2);
    EXPECT_EQ(online->waitingSubmissions(), 0);
  }
  auto runs = server.seen("POST", "/v1/runs");
  ASSERT_EQ(runs.size(), 2u);
  // The server records requests as they come, so index 0 holding score 1 shows that the older run
  // went first.
  EXPECT_EQ(nlohmann::json::parse(runs[0].body)["claimed"]["score"], 1);
  EXPECT_EQ(nlohmann::json::parse(runs[1].body)["claimed"]["score"], 2);

  // Kept by one program, sent by the next as it starts.
  server.stop();
  {
    auto online = make(t.dataDir());
    reportRun(*online, 3);
    t.frames(4);
    // The service ends with the run unsent, leaving only its file for the next one.
    EXPECT_EQ(online->waitingSubmissions(), 1);
  }
  ASSERT_TRUE(server.start());
  {
    auto online = make(t.dataDir());
    t.frames(4);
    // This instance was given no report, so its one sent run can only be the file it found at the
    // start.
    EXPECT_EQ(online->sent(), 1);
  }
  // A third start finds nothing to send: the file was removed once the run was accepted, and the
  // total stays at 3.
  auto later = make(t.dataDir());
  t.frames(4);
  runs = server.seen("POST", "/v1/runs");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(runs[2].body)["claimed"]["score"], 3);
}

TEST_F(OnlineLeaderboardServiceTest, ABusyServersRetryAfterHoldsTheNextTryBack) {
  keepToken(t.dataDir());
  // The third field is the Retry-After value, 30 seconds.
  server.runs = [](const StandInBoardsServer::Seen&) { return StandInBoardsServer::Answer{503, "{}", "30"}; };
  auto online = make(t.dataDir());
  reportRun(*online, 4);
  t.frames(4);
  ASSERT_EQ(server.seen("POST", "/v1/runs").size(), 1u);
  t.frames(20 * 60);  // past the first back-off
  EXPECT_EQ(server.seen("POST", "/v1/runs").size(), 1u);
  // 20 s and 11 s make 31, just past the 30 asked for, so exactly one more try is due. It fails as
  // well, and the run goes on waiting.
  t.frames(11 * 60);
  EXPECT_EQ(server.seen("POST", "/v1/runs").size(), 2u);
  EXPECT_EQ(online->waitingSubmissions(), 1);
}

TEST_F(OnlineLeaderboardServiceTest, ARunIsNotSentWhenSwitchedOffOrItsRecordingIsCut) {
  keepToken(t.dataDir());
  {
    // Filled in by hand because make() has no way to set chosen. The recording here is good, so
    // the switch alone must stop the run.
    OnlineLeaderboardService::Settings settings;
    settings.dataDir = t.dataDir();
    settings.server = server.url();
    settings.recording = [] { return std::string(kRecording); };
    settings.chosen = [] { return false; };
    auto local =
        std::make_shared<services::LocalLeaderboardService>(t.dataDir(), services::LeaderboardServiceSettings{});
    OnlineLeaderboardService online(settings, local, http);
    reportRun(online, 5);
    t.frames(4);
    EXPECT_EQ(online.waitingSubmissions(), 0);
  }
  // Now the other way round: sending is on, but the recording is empty. Without one the run is not
  // even kept to wait, as it could never be checked.
  recording.reset();
  auto online = make(t.dataDir());
  reportRun(*online, 6);
  t.frames(4);
  EXPECT_EQ(online->waitingSubmissions(), 0);
  // Covers both halves, since the server's record is not cleared between them.
  EXPECT_TRUE(server.seen("POST", "/v1/runs").empty());
}

TEST_F(OnlineLeaderboardServiceTest, AnEndingProgramWaitsOnlyItsTimeForTheServerAndKeepsTheRun) {
  keepToken(t.dataDir());
  server.runs = [](const StandInBoardsServer::Seen&) {
    // Slower than the limit of 1 given to ending() below, so the service must give up before the
    // answer arrives.
    std::this_thread::sleep_for(std::chrono::seconds(3));  // a server that re-plays slowly
    return StandInBoardsServer::Answer{201, "{}"};
  };
  auto online = make(t.dataDir());
  reportRun(*online, 9);
  // Has to come before takeFinishedRun(), which does the waiting that this limit cuts short.
  online->ending(1);
  online->takeFinishedRun();  // after the last frame: headless, the answer is waited for here
  t.frames(1);
  EXPECT_FALSE(online->busy());
  EXPECT_EQ(online->sent(), 0);
  // Unanswered counts as unsent: the run stays for the next start, even though the server may have
  // accepted it.
  EXPECT_EQ(online->waitingSubmissions(), 1);
}

TEST_F(OnlineLeaderboardServiceTest, ChoosingANameSaysWhatWentWrongInWordsForThePlayer) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    std::string problem;
    bool asked;  // reached the server
  };
  // The 409 and 429 answers get words of the service's own, while the 422 passes the server's on.
  // The name "A" fails the local check, so its 201 is never asked for. The fifth answer is a 201
  // whose token is not usable, and it must not count as success.
  const Case cases[] = {
      {"Ana", 409, R"({"error": "taken"})", "That name is taken: choose another", true},
      {"Ana", 422, R"({"error": "Names have 2 to 16 characters"})", "Names have 2 to 16 characters", true},
      {"Ana", 429, "{}", "Too many tries: wait a minute and try again", true},
      {"A", 201, "", services::PlayerName::problem("A"), false},
      {"Ana", 201, R"({"player": "p1", "token": "short"})", "The server's answer could not be read", true},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dataDir;
    server.players = [&c](const StandInBoardsServer::Seen&) { return StandInBoardsServer::Answer{c.status, c.body}; };
    auto online = make(dataDir.path(), "");
    // The server remembers requests from earlier cases, so only the difference shows whether this
    // name was sent.
    const std::size_t before = server.seen("POST", "/v1/players").size();
    std::optional<std::string> problem;
    online->chooseName(c.name, [&](const std::string& words) { problem = words; });
    EXPECT_FALSE(problem) << c.name << " " << c.status;  // never in the frame of the call
    t.frames(2);
    ASSERT_TRUE(problem) << c.name << " " << c.status;
    EXPECT_EQ(*problem, c.problem) << c.status;
    // A failed try must leave the player without a token, ready to choose again.
    EXPECT_TRUE(online->needsName()) << c.status;
    EXPECT_EQ(server.seen("POST", "/v1/players").size() - before, c.asked ? 1u : 0u) << c.status;
  }
  // Replaces the last answer set in the loop, which refers to a case that no longer exists, before
  // any further name is sent.
  server.players = [](const StandInBoardsServer::Seen&) {
    return StandInBoardsServer::Answer{
        201, std::string(R"({"player": "p1", "token": ")") + StandInBoardsServer::kToken + "\"}"};
  };
  testing_support::TempDir dataDir;
  auto online = make(dataDir.path(), "");
  // Asking starts here and not at construction: needsName() says that a name is missing,
  // askingForName() that something has called for it.
  online->refresh();  // the boards opened without a player
  EXPECT_TRUE(online->askingForName());
  std::optional<std::string> problem;
  online->chooseName("Ana", [&](const std::string& words) { problem = words; });
  t.frames(2);
  // An empty text means success, so the callback reports both outcomes through the same argument.
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(online->needsName());
  EXPECT_FALSE(online->askingForName());
  server.stop();
  // A folder without a token, so the service has to contact the stopped server to register the
  // name.
  testing_support::TempDir elsewhere;
  auto unreachable = make(elsewhere.path(), "");
  unreachable->chooseName("Ana", [&](const std::string& words) { problem = words; });
  t.frames(2);
  // The variable still held the empty text of the success above, so this also shows that the
  // callback ran again.
  EXPECT_EQ(problem->rfind("The server cannot be reached", 0), 0u) << *problem;
}

TEST_F(OnlineLeaderboardServiceTest, TheBoardsHoldTheTopAndThePlayersOwnEntry) {
  keepToken(t.dataDir());
  // Answers by exact path: the score board has a top list and an entry for p1, the other boards
  // are empty, and asking for the player's place on them gives 404.
  server.boards = [](const StandInBoardsServer::Seen& seen) {
    if (seen.path == "/v1/boards/score?limit=10") {
      return StandInBoardsServer::Answer{200, R"({"board": "score", "total": 2, "entries": [
        {"rank": 1, "player": "p2", "name": "Bea", "value": 900, "run": "r9"},
        {"rank": 2, "player": "p1", "name": "Ana", "value": 800, "run": "r1"},
        {"rank": "three", "name": "bad", "value": 1}]})"};
    }
    if (seen.path == "/v1/boards/score/around/p1?n=0") {
      return StandInBoardsServer::Answer{200, R"({"board": "score", "player": {"rank": 2}, "entries": [
        {"rank": 2, "player": "p1", "name": "Ana", "value": 800, "run": "r1"}]})"};
    }
    if (seen.path.find("/around/") != std::string::npos)
      return StandInBoardsServer::Answer{404, R"({"error": "none"})"};
    return StandInBoardsServer::Answer{200, R"({"entries": []})"};
  };
  auto online = make(t.dataDir());
  // Nothing is fetched until the boards are asked for, so there is nothing to show yet.
  EXPECT_TRUE(online->standings().empty());
  online->refresh();
  t.frames(2);
  const auto standings = online->standings();
  // Four boards come back although only one has entries, so an empty board is still listed.
  ASSERT_EQ(standings.size(), 4u);
  EXPECT_EQ(standings[0].boardId, "leaderboard_best_score");
  // Three entries were sent, but the one whose rank is the text "three" is left out without
  // spoiling the other two.
  ASSERT_EQ(standings[0].top.size(), 2u);
  EXPECT_EQ(standings[0].top[0].name, "Bea");
  EXPECT_EQ(standings[0].top[0].value, 900);
  EXPECT_EQ(standings[0].top[0].runId, "r9");
  // The player's own entry comes from the separate request around p1.
  ASSERT_TRUE(standings[0].own);
  EXPECT_EQ(standings[0].own->rank, 2);
  EXPECT_EQ(standings[1].boardId, "leaderboard_max_high_speed_time");
  // The 404 for this board means that the player has no entry there. It is not an error, so the
  // server still counts as reachable.
  EXPECT_FALSE(standings[1].own);
  EXPECT_TRUE(online->reachable());
  EXPECT_FALSE(online->askingForName());
}

}  // namespace
