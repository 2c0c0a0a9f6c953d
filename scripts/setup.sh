#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; quick when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libsqlite3-dev sqlite3 libspdlog-dev libfmt-dev
  fonts-droid-fallback fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
