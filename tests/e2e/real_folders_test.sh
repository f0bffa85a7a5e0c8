#!/usr/bin/env bash
# Players' game folders through the real binary. First, a save with no edits
# on every folder (players' real ones when ../shared/samples/real is there,
# and our fixtures with the same quirks) changes exactly the lines that
# real_folders_rewrites.tsv lists. Then a table of file quirks and what the
# program must make of them.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
bin="${HALVANE_BIN:?}"
fixtures="${HALVANE_SOURCE_DIR:?}/tests/fixtures/players"
table="$here/real_folders_rewrites.tsv"
samples="${HALVANE_SAMPLES_DIR:-}"
failures=0 passed=0

bad() { echo "FAIL $*"; failures=$((failures+1)); }
good() { passed=$((passed+1)); }

# run DIR ARGS...: the binary on DIR from another working folder; sets
# status, out and err.
run() {
  local dir=$1; shift
  out=$(cd / && timeout 30 "$bin" --game-folder "$dir" "$@" 2>"$E2E_TMP/err"); status=$?
  err=$(cat "$E2E_TMP/err")
}

# The lines a save removed (-) and added (+), without carriage returns, sorted.
changes() {
  diff "$1" "$2" | tr -d '\r' | sed -n 's/^< /-/p; s/^> /+/p' | LC_ALL=C sort
}

# A scratch copy of a fixture folder.
scratch() {
  local dir; dir=$(mktemp -d "$E2E_TMP/$1.XXXXXX")
  cp -r "$fixtures/$1/." "$dir/"
  echo "$dir"
}

# A dumped control's field: control NAME FIELD (from $out).
control() {
  python3 -c 'import json,sys; print(json.loads(sys.stdin.read())["controls"][sys.argv[1]][sys.argv[2]])' "$1" "$2" <<<"$out"
}

# --- A save with no edits changes exactly the listed lines ---------------
# save_case NAME DIR: DIR opens with no message, and a save changes the lines
# listed for NAME and no other.
save_case() {
  local name=$1 dir=$2 conf
  conf=$(ls "$dir"/[Cc][Oo][Nn][Ff].[Ii][Nn][Ii])
  cp "$conf" "$E2E_TMP/before"
  run "$dir" --dump
  [ "$status" = 0 ] && [ -z "$err" ] || { bad "$name: opens with status $status: $err"; return; }
  run "$dir" --save
  [ "$status" = 0 ] && [ -z "$err" ] || { bad "$name: save, status $status: $err"; return; }
  changes "$E2E_TMP/before" "$conf" > "$E2E_TMP/got"
  awk -F'\t' -v n="$name" '!/^#/ && $1 == n { print $2 }' "$table" | LC_ALL=C sort > "$E2E_TMP/want"
  if cmp -s "$E2E_TMP/got" "$E2E_TMP/want"; then good
  else bad "$name: the save's changes differ from $table (< listed, > made):"; diff "$E2E_TMP/want" "$E2E_TMP/got"
  fi
}

for name in commented-crlf lf-ascii; do
  save_case "$name" "$(scratch "$name")"
done

