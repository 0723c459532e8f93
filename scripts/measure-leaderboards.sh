#!/usr/bin/env bash
# Measures the online leaderboards on this machine, on a throwaway PostgreSQL cluster and
# server (scripts/serve-leaderboards.sh): submissions verified per second with 1, 4 and 8
# workers, GET latency of the boards with a million stored runs (and the index behind it),
# and a server killed with SIGKILL in the middle of a load of submissions, restarted, and
# checked: every run answered 201 is stored, none twice. Prints a table at the end.
#
#   scripts/measure-leaderboards.sh [--quick] [--recording FILE] [--keep DIR]
#
# It takes some minutes (making the recording alone takes about 140 s: a window run under
# Xvfb that rolls on until its time runs out). --quick is a smoke run of a few seconds and
# a few requests of each kind (20,000 seeded runs), for a test to call; give it a recording
# with --recording (or SKARVEL_MEASURE_RECORDING) so that it need not make one. Every
# measurement but the smoke's runs twice, as the figures of a shared machine are noisy.
# The programs are the build tree's (build/release); SKARVEL_BUILD names another.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SKARVEL_BUILD:-$root/build/release}"
game="$build/app/skarvel"
load="$build/services/leaderboard_load/skarvel-leaderboard-load"
recording="${SKARVEL_MEASURE_RECORDING:-}"
quick=0
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --recording) recording="$(realpath "${2:?--recording needs a file}")"; shift ;;
    --keep) keep="${2:?--keep needs a directory}"; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-leaderboards: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
say() { echo "measure-leaderboards: $*" >&2; }
for program in "$game" "$load" "$build/services/leaderboard_server/skarvel-leaderboard-server"; do
  [ -x "$program" ] || { say "$program is missing: build first (see README)"; exit 1; }
done

if [ "$quick" = 1 ]; then
  rounds=1 seed_runs=20000 reads=40 deep_reads=20 kill_players=12 worker_counts=(1)
else
  rounds=2 seed_runs=1000000 reads=2000 deep_reads=200 kill_players=80 worker_counts=(1 4 8)
fi

if [ -n "$keep" ]; then
  work="$(realpath -m "$keep")"
  mkdir -p "$work"
else
  work="$(mktemp -d /tmp/skarvel-measure-XXXXXX)"
fi
# The server's user (see serve-leaderboards.sh) reads the recordings and the cluster's folder.
chmod 755 "$work"
cluster="$work/cluster"
serve_pid=""
url=""

stop_server() {
  if [ -n "$serve_pid" ]; then
    kill -TERM "$serve_pid" 2>/dev/null || true
    wait "$serve_pid" 2>/dev/null || true
  fi
  serve_pid=""
}
finish() {
  stop_server
  if [ -z "$keep" ]; then rm -rf "$work"; fi
}
trap finish EXIT
trap 'exit 1' INT TERM

# Starts the cluster (kept in $cluster across restarts) and a server with these options.
start_server() {
  : >"$work/serve.out"
  "$root/scripts/serve-leaderboards.sh" "$cluster" --player-limit 1000000/min --address-limit 1000000/min \
    --worker-wait 600 "$@" >"$work/serve.out" 2>>"$work/serve.log" &
  serve_pid=$!
  for _ in $(seq 600); do
    url="$(grep -m1 '^http://' "$work/serve.out" 2>/dev/null || true)"
    [ -n "$url" ] && return 0
    kill -0 "$serve_pid" 2>/dev/null || break
    sleep 0.1
  done
  say "the server did not start; its log:"
  tail -n 20 "$work/serve.log" >&2
  exit 1
}

# The server program itself, a descendant of the serving script (run as another user
# when started as root).
server_process() {
  local pids=("$serve_pid") next=() pid child
  while [ ${#pids[@]} -gt 0 ]; do
    next=()
    for pid in "${pids[@]}"; do
      for child in $(ps -o pid= --ppid "$pid"); do
        if [ "$(ps -o comm= -p "$child")" = "skarvel-leaderb" ]; then
          echo "$child"
          return 0
        fi
        next+=("$child")
      done
    done
    pids=("${next[@]}")
  done
  return 1
}

sql() {
  local port
  port="$(sed -n 4p "$cluster/postgres/postmaster.pid")"
  PGPASSFILE="$cluster/pgpass" psql -X -q -v ON_ERROR_STOP=1 -tA -h 127.0.0.1 -p "$port" -U skarvel -d skarvel "$@"
}

figure() { python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2], {}, d))' "$@"; }

