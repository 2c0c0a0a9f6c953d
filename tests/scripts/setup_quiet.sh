#!/usr/bin/env bash
# scripts/setup.sh on a machine that lacks every package, with stand-ins of apt-get and dpkg-query
# that talk as much as the real ones: a line a step on the terminal, apt's words in the log; and a
# failing step names the log.
#   setup_quiet.sh <source folder>
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/bin"
cp "$1/scripts/setup.sh" "$tree/scripts/setup.sh"
cat >"$tree/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
# As root, so that no sudo is wanted.
printf '#!/bin/sh\necho 0\n' >"$tree/bin/id"
cat >"$tree/bin/apt-get" <<'STUB'
#!/bin/sh
for i in $(seq 1 500); do echo "Unpacking package-$i ..."; done
case " $* " in *" --download-only "*) ;; *" install "*) [ -z "${APT_FAILS:-}" ] || { echo "E: broken"; exit 100; } ;; esac
STUB
chmod +x "$tree/bin/"*
fail() { echo "setup_quiet: $*"; exit 1; }

PATH="$tree/bin:$PATH" "$tree/scripts/setup.sh" >"$tree/out" 2>&1 || fail "failed: $(tail -n 5 "$tree/out")"
[ "$(wc -l <"$tree/out")" -le 6 ] || fail "$(wc -l <"$tree/out") lines on the terminal, the first: $(head -n 3 "$tree/out")"
[ "$(grep -c Unpacking "$tree/build/setup.log")" -eq 1500 ] || fail "apt's output is not all in the log"

status=0
APT_FAILS=1 PATH="$tree/bin:$PATH" "$tree/scripts/setup.sh" >"$tree/out" 2>&1 || status=$?
[ $status -ne 0 ] || fail "a failed install exits 0"
grep -q "installing the packages failed (exit code 100).*$tree/build/setup.log" "$tree/out" ||
  fail "the failure names no log: $(head -n 3 "$tree/out")"
grep -q "E: broken" "$tree/out" || fail "the failure shows not the end of apt's output"
echo "setup_quiet: a line a step, the rest in the log"
