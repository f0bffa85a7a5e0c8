#!/usr/bin/env bash
# `cmake --install` of the build that made HALVANE_BIN puts the program, its
# menu entry and its icons where desktops look for them.
set -euo pipefail
build="$(dirname "$HALVANE_BIN")"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/halvane" ] || fail "no executable bin/halvane"
desktop="$prefix/share/applications/halvane.desktop"
[ -f "$desktop" ] || fail "no share/applications/halvane.desktop"
grep -qx 'Exec=halvane' "$desktop" || fail "the menu entry does not start halvane"
grep -qx 'Icon=halvane' "$desktop" || fail "the menu entry names another icon"
for size in 64 128; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/halvane.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height stand at bytes 16..23 of its header.
  dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
  [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "${size}x${size} icon is $dims"
done

# The licence and the notices of what it uses travel with it; software
# centres read its AppStream description.
for doc in LICENSE THIRD-PARTY.md; do
  [ -f "$prefix/share/doc/halvane/$doc" ] || fail "no share/doc/halvane/$doc"
done
metainfo="$prefix/share/metainfo/io.github.halvane.Halvane.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metainfo"
grep -q "<release version=\"$("$prefix/bin/halvane" --version | cut -d' ' -f2)\"" "$metainfo" \
  || fail "the metainfo's release is not the program's version"

# The installed program runs: --game-folder makes it independent of where it lives.
game="$prefix/game"
cp -r "$HALVANE_EXAMPLES_DIR/game" "$game"
"$prefix/bin/halvane" --game-folder "$game" --dump | grep -q '"ActiveUser":"pilot"' \
  || fail "the installed program does not read the game folder"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
  echo "desktop-file-validate not installed: menu entry not validated"
fi
echo "install: ok"
