#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/Sqlite.h"

namespace services {

// The scores of the local leaderboards in one SQLite file: every report a row (board,
// value, when in UTC), each board capped by dropping its lowest rows. Writes are
// transactions that wait for another game on the same file instead of failing; a
// damaged file is moved aside and a fresh one started.
class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboards.sqlite";
  static constexpr int kSchemaVersion = 1;
  static constexpr int kKeptPerBoard = 1000;
  static constexpr int kBusyTimeoutMilliseconds = 5000;
  static constexpr int kOpenAttempts = 50;  // 20 ms apart

  struct Score {
    std::int64_t value = 0;
    std::string reportedAt;  // "2026-12-23T18:30:00Z"
  };

  explicit LeaderboardStore(std::string path, int keptPerBoard = kKeptPerBoard);
  ~LeaderboardStore();

  // False (with a warning) when the score could not be stored.
  bool add(const std::string& board, std::int64_t value);
  // The best `count` scores of the board, best first; ties keep the earlier report first.
  std::vector<Score> top(const std::string& board, int count);

  const std::string& path() const { return path_; }

 private:
  // The open database, opened on first use; none when no file can be used.
  SqliteConnection* connection();
  // SQLITE_OK, or why the file cannot be used (`why` in words).
  int openUsable(std::string* why);
  int insertAndPrune(const std::string& board, std::int64_t value);
  void startAfresh(const std::string& why);
  static bool damaged(int code);

  std::string path_;
  int keptPerBoard_;
  std::unique_ptr<SqliteConnection> db_;
  std::string lastFailure_;
  bool unavailableLogged_ = false;
};

}  // namespace services
