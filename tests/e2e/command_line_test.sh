#!/usr/bin/env bash
# The command line's conventions through the real binary: --help and --version
# answer on standard output with exit 0 and need neither a display nor a game
# folder; anything unknown is a usage error (64) on standard error; the list
# box of the listing answers --set and --dump like any other control.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bin="${HALVANE_BIN:?}"
source_dir="${HALVANE_SOURCE_DIR:?}"
failures=0

# The version the build was made from, as CMake's project() gives it.
version=$(sed -n -E 's/^project\(halvane VERSION ([0-9.]+).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || e2e_fail "no project version in $source_dir/CMakeLists.txt"

# row NAME EXPECTED_STATUS STDOUT_LINE STDERR_LINE ARGS...
# A line given must be on that stream (whole line); an empty one means the
# stream must be empty.
row() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4; shift 4
  local status
  (cd /; env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$bin" "$@") \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  status=$?
  local problem=""
  [ "$status" = "$want_status" ] || problem="status $status, want $want_status"
  for stream in out err; do
    local want
    [ "$stream" = out ] && want=$want_out || want=$want_err
    if [ -n "$want" ]; then
      grep -qxF -- "$want" "$E2E_TMP/$stream" || problem+="; std$stream lacks '$want'"
    elif [ -s "$E2E_TMP/$stream" ]; then
      problem+="; unexpected std$stream"
    fi
  done
  if [ -n "$problem" ]; then
    echo "FAIL $name: ${problem#; }"
    sed 's/^/  stdout: /' "$E2E_TMP/out"; sed 's/^/  stderr: /' "$E2E_TMP/err"
    failures=$((failures+1))
  fi
}

usage_line="usage: halvane [--game-folder DIR] [ACTION...]"
row "help"                    0 "$usage_line"        "" --help
row "help after an action"    0 "$usage_line"        "" --dump --help
row "help wins over a folder" 0 "$usage_line"        "" --game-folder /nonexistent --help
row "version"                 0 "halvane $version"   "" --version
row "unknown option"          64 "" "usage: unknown argument '--helpme'" --helpme
row "short option unknown"    64 "" "usage: unknown argument '-v'" -v
row "option needs a value"    64 "" "usage: --game-folder needs a value" --game-folder

# --help names every option and action, one line each, in the form it takes.
(cd /; "$bin" --help) >"$E2E_TMP/help"
for option in "--game-folder DIR" "--dump" "--set NAME=VALUE" "--click NAME" "--type NAME=TEXT" \
              "--key NAME=KEY" "--set-key SECTION/KEY=VALUE" "--remove-key SECTION/KEY" "--save" "--diff" \
              "--help" "--version"; do
  [ "$(grep -cE "^  $option( |\$)" "$E2E_TMP/help")" = 1 ] \
    || { echo "FAIL help: no single line for $option"; failures=$((failures+1)); }
done

# The listing's list box: a row picked with --set shows in the dump, with the
# listing's lines as its items.
game=$(e2e_scratch_game)
(cd /; QT_QPA_PLATFORM=offscreen "$bin" --game-folder "$game" --dump --set ListBox1=2 --dump) >"$E2E_TMP/dumps" \
  || { echo "FAIL list box: exit status $?"; failures=$((failures+1)); }
python3 - "$E2E_TMP/dumps" <<'PY' || failures=$((failures+1))
import json, sys
before, after = (json.loads(line) for line in open(sys.argv[1], encoding="utf-8"))
for name, state, index in (("before", before, -1), ("after --set ListBox1=2", after, 2)):
    box = state["controls"].get("ListBox1")
    if box is None or box["kind"] != "listbox" or box["index"] != index or box["items"] != state["listing"]:
        print(f"FAIL list box {name}: {box and {k: v for k, v in box.items() if k != 'items'}}")
        sys.exit(1)
PY
row "list box has no such row" 64 "" "usage: ListBox1 has no item 100000" --game-folder "$game" --set ListBox1=100000
# A text a page writes into conf.ini takes no letter Windows-1251 cannot hold
# and no line break: refused, not changed on the way to the file.
cp "$game/conf.ini" "$E2E_TMP/conf-before"
eventlog_refused="usage: eventlog: the value holds a line break or characters that Windows-1251 cannot hold"
row "edit box: letters outside Windows-1251" 64 "" "$eventlog_refused" --game-folder "$game" --set 'eventlog=日本' --save
row "edit box: a line break"  64 "" "$eventlog_refused" --game-folder "$game" --set $'eventlog=a.lst\r\nIntro=0' --save
cmp -s "$game/conf.ini" "$E2E_TMP/conf-before" || { echo "FAIL edit box: a refused value was written"; failures=$((failures+1)); }
row "edit box: Cyrillic fits" 0 "" "" --game-folder "$game" --set 'eventlog=журнал.lst' --save
cmp -s "$game/conf.ini" "$E2E_TMP/conf-before" && { echo "FAIL edit box: a Cyrillic name was not saved"; failures=$((failures+1)); }

[ "$failures" -eq 0 ] || e2e_fail "$failures command-line checks failed"
echo "command line: all checks passed"
