#!/usr/bin/env bash
# Installs what is missing, builds the game, makes the data set and starts it.
# With no display it runs headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${TL_PLAY_BUILD:-$root/build/play}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi
exec "$build/install/touchline" "$@"
