/*
 * Opens the SQLite file on first use, checks and prepares it, then stores and reads scores over
 * that one connection. Both add and top go through connection, which has openUsable test the file,
 * retries while another game holds a lock, and has startAfresh replace a damaged file. Results
 * travel as plain SQLite codes, and damaged decides which of them give the file up. A failed open
 * leaves no connection behind, so the next call tries again.
 */
#include "services/LeaderboardStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace services {

namespace {
// The version is set in the same transaction as the table, so a file that says 1 also has its
// table. IF NOT EXISTS lets a second game that read version 0 at the same moment run this after
// the first without an error.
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
}  // namespace

LeaderboardStore::LeaderboardStore(std::string path, int keptPerBoard)
    : path_(std::move(path)), keptPerBoard_(keptPerBoard) {}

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
  sqlite3_busy_timeout(db_->handle(), kBusyTimeoutMilliseconds);
  {
    // The braces end this statement's life before the journal mode is changed below.
    SqliteStatement check(*db_, "PRAGMA quick_check");
    code = check.step();
    if (code != SQLITE_ROW) {
      *why = db_->lastError();
      return code;
    }
    if (check.text(0) != "ok") {
      std::string report = check.text(0);
      // The report can span several lines; joined and cut to 160 characters it fits one log line.
      for (char& c : report) c = c == '\n' ? ' ' : c;
      *why = "quick_check: " + report.substr(0, 160);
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
  // SQLite gives 0 for a file whose version was not set, which marks a fresh one. A version of 2
  // gives SQLITE_SCHEMA, so the file is set aside rather than converted.
  if (found != 0 && found != kSchemaVersion) {
    *why = "schema version " + std::to_string(found) + " is not " + std::to_string(kSchemaVersion);
    return SQLITE_SCHEMA;
  }
  // A write-ahead log lets a second game read while one writes, and a commit needs no
  // wait for the disk; a crash of the game still loses nothing committed.
  code = db_->exec("PRAGMA journal_mode = WAL");
  if (code == SQLITE_OK) code = db_->exec("PRAGMA synchronous = NORMAL");
  if (code == SQLITE_OK && found == 0) code = db_->exec(kCreateSchema);
  if (code != SQLITE_OK) {
    *why = db_->lastError();
    // Ends the transaction that a failing schema script leaves open. The message is taken first,
    // as this call would replace it; with no transaction open it merely fails, and its result is
    // ignored.
    db_->exec("ROLLBACK");
  }
  return code;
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

SqliteConnection* LeaderboardStore::connection() {
  if (db_) return db_.get();
  std::string why;
  int code = openUsable(&why);
  // Two games opening a fresh file at once race for its first write lock (the journal
  // mode and the schema), where SQLite answers "locked" at once rather than wait.
  for (int attempt = 0; attempt < kOpenAttempts && (code == SQLITE_BUSY || code == SQLITE_LOCKED); ++attempt) {
    // Drops the failed connection before waiting. The 50 pauses of 20 ms add up to about one
    // second, besides SQLite's own busy timeout.
    db_.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    code = openUsable(&why);
  }
  if (code != SQLITE_OK && damaged(code) && engine::files::exists(path_)) {
    startAfresh(why);
    // A file that is still there could not be moved, so the failing code stands and it is not
    // opened again.
    code = engine::files::exists(path_) ? code : openUsable(&why);
  }
  if (code == SQLITE_OK) {
    unavailableLogged_ = false;
    return db_.get();
  }
  db_.reset();
  if (!unavailableLogged_) engine::log::error("Leaderboards: cannot use " + path_ + ": " + why);
  // One error for each spell of trouble: later calls stay quiet until an open succeeds and clears
  // the flag.
  unavailableLogged_ = true;
  return nullptr;
}

int LeaderboardStore::insertAndPrune(const std::string& board, std::int64_t value) {
  // IMMEDIATE takes the write lock at once, so the wait for another game happens here and not
  // between the insert and the prune.
  int code = db_->exec("BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  SqliteStatement insert(*db_, kInsert);
  insert.bind(1, board);
  insert.bind(2, value);
  code = insert.step();
  if (code == SQLITE_DONE) {
    // With 3 kept and 50, 40, 40 stored, a new 40 has the highest id, sorts last and is deleted
    // again; the report still counts as stored.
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

bool LeaderboardStore::add(const std::string& board, std::int64_t value) {
  if (!connection()) return false;
  int code = insertAndPrune(board, value);
  // Damage found while writing gets one more try, on a fresh file that then holds this score
  // alone.
  if (damaged(code)) {
    startAfresh(lastFailure_);
    code = connection() ? insertAndPrune(board, value) : code;
  }
  if (code == SQLITE_OK) return true;
  // The connection is gone when reopening failed, and then the words come from the code itself.
  engine::log::warning("Leaderboards: a score of " + board +
                       " was not stored: " + (db_ ? lastFailure_ : std::string(sqlite3_errstr(code))));
  return false;
}

std::vector<LeaderboardStore::Score> LeaderboardStore::top(const std::string& board, int count) {
  std::vector<Score> scores;
  // Looking needs no file: none is made before the first score.
  if (!db_ && !engine::files::exists(path_)) return scores;
  if (!connection()) return scores;
  SqliteStatement query(*db_, kTop);
  query.bind(1, board);
  // SQLite reads a negative LIMIT as no limit, so a negative count returns the whole board.
  query.bind(2, static_cast<std::int64_t>(count));
  while (query.step() == SQLITE_ROW) scores.push_back({query.integer(0), query.text(1)});
  return scores;
}

}  // namespace services
