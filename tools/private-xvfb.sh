# Sourced by the screenshot scripts.
# private_xvfb SIZE FOLDER: starts an X server of its own with one screen of
# SIZE (WxHxDEPTH); the server picks a free display number itself (a number
# of our choosing may be another run's server). Sets `server` (its process)
# and `display` (":N") in the caller's scope. -noreset: a reset when the
# last program leaves turns the next one away.
private_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$2/display" >/dev/null 2>&1 &
  server=$!
  display=""
  for _ in $(seq 100); do
    display=$(head -n1 "$2/display")
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  display=":$display"
}
