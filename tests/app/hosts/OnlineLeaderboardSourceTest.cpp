/*
 * Checks which boards OnlineLeaderboardSource shows, the server's or the local service's, and the
 * note that tells the player which and why. The fixture holds a real local service with a single
 * score of 777 and a fake online one whose answers are plain fields. A test sets the server
 * preferences and those fields, opens the leaderboards on the local service, and only then reads
 * boards() and notes() from the source. Closing the source ends one showing, so that the next
 * opening counts as a new one.
 */
#include <gtest/gtest.h>

#include "app/hosts/OnlineLeaderboardSource.h"
#include "engine/platform/Preferences.h"
#include "game/launch/LeaderboardIds.h"
#include "services/LocalLeaderboardService.h"
#include "services/interfaces/IOnlineBoards.h"
#include "tests/support/TestRuntime.h"

namespace {

// The getters hand back the fields below as a test left them, and refresh() does nothing but
// count, so asking for fresh standings never changes them by itself.
class FakeOnlineBoards : public services::IOnlineBoards {
 public:
  bool needsName() const override { return false; }
  void chooseName(const std::string&, std::function<void(const std::string&)>) override {}
  bool askingForName() const override { return false; }
  void putOffName() override {}
  void refresh() override { ++refreshed; }
  std::vector<Standing> standings() const override { return latest; }
  bool reachable() const override { return answering; }
  int waitingSubmissions() const override { return waiting; }

  int refreshed = 0;
  bool answering = true;
  int waiting = 0;
  std::vector<Standing> latest;
};

std::string player(long long rank) {
  std::string name = "p";
  name += std::to_string(rank);
  return name;
}

// A board's best twelve, "p1" the best; the player's own place as given.
services::IOnlineBoards::Standing standing(const std::string& board, std::optional<long long> ownRank) {
  services::IOnlineBoards::Standing s{board, {}, {}};
  // Values fall by 100 a rank, from 9,900 for p1 to 8,800 for p12. Twelve rows are two more than
  // the source shows, so its cut to ten can be seen.
  for (long long rank = 1; rank <= 12; ++rank) s.top.push_back({rank, player(rank), 10000 - rank * 100, "run"});
  if (ownRank) s.own = services::IOnlineBoards::Entry{*ownRank, "me", 4321, "mine"};
  // An own place among the twelve takes that row's name but keeps the value 4321, so a test can
  // tell which of the two entries a shown row came from.
  if (ownRank && *ownRank <= 12) s.own->name = player(*ownRank);
  return s;
}

class OnlineLeaderboardSourceTest : public ::testing::Test {
 protected:
  OnlineLeaderboardSourceTest() {
    local.signIn({});
    t.frames(1);
    local.reportScore(777, LeaderboardIds::leaderboard_best_score, {});
    local.settle();
  }
  void server(const std::string& url, int online) {
    t.runtime().preferences().setString("LeaderboardServer", url);
    t.runtime().preferences().setInt("OnlineBoards", online);
  }

