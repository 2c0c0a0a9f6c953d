#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; quick when all are there.
# Installing needs root or sudo; with neither, it names the command to run as root and stops.
#   scripts/setup.sh         the native build's packages
#   scripts/setup.sh arm64   those, and the arm64 cross build's: the cross toolchain, the arm64
#                            libraries, qemu's user-mode emulator, and an arm64 JDK unpacked into
#                            build/arm64-jdk (scripts/arm64_jdk.sh), and Debian's source of
#                            Bullet in build/bullet-source (scripts/bullet_source.sh)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
target="${1:-}"
case "$target" in
  "" | arm64) ;;
  *) echo "setup: unknown target '$target' (known: arm64)" >&2; exit 2 ;;
esac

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
if [ "$target" = arm64 ]; then
  packages+=(
    # the cross compiler and linker, and the emulator that runs the arm64 programs here
    crossbuild-essential-arm64 qemu-user
    # the arm64 builds of the libraries above (those of one architecture: headers-only ones are
    # shared); Mesa's drivers for the render tests, which draw on its softpipe there
    libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
    libgles-dev:arm64 libegl-dev:arm64 libgl1-mesa-dri:arm64
    libbullet-dev:arm64 libcurl4-openssl-dev:arm64 libsqlite3-dev:arm64 libspdlog-dev:arm64 libfmt-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libssl-dev:arm64
    # not used by the game: without it apt cannot resolve SDL2_mixer's arm64 dependencies
    libjack-dev:arm64
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "$target" != arm64 ] || { ./scripts/arm64_jdk.sh && ./scripts/bullet_source.sh; }
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: installing them needs root, and there is no sudo here; run as root:" >&2
    [ "$target" != arm64 ] || echo "  dpkg --add-architecture arm64" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "setup: then run this command again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
# One line a step here; apt's and dpkg's output (over a thousand lines on a fresh machine) goes to
# the log, which a failing step names.
log="$repo/build/setup.log"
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
if [ "$target" = arm64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  step "adding the arm64 architecture" "${as_root[@]}" dpkg --add-architecture arm64
fi
step "updating the package lists" "${as_root[@]}" apt-get update
apt_install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends)
step "downloading the packages" "${apt_install[@]}" --download-only "${missing[@]}"
step "installing the packages" "${apt_install[@]}" "${missing[@]}"
echo "setup: installed"
[ "$target" != arm64 ] || { ./scripts/arm64_jdk.sh && ./scripts/bullet_source.sh; }
