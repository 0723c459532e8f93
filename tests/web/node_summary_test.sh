#!/usr/bin/env bash
# The headless game built for WebAssembly, run under Node, against the native one.
# Both builds simulate alike to the bit: the transcendental functions are the game's own
# (engine/math), and the browser build's give the checked-in table of results that the
# native tests hold (tests/engine/math/portable_math_table.txt). In every pinned case
# the WebAssembly run gives its pinned stateHash and a second run repeats it bit for
# bit; in every case, pinned or not, it ends as the native run does: the same summary
# and the same stored files byte for byte.
#
#   tests/web/node_summary_test.sh NATIVE_SKARVEL NODE_SKARVEL_JS
set -euo pipefail

native=$1
wasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

node_skarvel() { node "$wasm" "$@"; }
table=$(dirname "$0")/../engine/math/portable_math_table.txt

cat > "$work/input.txt" <<'SCRIPT'
0.5 down accelerate
4 tap horn
6 hold right 0.4
9 down nitro
12 up nitro
14 hold left 0.3
20 tap camera
SCRIPT

# name | pinned stateHash | options
pinned=(
  "oneway-autopilot|1b6e37ad493522da|--mode oneway --seed 1 --seconds 60 --autopilot"
  "twoway-autopilot|8e0d04ec150c2bef|--mode twoway --seed 1 --seconds 60 --autopilot"
  "race-autopilot|bb451795fd7257f7|--mode race --seed 1 --seconds 60 --autopilot"
  "oneway-script|33193007ed124650|--mode oneway --seed 7 --seconds 30 --script $work/input.txt"
  "twoway-night-script|89f98d40d1cd262c|--mode twoway --seed 3 --seconds 12 --night --car 5 --script $work/input.txt"
)
# More runs, compared with the native ones only: every mode by day and by night, on
# other seeds, driven by the autopilot and by the script.
compared=()
for mode in oneway twoway race; do
  for light in day night; do
    night=""
    [ "$light" = night ] && night=--night
    compared+=("$mode-$light-autopilot-2|--mode $mode --seed 2 --seconds 30 --autopilot $night"
               "$mode-$light-autopilot-5|--mode $mode --seed 5 --seconds 30 --car 3 --autopilot $night"
               "$mode-$light-script-11|--mode $mode --seed 11 --seconds 25 --script $work/input.txt $night")
  done
done

# Runs one program on a fresh data directory; prints its exit status.
run() {
  local program=$1 dir=$2
  shift 2
  local status=0
  "$program" --headless --scene SceneInGame --data-dir "$dir" --summary "$dir.json" "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}

# The stored files, but the remote values' cache, which holds the time of its fetch.
stored() {
  (cd "$1" && find . -type f ! -name remote_config_cache.json -print0 | sort -z | xargs -0 sha256sum)
}

# The top-level keys whose values differ between two summaries.
differing_keys() {
  node -e 'const [a, b] = process.argv.slice(1).map((f) => JSON.parse(require("fs").readFileSync(f, "utf8")));
           console.log(Object.keys(a).filter((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k])).join(" "));' "$1" "$2"
}

failures=0
fail() {
  echo "FAIL $1: $2" >&2
  failures=$((failures + 1))
}

# The WebAssembly run of a case ends as the native one: status, summary, stored files.
as_native() {
  local name=$1
  shift
  local native_status wasm_status
  native_status=$(run "$native" "$work/$name-native" "$@")
  wasm_status=$(run node_skarvel "$work/$name-wasm" "$@")
  [ "$native_status" = 0 ] || fail "$name" "the native run ended with $native_status"
  [ "$wasm_status" = "$native_status" ] || fail "$name" "the WebAssembly run ended with $wasm_status"
  if ! diff -u "$work/$name-native.json" "$work/$name-wasm.json" >"$work/$name.diff"; then
    fail "$name" "the summaries differ in: $(differing_keys "$work/$name-native.json" "$work/$name-wasm.json")"
    cat "$work/$name.diff" >&2
  fi
  if ! diff <(stored "$work/$name-native") <(stored "$work/$name-wasm") >"$work/$name-stored.diff"; then
    fail "$name" "the stored files differ:"
    cat "$work/$name-stored.diff" >&2
  fi
}

if node "$(dirname "$wasm")/portable_math_table.js" | diff -q - "$table" >/dev/null; then
  echo "transcendental functions: the native table to the bit"
else
  fail "portable_math_table" "the WebAssembly results differ from $table:"
  node "$(dirname "$wasm")/portable_math_table.js" | diff - "$table" | head -n 20 >&2
fi

for entry in "${pinned[@]}"; do
  IFS='|' read -r name pin options <<<"$entry"
  read -ra args <<<"$options"
  before=$failures
  as_native "$name" "${args[@]}"
  again_status=$(run node_skarvel "$work/$name-again" "${args[@]}")
  [ "$again_status" = 0 ] || fail "$name" "the second WebAssembly run ended with $again_status"
  hash=$(sed -n 's/.*"stateHash": "\([0-9a-f]*\)".*/\1/p' "$work/$name-wasm.json")
  [ "$hash" = "$pin" ] || fail "$name" "the WebAssembly stateHash is '$hash', pinned $pin"
  cmp -s "$work/$name-wasm.json" "$work/$name-again.json" || fail "$name" "a second WebAssembly run differs"
  if [ "$failures" = "$before" ]; then echo "$name: stateHash $hash, as native"; fi
done

for entry in "${compared[@]}"; do
  IFS='|' read -r name options <<<"$entry"
  read -ra args <<<"$options"
  before=$failures
  as_native "$name" "${args[@]}"
  hash=$(sed -n 's/.*"stateHash": "\([0-9a-f]*\)".*/\1/p' "$work/$name-wasm.json")
  if [ "$failures" = "$before" ]; then echo "$name: stateHash $hash, as native"; fi
done

# Bad input is reported as natively, not by an abort of the WebAssembly runtime.
for options in "--seconds abc" "--mode sideways" "--help"; do
  read -ra args <<<"$options"
  native_said=$("$native" "${args[@]}" 2>&1) && native_status=0 || native_status=$?
  wasm_said=$(node_skarvel "${args[@]}" 2>&1) && wasm_status=0 || wasm_status=$?
  [ "$wasm_status" = "$native_status" ] || fail "$options" "ended with $wasm_status, natively $native_status"
  [ "$wasm_said" = "$native_said" ] || fail "$options" "said '$wasm_said', natively '$native_said'"
done
echo "bad options: told as natively"

[ "$failures" = 0 ] || { echo "node_summary_test: $failures failures" >&2; exit 1; }
echo "node_summary_test: every WebAssembly run gives its pinned summary"
