#!/usr/bin/env bash
# Installs what is needed, builds Skarvel and runs every test: a Release build with
# the benchmarks compiled, then the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the browser build's tests (the game under Node
# against the native one, the page in headless Chromium). Desktop tests run on a
# virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x768x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

echo "== Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs"
run_ctest build/release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARVEL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan-suppressions.txt" run_ctest build/sanitize

echo "== The browser build"
SKARVEL_WEB_JOBS=$jobs ./scripts/test-web.sh

echo "== Fuzzing every reader of outside and stored input (short run)"
FUZZ_JOBS=$jobs ./scripts/fuzz.sh 15
