/*
 * Runs LoadRun in this process against StubBoardsServer and compares the figures it returns with
 * what the server saw. The fixture writes a tiny recording and its claim to a temporary directory
 * and returns options that point to them; each test then sets the mode, counts and time it needs.
 * The last test covers LoadPlayers, which keeps players in a file between loads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "services/leaderboard_load/LoadPlayers.h"
#include "services/leaderboard_load/LoadRun.h"
#include "tests/leaderboard_load/LoadFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using services::LoadFigures;
using services::LoadMode;
using services::LoadOptions;
using services::LoadRun;
using services::ReadKind;

const char* kSummary = R"({"reported": {"leaderboard_best_score": 10, "leaderboard_max_high_speed_time": 1,
    "leaderboard_total_distance": 20, "leaderboard_total_opposite_distance": 3}})";

class LoadRunTest : public ::testing::Test {
 protected:
  LoadOptions optionsFor(const load_fixture::StubBoardsServer& server) {
    std::string problem;
    LoadOptions options;
    options.server = *services::LoopbackUrl::read(server.url(), problem);
    // Each stream is a temporary, closed at the end of its statement, so both files are complete
    // before a run opens them.
    std::ofstream(dir_.file("run.replay")) << "game 0.1.0\nsimulation 2\n";
    std::ofstream(dir_.file("run.json")) << kSummary;
    options.recordings = {dir_.file("run.replay")};
    options.claims = {dir_.file("run.json")};
    return options;
  }

  LoadFigures run(const LoadOptions& options) {
    std::ostringstream progress;
    std::string problem;
    std::optional<LoadFigures> figures = LoadRun(options, progress).run(problem);
    // An ASSERT cannot be used in a function that returns a value, so a failed run is reported
    // here and the caller goes on with empty figures.
    EXPECT_TRUE(figures) << problem;
    return figures ? *figures : LoadFigures{};
  }

  testing_support::TempDir dir_;
};

TEST_F(LoadRunTest, SendsTheRequestsAskedAndCountsFirstAndRepeatedSubmissions) {
  load_fixture::StubBoardsServer server;
  LoadOptions options = optionsFor(server);
  options.players = 3;
  options.requests = 7;
  options.clients = 2;
  LoadFigures figures = run(options);
  EXPECT_EQ(server.players(), 3);
  EXPECT_EQ(server.submissions(), 7);
  // Three players with one recording each can store 3 runs; the other 7 - 3 = 4 submissions are
  // repeats.
  EXPECT_EQ(figures.submissions.count(201), 3);
  EXPECT_EQ(figures.submissions.count(200), 4);
  EXPECT_FALSE(figures.outOfTime);
  ASSERT_EQ(figures.outcomes.size(), 7u);
  // The set drops equal lines: 3 players with 2 kinds of answer leave 6 of the 7 outcomes.
  std::set<std::string> lines(figures.outcomes.begin(), figures.outcomes.end());
  // Each player sent one recording, first stored, then answered with the same run.
  EXPECT_EQ(lines.size(), 6u);
  for (const std::string& line : lines) EXPECT_NE(line.find("\t0\t20"), std::string::npos) << line;
}

TEST_F(LoadRunTest, StopsByItselfWhenTheServerHoldsItsAnswers) {
  load_fixture::StubBoardsServer server(/*holdRuns=*/true);
  LoadOptions options = optionsFor(server);
  options.players = 2;
  options.requests = 50;
  options.clients = 2;
  options.seconds = 1;
  LoadFigures figures = run(options);
  EXPECT_TRUE(figures.outOfTime);
  // Both clients hang on their first submission until the one second is up, so 2 of the 50
  // requests are sent. They count as cut at the deadline and not as unanswered.
  EXPECT_EQ(figures.submissions.sent, 2);
  EXPECT_EQ(figures.submissions.cutAtDeadline, 2);
  EXPECT_EQ(figures.submissions.noAnswer, 0);
}