# 1. A genuine recording: a window run under Xvfb, offline, that rolls on until its time
#    runs out and reports its four values; its headless replay gives the claim.
if [ -z "$recording" ]; then
  say "recording a window run under Xvfb (about 140 s)"
  recording="$work/run.replay"
  xvfb-run -a -s "-screen 0 1280x768x24" "$game" --record "$recording" --scene SceneInGame --offline \
    --seconds 140 --size 640x384 --data-dir "$work/game-data" >"$work/record.log" 2>&1
else
  cp "$recording" "$work/run.replay"
  recording="$work/run.replay"
fi
chmod 644 "$recording"
claim="$work/claim.json"
"$game" --headless --replay "$recording" --summary "$claim" >"$work/claim.log" 2>&1
if [ "$(figure "$claim" 'reported is None')" = True ]; then
  say "the recording's run reported nothing to the boards: it cannot be submitted"
  exit 1
fi
say "the recording's run reported $(figure "$claim" 'reported')"

declare -a rows=()
row() { rows+=("$(printf '%-44s %s' "$1" "$2")"); }

# 2. Submissions verified per second, with 1, 4 and 8 workers: twice as many clients as
#    workers keep every worker busy; each player submits the recording once.
for workers in "${worker_counts[@]}"; do
  start_server --workers "$workers"
  results=()
  for round in $(seq "$rounds"); do
    players=$((quick ? 3 : 24 * workers))
    "$load" --server "$url" --mode submissions --players "$players" --requests "$players" \
      --clients $((2 * workers)) --seconds 300 --request-seconds 120 --recording "$recording" --claim "$claim" \
      --json "$work/submit-$workers-$round.json" >"$work/submit-$workers-$round.txt" 2>>"$work/load.log"
    results+=("$(figure "$work/submit-$workers-$round.json" \
      '"%.1f/s (%d of %d stored, median %.0f ms)" % (verifiedPerSecond, submissions["statuses"].get("201", 0), submissions["sent"], submissions["medianMs"])')")
  done
  row "submissions verified, $workers worker(s)" "$(IFS=';'; echo "${results[*]}" | sed 's/;/; /g')"
  stop_server
done

# 3. A million stored runs, seeded straight into the server's tables (after its
#    migrations made them): two runs a player, each board ranks every player's best.
start_server --workers 2
say "seeding $seed_runs runs"
seed_start=$(date +%s)
sql -v runs="$seed_runs" <<'SQL'
BEGIN;
INSERT INTO players (name, name_key, token_sha256)
  SELECT 'seed-' || i, 'seed-' || i, 'seeded-' || md5(i::text) FROM generate_series(1, :runs / 2) AS i;
INSERT INTO runs (player, replay, replay_sha256, score, distance, opposite_distance, max_high_speed_time, mode,
                  night, car, upgrade_engine, upgrade_handling, upgrade_brake, simulation, created)
  SELECT p.id, 'seeded', md5('run' || i), (random() * 200000)::int, (random() * 30000)::int,
         (random() * 8000)::int, (random() * 120)::int, (ARRAY['oneway', 'twoway', 'race'])[1 + i % 3], i % 2 = 0,
         i % 14, i % 4, (i / 4) % 4, (i / 16) % 4, 2, now() - make_interval(secs => i)
  FROM generate_series(1, :runs) AS i JOIN players p ON p.name_key = 'seed-' || (1 + (i - 1) % (:runs / 2));
INSERT INTO bests (board, player, value, run)
  SELECT DISTINCT ON (b.board, r.player) b.board, r.player, b.value, r.id
  FROM runs r
  CROSS JOIN LATERAL (VALUES ('score', r.score), ('distance', r.distance),
                             ('oppositeDistance', r.opposite_distance), ('maxHighSpeedTime', r.max_high_speed_time))
       AS b (board, value)
  WHERE r.replay = 'seeded'
  ORDER BY b.board, r.player, b.value DESC, r.id
