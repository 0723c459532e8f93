#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, clang) in build/fuzz and runs each for SECONDS (default
# 30) from its seed corpus in fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     every target when none is named
#
# Inputs that find new paths are kept in build/fuzz/corpus/<target>/, the seeds are
# not touched. Exits non-zero when a target fails; the input that made it fail is
# left as build/fuzz/crashes/<target>/crash-* (keep it in fuzz/corpus/<target>/ as
# a regression input once the fault is mended). FUZZ_JOBS (default 4) sets the build's
# parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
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

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
echo "== fuzz: building ${targets[*]}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DSKARVEL_FUZZ=ON -DSKARVEL_BUILD_TESTS=OFF -DSKARVEL_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j "${FUZZ_JOBS:-4}" --target "${targets[@]}"

# The targets write their files in temporary directories; in memory, the disk syncs of
# every save do not slow them down.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
TMPDIR=$(mktemp -d "$scratch_parent/skarvel-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  echo "== fuzz: $target for ${seconds}s"
  # The programs' own log lines are switched off inside the targets; what is left
  # is libFuzzer's report.
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1; then
    tail -n 40 "build/fuzz/$target.log"
    echo "fuzz: $target failed; the input is in $crashes, the whole report in build/fuzz/$target.log" >&2
    status=1
  else
    grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "build/fuzz/$target.log" | tr '\n' ' '
    echo
  fi
done
exit $status
