#!/usr/bin/env bash
# Game folders a player's machine may really hold, and some it should not:
# empty, damaged, binary, huge, oddly ended or duplicated files, names that
# point out of Users, links, FIFOs, folders in files' places, read-only files
# and folders. Each case ends in bounded time with the program's ordinary
# behaviour or a clear message, and conf.ini changes only by a save that
# succeeded, and then only in the lines the save writes.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/reliability_support.sh"

limit=$((5 * time_factor))
cases=0 cases_passed=0 slowest=0
no_conf='warning: Не найден "Conf.ini"'
damaged_conf='warning: "Conf.ini" поврежден или не содержит данных.'
no_all='warning: Не найден "all.ini"'
no_list='warning: "all.ini" поврежден: не найдена строка [list].'
no_folder='message: Каталога, указанного в качестве активного в Settings.ini не существует.'

bad() { fail "$case_name: $*"; case_ok=0; }

# begin NAME: a new case on a fresh copy of the sample folder ($d).
begin() {
  [ -z "${case_name:-}" ] || end_case
  case_name=$1 case_ok=1
  d=$(fresh "case$cases")
  cases=$((cases+1))
}
end_case() {
  [ "$case_ok" = 1 ] && { pass; cases_passed=$((cases_passed+1)); }
  case_name=""
}
skip() {
  echo "hostile: $case_name: $*: skipped"
  case_ok=skipped
  cases=$((cases-1))
}

