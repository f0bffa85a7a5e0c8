#!/usr/bin/env bash
# Takes the page "Джойстики" with a few curves on the first axis, one
# screenshot each, under a private Xvfb, to compare the curve chart between
# builds: OUT_DIR/PREFIX-NAME.png for NAME in the list below, in the window's
# language LANG (ru or en).
# Usage: tools/chart-screenshots.sh BUILD_DIR OUT_DIR [PREFIX] [LANG]
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
out="$2"
prefix="${3:-chart}"
lang="${4:-ru}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
. "$root/tools/private-xvfb.sh"
server="" app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
private_xvfb 800x700x24 "$work"

# name and the curve of axis X (dead zone, ten points, smoothing)
curves=(
  "linear|0 10 20 30 40 50 60 70 80 90 100 0"
  "standard|0 1 4 9 16 25 36 49 64 81 100 0"
  "all-100|0 100 100 100 100 100 100 100 100 100 100 0"
  "range-200|10 20 40 60 80 100 120 140 160 180 200 0"
)
for entry in "${curves[@]}"; do
  name="${entry%%|*}"
  curve="${entry#*|}"
  game="$work/game"
  rm -rf "$game"
  cp -r "$root/examples/game" "$game"
  sed -i "s/^1X=.*\r\?$/1X=$curve\r/" "$game/conf.ini"
  env DISPLAY="$display" XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= \
    "$build/halvane" --game-folder "$game" --lang "$lang" >/dev/null 2>&1 &
  app=$!
  win=""
  for _ in $(seq 50); do
    win=$(DISPLAY="$display" xdotool search --name '^Halvane' 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 0.8
  # The joystick page is the seventh tab.
  for _ in 1 2 3 4 5 6; do
    DISPLAY="$display" xdotool windowfocus --sync "$win" key ctrl+Tab 2>/dev/null || DISPLAY="$display" xdotool key ctrl+Tab
    sleep 0.2
  done
  sleep 0.8
  DISPLAY="$display" import -window "$win" "$out/$prefix-$name.png"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
done
echo "screenshots in $out"
