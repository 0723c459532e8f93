/*
 * Brings the database's tables up to date by running the SQL steps it has not recorded yet. The
 * highest number in `schema_steps` says where to start, and a step's script is committed together
 * with its row, so a failure in between leaves neither. The whole pass runs under a lock that
 * belongs to the database session, so it has to stay on the one connection it was given.
 */
#include "services/leaderboard_server/Migrations.h"

#include <iterator>

#include "engine/platform/Log.h"
#include "services/leaderboard_server/Postgres.h"

namespace leaderboard_server {

namespace {

// The lock's key: any number no other program on the database takes ("skarvel" in hex).
constexpr const char* kLockKey = "32487688598087020";

// Never edited once shipped: a change is a new step.
constexpr const char* kSteps[] = {
    // 1: players, their runs, the best run of each player on each board.
    R"sql(
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  token_sha256 TEXT NOT NULL UNIQUE,
  refused_claims INTEGER NOT NULL DEFAULT 0,
  created TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  player BIGINT NOT NULL REFERENCES players (id),
  replay TEXT NOT NULL,
  replay_sha256 TEXT NOT NULL,
  score INTEGER NOT NULL,
  distance INTEGER NOT NULL,
  opposite_distance INTEGER NOT NULL,
  max_high_speed_time INTEGER NOT NULL,
  mode TEXT NOT NULL,
  night BOOLEAN NOT NULL,
  car INTEGER NOT NULL,
  upgrade_engine INTEGER NOT NULL,
  upgrade_handling INTEGER NOT NULL,
  upgrade_brake INTEGER NOT NULL,
  simulation INTEGER NOT NULL,
  created TIMESTAMPTZ NOT NULL DEFAULT now(),
  UNIQUE (player, replay_sha256)
);
CREATE TABLE bests (
  board TEXT NOT NULL,
  player BIGINT NOT NULL REFERENCES players (id),
  value INTEGER NOT NULL,
  run BIGINT NOT NULL REFERENCES runs (id),
  PRIMARY KEY (board, player)
);
-- A board's order, read in ranges: its pages, and a rank as the count of entries ahead.
CREATE INDEX bests_order ON bests (board, value DESC, run);
-- Kept with the bests, so that a page's total is not a count of the whole board.
CREATE TABLE board_totals (
  board TEXT PRIMARY KEY,
  entries BIGINT NOT NULL
);
CREATE TABLE rate_counts (
  key TEXT NOT NULL,
  minute TIMESTAMPTZ NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (key, minute)
);
)sql",
    // 2: the counts of each board's values, by value and by bucket of 1024: a rank is a
    // sum over a few of them, not a count of every entry ahead.
    R"sql(
CREATE TABLE board_buckets (
  board TEXT NOT NULL,
  bucket INTEGER NOT NULL,
  entries BIGINT NOT NULL,
  PRIMARY KEY (board, bucket)
);
CREATE TABLE board_values (
  board TEXT NOT NULL,
  value INTEGER NOT NULL,
  entries BIGINT NOT NULL,
  PRIMARY KEY (board, value)
);
INSERT INTO board_buckets (board, bucket, entries) SELECT board, value >> 10, count(*) FROM bests GROUP BY 1, 2;
INSERT INTO board_values (board, value, entries) SELECT board, value, count(*) FROM bests GROUP BY 1, 2;
)sql",
};

// Takes a script of several statements, which the parameterised `run` could not. `error` may be
// null and is written only on failure.
bool applied(PgConnection& connection, const char* sql, std::string* error) {
  PgResult result = connection.runScript(sql);
  if (!result.ok() && error) *error = result.error();
  return result.ok();
}

}  // namespace

// Steps are numbered from 1 by their place in `kSteps`, so adding one at the end raises the
// version, and moving or removing one would change what the recorded numbers mean.
int schemaVersion() { return static_cast<int>(std::size(kSteps)); }

bool migrate(PgConnection& connection, std::string* error) {
  // Waits while another server holds the lock. It has to come before the steps are read: a server
  // that waited then sees the other's rows and has nothing left to do. As a session lock it lasts
  // through the commits below.
  if (!connection.run(std::string("SELECT pg_advisory_lock(") + kLockKey + ")").ok()) {
    if (error) *error = "the schema's lock cannot be taken";
    return false;
  }
  bool ok = applied(connection,
                    "CREATE TABLE IF NOT EXISTS schema_steps (step INTEGER PRIMARY KEY, "
                    "applied TIMESTAMPTZ NOT NULL DEFAULT now())",
                    error);
  // On a new table `max` gives NULL, which `coalesce` turns into 0, so the first step is 1.
  PgResult done = connection.run("SELECT coalesce(max(step), 0) FROM schema_steps");
  ok = ok && done.ok();
  // A failed query also reads as 0, like a new database; it is `ok` that keeps the loop from
  // starting then.
  const long long newest = done.number(0, 0);
  if (ok && newest > schemaVersion()) {
    // A newer server's database: this one would misread it.
    if (error) *error = "the database has schema step " + std::to_string(newest) + ", newer than this server's";
    ok = false;
  }
  // At 0 both steps run; at 1 only the second, which fills its counts from the bests already
  // there: a value of 5000 goes into bucket 4 (5000 >> 10).
  for (int step = static_cast<int>(newest) + 1; ok && step <= schemaVersion(); ++step) {
    std::string why;
    // Made anew for each step. If the chain below breaks off before the commit, its destructor
    // rolls the step back at the end of the pass.
    PgTransaction transaction(connection);
    ok = transaction.began() && applied(connection, kSteps[step - 1], &why) &&
         connection.run("INSERT INTO schema_steps (step) VALUES ($1::integer)", {std::to_string(step)}).ok() &&
         transaction.commit();
    if (!ok && error) *error = "schema step " + std::to_string(step) + " failed: " + why;
    if (ok) engine::log::info("Leaderboard server: schema step " + std::to_string(step) + " applied");
  }
  // Reached after failures too, which is why the code above sets `ok` and does not return. Left
  // out, the lock would stay with the open connection and keep other servers waiting.
  connection.run(std::string("SELECT pg_advisory_unlock(") + kLockKey + ")");
  return ok;
}

}  // namespace leaderboard_server
