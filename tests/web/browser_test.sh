#!/usr/bin/env bash
# The browser bundle in Debian's headless Chromium (software WebGL): serves the bundle on
# loopback and plays it through the DevTools protocol (browser_test.mjs). Screenshots
# and figures land in the output folder.
#
#   tests/web/browser_test.sh [bundle folder] [output folder]   (build/web/bundle, build/web/browser-test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bundle=$(realpath "${1:-$root/build/web/bundle}")
output=$(realpath -m "${2:-$root/build/web/browser-test}")

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
if ! command -v chromium >/dev/null; then
  "${as_root[@]}" apt-get install -y -q chromium >/dev/null
fi

# A free loopback port, then the server on it until this script ends.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/scripts/serve-web.sh" "$port" "$bundle" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done

node --experimental-websocket --no-warnings "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$output"
