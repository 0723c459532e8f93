#!/usr/bin/env bash
# Builds every fuzz target in fuzz/ with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), and runs each for SECONDS (default 30) from its
# seed corpus. Exits non-zero when a target finds a crash; the input that caused it
# is left in build/fuzz/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

# The sources the targets need: the reply parser and what it writes into,
common_sources=(
  game/ads/QkReplyParser.cpp game/ads/QKAdsSettings.cpp game/ads/CrossPromotionManager.cpp
  engine/platform/Log.cpp
  # and the recording reader with the file helpers it uses
  app/ReplayFile.cpp engine/platform/Files.cpp
)

status=0
for target_source in fuzz/*.cpp; do
  name=$(basename "$target_source" .cpp)
  out=build/fuzz/$name
  mkdir -p "$out/corpus"
  echo "== $name: building"
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
    "$target_source" "${common_sources[@]}" -o "$out/$name"
  echo "== $name: fuzzing for ${seconds}s"
  seeds=fuzz/corpus/$name
  if ! (cd "$out" && ./"$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        corpus "../../../$seeds" 2>&1 | tail -n 20); then
    echo "fuzz: $name found a crash; see $out" >&2
    status=1
  fi
done
exit $status
