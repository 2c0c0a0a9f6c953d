#!/usr/bin/env bash
# Unpacks Debian's arm64 JDK (the one default-jdk-headless names) into build/arm64-jdk, for the
# arm64 cross build's JNI parts: jni.h and libjvm.so to build and link them, and a JVM that the
# tests run under the emulator. Nothing is installed: the host's JDK stays the one on the system.
# Quick when it is there; scripts/setup.sh arm64 runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/arm64-jdk
[ ! -e "$dest/home/lib/server/libjvm.so" ] || exit 0

jdk=$(apt-cache depends default-jdk-headless:arm64 | awk '/Depends: openjdk-[0-9]+-jdk-headless/ {print $2; exit}')
jre=${jdk/-jdk-/-jre-}
[ -n "$jdk" ] || { echo "arm64_jdk: apt names no arm64 JDK (run scripts/setup.sh arm64 first)" >&2; exit 1; }
echo "arm64_jdk: unpacking ${jdk} into $dest"
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
# apt fetches as its own user where it can write
[ "$(id -u)" -ne 0 ] || ! id _apt >/dev/null 2>&1 || chown _apt "$download"
(cd "$download" && apt-get download -qq "$jre" "$jdk")
rm -rf "$dest"
mkdir -p "$dest/root"
for deb in "$download"/*.deb; do dpkg-deb -x "$deb" "$dest/root"; done

# The packages link some files of the JDK to its configuration in /etc: point those into the
# unpacked tree (relative links, so the build folder may move), so that this JVM reads its own.
# The certificates stay the system's.
root=$(cd "$dest/root" && pwd)
find "$root" -type l -lname '/etc/*' -print0 | while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  [ ! -e "$root$target" ] || ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
done
home=$(find "$root/usr/lib/jvm" -mindepth 1 -maxdepth 1 -type d -name '*-arm64' | head -n 1)
[ -e "$home/lib/server/libjvm.so" ] || { echo "arm64_jdk: no libjvm.so in the unpacked ${jdk}" >&2; exit 1; }
ln -sfn "${home#"$(cd "$dest" && pwd)"/}" "$dest/home"
