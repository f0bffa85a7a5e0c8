#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Halvane
# needs (with --windows, also those of the Windows program), and making and
# testing the packages (scripts/package.sh, scripts/test-packages.sh). The lists below
# are the only ones: scripts/check-packages.sh sources this
# file to read it (sourced, it only defines `packages`). Real package names
# only: a virtual one never shows as installed, so every run would call
# apt-get.
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libsdl2-dev
  qt6-tools-dev qt6-l10n-tools
  libxcb1-dev libxcb-keysyms1-dev
  libgtest-dev googletest libbenchmark-dev libsimpleini-dev
  fonts-dejavu-core qt6-translations-l10n qt6ct qt6-wayland
  xvfb xauth xdotool x11-utils x11-apps imagemagick desktop-file-utils
  clang libclang-rt-14-dev strace python3 time acl attr patch
  apt dpkg
  dpkg-dev help2man lintian appstream
)
# The Windows program (scripts/build-windows.sh, which asks for them with
# --windows): the cross compiler, Wine to test it, and what fetching and
# building Qt's source takes.
windows_packages=(
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev wine64 dpkg-dev perl zip unzip
)
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
set -euo pipefail
[ "${1:-}" = --windows ] && packages+=("${windows_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
