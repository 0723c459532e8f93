/*
 * Checks the leaderboard screen's data from stored number to shown text. Scores are reported to a
 * local service, and once that has settled, the source built on it is read for captions, ranks and
 * values. The source and the service share one showing state: opening the boards on the service
 * shows in the source, and closing the source ends it in the service.
 */
#include <gtest/gtest.h>

#include "app/hosts/DesktopLeaderboardSource.h"
#include "game/launch/LeaderboardIds.h"
#include "services/LocalLeaderboardService.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(DesktopLeaderboardSource, ShowsTheGamesFourBoardsTopTenInAPlayersWords) {
  struct Case {
    const std::string& board;
    long long value;
    const char* shown;
  };
  const Case cases[] = {
      {LeaderboardIds::leaderboard_best_score, 1234567, "1,234,567"},
      {LeaderboardIds::leaderboard_max_high_speed_time, 42, "42 s"},
      {LeaderboardIds::leaderboard_total_distance, 12345, "12.3 km"},
      {LeaderboardIds::leaderboard_total_opposite_distance, 800, "0.8 km"},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopLeaderboardSource::shown(c.board, c.value), c.shown);

  testing_support::TestRuntime t;
  services::LocalLeaderboardService service(t.dataDir(), {});
  service.signIn({});
  t.frames(1);
  for (int value = 1; value <= 12; ++value)
    service.reportScore(value * 1000, LeaderboardIds::leaderboard_best_score, {});
  // Without this wait the boards could be read before all twelve scores are stored.
  service.settle();  // stored on the service's thread
  DesktopLeaderboardSource source(service);
  EXPECT_FALSE(source.showing());
  service.showLeaderboards();
  ASSERT_TRUE(source.showing());
  const auto boards = source.boards();
  ASSERT_EQ(boards.size(), 4u);
  EXPECT_EQ(boards[0].caption, "Best score");
  ASSERT_EQ(boards[0].rows.size(), 10u);
  // Twelve scores from 1,000 to 12,000 are cut to the best ten, so the last row is 3,000.
  EXPECT_EQ(boards[0].rows.front().value, "12,000");
  EXPECT_EQ(boards[0].rows.front().rank, "1.");
  EXPECT_EQ(boards[0].rows.back().value, "3,000");
  EXPECT_EQ(boards[0].rows.back().rank, "10.");
  EXPECT_TRUE(boards[1].rows.empty());
  source.close();
  EXPECT_FALSE(service.showing());
  EXPECT_EQ(service.timesShown(), 1);
}

}  // namespace
