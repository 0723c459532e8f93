#!/usr/bin/env bash
# Installs what is needed, builds Skarvel (Release) and starts the game.
# Extra arguments go to the game, e.g. ./scripts/play.sh --night --car 3
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKARVEL_BUILD_TESTS=OFF -DSKARVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target skarvel
exec ./build/release/app/skarvel "$@"
