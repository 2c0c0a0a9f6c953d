#!/usr/bin/env bash
# Long headless runs of the release build: solvability (the bot reaches score 600 without a fall,
# in each mode, seeds 1 to 20) and endurance (2 hours of game time of runs ending at score 100).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target quintara >/dev/null
game=./build/release/app/quintara
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "solvability: score 600 without a fall"
for mode in 0 1 2; do
  for seed in $(seq 1 20); do
    line=$("$game" --headless --autoplay --quiet --mode "$mode" --seed "$seed" --stop-score 600 --seconds 5000 \
      --data-dir "$data/s$mode-$seed")
    echo "$line"
    echo "$line" | grep -q '"falls":0' || { echo "FALL in mode $mode seed $seed"; exit 1; }
  done
done

echo "endurance: 2 hours of game time, each run ending in a fall at score 100"
"$game" --headless --autoplay --quiet --mode 1 --seed 1 --until-score 100 --seconds 7200 --data-dir "$data/e" \
  --log "$data/endurance.log"
echo "error lines in the log: $(grep -c '^\[error\]' "$data/endurance.log" || true)"

echo "offscreen: 10 minutes of game time through the renderer, memory flat"
"$game" --offscreen --autoplay --mode 1 --seed 1 --until-score 100 --seconds 600 --data-dir "$data/o" 2>&1 |
  grep -E "first frame|played"
