/*
 * Keeps players, their runs, each player's best per board and the request counts in Postgres, and
 * ranks the bests. storeRun writes the run, the bests and three tables of counts in one
 * transaction, so they change together. entryOf adds up those counts to find a rank instead of
 * counting every better entry, and around builds on the entry it is given. Ranking follows one
 * order throughout: higher value first, then lower run id. Query failures that go through `logged`
 * are written to the log, and callers get an empty result.
 */
#include "services/leaderboard_server/BoardsDatabase.h"

#include "engine/platform/Log.h"
#include "services/leaderboard_server/Postgres.h"

namespace leaderboard_server {

namespace {

// storedRunOf reads these by position, so a column added or moved here must be moved there too.
const char* const kRunColumns =
    "id, score, distance, opposite_distance, max_high_speed_time, mode, night, car, upgrade_engine, "
    "upgrade_handling, upgrade_brake";

StoredRun storedRunOf(const PgResult& row) {
  StoredRun stored;
  stored.id = row.number(0, 0);
  // Columns 1 to 4 hold the boards' values, so kBoards must keep the order score, distance,
  // opposite distance, high-speed time. storeRun writes values[0] to values[3] by the same order.
  for (std::size_t i = 0; i < kBoards.size(); ++i) stored.run.values[i] = row.number(0, 1 + static_cast<int>(i));
  stored.run.mode = row.text(0, 5);
  // Postgres writes a boolean as "t" or "f" in its text form.
  stored.run.night = row.text(0, 6) == "t";
  stored.run.car = static_cast<int>(row.number(0, 7));
  stored.run.engine = static_cast<int>(row.number(0, 8));
  stored.run.handling = static_cast<int>(row.number(0, 9));
  stored.run.brake = static_cast<int>(row.number(0, 10));
  return stored;
}

// Hands back whether the query worked, so that a caller can log and branch in one condition.
bool logged(const PgResult& result, const char* what) {
  if (!result.ok()) engine::log::error(std::string("Leaderboard server: ") + what + ": " + result.error());
  return result.ok();
}

// The entries' columns, a board's order.
const char* const kEntryColumns =
    "SELECT b.player, p.name, b.value, b.run, "
    "to_char(r.created AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), r.mode, r.car ";
// Expects the bests under the alias `b`, be it the table itself or a subquery already cut down to
// a few rows.
const std::string kEntryJoins = "JOIN players p ON p.id = b.player JOIN runs r ON r.id = b.run ";
const std::string kEntryTables = "FROM bests b " + kEntryJoins;
// Ends inside its WHERE clause with the board as $1, so callers can append either AND or ORDER BY.
const char* const kBestColumns = "SELECT board, player, value, run FROM bests WHERE board = $1 ";

// The rank is no part of the shared columns; each caller works it out and passes it in.
BoardEntry entryAt(const PgResult& rows, int row, long long rank) {
  return {rank,
          rows.number(row, 0),
          rows.text(row, 1),
          rows.number(row, 2),
          rows.number(row, 3),
          rows.text(row, 4),
          rows.text(row, 5),
          static_cast<int>(rows.number(row, 6))};
}

}  // namespace

BoardsDatabase::Created BoardsDatabase::createPlayer(const std::string& name, const std::string& tokenSha256,
                                                     long long* id) {
  // The lowered name is the unique key, so "Ann" and "ann" count as the same. A conflict inserts
  // nothing and returns no row, which tells a taken name from a failed query without a separate
  // lookup that another request could overtake. `id` is written only when the player was made.
  PgResult made = db_.run(
      "INSERT INTO players (name, name_key, token_sha256) VALUES ($1, lower($1), $2) "
      "ON CONFLICT (name_key) DO NOTHING RETURNING id",
      {name, tokenSha256});
  if (!logged(made, "a player could not be made")) return Created::Failed;
  if (made.rows() == 0) return Created::NameTaken;
  *id = made.number(0, 0);
  return Created::Made;
}

std::optional<long long> BoardsDatabase::playerWithToken(const std::string& tokenSha256) {
  PgResult found = db_.run("SELECT id FROM players WHERE token_sha256 = $1", {tokenSha256});
  // An unknown token and a failed query both give nothing; only the failure is logged.
  if (!logged(found, "a token could not be looked up") || found.rows() == 0) return std::nullopt;
  return found.number(0, 0);
}

// Looks up the same pair that the insert in storeRun conflicts on, so at most one row can match.
std::optional<StoredRun> BoardsDatabase::storedRun(long long player, const std::string& replaySha256) {
  PgResult found =
      db_.run(std::string("SELECT ") + kRunColumns + " FROM runs WHERE player = $1::bigint AND replay_sha256 = $2",
              {std::to_string(player), replaySha256});
  if (found.rows() == 0) return std::nullopt;
  return storedRunOf(found);
}

// Inserts the run, then for each board raises the player's best and the counts if the run beats
// it. `fresh` turns true only after the commit, so on a failure or a repeated replay it stays
// false. Each failed step returns before the commit, so a half-counted run is never committed.
std::optional<StoredRun> BoardsDatabase::storeRun(long long player, const std::string& replay,
                                                  const std::string& replaySha256, const VerifiedRun& run,
                                                  int simulation, bool* fresh) {
  *fresh = false;
  const std::string who = std::to_string(player);
  PgTransaction transaction(db_);
  if (!transaction.began()) return std::nullopt;
  // One player's runs are stored one at a time: their bests stay as read until the commit.
  if (!logged(db_.run("SELECT 1 FROM players WHERE id = $1::bigint FOR UPDATE", {who}), "a player could not be locked"))
    return std::nullopt;
  PgResult inserted = db_.run(
      "INSERT INTO runs (player, replay, replay_sha256, score, distance, opposite_distance, max_high_speed_time, "
      "mode, night, car, upgrade_engine, upgrade_handling, upgrade_brake, simulation) VALUES ($1::bigint, $2, $3, "
      "$4::integer, $5::integer, $6::integer, $7::integer, $8, $9::boolean, $10::integer, $11::integer, "
      "$12::integer, $13::integer, $14::integer) ON CONFLICT (player, replay_sha256) DO NOTHING RETURNING id",
      {who, replay, replaySha256, std::to_string(run.values[0]), std::to_string(run.values[1]),
       std::to_string(run.values[2]), std::to_string(run.values[3]), run.mode, run.night ? "true" : "false",
       std::to_string(run.car), std::to_string(run.engine), std::to_string(run.handling), std::to_string(run.brake),
       std::to_string(simulation)});
  if (!logged(inserted, "a run could not be stored")) return std::nullopt;
  // No row means that this player already sent this replay. The transaction is ended first, and
  // the run stored earlier is returned with no best or count touched.
  if (inserted.rows() == 0) {
    transaction.commit();
    return storedRun(player, replaySha256);
  }
  StoredRun stored{inserted.number(0, 0), run};
  const std::string runId = std::to_string(stored.id);
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    const std::string board = kBoards[i].name, value = std::to_string(run.values[i]);
    PgResult old = db_.run("SELECT value FROM bests WHERE board = $1 AND player = $2::bigint", {board, who});
    if (!logged(old, "a best could not be read")) return std::nullopt;
    const bool had = old.rows() > 0;
    // A tie keeps the earlier run: against a best of 500, both 480 and 500 are passed over, and
    // only 501 or more goes on.
    if (had && run.values[i] <= old.number(0, 0)) continue;
    bool ok = logged(db_.run("INSERT INTO bests (board, player, value, run) VALUES ($1, $2::bigint, $3::integer, "
                             "$4::bigint) ON CONFLICT (board, player) DO UPDATE SET value = EXCLUDED.value, "
                             "run = EXCLUDED.run",
                             {board, who, value, runId}),
                     "a best could not be stored");
    // The counts that rank a value, each table's rows taken in rising order (the old
    // value is the lower) so that two runs stored at once never wait for each other.
    if (!had) {
      // The total counts players with a best on the board, not runs, so it grows only with a
      // player's first one.
      ok = ok && logged(db_.run("INSERT INTO board_totals (board, entries) VALUES ($1, 1) "
                                "ON CONFLICT (board) DO UPDATE SET entries = board_totals.entries + 1",
                                {board}),
                        "a board's total could not be kept");
    }
    std::vector<std::pair<std::string, const char*>> changes;
    // A better value moves the player from one count to another: going from 500 to 2100 takes 1
    // off at 500 and adds 1 at 2100. A first best has nothing to take off.
    if (had) changes.emplace_back(old.text(0, 0), "-1");
    changes.emplace_back(value, "1");
    // The bucket is the value divided by 1024 and rounded down, so 500 falls in bucket 0 and 2100
    // in bucket 2. If the old and new values share a bucket, the two changes cancel out there.
    // entryOf uses the same shift, and the two must stay alike.
    for (const char* table : {"INSERT INTO board_buckets (board, bucket, entries) VALUES ($1, $2::integer >> 10, "
                              "$3::bigint) ON CONFLICT (board, bucket) DO UPDATE SET entries = "
                              "board_buckets.entries + EXCLUDED.entries",
                              "INSERT INTO board_values (board, value, entries) VALUES ($1, $2::integer, $3::bigint) "
                              "ON CONFLICT (board, value) DO UPDATE SET entries = board_values.entries + "
                              "EXCLUDED.entries"}) {
      // After one failure `ok` skips the remaining statements, which Postgres would reject in an
      // aborted transaction anyway.
      for (const auto& [at, delta] : changes)
        ok = ok && logged(db_.run(table, {board, at, delta}), "a board's counts could not be kept");
    }
    if (!ok) return std::nullopt;
  }
  if (!transaction.commit()) {
    engine::log::error("Leaderboard server: a run could not be committed");
    return std::nullopt;
  }
  *fresh = true;
  return stored;
}

