// The leaderboard server as a player's game, a cheat and a load balancer meet it: the
// built server on a PostgreSQL cluster of the test program's own, re-playing real
// recordings with the built game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "services/leaderboard_server/Postgres.h"
#include "tests/leaderboard_server/PostgresCluster.h"
#include "tests/leaderboard_server/RecordedRun.h"
#include "tests/leaderboard_server/ServerProcess.h"

namespace {

using nlohmann::json;
using server_fixture::claimOf;
using server_fixture::RecordedRun;
using server_fixture::ServerProcess;

class LeaderboardServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_fixture::PostgresCluster* cluster = server_fixture::PostgresCluster::shared();
    if (!cluster) GTEST_SKIP() << "PostgreSQL's programs are missing: scripts/install-deps.sh installs them";
    database_ = cluster->newDatabase();
  }

  // Each recording is made once for the whole program.
  static const RecordedRun& recorded(std::uint64_t seed) {
    static std::map<std::uint64_t, RecordedRun> runs;
    auto found = runs.find(seed);
    if (found == runs.end()) found = runs.emplace(seed, server_fixture::recordRun(seed)).first;
    return found->second;
  }

  long long refusedClaims(const std::string& player) {
    auto db = leaderboard_server::PgConnection::open(database_, nullptr);
    return db->run("SELECT refused_claims FROM players WHERE id = $1::bigint", {player}).number(0, 0);
  }

  std::string database_;
};

TEST_F(LeaderboardServerTest, AGenuineRunIsStoredOnceWithItsReplayedValuesAndRanked) {
  ServerProcess server(database_);
  ASSERT_TRUE(server.listening()) << server.log();
  const RecordedRun& first = recorded(3);
  const RecordedRun& second = recorded(5);
  ASSERT_TRUE(first.reported.is_object() && second.reported.is_object());
  const long long firstScore = first.reported["leaderboard_best_score"],
                  secondScore = second.reported["leaderboard_best_score"];
  ASSERT_NE(firstScore, secondScore);
  const auto [ana, anaToken] = server.newPlayer("Ana");
  const auto [bo, boToken] = server.newPlayer("Bo");
  ASSERT_EQ(anaToken.size(), 64u);

  const auto anaRun = server.submit(anaToken, first.recording, claimOf(first.reported));
  ASSERT_EQ(anaRun.status, 201) << anaRun.text;
  EXPECT_EQ(anaRun.body["values"], claimOf(first.reported));
  EXPECT_EQ(anaRun.body["mode"], "twoway");
  EXPECT_EQ(anaRun.body["ranks"]["score"], 1);
  const auto boRun = server.submit(boToken, second.recording, claimOf(second.reported));
  ASSERT_EQ(boRun.status, 201) << boRun.text;
  EXPECT_EQ(boRun.body["ranks"]["score"], secondScore > firstScore ? 1 : 2);
  // A game that lost the answer sends the run again: it is the same run, stored once.
  const auto resent = server.submit(anaToken, first.recording, claimOf(first.reported));
  EXPECT_EQ(resent.status, 200);
  EXPECT_EQ(resent.body["run"], anaRun.body["run"]);

  const auto board = server.get("/v1/boards/score");
  ASSERT_EQ(board.status, 200) << board.text;
  EXPECT_EQ(board.body["total"], 2);
  ASSERT_EQ(board.body["entries"].size(), 2u);
  const json& top = board.body["entries"][0];
  EXPECT_EQ(top["rank"], 1);
  EXPECT_EQ(top["name"], secondScore > firstScore ? "Bo" : "Ana");
  EXPECT_EQ(top["value"], std::max(firstScore, secondScore));
  EXPECT_EQ(board.body["entries"][1]["value"], std::min(firstScore, secondScore));
  const auto around = server.get("/v1/boards/score/around/" + bo + "?n=1");
  EXPECT_EQ(around.body["player"]["rank"], secondScore > firstScore ? 1 : 2);
  EXPECT_EQ(around.body["entries"].size(), 2u);
  const auto replay = server.get("/v1/runs/" + anaRun.body["run"].get<std::string>() + "/replay");
  EXPECT_EQ(replay.text, first.recording);

  const std::string log = server.log();
  EXPECT_NE(log.find("player " + ana), std::string::npos) << log;
  EXPECT_EQ(log.find(anaToken), std::string::npos);
  EXPECT_EQ(log.find(boToken), std::string::npos);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Every line of `text` for which `keep` holds.
std::string linesWhere(const std::string& text, const std::function<bool(const std::string&)>& keep) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start + 1);
    if (keep(line)) kept += line;
    start = end + 1;
  }
  return kept;
}

