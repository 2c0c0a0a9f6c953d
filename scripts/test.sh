#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite with CTest.
# With `asan` as first argument the sanitizer build (AddressSanitizer + UBSan) is used instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
