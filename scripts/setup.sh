#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; quick when all are there.
# Installing needs root or sudo; with neither, it names the command to run as root and stops.
set -euo pipefail

packages=(
  # compilers (with the sanitizer runtimes) and the build
  build-essential cmake ninja-build pkg-config
  # window, input, text, sound and images of the desktop front-end
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  # OpenGL ES 3 through EGL, and Mesa's software renderer for machines without a GPU
  libgles-dev libegl-dev libgl1-mesa-dri
  # maths, collision queries, JSON, HTTP (with the certificates TLS checks servers against)
  libglm-dev libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  # the UI atlas's rectangle packer (stb_rect_pack, a header)
  libstb-dev
  # the player's store, and the SQLite shell to look into one
  libsqlite3-dev sqlite3
  # logging
  libspdlog-dev libfmt-dev
  # fonts of the labels: DejaVu for Latin letters, Droid Sans Fallback for Chinese
  fonts-dejavu-core fonts-droid-fallback
  # unit tests and benchmarks; OpenSSL for the tests' local HTTPS server and the certificates they make
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  # a JDK for the JNI bridge's tests: jni.h to build them, a JVM to run them in
  default-jdk-headless
  # clang and its runtime libraries, for the fuzz targets (libFuzzer) of the `fuzz` preset
  clang libclang-rt-dev
  # the bench check of scripts/bench.sh reads the benchmarks' figures and times the game
  python3 time
  # the lint of scripts/lint.sh: layout, static analysis, and git to list the tracked sources
  clang-format clang-tidy git
  # the fuzz preset: clang with libFuzzer and its sanitizer runtimes
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: installing them needs root, and there is no sudo here; run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "setup: then run this command again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
