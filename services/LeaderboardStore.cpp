#include "services/LeaderboardStore.h"

#include <sqlite3.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"

namespace services {

namespace {
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id INTEGER PRIMARY KEY,"
    "  board TEXT NOT NULL,"
    "  value INTEGER NOT NULL,"
    "  reported_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')));"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, value DESC, id);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kInsert = "INSERT INTO scores (board, value) VALUES (?1, ?2)";
// Keeps the best rows of the board; among equal values the earlier reports stay.
constexpr const char* kPrune =
    "DELETE FROM scores WHERE board = ?1 AND id NOT IN "
    "(SELECT id FROM scores WHERE board = ?1 ORDER BY value DESC, id ASC LIMIT ?2)";
constexpr const char* kTop =
    "SELECT value, reported_at FROM scores WHERE board = ?1 ORDER BY value DESC, id ASC LIMIT ?2";
// Files SQLite keeps beside the database; a journal left by a crash would be played
// back into a fresh file of the same name.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
bool busy(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }
}  // namespace

LeaderboardStore::LeaderboardStore(std::string path, int keptPerBoard, int busyTimeoutMilliseconds)
    : path_(std::move(path)), keptPerBoard_(keptPerBoard), busyTimeoutMilliseconds_(busyTimeoutMilliseconds) {}

LeaderboardStore::~LeaderboardStore() = default;

// Codes for which the file is given up and replaced. Busy, locked, full-disk and I/O codes are not
// among them, so a passing trouble does not cost the stored scores.
bool LeaderboardStore::damaged(int code) {
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_CANTOPEN || code == SQLITE_SCHEMA ||
         code == SQLITE_FORMAT;
}

int LeaderboardStore::openUsable(std::string* why) {
  int code = SQLITE_OK;
  db_ = SqliteConnection::open(path_, &code, why);
  if (!db_) return code;
  sqlite3_busy_timeout(db_->handle(), busyTimeoutMilliseconds_);
  {
    SqliteStatement check(*db_, "PRAGMA quick_check");
    code = check.step();
    if (code != SQLITE_ROW) {
      *why = db_->lastError();
      return code;
    }
    if (check.text(0) != "ok") {
      *why = "quick_check: " + engine::printableText(check.text(0));
      return SQLITE_CORRUPT;
    }
  }
  std::int64_t found = 0;
  {
    SqliteStatement version(*db_, "PRAGMA user_version");
    if (version.step() != SQLITE_ROW) {
      *why = db_->lastError();
      return SQLITE_CORRUPT;
    }
    found = version.integer(0);
  }
  if (found != 0 && found != kSchemaVersion) {
    *why = "schema version " + std::to_string(found) + " is not " + std::to_string(kSchemaVersion);
    return SQLITE_SCHEMA;
  }
  if (code = checkSchema(why); code != SQLITE_OK) return code;
  // A write-ahead log lets a second game read while one writes, and a commit needs no
  // wait for the disk; a crash of the game still loses nothing committed.
  code = db_->exec("PRAGMA journal_mode = WAL");
  if (code == SQLITE_OK) code = db_->exec("PRAGMA synchronous = NORMAL");
  if (code == SQLITE_OK && found == 0) code = db_->exec(kCreateSchema);  // a new file, or an early one of ours
  if (code != SQLITE_OK) {
    *why = db_->lastError();
    db_->exec("ROLLBACK");
  }
  return code;
}

int LeaderboardStore::checkSchema(std::string* why) {
  // One statement, so one snapshot: another game may be making the schema meanwhile.
  SqliteStatement query(*db_,
                        "SELECT t.name, c.name FROM sqlite_master AS t LEFT JOIN pragma_table_info(t.name) AS c "
                        "WHERE t.type = 'table'");
  bool anyTable = false;
  std::set<std::string> columns;
  int code = query.step();
  for (; code == SQLITE_ROW; code = query.step()) {
    anyTable = true;
    if (query.text(0) == "scores") columns.insert(query.text(1));
  }
  if (code != SQLITE_DONE) {
    *why = db_->lastError();
    return code;
  }
  if (!anyTable || columns == std::set<std::string>{"id", "board", "value", "reported_at"}) return SQLITE_OK;
  if (columns.empty()) {
    *why = "it holds other tables and no scores table";
    return SQLITE_SCHEMA;
  }
  std::string found;
  for (const std::string& column : columns) found += (found.empty() ? "" : ", ") + column;
  *why = "its scores table has the columns " + engine::printableText(found) + ", not id, board, value, reported_at";
  return SQLITE_SCHEMA;
}

