#!/usr/bin/env bash
# Builds the Windows program, build-windows/halvane.exe (or into the folder
# given as $1): one statically linked file with its pictures, translations and
# font inside, made on Debian 12 with mingw-w64.
#
#   scripts/build-windows.sh [BUILD_DIR] [extra CMake options]
#
# The first run fetches Debian's source of the host's Qt (same version, so the
# host's moc, rcc and uic fit it) and builds it statically for Windows into
# $HALVANE_CACHE (default ~/.cache/halvane/qt-VERSION-mingw-static). Later runs
# reuse it. The machine's apt set-up is left as it is: the source index is
# read into a private folder of the cache.
#
# HALVANE_QT_ONLY=1 stops after the Qt build (CI starts it early, beside the
# Linux build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-windows}"
shift || true
cache="${HALVANE_CACHE:-$HOME/.cache/halvane}"

"$root/scripts/install-deps.sh" --windows

# 6.4.2+dfsg-10 -> 6.4.2: the source package must be the host's own version.
debian_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_version="${debian_version%%+*}"
qt_version="${qt_version%%-*}"
qt="$cache/qt-$qt_version-mingw-static"
mkdir -p "$cache"
# Rewritten only when it changes: the Qt build depends on it.
write_toolchain() {
  cat > "$cache/mingw-w64-toolchain.cmake.new" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
  if cmp -s "$cache/mingw-w64-toolchain.cmake.new" "$cache/mingw-w64-toolchain.cmake"; then
    rm "$cache/mingw-w64-toolchain.cmake.new"
  else
    mv "$cache/mingw-w64-toolchain.cmake.new" "$cache/mingw-w64-toolchain.cmake"
  fi
}

# SDL2 for the stick, from Debian's source of the host's version, built
# once into the cache beside Qt and linked into halvane.exe (static: no
# SDL2.dll is looked for at run time). Its options are its cache key too.
sdl_debian_version="$(dpkg-query -W -f='${Version}' libsdl2-dev)"
sdl_version="${sdl_debian_version%%+*}"
sdl_version="${sdl_version%%-*}"
sdl="$cache/sdl2-$sdl_version-mingw-static"
sdl_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_C_COMPILER_LAUNCHER=ccache
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
)
sdl_options_stamp="$(printf '%s\n' "${sdl_options[@]}")"

build_sdl() {
  local work="$cache/sdl2-work" apt_dir unpacked
  apt_dir="$work/apt"
  rm -rf "$work"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$work/src"
  # apt reads a deb822 list only from a parts folder.
  sed -E 's/^Types:.*/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt_dir/parts/debian.sources"
  local apt_options=(
    -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Sandbox::User=root
  )
  apt-get "${apt_options[@]}" update
  (cd "$work/src" && apt-get "${apt_options[@]}" source "libsdl2=$sdl_debian_version")
  unpacked="$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'libsdl2-*' | head -n 1)"
  [ -n "$unpacked" ] || { echo "build-windows: apt-get source left no libsdl2 folder" >&2; exit 1; }
  write_toolchain
  cmake -S "$unpacked" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdl" "${sdl_options[@]}"
  nice -n 10 cmake --build "$work/build" -j"$(nproc)"
  rm -rf "$sdl"
  cmake --install "$work/build"
  printf '%s\n' "$sdl_options_stamp" > "$sdl/.halvane-sdl-options"
  rm -rf "$work"
}

exec 8>"$cache/sdl2-$sdl_version.lock"
flock 8
if [ "$(cat "$sdl/.halvane-sdl-options" 2>/dev/null)" != "$sdl_options_stamp" ]; then
  echo "== SDL2 $sdl_version for Windows (once per machine, into $sdl)"
  build_sdl
fi
flock -u 8

# One Qt build at a time: a second run (another checkout's test command)
# waits for the first and then finds its result.
exec 9>"$cache/qt-$qt_version.lock"
flock 9

fetch_qt_source() {
  local apt_dir="$cache/apt" list
  [ -d "$cache/src/qt6-base-$qt_version" ] && return 0
  rm -rf "$apt_dir" "$cache/src"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"
  # The system's own list with deb-src beside deb, read into private lists.
  list="$apt_dir/debian.sources"
  sed -E 's/^Types:.*/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
  local apt_options=(
    -o "Dir::Etc::sourcelist=$list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Sandbox::User=root
  )
  apt-get "${apt_options[@]}" update
  (cd "$cache/src" && apt-get "${apt_options[@]}" source "qt6-base=$debian_version")
  local unpacked
  unpacked="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n 1)"
  [ -n "$unpacked" ] || { echo "build-windows: apt-get source left no qt6-base folder" >&2; exit 1; }
  [ "$unpacked" = "$cache/src/qt6-base-$qt_version" ] || mv "$unpacked" "$cache/src/qt6-base-$qt_version"
}

# Static, Widgets only. OpenGL stays: the Windows platform plugin of 6.4
# does not compile without it. The tablet events need wintab.h, which the
# +dfsg source leaves out. Direct2D stays too: without it the Windows
# platform plugin misses its DirectWrite font database at link time.
# Everything is taken from Qt's own copies, never from the host (pkg-config
# would offer Linux libraries).
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)
# A cached Qt built with other options is built again.
qt_options_stamp="$(printf '%s\n' "${qt_options[@]}")"

build_qt() {
  local qt_build="$cache/qt-build-$qt_version"
  # The first start counts: a build cut short and taken up again is one build.
  [ -f "$cache/qt-build-started" ] || date +%s > "$cache/qt-build-started"
  fetch_qt_source
  write_toolchain
  # A build cut short is taken up again only with the same options.
  [ "$(cat "$qt_build/.halvane-qt-options" 2>/dev/null)" = "$qt_options_stamp" ] || rm -rf "$qt_build"
  if [ ! -f "$qt_build/build.ninja" ]; then
    cmake -S "$cache/src/qt6-base-$qt_version" -B "$qt_build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-toolchain.cmake" \
      -DCMAKE_INSTALL_PREFIX="$qt" "${qt_options[@]}"
    printf '%s\n' "$qt_options_stamp" > "$qt_build/.halvane-qt-options"
  fi
  nice -n 10 cmake --build "$qt_build" -j"$(nproc)"
  rm -rf "$qt"
  cmake --install "$qt_build"
  printf '%s\n' "$qt_options_stamp" > "$qt/.halvane-qt-options"
  echo "$(( $(date +%s) - $(cat "$cache/qt-build-started") ))" > "$qt/.halvane-build-seconds"
  rm -rf "$qt_build" "$cache/src" "$cache/apt" "$cache/qt-build-started"
}

if [ ! -f "$qt/.halvane-build-seconds" ] ||
   [ "$(cat "$qt/.halvane-qt-options" 2>/dev/null)" != "$qt_options_stamp" ]; then
  echo "== Qt $qt_version for Windows (once per machine, into $qt)"
  build_qt
fi
echo "build-windows: Qt for Windows in $qt (built in $(cat "$qt/.halvane-build-seconds") s)"
flock -u 9
[ "${HALVANE_QT_ONLY:-0}" = 1 ] && exit 0

echo "== halvane.exe"
# The texts are compiled by the host's Qt Linguist: Qt for Windows has none.
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DHALVANE_TESTS=OFF -DHALVANE_BENCH=OFF \
  -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools \
  -DSDL2_DIR="$sdl/lib/cmake/SDL2" "$@"
cmake --build "$build" -j"$(nproc)" --target halvane file_holder stick_probe stand_in_game
ls -l "$build/halvane.exe" "$build/file_holder.exe"
