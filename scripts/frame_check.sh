#!/usr/bin/env bash
# Checks that the working tree plays exactly as another revision does, or as its own build for
# another processor does: headless bot runs over seeds and the three modes, compared frame by frame
# through the game state's fingerprints (--frame-hashes) and by their summaries (but for the wall
# time and memory). Prints one line a run and the first frame that differs; exits 1 if any does.
#   scripts/frame_check.sh [--base REV] [--seeds N] [--seconds T] [--until-score N]
#                          [--game BINARY] [--base-game BINARY] [--emulator PROGRAM] [--arm64]
# Defaults: REV main, 12 seeds, 600 s of game time; both games are built with the release preset
# (the base in a worktree of its own under build/frame-check/). --until-score N makes runs that fall:
# the bot stops tapping at score N. --emulator runs the --game binary through PROGRAM.
# --arm64 compares the working tree's arm64 build (preset arm64, under qemu-aarch64) with its
# native one (preset release).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
base=main seeds=12 seconds=600 game="" baseGame="" emulator="" args=""
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --until-score) args="--until-score $2"; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --base-game) baseGame=$2; shift 2 ;;
    --emulator) emulator=$2; shift 2 ;;
    --arm64)
      (cd "$repo" && cmake --preset arm64 >/dev/null && cmake --build --preset arm64 --target quintara >&2)
      game=$repo/build/arm64/app/quintara emulator=qemu-aarch64
      (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release --target quintara >&2)
      baseGame=$repo/build/release/app/quintara base="the native build"
      shift ;;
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
play() {  # game command (one word, or an emulator and the game), output folder, mode, seed
  local data
  data=$(mktemp -d)
  # shellcheck disable=SC2086  # the command and the extra arguments are split on purpose
  $1 --headless --autoplay --quiet --mode "$3" --seed "$4" --seconds "$seconds" --data-dir "$data" \
    --frame-hashes "$2/m$3-s$4.hashes" $args >"$2/m$3-s$4.json" 2>/dev/null || true
  rm -rf "$data"
}
export -f play
export seconds args
rm -rf "$work/new" "$work/base"
mkdir -p "$work/new" "$work/base"
printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1" "$2" "$3"' "${emulator:+$emulator }$game" "$work/new"
printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1" "$2" "$3"' "$baseGame" "$work/base"

# A summary without what differs from one run to the next of the same game (time, memory).
summary() { sed -E 's/"(wallSeconds|rss[A-Za-z]*)":[0-9.]+,?//g' "$1"; }
differ=0
for run in "${runs[@]}"; do
  read -r mode seed <<<"$run"
  name=m$mode-s$seed
  frames=$(wc -l <"$work/new/$name.hashes")
  if [ "$frames" -eq 0 ] || ! grep -q '"frames"' "$work/new/$name.json"; then
    differ=1
    echo "mode $mode seed $seed: the run wrote no fingerprints or no summary"
  elif ! cmp -s "$work/base/$name.hashes" "$work/new/$name.hashes"; then
    differ=1
    # The first line that differs, read by awk to the end: a reader that stopped early would end
    # the pipe with SIGPIPE, which pipefail makes the script's end.
    first=$(paste -d' ' "$work/base/$name.hashes" "$work/new/$name.hashes" | awk '$0 != "" && ($1 != $3 || $2 != $4) && !f { f = $1 } END { print f }')
    echo "mode $mode seed $seed: DIFFERS from frame ${first:-?} (frames: base $(wc -l <"$work/base/$name.hashes"), new $frames)"
  elif ! cmp -s <(summary "$work/base/$name.json") <(summary "$work/new/$name.json"); then
    differ=1
    echo "mode $mode seed $seed: same frames, but the summary DIFFERS:"
    diff <(summary "$work/base/$name.json" | tr ',' '\n') <(summary "$work/new/$name.json" | tr ',' '\n') | grep '^[<>]' || true
  else
    echo "mode $mode seed $seed: same, $frames frames"
  fi
done
[ $differ -eq 0 ] && echo "frame_check: all ${#runs[@]} runs play frame for frame as $base" || echo "frame_check: runs differ from $base"
exit $differ
