#!/usr/bin/env bash
# Takes a screenshot of every page of the window on the sample game folder,
# under a private Xvfb display, into docs/screenshots/ (or the folder given).
# Usage: tools/screenshots.sh [BUILD_DIR] [OUT_DIR] [LANG]
# (LANG en or ru, default ru; the English set: ... docs/screenshots/en en)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/screenshots}"
lang="${3:-ru}"
mkdir -p "$out"
game="$(mktemp -d)"
cp -r "$root/examples/game/." "$game/"
display=":$(( 70 + RANDOM % 20 ))"
Xvfb "$display" -screen 0 800x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$game"; }
trap cleanup EXIT
sleep 1
DISPLAY="$display" "$build/halvane" --game-folder "$game" --lang "$lang" >/dev/null 2>&1 &
app=$!
for _ in $(seq 50); do
  win=$(DISPLAY="$display" xdotool search --name '^Halvane' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
pages=(video-general video-main video-extra sound game dgen joysticks network conf-ini)
for i in "${!pages[@]}"; do
  DISPLAY="$display" import -window "$win" "$out/$(printf '%d' $((i + 1)))-${pages[$i]}.png"
  DISPLAY="$display" xdotool windowfocus --sync "$win" key ctrl+Tab 2>/dev/null || DISPLAY="$display" xdotool key ctrl+Tab
  sleep 0.4
done
# The search (Ctrl+F) over the first page, the window and the box together.
DISPLAY="$display" xdotool key ctrl+f
sleep 0.4
DISPLAY="$display" xdotool type --delay 40 'громкость'
sleep 0.4
eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$win")"
DISPLAY="$display" import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/search.png"
echo "screenshots in $out"
