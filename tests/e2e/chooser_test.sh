#!/usr/bin/env bash
# The installed program started as from the menu (no --game-folder, no
# conf.ini beside it) in a home with a Steam library and a Wine prefix: the
# game folder chooser lists both, the folder picked opens, the next start
# opens it directly, and the status bar's button switches to the other one.
# Typing a folder's path in the chooser's list selects that item only when it
# is there, so each pick also proves the item was listed.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"
e2e_require Xvfb xdotool cmake
e2e_start_xvfb 1024x768x24

prefix="$E2E_TMP/prefix"
cmake --install "$(dirname "$HALVANE_BIN")" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
bin="$prefix/bin/halvane"

export HOME="$E2E_TMP/home"
export XDG_CONFIG_HOME="$HOME/.config"
unset WINEPREFIX
config="$XDG_CONFIG_HOME/Halvane/Halvane.conf"
steam="$HOME/SteamLibrary/steamapps/common/IL-2 Sturmovik 1946"
wine="$HOME/.wine/drive_c/Program Files/IL-2 Sturmovik 1946"
for game in "$steam" "$wine"; do
  mkdir -p "$game" && cp -r "$HALVANE_EXAMPLES_DIR/game/." "$game/"
done
# The second library is known only from Steam's list of libraries.
mkdir -p "$HOME/.local/share/Steam/steamapps"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
  "$HOME/.local/share/Steam" "$HOME/SteamLibrary" >"$HOME/.local/share/Steam/steamapps/libraryfolders.vdf"
caption=$(timeout 20 "$bin" --game-folder "$steam" --dump | python3 -c 'import json,sys; print(json.load(sys.stdin)["title"])')
[ -n "$caption" ] || e2e_fail "--dump gave no title"

# Starts the installed program from / (as a menu does); its pid goes to PID.
start_installed() {
  (cd / && exec "$bin" "$@") 2>>"$E2E_TMP/halvane.err" &
  PID=$!
  e2e_track "$PID"
}

# The first window that PID maps goes to WINDOW, its title to TITLE.
first_window() {
  WINDOW=$(e2e_window_of "$PID" 20) || e2e_fail "$1: no window mapped; stderr: $(cat "$E2E_TMP/halvane.err")"
  TITLE=$(xdotool getwindowname "$WINDOW")
}