TEST_F(LeaderboardServerTest, ARefusedSubmissionSaysWhyAndStoresNothing) {
  ServerProcess server(database_);
  ASSERT_TRUE(server.listening()) << server.log();
  const RecordedRun& genuine = recorded(3);
  const json claim = claimOf(genuine.reported);
  json forged = claim;
  forged["distance"] = forged["distance"].get<long long>() + 1;
  int lines = 0;
  struct Case {
    const char* what;
    std::string recording;
    json claimed;
    const char* field;  // "*": any of the four values
    std::vector<std::string> words;
    bool counted;  // a refused claim of the player's
  };
  const Case cases[] = {
      {"a forged claim", genuine.recording, forged, "distance", {"4", "re-played"}, true},
      {"a recording edited by hand: another seed",
       replaced(genuine.recording, "\nseed 3\n", "\nseed 5\n"),
       claim,
       "*",
       {"re-played"},
       true},
      {"another simulation version",
       replaced(genuine.recording, "\nsimulation ", "\nsimulation 1\n# was "),
       claim,
       "replay",
       {"simulation version 1", "version " + std::to_string(SKARVEL_SIMULATION_VERSION)},
       false},
      {"no recording", "a score of a million", claim, "replay", {"not a Skarvel recording"}, false},
      {"a run that never ended",
       linesWhere(genuine.recording, [&lines](const std::string&) { return ++lines <= 2000; }),
       claim,
       "replay",
       {"reported nothing"},
       false},
  };
  const auto [player, token] = server.newPlayer("Cheat");
  long long counted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto refused = server.submit(token, c.recording, c.claimed);
    EXPECT_EQ(refused.status, 422) << refused.text;
    const std::string field = refused.body.value("field", "");
    if (std::string(c.field) == "*") {
      EXPECT_TRUE(claim.contains(field)) << refused.text;
    } else {
      EXPECT_EQ(field, c.field);
    }
    for (const std::string& word : c.words)
      EXPECT_NE(refused.body.value("error", "").find(word), std::string::npos) << refused.text;
    counted += c.counted;
    EXPECT_EQ(refusedClaims(player), counted);
  }
  EXPECT_EQ(server.get("/v1/boards/score").body["total"], 0);
}

// A verifier that does `script` with a recording of frames; the server's check as it
// starts, a recording of none, it passes to the game.
void writeVerifier(const std::string& path, const std::string& script) {
  std::ofstream(path) << "#!/bin/sh\nif [ \"$(wc -l < \"$3\")\" -lt 3 ]; then exec " << server_fixture::gameProgram()
                      << " \"$@\"; fi\n"
                      << script << "\n";
  ::chmod(path.c_str(), 0700);
}

TEST_F(LeaderboardServerTest, AVerifierThatCrashesHangsOrFloodsCostsOnlyItsOwnSubmission) {
  struct Case {
    const char* what;
    const char* script;
    const char* wall;  // --verify-time
    int status;
    const char* why;  // in the answer
  };
  const Case cases[] = {
      {"crashes", "kill -SEGV $$", "30", 422, "could not be re-played: it ended on signal 11"},
      {"hangs", "exec sleep 60", "1", 422, "could not be re-played: it ran longer than 1 s"},
      {"spins", "while :; do :; done", "30", 422, "could not be re-played: it used more than 1 s of CPU"},
      {"floods", "exec yes", "30", 422, "could not be re-played: it wrote more than"},
      {"prints no summary", "echo '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[['", "30", 422, "nests too deeply"},
      // The server's own trouble, not the recording's: the game sends the run again later.
      {"cannot be run now", "exit 127", "30", 503, "send it again later"},
  };
  int players = 0;
  testing_support::TempDir dir;
  const RecordedRun& genuine = recorded(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string verifier = dir.file(std::string("verifier-") + c.what);
    writeVerifier(verifier, c.script);
    ServerProcess server(database_, {"--verifier", verifier, "--verify-time", c.wall, "--verify-cpu", "1"});
    ASSERT_TRUE(server.listening()) << server.log();
    const auto [player, token] = server.newPlayer("Player " + std::to_string(++players));
    const auto refused = server.submit(token, genuine.recording, claimOf(genuine.reported));
    EXPECT_EQ(refused.status, c.status) << refused.text;
    EXPECT_NE(refused.body.value("error", "").find(c.why), std::string::npos) << refused.text;
    EXPECT_TRUE(server.running());
    EXPECT_EQ(server.get("/v1/boards/score").status, 200);
  }
}

