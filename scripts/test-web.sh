#!/usr/bin/env bash
# Builds the browser build (scripts/build-web.sh) and the native game (build/release;
# nothing to do when scripts/test.sh built it already), then runs the browser build's
# tests once each: the headless game under Node against the native one, and the page
# in headless Chromium. SKARVEL_CMAKE_ARGS adds configure options.
set -euo pipefail
cd "$(dirname "$0")/.."
read -ra cmake_args <<<"${SKARVEL_CMAKE_ARGS:-}"

./scripts/build-web.sh
echo "== Native game for the comparison"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "${cmake_args[@]}" >/dev/null
cmake --build build/release -j "${SKARVEL_WEB_JOBS:-$(nproc)}" --target skarvel

echo "== The headless game under Node against the native one"
tests/web/node_summary_test.sh build/release/app/skarvel build/web/app/skarvel.js

echo "== The page in headless Chromium"
tests/web/browser_test.sh build/web/bundle build/web/browser-test build/release/app/skarvel
