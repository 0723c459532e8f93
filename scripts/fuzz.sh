#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, clang) and runs each for SECONDS (default 30) from its
# seed corpus in fuzz/corpus/<target>/, as many at once as there are cores (each
# target is one thread).
#
#   scripts/fuzz.sh SECONDS [TARGET...]     every target when none is named
#
# The targets are built in build/fuzz, without the tests; FUZZ_BUILD_DIR names a build
# folder configured with -DSKARVEL_FUZZ=ON instead (scripts/test.sh's sanitizer build,
# which holds them beside the tests), used as it is. FUZZ_JOBS (default: the cores) sets
# the build's parallel jobs and how many targets run at once; SKARVEL_CMAKE_ARGS adds
# configure options.
#
# Inputs that find new paths are kept in build/fuzz/corpus/<target>/, the seeds are
# not touched. Exits non-zero when a target fails; the input that made it fail is
# left as build/fuzz/crashes/<target>/crash-* (keep it in fuzz/corpus/<target>/ as
# a regression input once the fault is mended), its report in build/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
jobs=${FUZZ_JOBS:-$(nproc)}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

all_targets=()
for source in fuzz/*Fuzz.cpp; do all_targets+=("$(basename "$source" .cpp)"); done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if [ ! -f "fuzz/$target.cpp" ]; then
    echo "fuzz: no target $target; the targets are: ${all_targets[*]}" >&2
    exit 2
  fi
done

build=${FUZZ_BUILD_DIR:-build/fuzz}
if [ -n "${FUZZ_BUILD_DIR:-}" ]; then
  if ! grep -qx 'SKARVEL_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "fuzz: $build is not a build configured with -DSKARVEL_FUZZ=ON" >&2
    exit 2
  fi
else
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  read -ra cmake_args <<<"${SKARVEL_CMAKE_ARGS:-}"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DSKARVEL_FUZZ=ON -DSKARVEL_BUILD_TESTS=OFF -DSKARVEL_BUILD_BENCH=OFF \
    "${launcher[@]}" "${cmake_args[@]}" >/dev/null
fi
echo "== fuzz: building ${targets[*]} in $build"
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# The targets write their files in temporary directories; in memory, the disk syncs of
# every save do not slow them down.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
TMPDIR=$(mktemp -d "$scratch_parent/skarvel-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Runs one target; its report goes to build/fuzz/<target>.log, its exit status to
# build/fuzz/<target>.status.
fuzz_target() {
  local target=$1 status=0
  local corpus=build/fuzz/corpus/$target crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  # The programs' own log lines are switched off inside the targets; what is left
  # is libFuzzer's report.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 || status=$?
  echo "$status" >"build/fuzz/$target.status"
}

mkdir -p build/fuzz
echo "== fuzz: ${targets[*]} for ${seconds}s each, $jobs at once"
for target in "${targets[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_target "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  if [ "$(cat "build/fuzz/$target.status")" != 0 ]; then
    tail -n 40 "build/fuzz/$target.log"
    echo "fuzz: $target failed; the input is in build/fuzz/crashes/$target, the whole report in build/fuzz/$target.log" >&2
    status=1
  else
    echo "$target: $(grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "build/fuzz/$target.log" | tr '\n' ' ')"
  fi
done
exit $status