TEST_F(LoadRunTest, DeepAndAroundReadsStayOnTheBoard) {
  load_fixture::StubBoardsServer server;
  LoadOptions options = optionsFor(server);
  // A load that only reads needs no recordings or claims.
  options.recordings.clear();
  options.claims.clear();
  options.mode = LoadMode::Reads;
  options.requests = 40;
  options.clients = 3;
  options.read = ReadKind::Deep;
  LoadFigures figures = run(options);
  EXPECT_EQ(figures.reads["deep"].count(200), 40);
  // The last allowed offset still leaves a full page: beyond 1000 - limit the board would return
  // fewer entries than asked.
  for (int offset : server.offsets()) {
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 1000 - options.limit);
  }

  options.read = ReadKind::Around;
  figures = run(options);
  EXPECT_EQ(figures.reads["around"].count(200), 40);
  const std::vector<std::string> around = server.aroundPlayers();
  ASSERT_EQ(around.size(), 40u);
  // Players the boards hold, found at ten random places of the board.
  EXPECT_GT(std::set<std::string>(around.begin(), around.end()).size(), 10u);
  // The stub's board names its players "p<rank>", so a name that starts otherwise did not come
  // from it.
  for (const std::string& player : around) EXPECT_EQ(player[0], 'p') << player;
}

TEST_F(LoadRunTest, MixedLoadsSplitTheirRequestsByTheReadShare) {
  load_fixture::StubBoardsServer server;
  LoadOptions options = optionsFor(server);
  options.mode = LoadMode::Mixed;
  options.players = 2;
  options.requests = 8;
  options.clients = 3;
  // The reads are the share of 8 requests, rounded down: 0.75 gives 6, and 0.1 gives 0.8 and so 0.
  // The checks use each run's own figures because the server's counters add up over all four runs.
  for (const auto& [share, reads] : {std::pair{0.75, 6}, std::pair{0.1, 0}, std::pair{1.0, 8}, std::pair{0.5, 4}}) {
    options.readShare = share;
    LoadFigures figures = run(options);
    EXPECT_EQ(figures.reads["top"].count(200), reads) << share;
    EXPECT_EQ(figures.submissions.sent, 8 - reads) << share;
  }
}

TEST_F(LoadRunTest, SaysWhenNoPlayerCouldBeMade) {
  LoadOptions options;
  {
    // The inner scope ends the server before the run starts, while the options outlive it and
    // still hold its address.
    load_fixture::StubBoardsServer gone;
    options = optionsFor(gone);
  }
  std::ostringstream progress;
  std::string problem;
  EXPECT_FALSE(LoadRun(options, progress).run(problem));
  EXPECT_NE(problem.find("no player could be made"), std::string::npos) << problem;
}

TEST(LoadPlayers, KeepsThePlayersForALaterLoadInAFileOnlyItsOwnerReads) {
  testing_support::TempDir dir;
  const std::string path = dir.file("players.tsv");
  // The file is there beforehand and readable by others, so save() must narrow the mode of an
  // existing path and not just create a new file with the right one.
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0644);
  std::string problem;
  ASSERT_TRUE(services::LoadPlayers::save(path, {{"p1", "t1", "load-1"}, {"p2", "t2", "load 2"}}, problem)) << problem;
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const auto players = services::LoadPlayers::load(path, problem);
  ASSERT_TRUE(players) << problem;
  ASSERT_EQ(players->size(), 2u);
  EXPECT_EQ((*players)[1].token, "t2");
  // The space survives in the name, as the fields are parted by tabs.
  EXPECT_EQ((*players)[1].name, "load 2");

  // An empty file, a line with two fields followed by a blank one, and spaces in place of tabs
  // must each be refused.
  for (const char* text : {"", "p1\tt1\n\n", "p1 t1 name\n"}) {
    std::ofstream(path) << text;
    EXPECT_FALSE(services::LoadPlayers::load(path, problem)) << text;
  }
}

}  // namespace