# Waits until PID has opened FOLDER (it watches that folder's conf.ini for
# changes by other programs: an inotify watch of its inode, which the
# kernel lists in /proc/PID/fdinfo) and shows the main window. (The program
# no longer makes the game folder its working folder.)
watches_conf() { # FOLDER: whether PID watches FOLDER's conf.ini
  local inode
  inode=$(printf '%x' "$(stat -c %i "$1/conf.ini")")
  grep -qsE "^inotify .* ino:$inode " /proc/"$PID"/fdinfo/* 2>/dev/null
}
expect_open_on() { # FOLDER WHAT
  local i
  for i in $(seq 100); do
    watches_conf "$1" && break
    sleep 0.1
  done
  watches_conf "$1" || e2e_fail "$2: '$1' is not open; stderr: $(cat "$E2E_TMP/halvane.err")"
  for i in $(seq 100); do
    WINDOW=$(window_titled "$caption — $(basename "$1")") && return 0
    sleep 0.1
  done
  e2e_fail "$2: no main window; stderr: $(cat "$E2E_TMP/halvane.err")"
}

# Prints PID's mapped window whose title is TITLE (compared as text: the
# titles are not ASCII).
window_titled() { # TITLE
  local w
  for w in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}

# Types an item's text (a found folder's place label, then its path) into
# the focused chooser's list and presses Enter.
pick() { # WINDOW TEXT
  timeout 10 xdotool windowfocus --sync "$1" || e2e_fail "cannot focus the chooser"
  sleep 0.5  # the list's type-ahead starts afresh
  timeout 20 xdotool type --delay 15 "$2"
  timeout 5 xdotool key Return
}

end_with_escape() {
  timeout 5 xdotool key Escape
  e2e_wait_exit "$PID" 10 || e2e_fail "Escape did not end the program"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
}

echo "case: the automation mode keeps reporting the missing conf.ini"
out=$(cd / && timeout 20 "$bin" --dump 2>"$E2E_TMP/auto.err"); status=$?
[ "$status" = 2 ] && [ -z "$out" ] || e2e_fail "automation: status $status, output $out"
[ "$(cat "$E2E_TMP/auto.err")" = 'warning: Не найден "Conf.ini"' ] || e2e_fail "automation: $(cat "$E2E_TMP/auto.err")"
[ ! -e "$config" ] || e2e_fail "automation wrote $config"

echo "case: the menu start shows the chooser; the Wine folder picked opens"
start_installed
first_window "menu start"
[ "$TITLE" = "Halvane — папка игры" ] || e2e_fail "menu start: first window '$TITLE', want the chooser"
pick "$WINDOW" "Wine:  $wine"
expect_open_on "$wine" "Wine folder picked"
end_with_escape
grep -qF "recentGameFolders=$wine" "$config" || e2e_fail "not remembered: $(cat "$config")"

echo "case: the next start opens it directly"
start_installed
first_window "second start"
[ "$TITLE" = "$caption — $(basename "$wine")" ] || e2e_fail "second start: first window '$TITLE', want the main window"
expect_open_on "$wine" "second start"

echo "case: the status bar's button switches to the Steam folder"
timeout 5 xdotool mousemove --window "$WINDOW" 560 577 click 1
chooser=""
for i in $(seq 100); do
  chooser=$(window_titled "Halvane — папка игры") && break
  sleep 0.1
done
[ -n "$chooser" ] || e2e_fail "the button opened no chooser"
pick "$chooser" "Steam:  $steam"
expect_open_on "$steam" "switched to the Steam folder"
end_with_escape
grep -qxF "recentGameFolders=$steam, $wine" "$config" || e2e_fail "remembered folders: $(cat "$config")"

echo "case: --game-folder still wins over the folder used last"
start_installed --game-folder "$wine"
expect_open_on "$wine" "--game-folder"
end_with_escape

echo "case: copied into a game folder it opens that folder, as before"
copied=$(e2e_scratch_game)
cp "$bin" "$copied/halvane"
(cd "$copied" && exec ./halvane) 2>>"$E2E_TMP/halvane.err" &
PID=$!
e2e_track "$PID"
first_window "copied in"
[ "$TITLE" = "$caption — $(basename "$copied")" ] || e2e_fail "copied in: first window '$TITLE', want the main window"
expect_open_on "$copied" "copied in"
end_with_escape
grep -qxF "recentGameFolders=$wine, $steam" "$config" || e2e_fail "copied-in use changed the remembered folders: $(cat "$config")"

echo "case: a remembered folder that fails the check is not opened directly again"
printf 'not the game\r\n' >"$wine/conf.ini"
start_installed
first_window "damaged folder"
[ "$TITLE" = "Предупреждение" ] || e2e_fail "damaged folder: first window '$TITLE', want the check's warning"
timeout 10 xdotool windowfocus --sync "$WINDOW" && timeout 5 xdotool key Return
e2e_wait_exit "$PID" 10 && [ "$E2E_STATUS" = 0 ] || e2e_fail "damaged folder: the warning did not end the program"
start_installed
first_window "after the damaged folder"
[ "$TITLE" = "Halvane — папка игры" ] || e2e_fail "after the damaged folder: first window '$TITLE', want the chooser"
timeout 10 xdotool windowfocus --sync "$WINDOW" && timeout 5 xdotool key Escape
e2e_wait_exit "$PID" 10 && [ "$E2E_STATUS" = 0 ] || e2e_fail "cancelling the chooser did not end the program"
grep -qxF "recentGameFolders=$wine, $steam" "$config" || e2e_fail "remembered folders: $(cat "$config")"

echo "PASS"
