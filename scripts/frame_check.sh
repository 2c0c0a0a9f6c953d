#!/usr/bin/env bash
# Checks that the working tree plays exactly as another revision does: headless bot runs over
# seeds and the three modes, compared frame by frame through the game state's fingerprints
# (--frame-hashes). Prints one line a run and the first frame that differs; exits 1 if any does.
#   scripts/frame_check.sh [--base REV] [--seeds N] [--seconds T] [--game BINARY] [--base-game BINARY]
# Defaults: REV main, 12 seeds, 600 s of game time; both games are built with the release preset
# (the base in a worktree of its own under build/frame-check/).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
base=main seeds=12 seconds=600 game="" baseGame=""
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --base-game) baseGame=$2; shift 2 ;;
    *) echo "frame_check: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
work=$repo/build/frame-check
mkdir -p "$work"

if [ -z "$game" ]; then
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release --target quintara >&2)
  game=$repo/build/release/app/quintara
fi
if [ -z "$baseGame" ]; then
  tree=$work/base-tree
  rev=$(git -C "$repo" rev-parse --verify "$base^{commit}")
  if [ ! -d "$tree" ]; then git -C "$repo" worktree add --detach "$tree" "$rev" >&2; fi
  git -C "$tree" checkout --quiet --detach "$rev"
  (cd "$tree" && cmake --preset release >/dev/null && cmake --build --preset release --target quintara >&2)
  baseGame=$tree/build/release/app/quintara
fi

runs=()
for mode in 0 1 2; do
  for seed in $(seq 1 "$seeds"); do runs+=("$mode $seed"); done
done
play() {  # binary, output folder, mode, seed
  local data
  data=$(mktemp -d)
  "$1" --headless --autoplay --quiet --mode "$3" --seed "$4" --seconds "$seconds" --data-dir "$data" \
    --frame-hashes "$2/m$3-s$4.hashes" >"$2/m$3-s$4.json" 2>/dev/null || true
  rm -rf "$data"
}
export -f play
export seconds
rm -rf "$work/new" "$work/base"
mkdir -p "$work/new" "$work/base"
printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1" "$2" "$3"' "$game" "$work/new"
printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1" "$2" "$3"' "$baseGame" "$work/base"

differ=0
for run in "${runs[@]}"; do
  read -r mode seed <<<"$run"
  name=m$mode-s$seed
  if cmp -s "$work/base/$name.hashes" "$work/new/$name.hashes"; then
    echo "mode $mode seed $seed: same, $(wc -l <"$work/new/$name.hashes") frames"
  else
    differ=1
    first=$(diff <(cat "$work/base/$name.hashes") <(cat "$work/new/$name.hashes") | grep -m1 '^[<>]' | cut -d' ' -f2)
    echo "mode $mode seed $seed: DIFFERS from frame ${first:-?} (frames: base $(wc -l <"$work/base/$name.hashes"), new $(wc -l <"$work/new/$name.hashes"))"
  fi
done
[ $differ -eq 0 ] && echo "frame_check: all ${#runs[@]} runs play frame for frame as $base" || echo "frame_check: runs differ from $base"
exit $differ
