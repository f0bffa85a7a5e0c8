#!/usr/bin/env bash
# Start-up time and peak memory of halvane against an empty Qt window of the
# same size (bench/minimal_window), and against that window with one caption
# on it (what any window with text pays), in alternating runs on a private Xvfb.
#
#   window: exec until the X server maps the first top-level window; the probe
#           (bench/startup_probe) listens for that MapNotify on the root
#           window, so no polling interval is added. It then waits SETTLE_MS
#           for the first paint and ends the program; the peak resident memory
#           is the kernel's figure for the ended process. The processor time
#           (user + system, all threads) is taken when the window is mapped:
#           on a busy machine it varies far less than the wall time.
#   --dump: halvane's automation mode on the sample game folder, exec until
#           exit, against the same windows shown offscreen and closed at once.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (BUILD_DIR configured with
#        -DHALVANE_BENCH=ON; builds halvane, minimal_window, startup_probe)
# Environment: DISPLAY_NUMBER (default 63), SETTLE_MS (default 300).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-11}"
settle="${SETTLE_MS:-300}"
display=":${DISPLAY_NUMBER:-63}"

cmake --build "$build" --target halvane minimal_window startup_probe >/dev/null
probe="$build/bench/startup_probe"
minimal="$build/bench/minimal_window"
halvane="$build/halvane"

work="$(mktemp -d)"
# A runtime folder of its own keeps Qt quiet and the same for every program.
export XDG_RUNTIME_DIR="$work/runtime"
# The window remembers its game folder: not in the user's own settings.
export XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# -noreset: a reset after each program would turn the next one away.
Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
game="$work/game"
cp -r "$root/examples/game" "$game"

# One sample: "<ms> <kb> <cpu ms>" of one run.
sample() { "$probe" "$@" | sed -E 's/ms=([0-9.]+) maxrss_kb=([0-9]+) cpu_ms=([0-9.]+)/\1 \2 \3/'; }

# Warm the file cache and the font cache once, uncounted.
DISPLAY="$display" sample --until-mapped "$settle" -- "$minimal" >/dev/null
DISPLAY="$display" sample --until-mapped "$settle" -- "$halvane" --game-folder "$game" >/dev/null

for i in $(seq "$runs"); do
  # Alternate the order, so that no program always runs right after another.
  if (( i % 2 )); then order=(minimal caption halvane); else order=(halvane caption minimal); fi
  for who in "${order[@]}"; do
    case "$who" in
    minimal)
      DISPLAY="$display" sample --until-mapped "$settle" -- "$minimal" >>"$work/window.minimal"
      QT_QPA_PLATFORM=offscreen sample --until-exit -- "$minimal" --quit >>"$work/dump.minimal"
      ;;
    caption)
      DISPLAY="$display" sample --until-mapped "$settle" -- "$minimal" --caption >>"$work/window.caption"
      QT_QPA_PLATFORM=offscreen sample --until-exit -- "$minimal" --caption --quit >>"$work/dump.caption"
      ;;
    halvane)
      DISPLAY="$display" sample --until-mapped "$settle" -- "$halvane" --game-folder "$game" >>"$work/window.halvane"
      sample --until-exit -- "$halvane" --game-folder "$game" --dump >>"$work/dump.halvane"
      ;;
    esac
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }

printf '%d alternating runs, medians; load average %s\n\n' "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '| measure | halvane | empty Qt window | ratio | window with one caption | ratio |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for what in window dump; do
  label=$([ "$what" = window ] && echo "start-up until mapped" || echo "--dump until exit")
  th=$(column_median "$work/$what.halvane" 1); tm=$(column_median "$work/$what.minimal" 1)
  tc=$(column_median "$work/$what.caption" 1)
  mh=$(column_median "$work/$what.halvane" 2); mm=$(column_median "$work/$what.minimal" 2)
  mc=$(column_median "$work/$what.caption" 2)
  ch=$(column_median "$work/$what.halvane" 3); cm=$(column_median "$work/$what.minimal" 3)
  cc=$(column_median "$work/$what.caption" 3)
  awk -v l="$label" -v th="$th" -v tm="$tm" -v tc="$tc" -v mh="$mh" -v mm="$mm" -v mc="$mc" \
      -v ch="$ch" -v cm="$cm" -v cc="$cc" 'BEGIN {
    printf "| %s: time | %.0f ms | %.0f ms | %.2f | %.0f ms | %.2f |\n", l, th, tm, th / tm, tc, th / tc
    printf "| %s: processor time | %.0f ms | %.0f ms | %.2f | %.0f ms | %.2f |\n", l, ch, cm, ch / cm, cc, ch / cc
    printf "| %s: peak memory | %.1f MB | %.1f MB | %.2f | %.1f MB | %.2f |\n", l, mh / 1024, mm / 1024, mh / mm,
           mc / 1024, mh / mc
  }'
done