ON CONFLICT (board, player) DO NOTHING;
INSERT INTO board_totals (board, entries) SELECT board, count(*) FROM bests GROUP BY board
ON CONFLICT (board) DO UPDATE SET entries = EXCLUDED.entries;
-- The counts that rank a value, made again as the server's schema step makes them.
DELETE FROM board_buckets;
INSERT INTO board_buckets (board, bucket, entries) SELECT board, value >> 10, count(*) FROM bests GROUP BY 1, 2;
DELETE FROM board_values;
INSERT INTO board_values (board, value, entries) SELECT board, value, count(*) FROM bests GROUP BY 1, 2;
COMMIT;
ANALYZE;
SQL
stored_runs="$(sql -c "SELECT count(*) FROM runs")"
board_entries="$(sql -c "SELECT entries FROM board_totals WHERE board = 'score'")"
say "seeded in $(($(date +%s) - seed_start)) s: $stored_runs runs, $board_entries entries a board"
row "stored runs / entries on each board" "$stored_runs / $board_entries"

# 4. GET latency: the top 10, pages at random depths, and a player's neighbourhood, each
#    on a connection of its own (as from a proxy that keeps none), and the top 10 on kept
#    connections too. Deep pages and neighbourhoods cost far more: fewer of them, and at
#    most two minutes each.
for read in top deep around top-kept; do
  results=()
  for round in $(seq "$rounds"); do
    connections=(--fresh-connections)
    [ "$read" = top-kept ] && connections=()
    count="$reads"
    [ "$read" = deep ] || [ "$read" = around ] && count="$deep_reads"
    "$load" --server "$url" --mode reads --read "${read%-kept}" --board all --requests "$count" --clients 8 \
      --seconds 120 --seed "$round" "${connections[@]}" --json "$work/read-$read-$round.json" \
      >"$work/read-$read-$round.txt" 2>>"$work/load.log"
    results+=("$(figure "$work/read-$read-$round.json" \
      '"median %.1f ms, p99 %.1f ms (%d of %d 200%s)" % (reads[list(reads)[0]]["medianMs"], reads[list(reads)[0]]["p99Ms"], reads[list(reads)[0]]["statuses"].get("200", 0), reads[list(reads)[0]]["sent"], ", out of time" if outOfTime else "")')")
  done
  case "$read" in
    top) what="GET top 10" ;;
    deep) what="GET 10 at a random depth" ;;
    around) what="GET around a player (5 each side)" ;;
    top-kept) what="GET top 10, kept connections" ;;
  esac
  row "$what, 8 clients" "$(IFS=';'; echo "${results[*]}" | sed 's/;/; /g')"
done
# The plans of the server's queries (as services/leaderboard_server/BoardsDatabase.cpp
# makes them) on the seeded boards.
deep=$((board_entries / 2))
some_player="$(sql -c "SELECT player FROM bests WHERE board = 'score' ORDER BY value DESC, run OFFSET $deep LIMIT 1")"
explain() { sql -c "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY ON) $1" | grep -E 'Index|Scan|Execution' | sed 's/^ *//' | awk 'NR <= 6 || /Execution/' | paste -s | sed 's/\t/; /g'; }
joins="JOIN players p ON p.id = b.player JOIN runs r ON r.id = b.run"
best="SELECT board, player, value, run FROM bests WHERE board = 'score'"
page="SELECT b.player, p.name, b.value, b.run FROM ($best ORDER BY value DESC, run LIMIT 10 OFFSET"
row "plan: top 10" "$(explain "$page 0) b $joins ORDER BY b.value DESC, b.run")"
row "plan: 10 at offset $deep" "$(explain "$page $deep) b $joins ORDER BY b.value DESC, b.run")"
row "plan: rank of a player at rank $((deep + 1))" "$(explain "SELECT (SELECT coalesce(sum(k.entries), 0) FROM board_buckets k WHERE k.board = b.board AND k.bucket > (b.value >> 10)) + (SELECT coalesce(sum(c.entries), 0) FROM board_values c WHERE c.board = b.board AND c.value > b.value AND c.value <= (b.value | 1023)) + (SELECT count(*) FROM bests o WHERE o.board = b.board AND o.value = b.value AND o.run < b.run) + 1 FROM bests b WHERE b.board = 'score' AND b.player = $some_player")"
read -r some_value some_run <<<"$(sql -F ' ' -c "SELECT value, run FROM bests WHERE board = 'score' AND player = $some_player")"
row "plan: the 5 above that player" "$(explain "SELECT b.player, p.name, b.value FROM (($best AND value = $some_value AND run < $some_run ORDER BY run DESC LIMIT 5) UNION ALL ($best AND value > $some_value ORDER BY value, run DESC LIMIT 5)) b $joins ORDER BY b.value, b.run DESC LIMIT 5")"
stop_server

