#!/usr/bin/env bash
# Tests what scripts/package.sh left in dist/ as a player gets it: the .deb
# passes lintian (no errors) and AppStream's validator, and unpacked into a
# scratch root its program runs; the zip holds what a Windows player needs,
# and its halvane.exe runs the Wine tables (tests/e2e/windows_wine_test.py)
# against the .deb's program. HALVANE_WINDOWS=0 leaves the zip out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dist="$root/dist"
windows="${HALVANE_WINDOWS:-1}"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-package/CMakeCache.txt")"
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

deb="$dist/halvane_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb (bash scripts/package.sh makes it)"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match dist/"

echo "== lintian"
# Errors fail; the warnings that remain are printed (the README says why).
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$scratch/lintian.txt"

echo "== the .deb's fields and files"
fields="$(dpkg-deb -f "$deb" Package Version Depends Recommends)"
echo "$fields"
grep -qx "Version: $version" <<<"$fields" || fail "the package's version is not $version"
grep -q '^Depends: .*libqt6widgets6' <<<"$fields" || fail "Depends lacks the Qt it links"
grep -qx 'Recommends: libsdl2-2.0-0' <<<"$fields" || fail "Recommends is not libsdl2-2.0-0"
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/halvane usr/share/applications/halvane.desktop usr/share/icons/hicolor/128x128/apps/halvane.png \
            usr/share/metainfo/io.github.halvane.Halvane.metainfo.xml usr/share/man/man1/halvane.1.gz \
            usr/share/doc/halvane/copyright usr/share/doc/halvane/THIRD-PARTY.md; do
  [ -f "$scratch/root/$file" ] || fail "the .deb has no /$file"
done
man="$(zcat "$scratch/root/usr/share/man/man1/halvane.1.gz")"
grep -q 'game\\-folder' <<<"$man" && grep -q 'Записать' <<<"$man" \
  || fail "the man page does not hold --help's options and texts"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/io.github.halvane.Halvane.metainfo.xml"
grep -q "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/io.github.halvane.Halvane.metainfo.xml" \
  || fail "the metainfo's release is not $version"

echo "== the .deb's program"
bin="$scratch/root/usr/bin/halvane"
[ "$("$bin" --version)" = "halvane $version" ] || fail "--version says $("$bin" --version)"
cp -r "$root/examples/game" "$scratch/game"
run() { XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config" "$bin" --game-folder "$scratch/game" "$@"; }
before="$(cd "$scratch/game" && find . -type f -exec sha256sum {} + | sort)"
# No edit: nothing to change, nothing said. An edit: its line in the diff.
run --diff > "$scratch/diff.txt" 2> "$scratch/errors.txt" || fail "--diff ended with $?"
[ ! -s "$scratch/diff.txt" ] && [ ! -s "$scratch/errors.txt" ] \
  || fail "--diff with no edit printed: $(cat "$scratch/diff.txt" "$scratch/errors.txt")"
run --set FullScreen=0 --diff | grep -q '^+FullScreen=0' || fail "--diff does not show an edit"
after="$(cd "$scratch/game" && find . -type f -exec sha256sum {} + | sort)"
[ "$before" = "$after" ] || fail "--diff changed the game folder"

[ "$windows" = 1 ] || { echo "test-packages: ok (the zip left out)"; exit 0; }

echo "== the zip"
zip="$dist/halvane-$version-windows-x64.zip"
[ -f "$zip" ] || fail "no $zip"
listed="$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')"
[ "$listed" = "LICENSE.txt README.txt THIRD-PARTY.md halvane.exe " ] || fail "the zip holds: $listed"
unzip -q "$zip" -d "$scratch/windows"
exe="$scratch/windows/halvane.exe"
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_' && fail "halvane.exe is not stripped"
# The file's properties: the version, as UTF-16 strings of the resource.
strings -el "$exe" | grep -qx "$version" || fail "halvane.exe's version resource lacks $version"
# The Wine tables, on the zip's exe against the .deb's program; the helper
# programs that hold files open, probe the stick and stand in for the game
# come from the build.
cp "$root/build-windows/file_holder.exe" "$root/build-windows/stick_probe.exe" "$root/build-windows/stand_in_game.exe" \
  "$scratch/windows/"
HALVANE_WINDOWS_EXE="$exe" HALVANE_REQUIRE_WINDOWS=1 HALVANE_BIN="$bin" \
  HALVANE_SOURCE_DIR="$root" HALVANE_EXAMPLES_DIR="$root/examples" HALVANE_BUILD_DIR="$root/build-package" \
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 \
  XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" \
  python3 "$root/tests/e2e/windows_wine_test.py"
echo "test-packages: ok"
