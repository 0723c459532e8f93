#!/usr/bin/env bash
# Serves the browser bundle (scripts/build-web.sh makes it) on this machine only and
# prints the address to open.
#
#   scripts/serve-web.sh [port] [bundle folder]     (8080, build/web/bundle)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
bundle=${2:-build/web/bundle}
if [ ! -f "$bundle/index.html" ]; then
  echo "serve-web: no bundle in $bundle; build it with scripts/build-web.sh" >&2
  exit 1
fi
echo "serve-web: open http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 - "$port" "$bundle" <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A fresh build is what a reload shows.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

port, folder = int(sys.argv[1]), sys.argv[2]
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
server.serve_forever()
PY