TEST_F(LeaderboardServerTest, AServerDoesNotStartOnAVerifierOfAnotherSimulation) {
  testing_support::TempDir dir;
  const std::string verifier = dir.file("verifier");
  std::ofstream(verifier)
      << "#!/bin/sh\necho 'recorded on simulation version 2; this skarvel simulates 3' >&2\nexit 2\n";
  ::chmod(verifier.c_str(), 0700);
  ServerProcess server(database_, {"--verifier", verifier});
  EXPECT_FALSE(server.listening());
  EXPECT_NE(server.log().find("does not re-play recordings of simulation version"), std::string::npos) << server.log();
}

TEST_F(LeaderboardServerTest, AServerEndingAsksAgainForTheRunItWasReplayingAndStopsItsWorker) {
  testing_support::TempDir dir;
  const std::string verifier = dir.file("verifier"), started = dir.file("started");
  writeVerifier(verifier, "touch " + started + "\nexec sleep 600");
  ServerProcess server(database_, {"--verifier", verifier});
  ASSERT_TRUE(server.listening()) << server.log();
  const std::string token = server.newPlayer("Ana").second;
  ServerProcess::Answer answer;
  std::thread submission([&] { answer = server.submit(token, recorded(3).recording, claimOf(recorded(3).reported)); });
  while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int status = server.stop();
  submission.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(answer.status, 503) << answer.text;
  EXPECT_TRUE(answer.headers.count("Retry-After"));
}

TEST_F(LeaderboardServerTest, TwoServersOnOneDatabaseAnswerAsOne) {
  ServerProcess a(database_), b(database_);
  ASSERT_TRUE(a.listening() && b.listening()) << a.log() << b.log();
  const std::string steps = "schema step 1 applied";
  EXPECT_EQ((a.log().find(steps) != std::string::npos) + (b.log().find(steps) != std::string::npos), 1);
  const auto [ana, anaToken] = a.newPlayer("Ana");
  const auto [bo, boToken] = b.newPlayer("Bo");
  EXPECT_EQ(b.newPlayer("ANA").first, "");  // names are one namespace, whatever the case
  ASSERT_EQ(a.submit(anaToken, recorded(3).recording, claimOf(recorded(3).reported)).status, 201);
  ASSERT_EQ(b.submit(boToken, recorded(5).recording, claimOf(recorded(5).reported)).status, 201);
  EXPECT_EQ(b.submit(anaToken, recorded(3).recording, claimOf(recorded(3).reported)).status, 200);
  for (const char* board : {"score", "distance", "oppositeDistance", "maxHighSpeedTime"}) {
    SCOPED_TRACE(board);
    const auto fromA = a.get(std::string("/v1/boards/") + board), fromB = b.get(std::string("/v1/boards/") + board);
    EXPECT_EQ(fromA.body, fromB.body);
    EXPECT_EQ(fromA.body["total"], 2);
    const std::string around = std::string("/v1/boards/") + board + "/around/" + ana;
    EXPECT_EQ(a.get(around).body, b.get(around).body);
  }
}

