#!/usr/bin/env bash
# Tries the README's two commands as a new user would: makes a minimal root of a Debian release
# with debootstrap (git and ca-certificates added; the release's updates and security archives on,
# as on an installed machine), clones a commit of this checkout into it, and runs
# `./scripts/play.sh` and then `./scripts/test.sh` there as root with an empty environment (env -i).
# Prints the time each took and, for one that fails, where it failed. It downloads a whole system,
# so it is no part of CI.
#   scripts/fresh_root.sh bookworm|trixie [--ref REV] [--dir DIR] [--keep] [--cpus N]
# REV is the commit to clone (default HEAD: uncommitted changes are not taken). The root is made in
# DIR/RELEASE (default DIR: build/fresh-root), from scratch each time, and removed at the end
# unless --keep; each step's full output stays in DIR/RELEASE-STEP.log. The commands run on N
# processors (default 8, at most all), since the build takes as many as it sees. Needs root
# (debootstrap, chroot, mounts); installs debootstrap when it is missing. /proc, /sys and /dev are
# mounted in a mount namespace of the commands' own, so they go when the commands end.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security

release="" ref=HEAD dir=$repo/build/fresh-root keep=0 cpus=8
while [ $# -gt 0 ]; do
  case "$1" in
    --ref) ref=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --cpus) cpus=$2; shift 2 ;;
    -*) echo "fresh_root: unknown option '$1'" >&2; exit 2 ;;
    *) [ -z "$release" ] || { echo "fresh_root: one release only" >&2; exit 2; }; release=$1; shift ;;
  esac
done
case "$release" in
  bookworm | trixie) ;;
  *) echo "usage: scripts/fresh_root.sh bookworm|trixie [--ref REV] [--dir DIR] [--keep] [--cpus N]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "fresh_root: needs root (debootstrap, chroot and mounts)" >&2; exit 2; }
commit=$(git -C "$repo" rev-parse --verify "$ref^{commit}")
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
root=$dir/$release
say() { echo "fresh_root: $release: $*"; }

# Only an empty mount table under the root lets it be removed: a mount left there would be
# removed through.
mounted_under_root() { awk -v r="$root/" 'index($2 "/", r) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; }
remove_root() {
  [ -e "$root" ] || return 0
  if mounted_under_root; then
    say "something is still mounted under $root: left in place" >&2
    return 1
  fi
  rm -rf "$root"
}
trap '[ $keep -eq 1 ] || remove_root' EXIT

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "fresh_root: installing debootstrap"
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap; } \
    >"$dir/debootstrap-install.log" 2>&1 ||
    { echo "fresh_root: installing debootstrap failed; see $dir/debootstrap-install.log" >&2; exit 1; }
fi

remove_root
start=$SECONDS
# In a mount namespace of its own too: what debootstrap mounts in the root goes with it, even if
# it is cut short.
if ! unshare --mount --propagation private -- debootstrap --variant=minbase --include=git,ca-certificates \
  "$release" "$root" "$mirror" >"$dir/$release-debootstrap.log" 2>&1; then
  say "debootstrap failed after $((SECONDS - start)) s; the end of $dir/$release-debootstrap.log:"
  tail -n 15 "$dir/$release-debootstrap.log"
  exit 1
fi
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone --quiet --no-hardlinks "$repo" "$root/root/quintara"
git -C "$root/root/quintara" checkout --quiet --detach "$commit"
megabytes() { du -sxm "$root" | cut -f1; }
base=$(megabytes)
say "root made in $((SECONDS - start)) s ($base MB: debootstrap minbase, git, ca-certificates); commit $(git -C "$repo" log -1 --format='%h %s' "$commit" | cut -c1-90)"

[ "$cpus" -lt "$(nproc)" ] || cpus=$(nproc)
# Runs a command in the clone, in the root, with an empty environment, on the first $cpus processors.
in_root() {
  # shellcheck disable=SC2016 # expanded by the inner shells
  timeout --kill-after=30 3h taskset -c "0-$((cpus - 1))" unshare --mount --propagation private --pid --fork \
    --kill-child -- bash -c '
      root=$1; shift
      mount -t proc proc "$root/proc"
      mount -t sysfs -o ro sysfs "$root/sys"
      mount --rbind /dev "$root/dev"
      exec chroot "$root" /bin/sh -c "cd /root/quintara && exec env -i \"\$@\"" sh "$@"' bash "$root" "$@"
}

# Where a failed command stopped: the tests that failed, the first build step that failed, or
# the end of its output.
where_failed() {
  if grep -q 'The following tests FAILED' "$1"; then
    sed -n '/The following tests FAILED/,$p' "$1" | head -n 40
  elif grep -q '^FAILED: ' "$1"; then
    grep -m 1 -A 14 '^FAILED: ' "$1"
  else
    tail -n 15 "$1"
  fi | sed 's/^/    /'
}

failed=()
for step in play test; do
  log=$dir/$release-$step.log
  start=$SECONDS
  status=0
  in_root "./scripts/$step.sh" >"$log" 2>&1 </dev/null || status=$?
  took=$((SECONDS - start))
  if [ $status -eq 0 ]; then
    say "./scripts/$step.sh passed in $took s ($(wc -l <"$log") lines of output, in $log)"
  else
    failed+=("$step.sh")
    say "./scripts/$step.sh FAILED with exit code $status after $took s (output in $log); where it failed:"
    where_failed "$log"
  fi
  say "disk: $(($(megabytes) - base)) MB more than the fresh root after ./scripts/$step.sh"
  if [ "$step" = play ]; then
    if [ -s "$root/root/quintara/build/quintara.png" ]; then
      say "the offscreen run wrote build/quintara.png"
    else
      say "the offscreen run wrote no build/quintara.png"
    fi
  fi
done

# shellcheck disable=SC2016 # dpkg-query's own fields
# Installed ones only: a pattern also matches packages apt merely knows of.
say "versions: $(chroot "$root" dpkg-query -W -f '${db:Status-Abbrev} ${Package} ${Version}\n' g++ cmake \
  libcurl4-openssl-dev libbenchmark-dev libsdl2-dev 'openjdk-*-jdk-headless' 2>/dev/null |
  awk '$1 == "ii" { printf "%s%s %s", n++ ? ", " : "", $2, $3 }')"
if [ ${#failed[@]} -gt 0 ]; then
  say "${#failed[@]} of 2 commands failed: ${failed[*]}"
  exit 1
fi
say "both commands passed"
