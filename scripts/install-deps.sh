#!/usr/bin/env bash
# Installs every Debian package Skarvel needs to build, play and test.
# With --web, also what the browser build needs (scripts/build-web.sh asks for it).
# Runs apt-get as root, or through sudo when not root.
set -euo pipefail

PACKAGES=(
  # toolchain, tests, benchmarks
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev ccache
  # fuzzing and the sanitizer runtimes of clang
  clang libclang-rt-14-dev
  # engine: physics, maths, JSON, command line
  libbullet-dev libglm-dev nlohmann-json3-dev libcli11-dev
  # desktop: window, input, sound, OpenGL loading, fonts and images
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri
  # services: HTTP client, local test server, leaderboard storage
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  # the online leaderboard server: PostgreSQL (its tests make a cluster of their own),
  # its client library, and libcrypto for the tokens' hashes
  postgresql libpq-dev libssl-dev
  # desktop tests without a screen
  xvfb xauth
  # driving the game window by hand under Xvfb (keys, mouse) when trying a change
  xdotool
  # installing and packaging: the manual page, the desktop entry and metainfo checks,
  # the Debian package's library dependencies and its check
  help2man desktop-file-utils appstream dpkg-dev file lintian
  # the progress-file tests read it back with an independent parser
  python3
)

# The browser build only: the WebAssembly compiler, what unpacks and builds the
# dependencies from Debian's sources (SQLite's single-file source is made with
# tclsh), fonttools to cut the fonts down to the glyphs the game draws, brotli to
# precompress the bundle, and Chromium for the page's test.
WEB_PACKAGES=(emscripten dpkg-dev make tcl fonttools brotli chromium)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this script as root, or install sudo, to install them" >&2
  exit 1
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: apt-get not found; Skarvel's set-up expects Debian 12. Missing: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -q; then
  echo "install-deps: 'apt-get update' failed; check the network and the package sources" >&2
  exit 1
fi
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "install-deps: 'apt-get install' failed for: ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: done"