void LeaderboardStore::startAfresh(const std::string& why) {
  // Close before moving, or the connection would go on using the file under its new name.
  db_.reset();
  const std::string aside = engine::files::setAside(path_);
  for (const char* companion : kCompanions) {
    if (engine::files::exists(path_ + companion)) engine::files::setAside(path_ + companion);
  }
  if (aside.empty()) {
    engine::log::error("Leaderboards: " + path_ + " cannot be used (" + why + ") nor moved aside");
    return;
  }
  engine::log::warning("Leaderboards: " + path_ + " cannot be used (" + why + "); kept as " + aside +
                       ", starting a fresh one");
}

SqliteConnection* LeaderboardStore::connection(int* result) {
  if (db_) return db_.get();
  std::string why;
  // Files of the data directory are its own: a link or a special file is not followed.
  if (const std::string odd = engine::files::notPlainFile(path_); !odd.empty()) startAfresh(odd);
  const auto start = std::chrono::steady_clock::now();
  int code = openUsable(&why);
  // Two games opening a fresh file at once race for its first write lock (the journal
  // mode and the schema), where SQLite answers "locked" at once rather than wait; a
  // file held past the busy timeout is not waited for again.
  const auto racing = [&] {
    return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(20 * kOpenAttempts);
  };
  for (int attempt = 0; attempt < kOpenAttempts && busy(code) && racing(); ++attempt) {
    db_.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    code = openUsable(&why);
  }
  if (code != SQLITE_OK && damaged(code) && engine::files::exists(path_)) {
    startAfresh(why);
    code = engine::files::exists(path_) ? code : openUsable(&why);
  }
  *result = code;
  if (code == SQLITE_OK) {
    unavailableLogged_ = false;
    return db_.get();
  }
  db_.reset();
  lastFailure_ = why;
  if (!busy(code) && !unavailableLogged_) engine::log::error("Leaderboards: cannot use " + path_ + ": " + why);
  unavailableLogged_ = unavailableLogged_ || !busy(code);
  return nullptr;
}

int LeaderboardStore::insertAndPrune(const std::string& board, std::int64_t value) {
  int code = db_->exec("BEGIN IMMEDIATE");
  if (code != SQLITE_OK) {
    lastFailure_ = db_->lastError();
    return code;
  }
  SqliteStatement insert(*db_, kInsert);
  insert.bind(1, board);
  insert.bind(2, value);
  code = insert.step();
  if (code == SQLITE_DONE) {
    SqliteStatement prune(*db_, kPrune);
    prune.bind(1, board);
    prune.bind(2, static_cast<std::int64_t>(keptPerBoard_));
    code = prune.step();
  }
  if (code == SQLITE_DONE) code = db_->exec("COMMIT");
  if (code != SQLITE_OK) {
    lastFailure_ = db_->lastError();
    db_->exec("ROLLBACK");
  }
  return code;
}

LeaderboardStore::Added LeaderboardStore::add(const std::string& board, std::int64_t value) {
  int code = SQLITE_OK;
  if (connection(&code)) {
    code = insertAndPrune(board, value);
    if (damaged(code)) {
      startAfresh(lastFailure_);
      if (connection(&code)) code = insertAndPrune(board, value);
    }
  }
  if (code == SQLITE_OK) {
    busyLogged_ = false;
    return Added::Stored;
  }
  if (busy(code)) {
    if (!busyLogged_) {
      engine::log::warning("Leaderboards: " + path_ + " is held by another program (" + lastFailure_ +
                           "); the scores wait to be stored later");
    }
    busyLogged_ = true;
    return Added::Busy;
  }
  // A file that cannot be opened at all was said once, as it was found.
  if (db_)
    engine::log::warning("Leaderboards: a score of " + board + " was not stored in " + path_ + ": " + lastFailure_);
  return Added::Failed;
}

std::vector<LeaderboardStore::Score> LeaderboardStore::top(const std::string& board, int count) {
  std::vector<Score> scores;
  // Looking needs no file: none is made before the first score.
  int code = SQLITE_OK;
  if (!db_ && !engine::files::exists(path_)) return scores;
  if (!connection(&code)) return scores;
  SqliteStatement query(*db_, kTop);
  query.bind(1, board);
  query.bind(2, static_cast<std::int64_t>(count));
  while (query.step() == SQLITE_ROW) scores.push_back({query.integer(0), query.text(1)});
  return scores;
}

std::map<std::string, std::vector<LeaderboardStore::Score>> LeaderboardStore::tops(int count) {
  std::map<std::string, std::vector<Score>> boards;
  int code = SQLITE_OK;
  if (!db_ && !engine::files::exists(path_)) return boards;
  if (!connection(&code)) return boards;
  std::vector<std::string> names;
  {
    SqliteStatement query(*db_, "SELECT DISTINCT board FROM scores");
    while (query.step() == SQLITE_ROW) names.push_back(query.text(0));
  }
  for (const std::string& name : names) boards[name] = top(name, count);
  return boards;
}

}  // namespace services
