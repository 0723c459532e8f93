#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// One open SQLite database file. Every statement that carries a value is prepared
// with bound parameters; SQL text is never built from data.
class SqliteConnection {
 public:
  // None when the file cannot be opened; `code` and `error` say why.
  static std::unique_ptr<SqliteConnection> open(const std::string& path, int* code, std::string* error);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs fixed SQL without parameters; the SQLite result code.
  int exec(const char* sql);
  std::string lastError() const;
  sqlite3* handle() const { return db_; }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// One prepared statement; finalised when it goes.
class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection& connection, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // The result code of preparing.
  int prepared() const { return prepared_; }
  // Parameters count from 1.
  void bind(int index, std::int64_t value);
  void bind(int index, const std::string& value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  std::int64_t integer(int column) const;
  std::string text(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepared_;
};

}  // namespace services
