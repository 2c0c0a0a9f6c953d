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
# One line a step here; apt's and dpkg's output (over a thousand lines on a fresh machine) goes to
# the log, which a failing step names.
log="$(cd "$(dirname "$0")/.." && pwd)/build/setup.log"
mkdir -p "$(dirname "$log")"
: >"$log"
step() {  # what it does, the command
  local what=$1
  shift
  echo "setup: $what"
  "$@" >>"$log" 2>&1 || {
    local status=$?
    echo "setup: $what failed (exit code $status); the end of its output, all of which is in $log:" >&2
    tail -n 10 "$log" | sed 's/^/  /' >&2
    exit 1
  }
}
echo "setup: ${#missing[@]} packages to install (apt's output goes to $log): ${missing[*]}"
step "updating the package lists" "${as_root[@]}" apt-get update
apt_install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends)
step "downloading the packages" "${apt_install[@]}" --download-only "${missing[@]}"
step "installing the packages" "${apt_install[@]}" "${missing[@]}"
echo "setup: installed"
