#!/usr/bin/env bash
# Installs what is missing, builds only the program (no tests, benchmarks or
# fuzz targets) in build-editor/, copies the sample game folder to a scratch
# folder, puts the program into it and opens the editor there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-editor"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHALVANE_TESTS=OFF -DHALVANE_BENCH=OFF -DHALVANE_FUZZ=OFF -DHALVANE_SANITIZE=OFF
cmake --build "$build" --target halvane -j"$(nproc)"
game="$(mktemp -d /tmp/halvane-game.XXXXXX)"
cp -r "$root/examples/game/." "$game/"
cp "$build/halvane" "$game/"
echo "Sample game folder: $game"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available (DISPLAY is not set). Run it under a virtual one, for example:" >&2
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' $game/halvane --game-folder $game" >&2
  echo "or start it from a desktop session: $game/halvane --game-folder $game" >&2
  exit 1
fi
exec "$game/halvane" --game-folder "$game"
