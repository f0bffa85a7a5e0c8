#!/usr/bin/env bash
# Takes a screenshot of every page of the window on the sample game folder,
# under a private Xvfb display, in each of several looks:
#   OUT_DIR/          the plain look (no platform theme)
#   OUT_DIR/dark/     qt6ct with its "darker" colour scheme
#   OUT_DIR/small-screen.png  a 1280x800 screen at scale 1.5 (the window scrolls)
# and, with --checks DIR, looks that are only for checking by eye, not kept:
#   DIR/theme-10pt/   qt6ct with a 10-point general font
#   DIR/scale-2/      QT_SCALE_FACTOR=2
# Usage: tools/screenshots.sh [--checks DIR] [BUILD_DIR] [OUT_DIR] [LANG]
# LANG en takes the plain look in English only (docs/screenshots/en).
# OUT_DIR defaults to docs/screenshots. Needs Xvfb, xdotool, ImageMagick's
# import and (for the themed looks) Debian's qt6ct.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
checks=""
if [ "${1:-}" = "--checks" ]; then
  checks="$2"
  shift 2
fi
build="${1:-$root/build}"
out="${2:-$root/docs/screenshots}"
lang="${3:-ru}"
work="$(mktemp -d)"
. "$root/tools/private-xvfb.sh"
server="" app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# Room for the window at twice its size.
private_xvfb 1300x1250x24 "$work"

# A qt6ct configuration folder: $1 its name, $2 the general font (Qt's font
# string, may be empty), $3 the colour scheme file (may be empty).
qt6ct_config() {
  local dir="$work/config-$1"
  mkdir -p "$dir/qt6ct"
  {
    echo "[Appearance]"
    echo "style=Fusion"
    if [ -n "$3" ]; then
      echo "custom_palette=true"
      echo "color_scheme_path=$3"
    else
      echo "custom_palette=false"
    fi
    if [ -n "$2" ]; then
      echo "[Fonts]"
      echo "general=\"$2\""
      echo "fixed=\"$2\""
    fi
  } >"$dir/qt6ct/qt6ct.conf"
  echo "$dir"
}

# shoot DIR [VAR=VALUE...]: every page into DIR, the program started with the
# given environment.
shoot() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  local game="$work/game"
  rm -rf "$game"
  cp -r "$root/examples/game" "$game"
  env DISPLAY="$display" XDG_RUNTIME_DIR="$work" "$@" "$build/halvane" --game-folder "$game" --lang "$lang" >/dev/null 2>&1 &
  app=$!
  local win=""
  for _ in $(seq 50); do
    win=$(DISPLAY="$display" xdotool search --name '^Halvane' 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 0.8
  local pages=(video-general video-main video-extra sound game dgen joysticks network conf-ini)
  for i in "${!pages[@]}"; do
    DISPLAY="$display" import -window "$win" "$dir/$((i + 1))-${pages[$i]}.png"
    DISPLAY="$display" xdotool windowfocus --sync "$win" key ctrl+Tab 2>/dev/null || DISPLAY="$display" xdotool key ctrl+Tab
    sleep 0.4
  done
  if [ "$dir" = "$out" ] && [ "$lang" = ru ]; then
    # The key table of the page "Conf.ini", filtered: its switch ("Ключи")
    # sits in the listing's top right corner.
    DISPLAY="$display" xdotool windowfocus --sync "$win" key ctrl+Page_Up
    sleep 0.4
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$win")"
    DISPLAY="$display" xdotool mousemove --window "$win" $((WIDTH - 59)) 63 click 1
    sleep 0.4
    DISPLAY="$display" xdotool key ctrl+f
    DISPLAY="$display" xdotool type --delay 40 'rts'
    sleep 0.4
    DISPLAY="$display" import -window "$win" "$out/keys.png"
    # Back to the first page by its tab (Escape would end the program).
    DISPLAY="$display" xdotool mousemove --window "$win" 55 12 click 1
    sleep 0.4
    # The search (Ctrl+F) over the first page, the window and the box together.
    DISPLAY="$display" xdotool key ctrl+f
    sleep 0.4
    # One letter at a time: xdotool maps each Cyrillic letter onto a spare key
    # first, and a fast string can lose a letter while the map changes.
    for letter in г р о м к о с т ь; do
      DISPLAY="$display" xdotool type "$letter"
      sleep 0.1
    done
    sleep 0.4
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$win")"
    DISPLAY="$display" import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/search.png"
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  echo "screenshots in $dir"
}

# small_screen FILE: the window on a Steam Deck's screen (1280x800) at scale
# 1.5, larger than the screen: resizable, its pages scroll. The whole screen.
small_screen() {
  local small="$work/small"
  mkdir -p "$small"
  local server display
  private_xvfb 1280x800x24 "$small"
  local game="$small/game"
  cp -r "$root/examples/game" "$game"
  env DISPLAY="$display" XDG_RUNTIME_DIR="$work" "${plain[@]}" QT_SCALE_FACTOR=1.5 \
    "$build/halvane" --game-folder "$game" --lang "$lang" >/dev/null 2>&1 &
  local program=$!
  for _ in $(seq 50); do
    DISPLAY="$display" xdotool search --name '^Halvane' >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 1
  DISPLAY="$display" import -window root "$1"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  echo "screenshot $1"
}

plain=(QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=)
shoot "$out" "${plain[@]}"
small_screen "$out/small-screen.png"
[ "$lang" = ru ] || exit 0
dark="$(qt6ct_config dark "" /usr/share/qt6ct/colors/darker.conf)"
shoot "$out/dark" QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$dark"
if [ -n "$checks" ]; then
  ten="$(qt6ct_config ten "DejaVu Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1" "")"
  shoot "$checks/theme-10pt" QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$ten"
  shoot "$checks/scale-2" "${plain[@]}" QT_SCALE_FACTOR=2
fi