  // Declared before the local service, which is built with this runtime's data directory and has
  // to be destroyed first.
  testing_support::TestRuntime t;
  services::LocalLeaderboardService local{t.dataDir(), {}};
  FakeOnlineBoards online;
};

TEST_F(OnlineLeaderboardSourceTest, SaysWhenItShowsTheLocalBoardsOnlyAndWhy) {
  struct Case {
    const char* what;
    const char* url;
    int switchedOn;
    bool wired, answering, answered;
    const char* note;
  };
  const Case cases[] = {
      {"no server", "", 1, true, true, true, "LOCAL BOARDS ONLY: no online server chosen"},
      {"switched off", "http://127.0.0.1:8300", 0, true, true, true,
       "LOCAL BOARDS ONLY: the online boards are switched off in the options"},
      {"unreachable", "http://127.0.0.1:8300", 1, true, false, true, "LOCAL BOARDS ONLY: the server cannot be reached"},
      {"no online service", "http://127.0.0.1:8300", 1, false, true, true,
       "LOCAL BOARDS ONLY: the server cannot be reached"},
      {"no answer yet", "http://127.0.0.1:8300", 1, true, true, false,
       "LOCAL BOARDS ONLY: the server has not answered yet"},
      {"online", "http://127.0.0.1:8300", 1, true, true, true, "ONLINE BOARDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server(c.url, c.switchedOn);
    online.answering = c.answering;
    online.latest.clear();
    // Empty standings are how "not answered yet" looks to the source. They are cleared above
    // because all the cases share one fake.
    if (c.answered) online.latest.push_back(standing(LeaderboardIds::leaderboard_best_score, std::nullopt));
    OnlineLeaderboardSource source(local, c.wired ? &online : nullptr);
    local.showLeaderboards();
    const auto boards = source.boards();
    // The number of boards is the same whether the server's standings or the local ones are shown.
    ASSERT_EQ(boards.size(), 4u);
    ASSERT_FALSE(boards[0].rows.empty());
    EXPECT_EQ(source.notes().front(), c.note);
    const bool onlineShown = std::string(c.note) == "ONLINE BOARDS";
    EXPECT_EQ(boards[0].rows[0].name, onlineShown ? "p1" : "") << "the local boards have no names";
    EXPECT_EQ(boards[0].rows[0].value, onlineShown ? "9,900" : "777");
    source.close();
  }
}

TEST_F(OnlineLeaderboardSourceTest, ShowsTheTopTenAndThePlayersOwnPlaceMarkedOrBelowThem) {
  server("http://127.0.0.1:8300", 1);
  // Sent in another order than the boards are shown in: distance comes second here and third
  // there, so a standing has to be matched by its board's id and not by its position.
  online.latest = {standing(LeaderboardIds::leaderboard_best_score, 57),
                   standing(LeaderboardIds::leaderboard_total_distance, 3),
                   standing(LeaderboardIds::leaderboard_max_high_speed_time, std::nullopt)};
  online.waiting = 2;
  OnlineLeaderboardSource source(local, &online);
  local.showLeaderboards();
  const auto boards = source.boards();
  ASSERT_EQ(boards.size(), 4u);
  const auto& score = boards[0];
  ASSERT_EQ(score.rows.size(), 10u) << "the best ten, however many the server sent";
  EXPECT_EQ(score.rows[9].rank, "10.");
  ASSERT_TRUE(score.own.has_value());
  EXPECT_EQ(score.own->rank, "57.");
  EXPECT_EQ(score.own->name, "me");
  EXPECT_EQ(score.own->value, "4,321");
  EXPECT_TRUE(score.own->own);

  const auto& streak = boards[1];  // no run of the player's
  EXPECT_FALSE(streak.own.has_value());
  for (const auto& row : streak.rows) EXPECT_FALSE(row.own);

  const auto& distance = boards[2];  // among the best: marked there, not repeated
  EXPECT_FALSE(distance.own.has_value());
  EXPECT_TRUE(distance.rows[2].own);
  // Rank 3 has 10000 - 300 = 9700, shown as kilometres. The row keeps its own value, and the 4321
  // of the player's entry is not used.
  EXPECT_EQ(distance.rows[2].value, "9.7 km");
  EXPECT_FALSE(distance.rows[1].own);

  EXPECT_TRUE(boards[3].rows.empty()) << "a board the server did not send";
  EXPECT_EQ(source.notes(), (std::vector<std::string>{"ONLINE BOARDS", "2 runs wait to be sent"}));
}

TEST_F(OnlineLeaderboardSourceTest, AsksForFreshStandingsOnceEachTimeTheBoardsOpen) {
  server("http://127.0.0.1:8300", 1);
  OnlineLeaderboardSource source(local, &online);
  local.showLeaderboards();
  // Repeated reading during one showing must not ask the server again.
  for (int frame = 0; frame < 3; ++frame) source.boards();
  EXPECT_EQ(online.refreshed, 1);
  source.close();
  local.showLeaderboards();
  source.boards();
  EXPECT_EQ(online.refreshed, 2);
  // Changed while the source lives, so the switch has to be read after construction for the count
  // to stay at 2.
  server("http://127.0.0.1:8300", 0);
  source.close();
  local.showLeaderboards();
  source.boards();
  EXPECT_EQ(online.refreshed, 2) << "switched off: the server is left alone";
}

}  // namespace
