#!/usr/bin/env bash
# The headless game built for WebAssembly, run under Node, against the native one.
# In every case the WebAssembly run gives its own pinned stateHash, a second run
# repeats it bit for bit, and it ends as the native run does. Where the two builds
# agree ("same"), the summaries and the stored files are the same byte for byte.
# Where they do not ("own"), the cause is the C library's single-precision
# trigonometry (sinf, cosf, tanf, atan2f, atanf, asinf, acosf: glibc and emscripten's
# musl round a few inputs in a hundred the other way; expf, powf, fmodf and the
# double-precision functions agree): the last bits drift and the runs part; the
# differing keys are printed.
#
#   tests/web/node_summary_test.sh NATIVE_SKARVEL NODE_SKARVEL_JS
set -euo pipefail

native=$1
wasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

node_skarvel() { node "$wasm" "$@"; }

cat > "$work/input.txt" <<'SCRIPT'
0.5 down accelerate
4 tap horn
6 hold right 0.4
9 down nitro
12 up nitro
14 hold left 0.3
20 tap camera
SCRIPT

# name | same as native, or its own | pinned stateHash of the WebAssembly run | options
cases=(
  "oneway-autopilot|same|1b6e37ad493522da|--mode oneway --seed 1 --seconds 60 --autopilot"
  "twoway-autopilot|same|8e0d04ec150c2bef|--mode twoway --seed 1 --seconds 60 --autopilot"
  "race-autopilot|own|bb451795fd7257f7|--mode race --seed 1 --seconds 60 --autopilot"
  "oneway-script|own|33193007ed124650|--mode oneway --seed 7 --seconds 30 --script $work/input.txt"
  "twoway-night-script|same|89f98d40d1cd262c|--mode twoway --seed 3 --seconds 12 --night --car 5 --script $work/input.txt"
)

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

for entry in "${cases[@]}"; do
  IFS='|' read -r name agreement pinned options <<<"$entry"
  read -ra args <<<"$options"
  native_status=$(run "$native" "$work/$name-native" "${args[@]}")
  wasm_status=$(run node_skarvel "$work/$name-wasm" "${args[@]}")
  again_status=$(run node_skarvel "$work/$name-again" "${args[@]}")
  [ "$native_status" = 0 ] || fail "$name" "the native run ended with $native_status"
  [ "$wasm_status" = "$native_status" ] || fail "$name" "the WebAssembly run ended with $wasm_status"
  [ "$again_status" = "$wasm_status" ] || fail "$name" "the second WebAssembly run ended with $again_status"
  hash=$(sed -n 's/.*"stateHash": "\([0-9a-f]*\)".*/\1/p' "$work/$name-wasm.json")
  [ "$hash" = "$pinned" ] || fail "$name" "the WebAssembly stateHash is '$hash', pinned $pinned"
  cmp -s "$work/$name-wasm.json" "$work/$name-again.json" || fail "$name" "a second WebAssembly run differs"
  if [ "$agreement" = own ]; then
    echo "$name: stateHash $hash (its own; native and WebAssembly differ in:" \
      "$(differing_keys "$work/$name-native.json" "$work/$name-wasm.json"))"
    continue
  fi
  if ! diff -u "$work/$name-native.json" "$work/$name-wasm.json" >"$work/$name.diff"; then
    fail "$name" "the summaries differ:"
    cat "$work/$name.diff" >&2
  fi
  if ! diff <(stored "$work/$name-native") <(stored "$work/$name-wasm") >"$work/$name-stored.diff"; then
    fail "$name" "the stored files differ:"
    cat "$work/$name-stored.diff" >&2
  fi
  echo "$name: stateHash $hash, as native"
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
