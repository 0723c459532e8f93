#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace leaderboard_server {

// A query's answer: rows of text values (SQL NULL reads as ""), or the error it ended in.
class PgResult {
 public:
  explicit PgResult(pg_result* result);
  ~PgResult();
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  bool ok() const;
  std::string error() const;
  int rows() const;
  std::string text(int row, int column) const;
  long long number(int row, int column) const;

 private:
  pg_result* result_;
};

// One connection to the database. Every value goes to the server as a bound parameter:
// no text of a request is ever part of a statement.
class PgConnection {
 public:
  // None, with `error` saying why, when the database cannot be reached.
  static std::unique_ptr<PgConnection> open(const std::string& conninfo, std::string* error);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PgResult run(const std::string& sql, const std::vector<std::string>& parameters = {});
  // Several statements of the server's own, with no parameters: the migrations.
  PgResult runScript(const char* sql);
  // Reconnects when the server closed the connection (restarted, timed out); false when
  // it stays unreachable.
  bool healthy();

 private:
  explicit PgConnection(pg_conn* connection) : connection_(connection) {}
  pg_conn* connection_;
};

// A transaction on a connection: rolled back unless committed.
class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& connection);
  ~PgTransaction();
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  bool began() const { return began_; }
  bool commit();

 private:
  PgConnection& connection_;
  bool began_ = false;
  bool done_ = false;
};

// Connections shared by the request threads, made as they are needed.
class PgPool {
 public:
  explicit PgPool(std::string conninfo) : conninfo_(std::move(conninfo)) {}

  class Lease {
   public:
    Lease(PgPool& pool, std::unique_ptr<PgConnection> connection) : pool_(&pool), connection_(std::move(connection)) {}
    ~Lease() { pool_->giveBack(std::move(connection_)); }
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    explicit operator bool() const { return connection_ != nullptr; }
    PgConnection& operator*() { return *connection_; }
    PgConnection* operator->() { return connection_.get(); }

   private:
    PgPool* pool_;
    std::unique_ptr<PgConnection> connection_;
  };

  // A working connection, or an empty lease (logged) when the database is unreachable.
  Lease take();

 private:
  void giveBack(std::unique_ptr<PgConnection> connection);

  std::string conninfo_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace leaderboard_server
