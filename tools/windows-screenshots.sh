#!/usr/bin/env bash
# Takes a screenshot of every page of halvane.exe under Wine, on the sample
# game folder, under a private Xvfb display, into OUT_DIR (default
# docs/screenshots/windows): the same pages as docs/screenshots/ shows for
# the Linux program.
# Usage: tools/windows-screenshots.sh [EXE] [OUT_DIR]
# EXE defaults to build-windows/halvane.exe (scripts/build-windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "${1:-$root/build-windows/halvane.exe}")"
out="${2:-$root/docs/screenshots/windows}"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
work="$(mktemp -d)"
. "$root/tools/private-xvfb.sh"
server="" app=""
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  "$wineserver" -k 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
private_xvfb 1300x1250x24 "$work"
export DISPLAY="$display"
"$wine" wineboot --init >/dev/null 2>&1

# The program in a copy of the sample folder, as a player puts it there.
game="$work/game"
cp -r "$root/examples/game" "$game"
cp "$exe" "$game/halvane.exe"
(cd "$game" && exec "$wine" ./halvane.exe >/dev/null 2>&1) &
app=$!
win=""
for _ in $(seq 150); do
  win=$(xdotool search --name '^Halvane' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 2
mkdir -p "$out"
pages=(video-general video-main video-extra sound game dgen joysticks network conf-ini)
for i in "${!pages[@]}"; do
  import -window "$win" "$out/$((i + 1))-${pages[$i]}.png"
  xdotool windowfocus --sync "$win" key ctrl+Tab 2>/dev/null || xdotool key ctrl+Tab
  sleep 0.8
done
echo "screenshots in $out"
