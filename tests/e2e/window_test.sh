#!/usr/bin/env bash
# The real window on a private X server: its caption, the system-wide Escape
# (taken from the focused client), the verification's warning instead of a
# window, and two running copies sharing one Escape.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"
e2e_require Xvfb xdotool xev xwininfo python3
e2e_start_xvfb 1280x1024x24

copies=0
# Starts the editor on a game folder; its pid goes to LAST_PID.
start_halvane() {
  copies=$((copies + 1))
  "$HALVANE_BIN" --game-folder "$1" 2>"$E2E_TMP/halvane.$copies.err" &
  LAST_PID=$!
  e2e_track "$LAST_PID"
}

expect_exit_zero() { # PID WHAT
  e2e_wait_exit "$1" 10 || e2e_fail "$2: still running"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$2: exit status $E2E_STATUS; stderr: $(cat "$E2E_TMP"/halvane.*.err)"
}

expect_running() { # PID WHAT
  sleep 0.5
  kill -0 "$1" 2>/dev/null || e2e_fail "$2"
}

game=$(e2e_scratch_game)
caption=$(cd / && timeout 20 "$HALVANE_BIN" --game-folder "$game" --dump | python3 -c 'import json,sys; print(json.load(sys.stdin)["title"])')
[ -n "$caption" ] || e2e_fail "--dump gave no title"

# A client of its own that has the focus and prints every key it gets.
xev -name halvane-e2e-probe -event keyboard >"$E2E_TMP/xev.out" 2>/dev/null &
e2e_track $!
probe=""
for i in $(seq 100); do
  probe=$(xdotool search --onlyvisible --name '^halvane-e2e-probe$' 2>/dev/null | head -n1)
  [ -n "$probe" ] && break
  sleep 0.1
done
[ -n "$probe" ] || e2e_fail "xev did not map its window"
focus_probe() {
  timeout 10 xdotool windowfocus --sync "$probe" || e2e_fail "cannot focus the probe window"
}
# Presses only: the release may come after the editor has ended and let go of
# the key, and then goes to the focused client, which is harmless.
escapes_seen() {
  presses_seen 'keysym 0xff1b, Escape'
}
presses_seen() { # PATTERN: the presses so far whose line matches it
  awk -v pattern="$1" '/^KeyPress/ { press = 1 } /^KeyRelease/ { press = 0 } press && $0 ~ pattern { n++ } END { print n + 0 }' \
    "$E2E_TMP/xev.out"
}
# Presses KEY until the probe has seen one press more matching PATTERN,
# again every half second, up to SECONDS: waits on the event, not for a
# fixed time. The X server lets go of a key an ended client had grabbed only
# once it has seen the client go, which on a busy machine can take a while.
press_until_seen() { # KEY PATTERN SECONDS
  local before deadline i
  before=$(presses_seen "$2")
  deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    timeout 5 xdotool key "$1"
    for i in 1 2 3 4 5; do
      [ "$(presses_seen "$2")" -gt "$before" ] && return 0
      sleep 0.1
    done
  done
  return 1
}

focus_probe
timeout 5 xdotool key a
e2e_wait_for_line "$E2E_TMP/xev.out" 'KeyPress.*' 5 && e2e_wait_for_line "$E2E_TMP/xev.out" 'keysym 0x61, a' 5 \
  || e2e_fail "the probe window does not get keys"

echo "case: the window maps with the caption and the game folder's name as its title"
start_halvane "$game"; first=$LAST_PID
window=$(e2e_window_of "$first" 20) || e2e_fail "no window mapped"
title=$(xdotool getwindowname "$window")
[ "$title" = "$caption — $(basename "$game")" ] || e2e_fail "title '$title', want '$caption — $(basename "$game")'"
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || e2e_fail "window not viewable"

echo "case: Escape while another client has the focus ends the editor, the client never sees it"
focus_probe
timeout 5 xdotool key Escape
expect_exit_zero "$first" "Escape with the probe focused"
# The editor may have taken the focus as its window came up (late, on a busy
# machine), and with its window gone the focus goes to no client: the probe
# is focused again. A key nobody grabs, as a mark: once the probe has it, any
# Escape the editor had let through would stand before it.
focus_probe
press_until_seen b 'keysym 0x62, b' 20 || e2e_fail "the probe does not get keys after the end"
[ "$(escapes_seen)" = 0 ] || e2e_fail "the focused client got the Escape the editor had taken"
# With the editor gone the key is free again: the same press now reaches the client.
press_until_seen Escape 'keysym 0xff1b, Escape' 20 || e2e_fail "Escape still held after the end"

echo "case: no conf.ini gives the warning and no main window"
empty=$(mktemp -d "$E2E_TMP/nogame.XXXXXX")
out=$(cd / && timeout 20 "$HALVANE_BIN" --game-folder "$empty" --dump 2>"$E2E_TMP/auto.err"); status=$?
[ "$status" = 2 ] || e2e_fail "automation: status $status, want 2"
[ -z "$out" ] || e2e_fail "automation: a dump after the failed verification: $out"
[ "$(cat "$E2E_TMP/auto.err")" = 'warning: Не найден "Conf.ini"' ] || e2e_fail "automation: stderr $(cat "$E2E_TMP/auto.err")"
start_halvane "$empty"; lonely=$LAST_PID
box=$(e2e_window_of "$lonely" 20) || e2e_fail "no warning box mapped"
for w in $(xdotool search --pid "$lonely" 2>/dev/null); do
  case "$(xdotool getwindowname "$w" 2>/dev/null)" in
    "$caption"*) e2e_fail "a main window exists beside the warning" ;;
  esac
done
timeout 10 xdotool windowfocus --sync "$box" || e2e_fail "cannot focus the warning box"
timeout 5 xdotool key Return
expect_exit_zero "$lonely" "warning box answered"

echo "case: two copies share one Escape"
start_halvane "$game"; first=$LAST_PID
e2e_window_of "$first" 20 >/dev/null || e2e_fail "first copy: no window"
start_halvane "$game"; second=$LAST_PID
e2e_window_of "$second" 20 >/dev/null || e2e_fail "second copy: no window"
# The first copy holds the key; the title search finds the second copy's
# window first (it was mapped last, so it is on top): that copy ends.
focus_probe
timeout 5 xdotool key Escape
expect_exit_zero "$second" "the copy on top after Escape"
expect_running "$first" "the copy holding the key ended too"
# A third copy on top, the first raised over it: now the first finds its own
# window and ends; the third, started while the key was held, has no grab.
start_halvane "$game"; third=$LAST_PID
thirdWindow=$(e2e_window_of "$third" 20) || e2e_fail "third copy: no window"
firstWindow=$(e2e_window_of "$first" 5) || e2e_fail "first copy: window gone"
timeout 5 xdotool windowraise "$firstWindow"
focus_probe
timeout 5 xdotool key Escape
expect_exit_zero "$first" "the copy whose window is on top"
expect_running "$third" "the copy below ended too"
focus_probe
press_until_seen Escape 'keysym 0xff1b, Escape' 20 || e2e_fail "the copy started second grabbed Escape after all"
expect_running "$third" "the copy without the key ended on Escape in another client"
# Without the hot key, Escape in the window itself is the way out.
timeout 10 xdotool windowfocus --sync "$thirdWindow" || e2e_fail "cannot focus the third copy"
timeout 5 xdotool key Escape
expect_exit_zero "$third" "Escape in the window without the hot key"

echo "PASS"