# 5. The server killed with SIGKILL while it verifies a load of submissions, restarted on
#    the same database, and the same players send the same recordings again: what was
#    answered 201 must be stored and answer 200 with the same run; no run twice.
start_server --workers 4
runs_before="$(sql -c "SELECT count(*) FROM runs")"
"$load" --server "$url" --mode submissions --players "$kill_players" --requests "$kill_players" --clients 8 \
  --seconds 300 --request-seconds 120 --recording "$recording" --claim "$claim" --save-players "$work/players.tsv" \
  --outcomes "$work/before.tsv" --json "$work/before.json" >"$work/before.txt" 2>"$work/before.log" &
load_pid=$!
# Killed once a third of the runs are stored, the rest queued or in verification.
for _ in $(seq 3000); do
  stored=$(($(sql -c "SELECT count(*) FROM runs") - runs_before))
  [ "$stored" -ge $((kill_players / 3)) ] && break
  kill -0 "$load_pid" 2>/dev/null || break
  sleep 0.05
done
victim="$(server_process)" || { say "the server's process was not found"; exit 1; }
kill -KILL "$victim"
say "killed the server (process $victim) with $stored of $kill_players runs stored"
wait "$load_pid" || true
wait "$serve_pid" 2>/dev/null || true
serve_pid=""
start_server --workers 4
"$load" --server "$url" --mode submissions --requests "$kill_players" --clients 8 --seconds 300 \
  --request-seconds 120 --recording "$recording" --claim "$claim" --reuse-players "$work/players.tsv" \
  --outcomes "$work/after.tsv" --json "$work/after.json" >"$work/after.txt" 2>>"$work/load.log"
check="$(python3 - "$work/before.tsv" "$work/after.tsv" <<'PY'
import sys
def read(path):
    out = {}
    for line in open(path):
        player, recording, status, run = (line.rstrip("\n").split("\t") + [""] * 4)[:4]
        out[player] = (status, run)
    return out
before, after = read(sys.argv[1]), read(sys.argv[2])
accepted = {p: r for p, (s, r) in before.items() if s == "201"}
lost = [p for p, r in accepted.items() if after.get(p) != ("200", r)]
unanswered = [p for p, (s, r) in after.items() if s not in ("200", "201")]
print(len(accepted), sum(1 for s, r in before.values() if s == "0"), len(lost), len(unanswered),
      ",".join(r for r in accepted.values()) or "0")
PY
)"
read -r accepted_before unanswered_before lost unanswered_after accepted_runs <<<"$check"
stored_accepted="$(sql -c "SELECT count(*) FROM runs WHERE id IN ($accepted_runs)")"
ids="$(cut -f1 "$work/players.tsv" | paste -sd,)"
twice="$(sql -c "SELECT count(*) FROM (SELECT 1 FROM runs WHERE player IN ($ids) GROUP BY player, replay_sha256 HAVING count(*) > 1) AS t")"
runs_of_players="$(sql -c "SELECT count(*) FROM runs WHERE player IN ($ids)")"
stop_server
row "killed mid-load: answered 201 / no answer" "$accepted_before / $unanswered_before of $kill_players"
row "after restart: 201s stored / answered 200" "$stored_accepted / $((accepted_before - lost)) of $accepted_before"
row "after restart: runs of the players / twice" "$runs_of_players of $kill_players / $twice"

echo
echo "measure-leaderboards: $(nproc) cores here (the load shares them with the server and PostgreSQL)"
printf '%s\n' "${rows[@]}"
if [ "$lost" != 0 ] || [ "$twice" != 0 ] || [ "$unanswered_after" != 0 ] || [ "$stored_accepted" != "$accepted_before" ] ||
  [ "$runs_of_players" != "$kill_players" ]; then
  say "FAILED: a run answered 201 was lost, a run was stored twice, or a resubmission went unanswered"
  exit 1
fi
