#!/usr/bin/env bash
# Installs what is missing, builds, copies the sample game folder to a scratch
# folder, puts the program into it and opens the editor there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
game="$(mktemp -d /tmp/halvane-game.XXXXXX)"
cp -r "$root/examples/game/." "$game/"
cp "$root/build/halvane" "$game/"
echo "Sample game folder: $game"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available (DISPLAY is not set). Run it under a virtual one, for example:" >&2
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' $game/halvane" >&2
  echo "or start it from a desktop session: cd $game && ./halvane" >&2
  exit 1
fi
cd "$game"
exec ./halvane
