#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit, widget and
# end-to-end tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of every fuzz target, and the
# packages of scripts/package.sh as a player gets them: the .deb, and the
# zip's halvane.exe against the .deb's program under Wine
# (HALVANE_WINDOWS=0 leaves the Windows program out). It checks
# that the install list brings every package the build uses, and changes no
# tracked file: figures go under build/ (scripts/update-figures.sh copies them
# into the README on purpose).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
windows="${HALVANE_WINDOWS:-1}"
if [ "$windows" = 1 ]; then "$root/scripts/install-deps.sh" --windows; else "$root/scripts/install-deps.sh"; fi

if [ "$windows" = 1 ]; then
  # Qt for Windows takes longest and is built once per machine: it builds
  # beside the Linux builds and tests, which wait on X servers a lot.
  mkdir -p "$root/build"
  echo "== Qt for Windows, in the background (log: build/windows-qt.log)"
  HALVANE_QT_ONLY=1 setsid -w nice -n 10 "$root/scripts/build-windows.sh" >"$root/build/windows-qt.log" 2>&1 &
  qt_windows=$!
  # Stopped by hand: the background build stops too (its own process group;
  # a later run goes on from where it was).
  trap 'kill -- -"$qt_windows" 2>/dev/null || true; exit 130' INT TERM
  # A failure of the Linux part below keeps the Qt build's progress: the
  # command waits for it to finish (so the next run finds Qt for Windows
  # built) and then fails with the Linux part's status.
  qt_on_exit() {
    local status=$?
    if [ "$status" != 0 ] && kill -0 "$qt_windows" 2>/dev/null; then
      echo "== the Linux part failed (status $status): Qt for Windows goes on building; waiting for it" \
        "(log: build/windows-qt.log)" >&2
      wait "$qt_windows" || echo "the Qt build for Windows failed too" >&2
    fi
    return "$status"
  }
  trap qt_on_exit EXIT
fi

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DHALVANE_BENCH=OFF
echo "== packages the build uses"
"$root/scripts/check-packages.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j2 --timeout 600 -E windows_wine

echo "== sanitizer build and test"
"$root/scripts/build.sh" "$root/build-asan" -DHALVANE_SANITIZE=ON -DHALVANE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j2 --timeout 900 -L 'unit|gui|e2e' -E windows_wine

if [ -x "$root/scripts/fuzz-short.sh" ]; then
  echo "== fuzzing (short)"
  "$root/scripts/fuzz-short.sh" "${HALVANE_FUZZ_SECONDS:-30}"
fi

if [ -x "$root/scripts/reliability-figures.sh" ]; then
  "$root/scripts/reliability-figures.sh" "$root/build" "$root/build-asan"
fi

# Last, so that the fuzzing above overlaps the Qt build too: what a
# release publishes, tested as a player gets it (halvane.exe from the zip
# under Wine).
if [ "$windows" = 1 ]; then
  wait "$qt_windows" || { tail -n 40 "$root/build/windows-qt.log"; echo "the Qt build for Windows failed" >&2; exit 1; }
fi
echo "== packages (dist/), tested as a player gets them"
"$root/scripts/package.sh"
"$root/scripts/test-packages.sh"