TEST_F(LeaderboardServerTest, AMalformedOrUnauthorisedRequestIsAnsweredWithItsStatus) {
  ServerProcess server(database_, {"--max-body", "100000", "--allow-origin", "https://page.example"});
  ASSERT_TRUE(server.listening()) << server.log();
  const auto [player, token] = server.newPlayer("Ana");
  const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
  const json claimWithoutStreak = {{"score", 1}, {"distance", 1}, {"oppositeDistance", 1}};
  struct Case {
    const char* what;
    std::string path;
    std::string body;  // empty: a GET
    httplib::Headers headers;
    int status;
    const char* field;
  };
  const Case cases[] = {
      {"no token", "/v1/runs", "{}", {}, 401, ""},
      {"a token of no player", "/v1/runs", "{}", {{"Authorization", "Bearer " + std::string(64, 'a')}}, 401, ""},
      {"a token cut short", "/v1/runs", "{}", {{"Authorization", "Bearer " + token.substr(1)}}, 401, ""},
      {"a body that is not JSON", "/v1/runs", "{\"replay\": ", bearer, 400, "replay"},
      {"a claim without a value", "/v1/runs", json{{"replay", "x"}, {"claimed", claimWithoutStreak}}.dump(), bearer,
       400, "claimed.maxHighSpeedTime"},
      {"a body too large", "/v1/runs", json{{"replay", std::string(200000, 'x')}}.dump(), bearer, 413, ""},
      {"a name too short", "/v1/players", R"({"name": "A"})", {}, 422, "name"},
      {"a name taken, in other letters", "/v1/players", R"({"name": "ANA"})", {}, 409, "name"},
      {"a name that is not text", "/v1/players", R"({"name": 7})", {}, 400, "name"},
      {"a board of no such name", "/v1/boards/speed", "", {}, 404, "board"},
      {"a page of no size", "/v1/boards/score?limit=0", "", {}, 400, "limit"},
      {"a player with no run", "/v1/boards/score/around/" + player, "", {}, 404, "player"},
      {"a run that is not there", "/v1/runs/99/replay", "", {}, 404, "run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = c.body.empty() ? server.get(c.path, c.headers) : server.post(c.path, c.body, c.headers);
    EXPECT_EQ(answer.status, c.status) << answer.text;
    EXPECT_TRUE(answer.body.contains("error")) << answer.text;
    EXPECT_EQ(answer.body.value("field", ""), c.field) << answer.text;
  }
  // Only the page's origin may call from a browser.
  const auto allowed = server.get("/v1/boards/score", {{"Origin", "https://page.example"}});
  EXPECT_EQ(allowed.headers.count("Access-Control-Allow-Origin"), 1u);
  EXPECT_EQ(server.get("/v1/boards/score", {{"Origin", "https://other.example"}})
                .headers.count("Access-Control-Allow-Origin"),
            0u);
  const auto preflight =
      server.options("/v1/runs", {{"Origin", "https://page.example"}, {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_NE(preflight.headers.find("Access-Control-Allow-Headers"), preflight.headers.end());
}

TEST_F(LeaderboardServerTest, TooManyRequestsAMinuteAreAnsweredWith429) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* path;
    const char* forwardedFor;  // by a proxy: the client's address
  };
  const Case cases[] = {
      {"from one player", {"--player-limit", "3/min"}, "/v1/runs", ""},
      {"from one address", {"--address-limit", "4"}, "/v1/players", ""},
      // The player is made from the proxy's own address: the client's count starts at 0.
      {"from one client of a trusted proxy",
       {"--address-limit", "3", "--trusted-proxy", "127.0.0.1"},
       "/v1/players",
       "203.0.113.7"},
  };
  const std::vector<int> expected{400, 400, 400, 429};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> statuses;
    // The counts are a minute's: should a minute turn between the requests, once more.
    for (int attempt = 0; attempt < 2 && statuses != expected; ++attempt) {
      ServerProcess server(server_fixture::PostgresCluster::shared()->newDatabase(), c.options);
      ASSERT_TRUE(server.listening()) << server.log();
      httplib::Headers headers{{"Authorization", "Bearer " + server.newPlayer("First").second}};
      if (*c.forwardedFor) headers.emplace("X-Forwarded-For", std::string("198.51.100.1, ") + c.forwardedFor);
      statuses.clear();
      for (std::size_t i = 0; i < expected.size(); ++i) statuses.push_back(server.post(c.path, "[]", headers).status);
      if (statuses != expected) continue;
      EXPECT_TRUE(server.post(c.path, "[]", headers).headers.count("Retry-After"));
      if (*c.forwardedFor) {
        // Another client of the proxy has a count of its own.
        headers.erase("X-Forwarded-For");
        headers.emplace("X-Forwarded-For", "203.0.113.8");
        EXPECT_EQ(server.post(c.path, "[]", headers).status, 400);
      }
    }
    EXPECT_EQ(statuses, expected);
  }
}

}  // namespace
