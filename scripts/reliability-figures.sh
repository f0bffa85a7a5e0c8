#!/usr/bin/env bash
# Collects the reliability figures of a test run into
# FIRST_BUILD_DIR/reliability/figures.md (under the build folder: the test
# command changes no tracked file; scripts/update-figures.sh copies them into
# the README and docs/reliability.md when a person means to):
# the summary lines the fault and hostile-folder tests leave in
# BUILD_DIR/reliability/ (one BUILD_DIR per build that ran them, e.g. the
# normal and the sanitizer build) and the short fuzz run's summary
# (build-fuzz/fuzz-summary.txt, written by scripts/fuzz-short.sh).
#
#   scripts/reliability-figures.sh build [build-asan]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  echo "usage: $0 BUILD_DIR [BUILD_DIR...]" >&2
  exit 64
fi
mkdir -p "$1/reliability"
out="$(cd "$1/reliability" && pwd)/figures.md"

describe() { # the kind of build a folder holds
  if grep -qs '^HALVANE_SANITIZE:BOOL=ON' "$1/CMakeCache.txt"; then
    echo "AddressSanitizer and UndefinedBehaviorSanitizer build"
  else
    echo "normal build"
  fi
}

{
  echo "## Reliability figures"
  echo
  echo "Written by \`scripts/reliability-figures.sh\` at the end of \`scripts/test-all.sh\` into the build folder,"
  echo "copied here by \`scripts/update-figures.sh\`"
  echo "($(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown))."
  echo "The tests behind them: \`tests/e2e/faults_test.sh\` (errors injected into every open, read, write,"
  echo "flush and rename of a save with strace, a full disk, kills during a loop of saves) and"
  echo "\`tests/e2e/hostile_folders_test.sh\` (damaged, huge and odd game folders),"
  echo "\`tests/e2e/shared_file_test.sh\` (conf.ini shared with the game's writer, a second copy, root, limits);"
  echo "\`scripts/fuzz-short.sh\` runs every fuzz target briefly."
  echo
  for dir in "$@"; do
    dir="$(cd "$dir" && pwd)"
    echo "### $(basename "$dir") ($(describe "$dir"))"
    echo
    for name in faults hostile shared memory; do
      if [ -s "$dir/reliability/$name.txt" ]; then
        sed 's/^/- /' "$dir/reliability/$name.txt"
      else
        echo "- $name: not run in this build"
      fi
    done
    echo
  done
  echo "### Fuzzing"
  echo
  if [ -s "$root/build-fuzz/fuzz-summary.txt" ]; then
    sed 's/^/- /' "$root/build-fuzz/fuzz-summary.txt"
  else
    echo "- not run (scripts/fuzz-short.sh writes build-fuzz/fuzz-summary.txt)"
  fi
  echo
  echo "Longer fuzz runs: \`scripts/fuzz-short.sh 3600\` (seconds a target)."
} > "$out"
echo "reliability figures: $out"
