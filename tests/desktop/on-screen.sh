#!/usr/bin/env bash
# Runs a command on an X server of its own with one screen of the given size:
#   on-screen.sh 2560x1440 COMMAND [ARGS...]
# The server picks a free display itself, so that several of these can run at once.
set -euo pipefail
size=$1
shift
command -v Xvfb >/dev/null || { echo "on-screen.sh: Xvfb is not installed (scripts/install-deps.sh)" >&2; exit 1; }
displayfile=$(mktemp)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$displayfile"' EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$displayfile" 2>/dev/null &
server=$!
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$server" 2>/dev/null || { echo "on-screen.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "on-screen.sh: Xvfb gave no display" >&2; exit 1; }
DISPLAY=":$(head -n1 "$displayfile")" "$@"