# run STATUS STDERR_LINE ARGS...: runs the binary on $d; STDERR_LINE is a
# line stderr must hold ("" for none at all). Keeps conf.ini as it was before
# in $work/before.ini and the dumps in $work/out. The bound is processor time,
# as the machine may be shared; a hang that waits uses none, so a wall-clock
# guard of four times the bound ends it.
run() {
  local want_status=$1 want_err=$2 status wall user sys cpu_ms; shift 2
  rm -f "$work/before.ini"
  [ -f "$d/conf.ini" ] && cp "$d/conf.ini" "$work/before.ini"
  local TIMEFORMAT='%3R %3U %3S'
  { time (cd / && timeout "$((limit * 4))" "$bin" --game-folder "$d" "$@" >"$work/out" 2>"$work/err"); } 2>"$work/time"
  status=$?
  read -r wall user sys < "$work/time" || bad "no time taken: $(cat "$work/time")"
  cpu_ms=$(( 10#${user/./} + 10#${sys/./} ))
  [ "$cpu_ms" -gt "$slowest" ] && slowest=$cpu_ms
  if [ "$status" = 124 ]; then bad "no end within $((limit * 4)) s"; return; fi
  [ "$cpu_ms" -le $((limit * 1000)) ] || bad "took $user s + $sys s of processor time, over $limit s"
  [ "$status" = "$want_status" ] || bad "status $status, want $want_status; stderr: $(head -c 300 "$work/err")"
  if [ -z "$want_err" ]; then
    [ ! -s "$work/err" ] || bad "unexpected stderr: $(head -c 300 "$work/err")"
  else
    grep -qxF -- "$want_err" "$work/err" || bad "stderr lacks '$want_err': $(head -c 300 "$work/err")"
  fi
  [ -z "$(strays "$d")" ] || bad "left behind: $(strays "$d")"
}

unchanged() {
  if [ -e "$work/before.ini" ]; then
    cmp -s "$work/before.ini" "$d/conf.ini" || bad "conf.ini changed"
  fi
}

# verify WHAT CODE: Python assertions over old and new (conf.ini before and
# after the run, bytes or None) and dumps (the run's --dump lines, parsed).
verify() {
  python3 - "$work/before.ini" "$d/conf.ini" "$work/out" "$2" <<'PY' || bad "$1"
import json, sys
def load(path):
    try:
        return open(path, 'rb').read()
    except OSError:
        return None
old, new = load(sys.argv[1]), load(sys.argv[2])
dumps = [json.loads(line) for line in open(sys.argv[3], encoding='utf-8') if line.strip()]
try:
    exec(sys.argv[4])
except AssertionError as e:
    print('  assertion failed:', e or '')
    sys.exit(1)
PY
}

# bytes FILE PYTHON_EXPRESSION: writes the expression's bytes into FILE.
bytes() {
  python3 -c "import random, sys; random.seed(7); sys.stdout.buffer.write($2)" > "$1"
}

conf="$examples/game/conf.ini"
save=(--click FullScreen --save)
# A save that clears FullScreen changes exactly this in the sample's file.
cleared='old.replace(b"FullScreen=1\r\n", b"FullScreen=0\r\n", 1)'

# The sample's axis list, for the cases that must read it all the same.
(cd / && "$bin" --game-folder "$examples/game" --dump) > "$work/reference.json"
export HALVANE_REFERENCE="$work/reference.json"
same_axes='ref = json.load(open(__import__("os").environ["HALVANE_REFERENCE"]))
assert dumps[0]["controls"]["Canal"]["items"] == ref["controls"]["Canal"]["items"] != [], dumps[0]["controls"]["Canal"]
assert dumps[0]["AxisCurveTexts"] == ref["AxisCurveTexts"]'
no_axes='assert dumps[0]["controls"]["Canal"]["items"] == [] and set(dumps[0]["AxisCurveTexts"]) == {""}'

# --- conf.ini -----------------------------------------------------------------
begin "conf.ini of 0 bytes"
: > "$d/conf.ini"
run 2 "$damaged_conf" "${save[@]}"; unchanged

begin "conf.ini of the first line only, without a line end"
printf '[il2]' > "$d/conf.ini"
run 0 "" "${save[@]}" --dump
verify "the key set is added in whole CRLF lines after it" '
assert new == b"[il2]\r\n[window]\r\nFullScreen=1\r\n", new[:60]
assert dumps[0]["listing"][:2] == ["[il2]", "[window]"]'
run 0 "" --dump
verify "the added key reads back" 'assert dumps[0]["controls"]["FullScreen"]["checked"] is True'

begin "binary garbage after [il2]"
bytes "$d/conf.ini" 'b"[il2]\r\n" + bytes(random.randrange(256) for _ in range(65536))'
run 0 "" --dump "${save[@]}"
verify "the garbage stays byte for byte" '
assert new[:len(old)] == old
assert b"\r\n[window]\r\n" in new[len(old):] and b"\r\nFullScreen=1\r\n" in new[len(old):]
assert dumps[0]["listing"][0] == "[il2]" and len(dumps[0]["listing"]) > 200'

begin "NUL bytes in lines and values"
printf '[il2]\r\n[window]\r\nwidth=1024\0junk\r\nFullScreen=1\r\nnote=a\0b\r\n\0\0\0\r\n[sound]\r\nMusicVolume=\0005\r\n' > "$d/conf.ini"
run 0 "" --dump "${save[@]}"
verify "entries around NULs are read, the NUL lines stay" '
assert dumps[0]["controls"]["FullScreen"]["checked"] is True
assert b"\r\nnote=a\0b\r\n" in new and b"\r\n\0\0\0\r\n" in new and b"\r\nFullScreen=0\r\n" in new
assert b"\r\nwidth=1024\0junk\r\n" in new, "a width that is no number stays until the player picks one"'

begin "conf.ini of 50 MB"
{ cat "$conf"; printf '[Big]\r\n'; } > "$d/conf.ini"
bytes "$work/big" 'b"".join(b"Key%06d=%s\r\n" % (i, b"v" * 86) for i in range(520000))'
cat "$work/big" >> "$d/conf.ini"; rm -f "$work/big"
run 0 "" "${save[@]}"
verify "only the FullScreen line changes" "assert len(old) > 50_000_000 and new == $cleared"

begin "a line of 100,000 characters"
python3 - "$conf" "$d/conf.ini" <<'PY'
import sys
text = open(sys.argv[1], 'rb').read()
long_lines = b"Comment=" + b"x" * 100000 + b"\r\nwidth=" + b"9" * 100000 + b"\r\n"
open(sys.argv[2], 'wb').write(text.replace(b"[window]\r\n", b"[window]\r\n" + long_lines, 1))
PY
run 0 "" --dump "${save[@]}"
verify "the long comment and the width that is no number stay" '
assert b"\r\nComment=" + b"x" * 100000 + b"\r\n" in new
assert b"\r\nwidth=" + b"9" * 100000 + b"\r\n" in new and b"\r\nFullScreen=0\r\n" in new
assert any(len(item) >= 100000 for item in dumps[0]["listing"])'

begin "CR-only line ends"
printf '[il2]\r[window]\rFullScreen=1\rwidth=640\r' > "$d/conf.ini"
run 0 "" "${save[@]}"
verify "the game reads [il2] on a line of its own: the file is accepted, its section found and its line ends kept" '
assert new.startswith(b"[il2]\r[window]\rFullScreen=0\rwidth=640\r"), new[:60]
assert new.count(b"[window]") == 1, new'

begin "CR-only line ends after the first line"
printf '[il2]\r\n[window]\rFullScreen=0\rwidth=640\r' > "$d/conf.ini"
run 0 "" --dump "${save[@]}"
verify "a lone CR ends a line, as the game reads it: the section is found, no second one added, the listing shows the lines" '
assert new.startswith(b"[il2]\r\n[window]\rFullScreen=1\r"), new[:60]
assert new.count(b"[window]") == 1, new
assert dumps[0]["listing"][:4] == ["[il2]", "[window]", "FullScreen=0", "width=640"], dumps[0]["listing"]'

begin "duplicate sections and keys: the first is read and written"
python3 - "$conf" "$d/conf.ini" <<'PY'
import sys
text = open(sys.argv[1], 'rb').read()
text = text.replace(b"FullScreen=1\r\n", b"FullScreen=1\r\nfullscreen=0\r\n", 1)
text = text.replace(b"MusicVolume=8\r\n", b"MusicVolume=8\r\nMUSICVOLUME=3\r\n", 1)
text += b"[WINDOW]\r\nFullScreen=0\r\n[Sound]\r\nMusicVolume=12\r\n"
open(sys.argv[2], 'wb').write(text)
PY
run 0 "" --dump --set MusicVolume=5 "${save[@]}"
verify "the first entries change, every duplicate stays" '
assert dumps[0]["controls"]["FullScreen"]["checked"] is True
assert dumps[0]["controls"]["MusicVolume"]["position"] == 8
assert new == old.replace(b"FullScreen=1\r\n", b"FullScreen=0\r\n", 1).replace(b"MusicVolume=8\r\n", b"MusicVolume=5\r\n", 1)'
run 0 "" --dump --save
verify "the written values read back; a save that changes nothing changes no byte" '
assert dumps[0]["controls"]["FullScreen"]["checked"] is False
assert dumps[0]["controls"]["MusicVolume"]["position"] == 5
assert new == old'

begin "conf.ini is a folder"
rm "$d/conf.ini"; mkdir "$d/conf.ini"
run 2 "$no_conf" "${save[@]}"
[ -d "$d/conf.ini" ] || bad "the folder is gone"

begin "conf.ini is a FIFO"
rm "$d/conf.ini"; mkfifo "$d/conf.ini"
run 2 "$no_conf" "${save[@]}"

begin "conf.ini is a link to an endless device"
rm "$d/conf.ini"; ln -s /dev/zero "$d/conf.ini"
run 2 "$no_conf" "${save[@]}"

# refused: the save fails at its first row and writes nothing.
refused() {
  run 1 "error: Unable to write to $d/conf.ini." --dump "${save[@]}" --dump
  unchanged
  verify "the listing is not refreshed" 'assert dumps[0]["listing"] == dumps[1]["listing"]'
}

begin "read-only conf.ini"
chmod 0444 "$d/conf.ini"
refused
[ "$(stat -c %a "$d/conf.ini")" = 444 ] || bad "the mode changed"

# A folder closed to the player with a conf.ini the player may write (a
# shared install) is saved: in place where no new file can be made beside it.
saved_in_place() {
  local inode; inode=$(stat -c %i "$d/conf.ini")
  run 0 "" --dump "${save[@]}" --dump
  cmp -s "$work/before.ini" "$d/conf.ini" && bad "conf.ini not saved"
  [ "$1" = same-file ] && [ "$(stat -c %i "$d/conf.ini")" != "$inode" ] && bad "conf.ini replaced, not written in place"
  [ -z "$(strays "$d")" ] || bad "left behind: $(strays "$d")"
}
begin "game folder without write bits"
chmod 0555 "$d"
saved_in_place any
chmod 0755 "$d"

begin "conf.ini marked immutable"
if chattr +i "$d/conf.ini" 2>/dev/null; then
  refused
  chattr -i "$d/conf.ini"
else
  skip "chattr +i is not supported here"
fi
# Root writes whatever the permission bits say; an immutable folder takes no new file.
begin "game folder marked immutable"
if chattr +i "$d" 2>/dev/null; then
  saved_in_place same-file
  chattr -i "$d"
else
  skip "chattr +i is not supported here"
fi

# --- Users/all.ini ------------------------------------------------------------
begin "all.ini of 50 MB without [list]"
bytes "$d/Users/all.ini" 'b"pilot\r\n" * 7_500_000'
run 2 "$no_list" "${save[@]}"; unchanged

begin "all.ini with a million users and no [current]"
bytes "$d/Users/all.ini" 'b"[list]\r\n" + b"pilot\r\n" * 1_000_000'
run 2 'warning: "all.ini" поврежден: в списке больше 100 пользователей.' "${save[@]}"; unchanged

begin "all.ini with millions of empty lines after [current]"
bytes "$d/Users/all.ini" 'b"[list]\r\npilot\r\n[current]\r\n" + b"\r\n" * 5_000_000'
run 2 'warning: "all.ini" поврежден: не указан номер активного пользователя.' "${save[@]}"; unchanged

begin "all.ini of binary garbage"
bytes "$d/Users/all.ini" 'bytes(random.randrange(256) for _ in range(65536))'
run 2 "$no_list" "${save[@]}"; unchanged

begin "all.ini with a byte-order mark"
printf '\xef\xbb\xbf[list]\r\npilot\r\n[current]\r\n0\r\n' > "$d/Users/all.ini"
run 2 "$no_list" "${save[@]}"; unchanged

begin "all.ini with NUL bytes around the name"
printf '[list]\r\n\0pilot\0\r\n[current]\r\n0\r\n' > "$d/Users/all.ini"
run 0 "" --dump
verify "the NULs are trimmed like blanks" 'assert dumps[0]["ActiveUser"] == "pilot"'

begin "all.ini is a FIFO"
rm "$d/Users/all.ini"; mkfifo "$d/Users/all.ini"
run 2 "$no_all" "${save[@]}"; unchanged

begin "all.ini is a link to an endless device"
rm "$d/Users/all.ini"; ln -s /dev/zero "$d/Users/all.ini"
run 2 "$no_all" "${save[@]}"; unchanged

# --- user names and the Users folder --------------------------------------------
# Each name would reach a real folder with a settings.ini; none may be used.
for name in '..' '../x' 'a/b' 'a\b'; do
  begin "user name '$name'"
  mkdir -p "$d/x" "$d/Users/a/b" "$d/Users/a\\b"
  for f in "$d/x" "$d/Users/a/b" "$d/Users/a\\b"; do cp "$examples/game/Users/pilot/settings.ini" "$f/"; done
  printf '[list]\r\n%s\r\n[current]\r\n0\r\n' "$name" > "$d/Users/all.ini"
  run 2 "$no_folder" "${save[@]}"; unchanged
done

begin "Users is a symbolic link"
mv "$d/Users" "$work/users-elsewhere-$cases"; ln -s "$work/users-elsewhere-$cases" "$d/Users"
run 0 "" --dump
verify "the user and the axes are read through the link" "assert dumps[0]['ActiveUser'] == 'pilot'
$same_axes"

begin "settings.ini with a byte-order mark"
{ printf '\xef\xbb\xbf'; cat "$examples/game/Users/pilot/settings.ini"; } > "$d/Users/pilot/settings.ini"
run 0 "" --dump
verify "the axes are read as without it" "$same_axes"

# Without a readable settings.ini no axis is listed, and a save keeps the
# curve lines of the file as they are.
for what in missing "a folder" "a FIFO"; do
  begin "settings.ini is $what"
  rm "$d/Users/pilot/settings.ini"
  case $what in
    "a folder") mkdir "$d/Users/pilot/settings.ini" ;;
    "a FIFO") mkfifo "$d/Users/pilot/settings.ini" ;;
  esac
  run 0 "" --dump --save
  verify "no axes; the curves of the file stay" "$no_axes
assert new == old"
done

begin "settings.ini of binary garbage"
bytes "$d/Users/pilot/settings.ini" 'bytes(random.randrange(256) for _ in range(65536))'
run 0 "" --dump --save
verify "nothing is lost" "assert new == old"
end_case

finish hostile "hostile: $cases_passed of $cases cases passed (each under $limit s of processor time; slowest $(printf '%d.%03d' $((slowest / 1000)) $((slowest % 1000))) s)"
