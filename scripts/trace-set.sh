#!/usr/bin/env bash
# Writes the traces that must not change when only speed work changes: the bot's whole campaign
# (seeds 1 to 3), every level left to its soldiers for a minute (seed 1) and every scenario file. Compare two sets with
# diff -r (the bot's summary and the standard error, minus wall-clock seconds, are kept too).
# Usage: trace-set.sh COMMANDO_BINARY OUT_DIR [JOBS]
set -euo pipefail
bin=$(realpath "$1")
out=$2
jobs=${3:-4}
cd "$(dirname "$0")/.."
mkdir -p "$out"
out=$(realpath "$out")
levels=$(python3 -c 'import json; print(len(json.load(open("data/levels.json"))["Missions"][0]["Levels"]))')
runs=()
for seed in 1 2 3; do
  runs+=("campaign-$seed|--autoplay --seed $seed")
done
for ((l = 0; l < levels; ++l)); do
  runs+=("standing-$l|--level $((l + 1)) --seconds 60 --seed 1")
done
for f in tests/scenarios/*.scn; do
  runs+=("scenario-$(basename "$f" .scn)|--scenario $f")
done
for r in "${runs[@]}"; do
  name=${r%%|*}
  args=${r#*|}
  echo "$bin --headless --quiet --fresh-prefs --prefs $out/$name.db --trace $out/$name.trace $args >$out/$name.out 2>$out/$name.err; echo \$? > $out/$name.rc; rm -f $out/$name.db*"
done | xargs -P "$jobs" -I{} bash -c "{}"
# Wall-clock seconds in the bot's summary lines are the only figures that may differ.
sed -i -E 's/real [0-9.]+ s/real - s/g; s/[0-9.]+ real s/- real s/g' "$out"/*.out "$out"/*.err
echo "trace-set: $(ls "$out"/*.trace | wc -l) traces in $out"
