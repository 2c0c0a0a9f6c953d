#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite with CTest.
# A preset as first argument picks another build: `asan` (AddressSanitizer + UBSan), `tsan`
# (ThreadSanitizer, over the tests of code that crosses threads), `fuzz` (the libFuzzer targets
# under clang, over their corpus and then exploring for a bounded time) or `arm64` (the cross
# build for a phone's processor, its tests run under qemu's user-mode emulator).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/environment.sh
source scripts/environment.sh
preset="${1:-release}"
if [ "$preset" = arm64 ]; then ./scripts/setup.sh arm64; else ./scripts/setup.sh; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
status=0
ctest --preset "$preset" || status=$?
# CTest's summary names a skipped test but not why: its reason is in the log.
awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 } skipped { print "skipped: " name ": " $0; skipped = 0 }
  /: Skipped$/ { skipped = 1 }' "build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null || true
exit $status
