# Helpers shared by the end-to-end tests. Source it from a test:
#   . "$(dirname "$0")/lib.sh"
# It gives a private X server, scratch copies of the sample game folder,
# bounded waits, and cleans up every process it was told about on exit.

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/halvane-e2e.XXXXXX")
E2E_PIDS=()
# Saves keep earlier versions of conf.ini in the user's state folder: a private one.
export XDG_STATE_HOME="$E2E_TMP/state"

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  # A window that never came may be the X server's doing: say how it is.
  if [ -n "${E2E_XVFB_PID:-}" ]; then
    if kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
      echo "Xvfb on $DISPLAY is running; its socket: $(ls -l "/tmp/.X11-unix/X${DISPLAY#:}" 2>&1)" >&2
    else
      echo "Xvfb on $DISPLAY has ended; its log: $(cat "$E2E_TMP/xvfb.log")" >&2
    fi
  fi
  exit 1
}

# Fails unless every named program is installed.
e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || e2e_fail "needs $tool (see scripts/install-deps.sh)"
  done
}

# Remembers a background process for the clean-up on exit.
e2e_track() {
  E2E_PIDS+=("$1")
}

# Starts Xvfb on a free display number and points DISPLAY and Qt at it.
# -noreset: by default the server resets when its last client leaves, and a
# program that connects during the reset is turned away.
e2e_start_xvfb() {
  local screen=${1:-1280x1024x24} number="" i
  Xvfb -displayfd 1 -noreset -screen 0 "$screen" -nolisten tcp >"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  E2E_XVFB_PID=$!
  e2e_track $!
  for i in $(seq 100); do
    number=$(head -n1 "$E2E_TMP/display")
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$number"
  export QT_QPA_PLATFORM=xcb
}

# Prints the path of a fresh copy of the sample game folder.
e2e_scratch_game() {
  local dir
  dir=$(mktemp -d "$E2E_TMP/game.XXXXXX")
  cp -r "$HALVANE_EXAMPLES_DIR/game/." "$dir/"
  echo "$dir"
}

# Waits up to SECONDS for the child process PID to end and puts its exit
# status into E2E_STATUS; returns 1 when it is still running.
e2e_wait_exit() {
  local pid=$1 seconds=$2 i
  for i in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  E2E_STATUS=$?
  return 0
}

# Prints the id of the first mapped window of process PID, waiting up to
# SECONDS for it; returns 1 when none appears.
e2e_window_of() {
  local pid=$1 seconds=$2 i window
  for i in $(seq $((seconds * 10))); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS until FILE has a line matching the extended regex.
e2e_wait_for_line() {
  local file=$1 pattern=$2 seconds=$3 i
  for i in $(seq $((seconds * 10))); do
    grep -Eq "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
