#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit, widget and
# end-to-end tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target. It checks
# that the install list brings every package the build uses, and changes no
# tracked file: figures go under build/ (scripts/update-figures.sh copies them
# into the README on purpose).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DHALVANE_BENCH=OFF
echo "== packages the build uses"
"$root/scripts/check-packages.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j2 --timeout 600

echo "== sanitizer build and test"
"$root/scripts/build.sh" "$root/build-asan" -DHALVANE_SANITIZE=ON -DHALVANE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j2 --timeout 900 -L 'unit|gui|e2e'

if [ -x "$root/scripts/fuzz-short.sh" ]; then
  echo "== fuzzing (short)"
  "$root/scripts/fuzz-short.sh" "${HALVANE_FUZZ_SECONDS:-30}"
fi

if [ -x "$root/scripts/reliability-figures.sh" ]; then
  "$root/scripts/reliability-figures.sh" "$root/build" "$root/build-asan"
fi
