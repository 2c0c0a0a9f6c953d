#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when there is a display,
# offscreen otherwise. Extra arguments go to the game (see `quintara --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quintara
exec ./build/release/app/quintara "$@"
