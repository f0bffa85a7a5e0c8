#!/usr/bin/env bash
# The game-folder verification and the automation mode's exits, through the
# real binary: one scratch game folder per case.
set -uo pipefail
bin="${HALVANE_BIN:?}"
examples="${HALVANE_EXAMPLES_DIR:?}"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
passed=0

fresh() { # a copy of the sample game folder
  local d="$work/$1"
  rm -rf "$d"; mkdir -p "$d"; cp -r "$examples/game/." "$d/"
  echo "$d"
}
crlf() { printf '%s\r\n' "$@"; }

# check NAME DIR EXPECTED_STATUS EXPECTED_STDERR_LINE [ARGS...]
check() {
  local name=$1 dir=$2 want_status=$3 want_err=$4; shift 4
  local before after out err status
  before=$(cat "$dir/conf.ini" 2>/dev/null | sha256sum)
  out=$(cd /; timeout 20 "$bin" --game-folder "$dir" "$@" 2>"$work/err"); status=$?
  err=$(cat "$work/err")
  after=$(cat "$dir/conf.ini" 2>/dev/null | sha256sum)
  if [ "$status" != "$want_status" ]; then
    echo "FAIL $name: status $status, want $want_status; stderr: $err"; failures=$((failures+1)); return
  fi
  if [ -n "$want_err" ] && ! grep -qxF -- "$want_err" <<<"$err"; then
    echo "FAIL $name: stderr lacks '$want_err': $err"; failures=$((failures+1)); return
  fi
  if [ -z "$want_err" ] && [ -n "$err" ]; then
    echo "FAIL $name: unexpected stderr: $err"; failures=$((failures+1)); return
  fi
  if [ "$before" != "$after" ]; then
    echo "FAIL $name: conf.ini changed"; failures=$((failures+1)); return
  fi
  passed=$((passed+1))
}

damaged_conf='warning: "Conf.ini" поврежден или не содержит данных.'
no_folder='message: Каталога, указанного в качестве активного в Settings.ini не существует.'

d=$(fresh ok); check "sample folder loads" "$d" 0 "" --dump
d=$(fresh noconf); rm "$d/conf.ini"; check "no conf.ini" "$d" 2 'warning: Не найден "Conf.ini"' --dump
d=$(fresh confdir); rm "$d/conf.ini"; mkdir "$d/conf.ini"; check "conf.ini is a folder" "$d" 2 'warning: Не найден "Conf.ini"' --dump
d=$(fresh empty); : > "$d/conf.ini"; check "empty conf.ini" "$d" 2 "$damaged_conf" --dump
d=$(fresh caps); crlf "[IL2]" "a=1" > "$d/conf.ini"; check "capital [IL2]" "$d" 2 "$damaged_conf" --dump
d=$(fresh bom); printf '\xef\xbb\xbf[il2]\r\n' > "$d/conf.ini"; check "byte-order mark: read as the game reads it" "$d" 0 "" --dump
d=$(fresh blanks); printf ' \t[il2]\t \r\n' > "$d/conf.ini"; check "blanks around [il2]" "$d" 0 "" --dump
d=$(fresh noall); rm "$d/Users/all.ini"; check "no all.ini" "$d" 2 'warning: Не найден "all.ini"' --dump
d=$(fresh nolist); crlf "pilot" > "$d/Users/all.ini"; check "all.ini without [list]" "$d" 2 'warning: "all.ini" поврежден: не найдена строка [list].' --dump
d=$(fresh nocurrent); crlf "[list]" "pilot" > "$d/Users/all.ini"; check "all.ini without [current]" "$d" 2 'warning: "all.ini" поврежден: не найдена строка [current].' --dump
d=$(fresh nonumber); crlf "[list]" "pilot" "[current]" > "$d/Users/all.ini"; check "all.ini without a number" "$d" 2 'warning: "all.ini" поврежден: не указан номер активного пользователя.' --dump
d=$(fresh badnumber); crlf "[list]" "pilot" "[current]" "first" > "$d/Users/all.ini"; check "index is no number" "$d" 1 "error: Users/all.ini, [current], line 4: 'first' is not a valid integer value." --dump
d=$(fresh nouser); crlf "[list]" "ghost" "[current]" "0" > "$d/Users/all.ini"; check "user folder missing" "$d" 2 "$no_folder" --dump
d=$(fresh dotdot); crlf "[list]" ".." "[current]" "0" > "$d/Users/all.ini"; check "user '..'" "$d" 2 "$no_folder" --dump
d=$(fresh escape); crlf "[list]" "../Users" "[current]" "0" > "$d/Users/all.ini"; check "user '../Users'" "$d" 2 "$no_folder" --dump
d=$(fresh userfile); crlf "[list]" "afile" "[current]" "0" > "$d/Users/all.ini"; : > "$d/Users/afile"; check "user is a file" "$d" 2 "$no_folder" --dump

# The automation mode's own exits.
d=$(fresh usage1); check "unknown action" "$d" 64 "usage: unknown argument '--frobnicate'" --frobnicate
d=$(fresh usage2); check "unknown control" "$d" 64 "usage: unknown control NoSuchBox" --set NoSuchBox=1
d=$(fresh usage3); check "value of the wrong form" "$d" 64 "usage: --set takes NAME=VALUE, not 'FullScreen'" --set FullScreen

# The dump: one line of JSON with the window's state.
d=$(fresh dump)
out=$(cd /; "$bin" --game-folder "$d" --dump)
if python3 - "$out" <<'PY'
import json, sys
s = json.loads(sys.argv[1])
assert s["title"].startswith("Halvane"), s["title"]
assert s["page"] == "TabSheet6", s["page"]
assert s["status"] == [" Halvane версия 2.55A (21 июля 2006г)", " Контролируемых параметров: 124[+-]31"], s["status"]
assert s["ActiveUser"] == "pilot", s["ActiveUser"]
assert s["listing"][0] == "[il2]" and s["listing"][-1] == "LOGKEEP=0", s["listing"][-3:]
assert isinstance(s["controls"], dict)
for name, e in s["controls"].items():
    assert e["kind"] in ("check", "list", "bar", "edit", "number", "listbox", "label", "chart"), (name, e)
    assert "enabled" in e and "hint" in e, (name, e)
PY
then passed=$((passed+1)); else echo "FAIL dump shape"; failures=$((failures+1)); fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
