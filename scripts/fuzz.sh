#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (all, or those in $FUZZ_TARGETS) for a while, in parallel,
# and reports executions and crashes. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [JOBS]
# (defaults: 600 s, 4 at once).
# Targets come from the sanitizer build (cmake --preset debug-asan && cmake --build ...).
# New corpus entries go to build/fuzz-corpus/<target>; crashes to build/fuzz-crashes/<target>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
jobs=${2:-4}
bin="$root/build/debug-asan/fuzz"
read -r -a targets <<<"${FUZZ_TARGETS:-content scenario nav_cache prefs picture replay}"
for t in "${targets[@]}"; do
  [[ -x "$bin/fuzz_$t" ]] || { echo "missing $bin/fuzz_$t: build the debug-asan preset" >&2; exit 2; }
done
run() {
  local t=$1 corpus="$root/build/fuzz-corpus/$1" crashes="$root/build/fuzz-crashes/$1"
  mkdir -p "$corpus" "$crashes"
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$root/fuzz/corpus/$t" >"$root/build/fuzz-$t.log" 2>&1
}
status=0
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if ((running >= jobs)); then wait -n || status=1; running=$((running - 1)); fi
done
while ((running > 0)); do wait -n || status=1; running=$((running - 1)); done
total=0
for t in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$root/build/fuzz-$t.log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$root/build/fuzz-crashes/$t" -type f | wc -l)
  echo "$t: $runs executions, $found crash files"
  total=$((total + runs))
done
echo "total: $total executions"
exit $status
