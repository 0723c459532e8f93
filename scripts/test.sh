#!/usr/bin/env bash
# Installs what is needed, builds Skarvel and runs every test (CI runs this, .ci/run):
#   1. Release (g++) in build/release: the game, the tests and the benchmarks (built so
#      that they keep compiling; their figures are read by hand), then every test, the
#      installed game's and the Debian package's checks among them.
#   2. AddressSanitizer + UndefinedBehaviorSanitizer (clang) in build/sanitize-fuzz: one
#      build of everything, instrumented for libFuzzer too, holds both the tests and the
#      fuzz targets. Every test runs again under the sanitizers and LeakSanitizer, then every
#      fuzz target for 15 s (scripts/fuzz.sh, from the same build).
#   3. The browser build (scripts/test-web.sh): the headless game under Node against the
#      native Release one, and the page in headless Chromium.
# Desktop tests run on a virtual X server. Warnings are errors here. Compiles go through
# ccache when it is installed; the browser build's dependencies are kept outside the
# tree (scripts/build-web.sh), so a fresh clone does not build them again.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
# Every configure step of the scripts below takes these too.
export SKARVEL_CMAKE_ARGS="-DSKARVEL_WARNINGS_AS_ERRORS=ON ${SKARVEL_CMAKE_ARGS:-}"
read -ra cmake_args <<<"$SKARVEL_CMAKE_ARGS"
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher=ccache
  # Paths inside the tree count relative to it, so that another clone hits as well.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
configure() {
  cmake -S . -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" \
    "${cmake_args[@]}" "$@" >/dev/null
}
run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x768x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}
stage() { echo "== $1 ($(date +%T), $SECONDS s since the start)"; }

stage "Release build"
configure -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
run_ctest build/release

stage "AddressSanitizer + UndefinedBehaviorSanitizer build, with the fuzz targets"
configure -B build/sanitize-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DSKARVEL_SANITIZE=ON -DSKARVEL_FUZZ=ON
cmake --build build/sanitize-fuzz -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan-suppressions.txt" run_ctest build/sanitize-fuzz

stage "Fuzzing every reader of outside and stored input (short run)"
FUZZ_BUILD_DIR=build/sanitize-fuzz FUZZ_JOBS=$jobs ./scripts/fuzz.sh 15

stage "The browser build"
SKARVEL_WEB_JOBS=$jobs ./scripts/test-web.sh
stage "Done"
