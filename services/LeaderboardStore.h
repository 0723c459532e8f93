#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/Sqlite.h"

namespace services {

// The scores of the local leaderboards in one SQLite file: every report a row (board,
// value, when in UTC), each board capped by dropping its lowest rows. Writes are
// transactions that wait a while for another program holding the file; a file the
// store cannot use as its own (damaged, of a schema it does not know, not a regular
// file, a symbolic link) is moved aside and a fresh one started. Not thread-safe: one
// thread uses a store.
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

  explicit LeaderboardStore(std::string path, int keptPerBoard = kKeptPerBoard,
                            int busyTimeoutMilliseconds = kBusyTimeoutMilliseconds);
  ~LeaderboardStore();

  enum class Added { Stored, Busy, Failed };
  // Busy: another program held the file past the busy timeout (said once a busy
  // stretch, the caller may try again later); Failed: it could not be stored (a
  // warning says why).
  Added add(const std::string& board, std::int64_t value);
  // The best `count` scores of the board, best first; ties keep the earlier report first.
  std::vector<Score> top(const std::string& board, int count);
  // The best `count` scores of every board that has any.
  std::map<std::string, std::vector<Score>> tops(int count);

  const std::string& path() const { return path_; }

 private:
  // The open database, opened on first use; none when no file can be used, with the
  // SQLite result code in `result`.
  SqliteConnection* connection(int* result);
  // SQLITE_OK, or why the file cannot be used (`why` in words).
  int openUsable(std::string* why);
  int insertAndPrune(const std::string& board, std::int64_t value);
  // SQLITE_SCHEMA (with `why`) when the file's tables are not this store's: its scores
  // table of other columns, or other tables and no scores table.
  int checkSchema(std::string* why);
  void startAfresh(const std::string& why);
  static bool damaged(int code);

  std::string path_;
  int keptPerBoard_;
  int busyTimeoutMilliseconds_;
  std::unique_ptr<SqliteConnection> db_;
  std::string lastFailure_;
  bool unavailableLogged_ = false;
  bool busyLogged_ = false;
};

}  // namespace services