void BoardsDatabase::countRefusal(long long player) {
  // The caller learns nothing of a failure here; it is only logged.
  logged(
      db_.run("UPDATE players SET refused_claims = refused_claims + 1 WHERE id = $1::bigint", {std::to_string(player)}),
      "a refused claim could not be counted");
}

// For a value of 2100 in bucket 2, the rank adds the entries of buckets 3 and up, those of values
// 2101 to 3071 (2100 | 1023), and the bests of exactly 2100 with a lower run id, then 1 for the
// entry itself. The values' upper bound keeps entries of higher buckets from being counted twice.
std::optional<BoardEntry> BoardsDatabase::entryOf(const Board& board, long long player) {
  // The entries ahead: those of higher buckets of 1024 values, of higher values in its
  // bucket, and of its value but earlier; each a short range of an index.
  PgResult found = db_.run(
      std::string(kEntryColumns) +
          ", (SELECT coalesce(sum(k.entries), 0) FROM board_buckets k WHERE k.board = b.board "
          "AND k.bucket > (b.value >> 10))::bigint + "
          "(SELECT coalesce(sum(c.entries), 0) FROM board_values c WHERE c.board = b.board "
          "AND c.value > b.value AND c.value <= (b.value | 1023))::bigint + "
          "(SELECT count(*) FROM bests o WHERE o.board = b.board AND o.value = b.value AND o.run < b.run) + 1 " +
          kEntryTables + "WHERE b.board = $1 AND b.player = $2::bigint",
      {board.name, std::to_string(player)});
  if (!logged(found, "a rank could not be read") || found.rows() == 0) return std::nullopt;
  // Column 7 is the rank, which the query appends after the seven shared columns.
  return entryAt(found, 0, found.number(0, 7));
}

