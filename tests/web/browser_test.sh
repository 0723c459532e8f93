#!/usr/bin/env bash
# The browser bundle in Debian's headless Chromium (software WebGL): serves the bundle on
# loopback and plays it through the DevTools protocol (browser_test.mjs), with the native
# game to replay the page's recordings and to record one in a window for the page.
# Screenshots, recordings and figures land in the output folder.
#
#   tests/web/browser_test.sh [bundle folder] [output folder] [native game]
#     (build/web/bundle, build/web/browser-test, build/release/app/skarvel)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bundle=$(realpath "${1:-$root/build/web/bundle}")
output=$(realpath -m "${2:-$root/build/web/browser-test}")
native=$(realpath "${3:-$root/build/release/app/skarvel}")

"$root/scripts/install-deps.sh" --web >/dev/null

# A free loopback port, then the server on it until this script ends.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/scripts/serve-web.sh" "$port" "$bundle" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
python3 - "$port" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY

node --experimental-websocket --no-warnings "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$output" "$native"
