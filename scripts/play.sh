#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when there is a display.
# With no display and no arguments, the bot plays offscreen and a screenshot of the game after
# 10 s is written to build/quintara.png. Arguments go to the game (see `quintara --help`); the
# game runs in the folder this was started from, so relative paths mean what they say.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/environment.sh
source "$repo/scripts/environment.sh"
# What the set-up and the build print goes to stderr: stdout is the game's own (a headless run's
# summary is one JSON line, to be piped).
(
  cd "$repo"
  ./scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target quintara
) >&2
game=$repo/build/release/app/quintara
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: the bot plays offscreen; screenshot in $repo/build/quintara.png" >&2
  exec "$game" --offscreen --autoplay --mode 1 --screenshot "$repo/build/quintara.png" --at 10
fi
exec "$game" "$@"
