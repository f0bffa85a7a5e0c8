#!/usr/bin/env bash
# A game folder whose name is not UTF-8 (Windows-1251 bytes, as an archive
# unpacked from Windows leaves it) works like any other: named by
# --game-folder, and with the program copied into it. The dump must be the
# one of the same folder under a plain name.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"
e2e_require python3

plain="$E2E_TMP/plain"
foreign="$E2E_TMP/$(printf 'Ил-2 \xc8\xe3\xf0\xe0')"  # "Игра" in Windows-1251 after UTF-8 text
for game in "$plain" "$foreign"; do
  mkdir -p "$game" && cp -r "$HALVANE_EXAMPLES_DIR/game/." "$game/" || e2e_fail "cannot copy the game to $game"
done
cp "$HALVANE_BIN" "$foreign/halvane" || e2e_fail "cannot copy the program"

dump() {  # dump OUTPUT PROGRAM [ARGS...]: the dump's controls and listing
  local out=$1; shift
  (cd /; QT_QPA_PLATFORM=offscreen timeout 60 "$@" --dump) >"$out.json" 2>"$out.err"
  local status=$?
  [ "$status" = 0 ] || e2e_fail "$* --dump: status $status: $(cat "$out.err")"
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps([d["ActiveUser"], d["listing"], d["controls"]], sort_keys=True))' \
    "$out.json" >"$out.txt" || e2e_fail "$* --dump gave no JSON"
}

dump "$E2E_TMP/plain" "$HALVANE_BIN" --game-folder "$plain"
dump "$E2E_TMP/by-option" "$HALVANE_BIN" --game-folder "$foreign"
dump "$E2E_TMP/copied" "$foreign/halvane"
grep -q '"[^"]' "$E2E_TMP/plain.txt" || e2e_fail "the plain folder's dump is empty"
cmp -s "$E2E_TMP/plain.txt" "$E2E_TMP/by-option.txt" || e2e_fail "--game-folder with a Windows-1251 name: another dump"
cmp -s "$E2E_TMP/plain.txt" "$E2E_TMP/copied.txt" || e2e_fail "the program copied into a Windows-1251 folder: another dump"

# A save writes into that folder and nowhere else.
(cd /; QT_QPA_PLATFORM=offscreen timeout 60 "$HALVANE_BIN" --game-folder "$foreign" --set FullScreen=0 --save) \
  >/dev/null 2>"$E2E_TMP/save.err" || e2e_fail "--save in the Windows-1251 folder: $(cat "$E2E_TMP/save.err")"
cmp -s "$plain/conf.ini" "$foreign/conf.ini" && e2e_fail "the save did not change the Windows-1251 folder's conf.ini"
echo "ok"