// The order is given twice because a join need not keep its subquery's order: the inner one
// chooses the page, the outer one sorts it.
std::optional<std::vector<BoardEntry>> BoardsDatabase::page(const Board& board, long long limit, long long offset,
                                                            long long* total) {
  // The entries skipped are read from the index alone; only the page is joined.
  PgResult rows = db_.run(std::string(kEntryColumns) + "FROM (" + kBestColumns +
                              "ORDER BY value DESC, run LIMIT $2::bigint OFFSET $3::bigint) b " + kEntryJoins +
                              "ORDER BY b.value DESC, b.run",
                          {board.name, std::to_string(limit), std::to_string(offset)});
  // totalOf logs its own failure, so below only the page's query goes through `logged`.
  const std::optional<long long> counted = totalOf(board);
  if (!logged(rows, "a board could not be read") || !counted) return std::nullopt;
  *total = *counted;
  std::vector<BoardEntry> entries;
  // Ranks follow from the position: with an offset of 20, the first row is rank 21.
  for (int row = 0; row < rows.rows(); ++row) entries.push_back(entryAt(rows, row, offset + row + 1));
  return entries;
}

std::optional<long long> BoardsDatabase::totalOf(const Board& board) {
  PgResult count = db_.run("SELECT entries FROM board_totals WHERE board = $1", {board.name});
  if (!logged(count, "a board's total could not be read")) return std::nullopt;
  // A board without a row has had no best stored yet, which is a total of 0 and not a failure.
  return count.rows() ? count.number(0, 0) : 0;
}

