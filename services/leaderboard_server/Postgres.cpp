/*
 * Wraps libpq so that results, connections and transactions clean up after themselves. Failures
 * come back as a result that is not `ok` or as an empty lease, so callers have to check. The pool
 * lends out idle connections and opens a new one when none is left.
 */
#include "services/leaderboard_server/Postgres.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace leaderboard_server {

PgResult::PgResult(pg_result* result) : result_(result) {}

PgResult::~PgResult() {
  if (result_) PQclear(result_);
}

// A query that finds no rows is still ok; a null result is not.
bool PgResult::ok() const {
  if (!result_) return false;
  const ExecStatusType status = PQresultStatus(result_);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string PgResult::error() const { return result_ ? PQresultErrorMessage(result_) : "no answer from the database"; }

int PgResult::rows() const { return ok() ? PQntuples(result_) : 0; }

// A failed result has 0 rows, so reading it gives "", just like SQL NULL.
std::string PgResult::text(int row, int column) const {
  if (row >= rows() || column >= PQnfields(result_) || PQgetisnull(result_, row, column)) return "";
  return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

// Empty text gives 0, so check `ok` where a real 0 matters.
long long PgResult::number(int row, int column) const { return std::strtoll(text(row, column).c_str(), nullptr, 10); }

std::unique_ptr<PgConnection> PgConnection::open(const std::string& conninfo, std::string* error) {
  pg_conn* connection = PQconnectdb(conninfo.c_str());
  // The message belongs to the connection, so it is copied before `PQfinish`, which is needed
  // after a failed connect too.
  if (PQstatus(connection) != CONNECTION_OK) {
    if (error) *error = connection ? PQerrorMessage(connection) : "out of memory";
    PQfinish(connection);
    return nullptr;
  }
  PgResult quiet(PQexec(connection, "SET client_min_messages TO warning"));
  return std::unique_ptr<PgConnection>(new PgConnection(connection));
}

PgConnection::~PgConnection() { PQfinish(connection_); }

// The pointers in `values` are borrowed from `parameters` for the call. Values travel apart from
// the SQL and need no quoting, but end at their first NUL.
PgResult PgConnection::run(const std::string& sql, const std::vector<std::string>& parameters) {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  for (const std::string& value : parameters) values.push_back(value.c_str());
  return PgResult(PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
}

PgResult PgConnection::runScript(const char* sql) { return PgResult(PQexec(connection_, sql)); }

// Reads libpq's last known state without asking the server.
bool PgConnection::healthy() {
  if (PQstatus(connection_) == CONNECTION_OK) return true;
  PQreset(connection_);
  return PQstatus(connection_) == CONNECTION_OK;
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) {
  began_ = connection_.run("BEGIN").ok();
}

PgTransaction::~PgTransaction() {
  if (began_ && !done_) connection_.run("ROLLBACK");
}

bool PgTransaction::commit() {
  // Set first, so the destructor sends no ROLLBACK after a failed COMMIT.
  done_ = true;
  return began_ && connection_.run("COMMIT").ok();
}

PgPool::Lease PgPool::take() {
  std::unique_ptr<PgConnection> connection;
  {
    // The lock covers only the list, so a slow connect does not hold up other threads.
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      connection = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (connection && !connection->healthy()) connection.reset();
  if (!connection) {
    std::string error;
    connection = PgConnection::open(conninfo_, &error);
    if (!connection) engine::log::error("Leaderboard server: the database is unreachable: " + error);
  }
  return Lease(*this, std::move(connection));
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection) {
  if (!connection) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace leaderboard_server
