#!/usr/bin/env bash
# Serves the browser bundle (scripts/build-web.sh makes it) on this machine only and
# prints the address to open. The page asks its own origin for the ads configuration and
# the remote values; here the server stands in for both, as skarvel-ads-server does on
# the desktop: the configuration page answers "257#" (nothing set) and remote_config.json
# is {} (the game's own values) unless the bundle folder holds one.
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
import functools, http.server, os, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == "/web_services/RequestInfo.aspx":
            return self.reply("257#", "text/plain")
        if path == "/remote_config.json" and not os.path.exists(os.path.join(self.directory, "remote_config.json")):
            return self.reply("{}", "application/json")
        return super().do_GET()

    def reply(self, text, kind):
        body = text.encode()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        # A fresh build is what a reload shows.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

port, folder = int(sys.argv[1]), sys.argv[2]
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
server.serve_forever()
PY
