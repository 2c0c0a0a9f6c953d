#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks with the release preset and runs every one of
# them, printing their figures. Extra arguments go to each benchmark (e.g. --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/environment.sh
source scripts/environment.sh
./scripts/setup.sh
cmake --preset release >/dev/null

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