if [ -n "$samples" ] && [ -d "$samples" ]; then
  for real in "$samples"/*/; do
    name=$(basename "$real")
    dir=$(mktemp -d "$E2E_TMP/real.XXXXXX")
    cp -r "$real/." "$dir/"; chmod -R u+w "$dir"
    # A folder with only conf.ini gets a user list of our own.
    if [ ! -d "$dir/Users" ]; then
      mkdir -p "$dir/Users/pilot"; printf '[list]\r\npilot\r\n[current]\r\n0\r\n' > "$dir/Users/all.ini"
    fi
    save_case "$name" "$dir"
  done
  # The real raven folder shows its own screen size and axes.
  dir=$(mktemp -d "$E2E_TMP/raven.XXXXXX"); cp -r "$samples/raven-dotfiles-2024/." "$dir/"; chmod -R u+w "$dir"
  run "$dir" --dump
  if [ "$(control width text)x$(control height text)" = 2560x1440 ] && [ "$(control Canal items | grep -o ',' | wc -l)" = 7 ]
  then good; else bad "raven: shows $(control width text)x$(control height text), axes $(control Canal items)"; fi
else
  echo "players' real folders: ${samples:-../shared/samples/real} is absent: skipped"
fi

# --- File quirks and what they lead to ------------------------------------
crlf_base() { scratch commented-crlf; }
edit_conf() { python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, old, new = sys.argv[1], sys.argv[2].encode('latin-1'), sys.argv[3].encode('latin-1')
data = open(path, 'rb').read()
assert old in data, old
open(path, 'wb').write(data.replace(old, new, 1))
EOF
}

# expect NAME DIR STATUS STDERR_LINE ARGS...: the run ends with STATUS and
# STDERR_LINE (or nothing) on standard error.
expect() {
  local name=$1 dir=$2 want_status=$3 want_err=$4; shift 4
  run "$dir" "$@"
  if [ "$status" != "$want_status" ]; then bad "$name: status $status, want $want_status: $err"; return 1; fi
  if [ -n "$want_err" ] && ! grep -qxF -- "$want_err" <<<"$err"; then bad "$name: stderr lacks '$want_err': $err"; return 1; fi
  if [ -z "$want_err" ] && [ -n "$err" ]; then bad "$name: stderr: $err"; return 1; fi
  return 0
}

# unchanged NAME DIR ARGS...: a save after the given run leaves conf.ini as it was.
unchanged_after() {
  local name=$1 dir=$2 status_want=$3 err_want=$4; shift 4
  cp "$dir/conf.ini" "$E2E_TMP/before"
  expect "$name" "$dir" "$status_want" "$err_want" "$@" || return
  if cmp -s "$E2E_TMP/before" "$dir/conf.ini"; then good
  else bad "$name: the save changed: $(changes "$E2E_TMP/before" "$dir/conf.ini" | tr '\n' ' ')"; fi
}

damaged='warning: "Conf.ini" поврежден или не содержит данных.'

# The header line after a byte-order mark, or after blanks and comments only.
d=$(scratch lf-ascii); printf '\xef\xbb\xbf' | cat - "$d/conf.ini" > "$E2E_TMP/c" && cp "$E2E_TMP/c" "$d/conf.ini"
expect "byte-order mark before [il2]" "$d" 0 "" --dump && good
d=$(crlf_base); edit_conf "$d/conf.ini" $'\r\n[il2]\r\n' $'\r\n[IL2]\r\n'
expect "[IL2] after the comments" "$d" 2 "$damaged" --dump && good
d=$(crlf_base); edit_conf "$d/conf.ini" $'\r\n[il2]\r\n' $'\r\n'
expect "comments and no [il2]" "$d" 2 "$damaged" --dump && good
d=$(crlf_base); : > "$d/conf.ini"
expect "an empty conf.ini" "$d" 2 "$damaged" --dump && good

# A curve number that is no integer stops nothing but its line, which stays
# as it is; an address the boxes cannot show stops nothing either.
d=$(crlf_base); edit_conf "$d/conf.ini" '1Y=2 12 22' '1Y=2 1x 22'
unchanged_after "curve number 1x" "$d" 0 "" --save
d=$(crlf_base); edit_conf "$d/conf.ini" '1Y=2 12 22' '1Y=2 1x 22'
cp "$d/conf.ini" "$E2E_TMP/before"
if expect "curve number 1x, then Arcade ticked" "$d" 0 "" --set Arcade=1 --save; then
  got=$(changes "$E2E_TMP/before" "$d/conf.ini" | tr '\n' ' ')
  [ "$got" = "+Arcade=1 -Arcade=0 " ] && good || bad "curve number 1x, then Arcade ticked: changes $got"
fi
d=$(crlf_base); edit_conf "$d/conf.ini" 'localHost=192.168.0.12' 'localHost=my-pc'
unchanged_after "localHost=my-pc" "$d" 0 "" --save
d=$(crlf_base); printf '[list]\r\nraven\r\n[current]\r\nfirst\r\n' > "$d/Users/all.ini"
run "$d" --save
cp "$d/conf.ini" "$E2E_TMP/after"
if [ "$status" = 1 ] && grep -qxF "error: Users/all.ini, [current], line 4: 'first' is not a valid integer value." <<<"$err" \
   && cmp -s "$fixtures/commented-crlf/conf.ini" "$E2E_TMP/after"; then good
else bad "all.ini index 'first': status $status, $err; changes $(changes "$fixtures/commented-crlf/conf.ini" "$E2E_TMP/after" | tr '\n' ' ')"; fi

# An input/output error on conf.ini while loading: an error box, no defaults
# saved. The load opens and reads the file once (a read of the file takes two
# calls: the bytes, then the end).
if command -v strace >/dev/null; then
  for fault in "openat 1" "read 1" "read 2"; do
    set -- $fault
    d=$(crlf_base); cp "$d/conf.ini" "$E2E_TMP/before"
    out=$(cd / && timeout 30 strace -f -qq -o /dev/null -P "$d/conf.ini" -e trace="$1" \
            -e inject="$1":error=EIO:when="$2" "$bin" --game-folder "$d" --save 2>"$E2E_TMP/err"); status=$?
    err=$(cat "$E2E_TMP/err")
    if [ "$status" = 1 ] && grep -qxF "error: Unable to read $d/conf.ini: Input/output error." <<<"$err" \
       && cmp -s "$E2E_TMP/before" "$d/conf.ini"; then good
    else bad "EIO on $1 #$2 of conf.ini: status $status, $err"; fi
  done
else
  echo "input/output errors: strace is not installed: skipped"
fi

# Assigned axes without a curve key (1X, the shown one, and 1U) get no line
# (the table above holds the rest); once the player edits the shown one, it has one.
d=$(crlf_base)
expect "an axis without a curve key, edited" "$d" 0 "" --set XX3Num=50 --save \
  && { grep -qx $'1X=0 0 0 50 0 0 0 0 0 0 0 0\r' "$d/conf.ini" \
       && ! grep -q '^1U=' "$d/conf.ini" && good || bad "edited axis without a key: $(grep -a '^1[XU]=' "$d/conf.ini")"; }

# One conf.ini: started from a working folder that holds a valid one, the
# program checks the game folder's (damaged) file and rewrites nothing.
d=$(crlf_base); edit_conf "$d/conf.ini" $'\r\n[il2]\r\n' $'\r\n[IL2]\r\n'
cp "$bin" "$d/halvane"; cp "$d/conf.ini" "$E2E_TMP/before"
elsewhere=$(scratch lf-ascii)
(cd "$elsewhere" && timeout 30 "$d/halvane" --save) 2>"$E2E_TMP/err"; status=$?
if [ "$status" = 2 ] && grep -qxF "$damaged" "$E2E_TMP/err" && cmp -s "$E2E_TMP/before" "$d/conf.ini"; then good
else bad "another working folder: status $status, $(cat "$E2E_TMP/err")"; fi

# Names as Windows finds them: a user named in Windows-1251 whose folder is
# in UTF-8 (as Wine makes it) or in the raw bytes; files copied from Windows
# in other letter cases.
pilot_cp1251=$'\xcf\xe8\xeb\xee\xf2'
for form in utf8 raw; do
  d=$(scratch lf-ascii)
  printf '[list]\n%s\n[current]\n0\n' "$pilot_cp1251" > "$d/Users/all.ini"
  folder=$([ "$form" = utf8 ] && echo "Пилот" || echo "$pilot_cp1251")
  mv "$d/Users/pilot" "$d/Users/$folder"
  expect "user Пилот, folder in $form" "$d" 0 "" --dump \
    && { [ "$(control Canal items | grep -o 'на устройстве' | wc -l)" = 3 ] && good || bad "user Пилот ($form): axes $(control Canal items)"; }
done
d=$(scratch lf-ascii)
mv "$d/conf.ini" "$d/Conf.ini"; mv "$d/Users" "$d/users"; mv "$d/users/all.ini" "$d/users/ALL.INI"
mv "$d/users/pilot" "$d/users/Pilot"; mv "$d/users/Pilot/settings.ini" "$d/users/Pilot/Settings.ini"
cp "$d/Conf.ini" "$E2E_TMP/before"
if expect "Conf.ini, users, ALL.INI, Pilot, Settings.ini" "$d" 0 "" --set FullScreen=0 --save; then
  got=$(changes "$E2E_TMP/before" "$d/Conf.ini" | grep FullScreen | tr '\n' ' ')
  if [ "$got" = "+FullScreen=0 -FullScreen=1 " ] && [ ! -e "$d/conf.ini" ]; then good
  else bad "other letter cases: changes $got; $(ls "$d")"; fi
fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
