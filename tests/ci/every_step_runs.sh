#!/usr/bin/env bash
# .ci/run on stand-in scripts, one step of which fails: every step still runs, the failed one is
# named, and the exit code is not zero.
#   every_step_runs.sh <source folder>
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/.ci" "$tree/scripts"
cp "$1/.ci/run" "$tree/.ci/run"
# A stand-in for every script the steps call; the asan suite's is the one that fails.
grep -o '\./scripts/[a-z0-9_]*\.sh' "$1/.ci/run" | sort -u | sed 's|^\./scripts/||; s|\.sh$||' | while read -r name; do
  cat >"$tree/scripts/$name.sh" <<STUB
#!/usr/bin/env bash
echo "$name.sh \$*" >>"$tree/calls"
[ "\${1:-}" != asan ]
STUB
  chmod +x "$tree/scripts/$name.sh"
done
status=0
"$tree/.ci/run" >"$tree/out" 2>&1 || status=$?
fail() { echo "every_step_runs: $*"; cat "$tree/out"; exit 1; }
[ $status -ne 0 ] || fail "exit code 0 with a failed step"
for call in "test.sh " "test.sh asan" "test.sh tsan" "test.sh fuzz" "lint.sh "; do
  grep -qx "$call" "$tree/calls" || fail "'$call' did not run"
done
grep -qx "ci: failed: ./scripts/test.sh asan" "$tree/out" || fail "the failed step is not named"
tail -n 1 "$tree/out" | grep -qE '^steps: [0-9]+ passed, 1 failed$' || fail "no closing count"
echo "every_step_runs: all steps ran, the failed one named"
