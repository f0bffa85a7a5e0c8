#!/usr/bin/env bash
# Makes what a release publishes, into dist/:
#   halvane_VERSION_amd64.deb          (CPack's DEB generator, in build-package/)
#   halvane-VERSION-windows-x64.zip    (halvane.exe of scripts/build-windows.sh,
#                                       stripped, with README.txt and the notices)
#   SHA256SUMS
# HALVANE_WINDOWS=0 leaves the zip out. scripts/test-packages.sh tests them
# as a player gets them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
windows="${HALVANE_WINDOWS:-1}"
build="$root/build-package"
dist="$root/dist"
if [ "$windows" = 1 ]; then "$root/scripts/install-deps.sh" --windows; else "$root/scripts/install-deps.sh"; fi

# Dates inside the packages (the changelog, the release) are the last commit's.
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)"
export SOURCE_DATE_EPOCH

echo "== halvane .deb"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHALVANE_TESTS=OFF -DHALVANE_BENCH=OFF -DHALVANE_DEB=ON
cmake --build "$build" -j2
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B "$build/cpack")
rm -rf "$dist"
mkdir -p "$dist"
cp "$build/cpack/halvane_${version}_amd64.deb" "$dist/"

if [ "$windows" = 1 ]; then
  echo "== halvane.exe .zip"
  "$root/scripts/build-windows.sh" "$root/build-windows"
  folder="$build/windows-zip"
  rm -rf "$folder"
  mkdir -p "$folder"
  x86_64-w64-mingw32-strip -o "$folder/halvane.exe" "$root/build-windows/halvane.exe"
  # Notepad's line ends.
  sed 's/$/\r/' "$root/packaging/windows/README.txt" > "$folder/README.txt"
  sed 's/$/\r/' "$root/LICENSE" > "$folder/LICENSE.txt"
  sed 's/$/\r/' "$root/THIRD-PARTY.md" > "$folder/THIRD-PARTY.md"
  touch -d "@$SOURCE_DATE_EPOCH" "$folder"/*
  (cd "$folder" && zip -X -9 -q "$dist/halvane-$version-windows-x64.zip" \
     halvane.exe README.txt LICENSE.txt THIRD-PARTY.md)
fi

(cd "$dist" && sha256sum -- halvane* > SHA256SUMS)
ls -l "$dist"
