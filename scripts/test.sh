#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite with CTest.
# A preset as first argument picks another build: `asan` (AddressSanitizer + UBSan), `tsan`
# (ThreadSanitizer, over the tests of code that crosses threads) or `fuzz` (the libFuzzer targets
# under clang, over their corpus and then exploring for a bounded time).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/environment.sh
source scripts/environment.sh
preset="${1:-release}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
