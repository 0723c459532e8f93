#!/usr/bin/env bash
# Serves the browser bundle (scripts/build-web.sh makes it) on this machine only and
# prints the address to open. Each file goes out precompressed when the browser takes
# it (the bundle's .br copy, else its .gz one, with its Content-Encoding); the files
# whose names carry their content's hash may be kept by browsers for a year, the rest
# (the page, the service worker, the manifest, the icons) are checked again each time.
# The page asks its own origin for the ads configuration and the remote values; here
# the server stands in for both, as skarvel-ads-server does on the desktop: the
# configuration page answers "257#" (nothing set) and remote_config.json is {} (the
# game's own values) unless the bundle folder holds one.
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
import email.utils, http.server, os, re, sys

# Browsers compile WebAssembly as it streams in only when it comes as application/wasm.
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".json": "application/json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.serve(send_body=True)

    def do_HEAD(self):
        self.serve(send_body=False)

    def serve(self, send_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/web_services/RequestInfo.aspx":
            return self.reply(200, b"257#", "text/plain", "no-store", send_body)
        name = "index.html" if path == "/" else path.lstrip("/")
        # Only the bundle's own files, by plain names: nothing above or beside it.
        if not re.fullmatch(r"[A-Za-z0-9_.-]+", name) or name.startswith("."):
            return self.reply(404, b"not found\n", "text/plain", "no-store", send_body)
        file = os.path.join(folder, name)
        if not os.path.isfile(file):
            if name == "remote_config.json":
                return self.reply(200, b"{}", "application/json", "no-cache", send_body)
            return self.reply(404, b"not found\n", "text/plain", "no-store", send_body)
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, file
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(file + suffix):
                encoding, sent = coding, file + suffix
                break
        stat = os.stat(sent)
        tag = f'"{stat.st_size:x}-{int(stat.st_mtime_ns):x}{"-" + encoding if encoding else ""}"'
        lifetime = "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"
        headers = {"ETag": tag, "Vary": "Accept-Encoding", "Cache-Control": lifetime,
                   "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True)}
        if encoding:
            headers["Content-Encoding"] = encoding
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for key, value in headers.items():
                self.send_header(key, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(sent, "rb") as source:
            body = source.read()
        kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        self.reply(200, body, kind, lifetime, send_body, headers)

    def reply(self, status, body, kind, lifetime, send_body, headers=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for key, value in (headers or {"Cache-Control": lifetime}).items():
            self.send_header(key, value)
        self.end_headers()
        if send_body:
            self.wfile.write(body)


port, folder = int(sys.argv[1]), sys.argv[2]
http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
PY
