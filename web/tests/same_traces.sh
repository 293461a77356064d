#!/usr/bin/env bash
# The WebAssembly build under Node and the desktop build write byte-identical traces for the same
# runs: seeded 30-second fights (standing in level 1 and 3, and the bot playing levels 0 and 1)
# and every scenario file, must-fail ones included (their exit status must match too).
# Usage: web/tests/same_traces.sh NATIVE_COMMANDO [NODE_SCRIPT]
set -uo pipefail
cd "$(dirname "$0")/../.."
native=${1:?the desktop build\'s commando}
wasm=${2:-build/web/commando-node.js}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
compare() {  # NAME ARGS...: runs both with ARGS and compares exit status and trace
  local name=$1 rn rw
  shift
  "$native" "$@" --quiet --prefs "$tmp/n.db" --fresh-prefs --trace "$tmp/n.jsonl" >"$tmp/n.out" 2>&1
  rn=$?
  node "$wasm" "$@" --quiet --prefs "$tmp/w.db" --fresh-prefs --trace "$tmp/w.jsonl" >"$tmp/w.out" 2>&1
  rw=$?
  if [[ $rn == "$rw" ]] && cmp -s "$tmp/n.jsonl" "$tmp/w.jsonl"; then
    passed=$((passed + 1))
    return
  fi
  failed=$((failed + 1))
  echo "FAILED $name: exit $rn (desktop) vs $rw (wasm)"
  # The first event that differs, from each side.
  diff <(cat -n "$tmp/n.jsonl") <(cat -n "$tmp/w.jsonl") | head -4
  tail -3 "$tmp/w.out"
}
compare "fight level 1" --headless --seed 1 --seconds 30 --level 1
compare "fight level 3" --headless --seed 1 --seconds 30 --level 3
compare "autoplay levels 0-1" --headless --seed 1 --seconds 30 --autoplay --levels 0-1
for f in tests/scenarios/*.scn tests/scenarios/must-fail/*.scn; do
  compare "$f" --headless --scenario "$f"
done
echo "same traces: $passed passed, $failed failed"
((failed == 0))
