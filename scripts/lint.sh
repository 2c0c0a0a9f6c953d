#!/usr/bin/env bash
# The checks besides the tests, each failing on any finding: clang-format's layout over every
# tracked source (nothing is rewritten: `clang-format -i FILE` applies the layout), then clang-tidy
# with the repository's .clang-tidy over the sources of the game (engine, platform, game, app).
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/environment.sh
source scripts/environment.sh
./scripts/setup.sh

# Both checks run, so one run names every finding; either one failing fails the lint.
failed=()

echo "lint: clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || failed+=(clang-format)

echo "lint: clang-tidy"
# The release build's compile commands give clang-tidy the flags of each file.
cmake --preset release >/dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# clang-tidy also counts the warnings it hides in system headers: only findings are shown.
git ls-files -z 'engine/*.cpp' 'platform/*.cpp' 'game/*.cpp' 'app/*.cpp' |
  xargs -0 -n 4 -P "$jobs" clang-tidy -p build/release --quiet --warnings-as-errors='*' 2>&1 |
  sed '/ warnings\? generated\.$/d' || failed+=(clang-tidy)

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: findings of ${failed[*]}" >&2
  exit 1
fi
echo "lint: clean"
