/*
 * Keeps SQLite handles inside objects whose destructors close or finalise them. A caller opens a
 * connection, prepares a statement on it, binds values, steps, and reads columns after a step that
 * gave SQLITE_ROW. Statements must be destroyed before their connection, because sqlite3_close
 * refuses to close while one is unfinalised.
 */
#include "services/Sqlite.h"

#include <sqlite3.h>

namespace services {

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, int* code, std::string* error) {
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code) *code = result;
  if (result != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    // A failed open usually still hands back a handle, so it is closed here, once its message has
    // been copied; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 0);
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

int SqliteConnection::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string SqliteConnection::lastError() const { return sqlite3_errmsg(db_); }

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql)
    : prepared_(sqlite3_prepare_v2(connection.handle(), sql, -1, &statement_, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqliteStatement::bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` may go before the statement is
  // stepped.
  sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// After a failed prepare there is no statement, so the preparing error comes back here.
int SqliteStatement::step() { return statement_ ? sqlite3_step(statement_) : prepared_; }

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::text(int column) const {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

}  // namespace services
