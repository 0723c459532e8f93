#!/usr/bin/env bash
# Starts the online leaderboards on this machine: a PostgreSQL cluster kept in DIR (made
# there the first time, reused after) and skarvel-leaderboard-server, both on loopback
# ports that were free, and prints the server's address. Ctrl+C or SIGTERM stops both.
#
#   scripts/serve-leaderboards.sh DIR [SERVER OPTIONS...]
#
# Started as root, PostgreSQL (which refuses root) and the server with the verifications
# it runs go to the unprivileged system user "skarvel", made when missing. The database
# takes a password (kept in DIR, readable by that user only), so that no other user of
# the machine writes to the boards past the server. The programs are the build tree's:
# SKARVEL_LEADERBOARD_SERVER and SKARVEL_VERIFIER name others, PG_BIN PostgreSQL's.
set -euo pipefail

if [ $# -lt 1 ] || [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  echo "usage: $0 DIR [skarvel-leaderboard-server options...]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$(realpath -m "$1")"
shift
server="${SKARVEL_LEADERBOARD_SERVER:-$root/build/release/services/leaderboard_server/skarvel-leaderboard-server}"
verifier="${SKARVEL_VERIFIER:-$root/build/release/app/skarvel}"
pg_bin="${PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}"

say() { echo "serve-leaderboards: $*" >&2; }
for program in "$server" "$verifier"; do
  [ -x "$program" ] || { say "$program is missing: build first (see README)"; exit 1; }
done
[ -x "$pg_bin/initdb" ] || { say "PostgreSQL is not installed: run scripts/install-deps.sh"; exit 1; }

user="$(id -un)"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=skarvel
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    say "made the system user $user to run PostgreSQL and the server"
  fi
  as_user=(runuser -u "$user" --)
fi
run_as() { "${as_user[@]}" "$@"; }
for program in "$server" "$verifier"; do
  run_as test -x "$program" || { say "the user $user cannot run $program: put the build where it can"; exit 1; }
done

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

mkdir -p "$dir"
[ "$(id -u)" -eq 0 ] && chown "$user" "$dir"
chmod 700 "$dir"
data="$dir/postgres"
sockets="$dir/sockets"
passfile="$dir/pgpass"
run_as mkdir -p "$sockets"
if [ ! -f "$data/PG_VERSION" ]; then
  say "making a PostgreSQL cluster in $data"
  password="$(python3 -c 'import secrets; print(secrets.token_hex(24))')"
  run_as bash -c 'umask 077; cat > "$1"' _ "$passfile" <<<"127.0.0.1:*:*:skarvel:$password"
  pwfile="$dir/.initdb-password"
  run_as bash -c 'umask 077; cat > "$1"' _ "$pwfile" <<<"$password"
  run_as "$pg_bin/initdb" -D "$data" -U skarvel --pwfile="$pwfile" -E UTF8 --locale=C \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 >/dev/null
  rm -f "$pwfile"
fi
[ -f "$passfile" ] || { say "$passfile is missing: the cluster in $data cannot be signed in to"; exit 1; }

if run_as "$pg_bin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
  say "the cluster in $data is already running (another serve-leaderboards.sh on $dir?): stop that one first"
  exit 1
fi
db_port="$(free_port)"
run_as "$pg_bin/pg_ctl" -D "$data" -l "$dir/postgres.log" -w -s \
  -o "-c listen_addresses=127.0.0.1 -p $db_port -k $sockets" start
server_pid=""
stop() {
  trap - INT TERM EXIT
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  run_as "$pg_bin/pg_ctl" -D "$data" -w -s -m fast stop || true
  say "stopped"
}
trap stop EXIT
trap 'exit 0' INT TERM

export PGPASSFILE="$passfile"
conninfo="host=127.0.0.1 port=$db_port user=skarvel dbname=skarvel"
if [ "$(run_as env PGPASSFILE="$passfile" "$pg_bin/psql" -d "host=127.0.0.1 port=$db_port user=skarvel dbname=postgres" \
  -tAc "SELECT 1 FROM pg_database WHERE datname = 'skarvel'")" != 1 ]; then
  run_as env PGPASSFILE="$passfile" "$pg_bin/createdb" -h 127.0.0.1 -p "$db_port" -U skarvel skarvel
fi

port="$(free_port)"
out="$dir/server.out"
run_as bash -c ': > "$1"' _ "$out"
"${as_user[@]}" env PGPASSFILE="$passfile" "$server" --database "$conninfo" --listen "127.0.0.1:$port" \
  --verifier "$verifier" "$@" >"$out" &
server_pid=$!
for _ in $(seq 300); do
  grep -q '^listening on ' "$out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || { say "the server did not start (its messages are above)"; exit 1; }
  sleep 0.1
done
grep -q '^listening on ' "$out" || { say "the server did not start within 30 s"; exit 1; }
echo "http://127.0.0.1:$port"
wait "$server_pid"
