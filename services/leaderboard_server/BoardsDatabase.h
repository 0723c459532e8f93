#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/leaderboard_server/VerifiedRun.h"

namespace leaderboard_server {

class PgConnection;

// A run as stored: its values are the re-played ones.
struct StoredRun {
  long long id = 0;
  VerifiedRun run;
};

struct BoardEntry {
  long long rank = 0;
  long long player = 0;
  std::string name;
  long long value = 0;
  long long run = 0;
  std::string time;  // the run's, UTC, "2027-01-03T05:00:00Z"
  std::string mode;
  int car = 0;
};

// The server's reads and writes of the players, their runs and the boards. A board
// ranks each player's best run, higher first; of equal values the earlier run.
class BoardsDatabase {
 public:
  explicit BoardsDatabase(PgConnection& connection) : db_(connection) {}

  enum class Created { Made, NameTaken, Failed };
  Created createPlayer(const std::string& name, const std::string& tokenSha256, long long* id);
  std::optional<long long> playerWithToken(const std::string& tokenSha256);

  // The run this player already stored from this recording, if any.
  std::optional<StoredRun> storedRun(long long player, const std::string& replaySha256);
  // Stores the run and the player's new bests in one transaction; a recording the
  // player stored meanwhile (a resend racing the first) gives that run, with `fresh`
  // false. None when the database failed.
  std::optional<StoredRun> storeRun(long long player, const std::string& replay, const std::string& replaySha256,
                                    const VerifiedRun& run, int simulation, bool* fresh);
  void countRefusal(long long player);

  // The player's rank on the board, with their entry; none without a run there.
  std::optional<BoardEntry> entryOf(const Board& board, long long player);
  // `limit` entries from rank `offset` + 1; `total` the entries of the board.
  std::optional<std::vector<BoardEntry>> page(const Board& board, long long limit, long long offset, long long* total);
  std::optional<long long> totalOf(const Board& board);
  // `entry` with up to `n` entries above it and `n` below, in the board's order.
  std::optional<std::vector<BoardEntry>> around(const Board& board, const BoardEntry& entry, long long n);
  std::optional<std::string> replayOf(long long run);

  // Counts one more request for `key` in this minute; the count so far, or none when the
  // database failed.
  std::optional<long long> countRequest(const std::string& key);
  void forgetOldCounts();

 private:
  PgConnection& db_;
};

}  // namespace leaderboard_server
