#!/usr/bin/env bash
# Unpacks Debian's source of the Bullet that libbullet-dev installs into build/bullet-source, for
# builds that compile Bullet themselves with the project's floating-point flags (the arm64 preset:
# Debian's arm64 Bullet fuses multiply-adds, so its answers differ from x86-64's by an ulp now and
# then). The source comes through apt with this machine's own package sources, turned into source
# entries in a private apt state: the system's configuration is left as it is.
# Quick when it is there; scripts/setup.sh arm64 runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/bullet-source
version=$(dpkg-query -W -f='${source:Version}\n' libbullet-dev 2>/dev/null | head -n 1 || true)
[ -n "$version" ] || { echo "bullet_source: libbullet-dev is not installed (run scripts/setup.sh)" >&2; exit 1; }
[ "$(cat "$dest/version" 2>/dev/null)" != "$version" ] || exit 0

echo "bullet_source: unpacking Debian's bullet $version into $dest"
apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/source"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -e "$file" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$apt/parts/$(basename "$file")"
done
if [ -e /etc/apt/sources.list ]; then
  sed -nE 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/parts/system.list"
fi
options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get -qq "${options[@]}" update
(cd "$apt/source" && apt-get -qq "${options[@]}" source "bullet=$version" >/dev/null)
tree=$(find "$apt/source" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -e "$tree/src/LinearMath/btScalar.h" ] || { echo "bullet_source: no Bullet source in what apt fetched" >&2; exit 1; }
rm -rf "$dest"
mkdir -p "$dest"
mv "$tree/src" "$dest/src"
cp "$tree/LICENSE.txt" "$dest/" 2>/dev/null || true
echo "$version" >"$dest/version"
