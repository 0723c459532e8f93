// The boards' SQL on a database of its own: ranks from the value counts agree with the
// board's order, through ties, bucket edges and bests that improve.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/leaderboard_server/BoardsDatabase.h"
#include "services/leaderboard_server/Migrations.h"
#include "services/leaderboard_server/Postgres.h"
#include "tests/leaderboard_server/PostgresCluster.h"

namespace {

using leaderboard_server::BoardsDatabase;
using leaderboard_server::kBoards;

TEST(BoardsDatabase, RanksAndNeighboursFollowTheBoardsOrder) {
  server_fixture::PostgresCluster* cluster = server_fixture::PostgresCluster::shared();
  if (!cluster) GTEST_SKIP() << "PostgreSQL's programs are missing: scripts/install-deps.sh installs them";
  auto db = leaderboard_server::PgConnection::open(cluster->newDatabase(), nullptr);
  ASSERT_TRUE(db);
  std::string error;
  ASSERT_TRUE(leaderboard_server::migrate(*db, &error)) << error;
  BoardsDatabase boards(*db);
  // Each player's runs in the order stored: the board keeps the best, the earlier of equals.
  const std::vector<std::vector<int>> runs{{1023},  {1024}, {1024},  {5, 2047},    {-1},
                                           {-1024}, {1023}, {0, -5}, {3000, 1024}, {1023}};
  struct Best {
    long long player, value, run;
  };
  std::vector<Best> bests;
  for (std::size_t p = 0; p < runs.size(); ++p) {
    long long player = 0;
    ASSERT_EQ(boards.createPlayer("Player " + std::to_string(p), std::to_string(p), &player),
              BoardsDatabase::Created::Made);
    Best best{player, 0, 0};
    for (std::size_t r = 0; r < runs[p].size(); ++r) {
      leaderboard_server::VerifiedRun run;
      run.values.fill(runs[p][r]);
      run.mode = "oneway";
      bool fresh = false;
      const auto stored = boards.storeRun(player, "run", std::to_string(p) + "/" + std::to_string(r), run, 2, &fresh);
      ASSERT_TRUE(stored && fresh);
      if (r == 0 || runs[p][r] > best.value) best = {player, runs[p][r], stored->id};
    }
    bests.push_back(best);
  }
  std::sort(bests.begin(), bests.end(),
            [](const Best& a, const Best& b) { return a.value != b.value ? a.value > b.value : a.run < b.run; });
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.name);
    long long total = 0;
    const auto page = boards.page(board, 100, 0, &total);
    ASSERT_TRUE(page);
    EXPECT_EQ(total, static_cast<long long>(bests.size()));
    ASSERT_EQ(page->size(), bests.size());
    for (std::size_t i = 0; i < bests.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ((*page)[i].player, bests[i].player);
      EXPECT_EQ((*page)[i].value, bests[i].value);
      const auto entry = boards.entryOf(board, bests[i].player);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->rank, static_cast<long long>(i) + 1);
      const auto around = boards.around(board, *entry, 2);
      ASSERT_TRUE(around);
      const std::size_t from = i >= 2 ? i - 2 : 0, to = std::min(bests.size(), i + 3);
      ASSERT_EQ(around->size(), to - from);
      for (std::size_t k = 0; k < around->size(); ++k) {
        EXPECT_EQ((*around)[k].player, (*page)[from + k].player);
        EXPECT_EQ((*around)[k].rank, static_cast<long long>(from + k) + 1);
      }
    }
  }
}

}  // namespace