// Gives up to `n` entries on each side of `entry`, and fewer near either end of the board. The
// entry's value and run id mark its place, and its rank is trusted as given, so it should come
// from entryOf. Each inner part is limited to `n` as either may fill the side alone; the outer
// order and limit then keep the nearest `n` of both.
std::optional<std::vector<BoardEntry>> BoardsDatabase::around(const Board& board, const BoardEntry& entry,
                                                              long long n) {
  const std::vector<std::string> parameters{board.name, std::to_string(entry.value), std::to_string(entry.run),
                                            std::to_string(n)};
  // The nearest first on either side: those of its value, then those beyond it.
  PgResult above = db_.run(std::string(kEntryColumns) + "FROM ((" + kBestColumns +
                               "AND value = $2::integer AND run < $3::bigint ORDER BY run DESC LIMIT $4::bigint) "
                               "UNION ALL (" +
                               kBestColumns + "AND value > $2::integer ORDER BY value, run DESC LIMIT $4::bigint)) b " +
                               kEntryJoins + "ORDER BY b.value, b.run DESC LIMIT $4::bigint",
                           parameters);
  PgResult below = db_.run(std::string(kEntryColumns) + "FROM ((" + kBestColumns +
                               "AND value = $2::integer AND run > $3::bigint ORDER BY run LIMIT $4::bigint) "
                               "UNION ALL (" +
                               kBestColumns + "AND value < $2::integer ORDER BY value DESC, run LIMIT $4::bigint)) b " +
                               kEntryJoins + "ORDER BY b.value DESC, b.run LIMIT $4::bigint",
                           parameters);
  if (!logged(above, "a board could not be read") || !logged(below, "a board could not be read")) return std::nullopt;
  std::vector<BoardEntry> entries;
  // The rows above come nearest first, so they are walked backwards to put the best on top. With
  // the entry at rank 10 and three rows, they get ranks 7, 8 and 9, and the rows below go on from
  // 11.
  for (int row = above.rows() - 1; row >= 0; --row) entries.push_back(entryAt(above, row, entry.rank - 1 - row));
  entries.push_back(entry);
  for (int row = 0; row < below.rows(); ++row) entries.push_back(entryAt(below, row, entry.rank + 1 + row));
  return entries;
}

std::optional<std::string> BoardsDatabase::replayOf(long long run) {
  PgResult found = db_.run("SELECT replay FROM runs WHERE id = $1::bigint", {std::to_string(run)});
  if (found.rows() == 0) return std::nullopt;
  return found.text(0, 0);
}

// Inserts or raises the count in a single statement, so requests arriving together each get a
// number of their own. Counts belong to a calendar minute: the third request of a key within 12:05
// gets 3, and the first one in 12:06 starts again at 1. Nothing is returned when the count failed,
// which leaves the decision to the caller.
std::optional<long long> BoardsDatabase::countRequest(const std::string& key) {
  PgResult counted = db_.run(
      "INSERT INTO rate_counts (key, minute, count) VALUES ($1, date_trunc('minute', now()), 1) "
      "ON CONFLICT (key, minute) DO UPDATE SET count = rate_counts.count + 1 RETURNING count",
      {key});
  if (!logged(counted, "a request could not be counted") || counted.rows() == 0) return std::nullopt;
  return counted.number(0, 0);
}

// countRequest touches only the current minute, so older rows are no longer needed. At 12:05:30
// this removes 12:03 and earlier, and keeps 12:04 and 12:05.
void BoardsDatabase::forgetOldCounts() {
  logged(db_.run("DELETE FROM rate_counts WHERE minute < now() - interval '2 minutes'"),
         "old request counts could not be removed");
}

}  // namespace leaderboard_server
