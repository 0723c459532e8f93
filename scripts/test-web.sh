#!/usr/bin/env bash
# Builds the browser build (scripts/build-web.sh) and the native game, then runs the
# browser build's tests: the headless game under Node against the native one, and the
# page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/build-web.sh
echo "== Native game for the comparison"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${SKARVEL_WEB_JOBS:-$(nproc)}" --target skarvel

echo "== The headless game under Node against the native one"
tests/web/node_summary_test.sh build/release/app/skarvel build/web/app/skarvel.js

echo "== The page in headless Chromium"
tests/web/browser_test.sh build/web/bundle build/web/browser-test
