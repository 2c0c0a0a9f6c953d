#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks with the release preset and runs every one of
# them, printing their figures. Extra arguments go to each benchmark (e.g. --benchmark_filter=Frame).
#
# With --check: only the benchmarks that carry targets (the frame's scaling with the path, the tap
# frame, allocations per frame, CPU and memory of a headless 600 s bot run), each figure printed
# beside its target, exiting 1 when one is over (scripts/bench_check.py). Not for CI: timings there
# are noise. Run it before you stop after touching a frame's path, the bot's included.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/environment.sh
source scripts/environment.sh
./scripts/setup.sh
cmake --preset release >/dev/null

if [ "${1:-}" = "--check" ]; then
  cmake --build --preset release --target path_scaling_bench game_bench quintara >/dev/null
  exec python3 scripts/bench_check.py
fi

benches=()
for src in bench/*.cpp; do
  benches+=("$(basename "$src" .cpp)")
done
cmake --build --preset release --target "${benches[@]}"

status=0
for name in "${benches[@]}"; do
  echo
  echo "== $name"
  ./build/release/bench/"$name" "$@" || status=1
done
exit $status
