#!/usr/bin/env bash
# Builds the benchmarks in a Release tree and runs them headless.  Results
# are read as ratios between the cases each benchmark file sets side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${TL_BENCH_BUILD:-$root/build/bench}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_TESTS=OFF -DTL_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target touchline_bench gd_bench game_bench data
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export TL_SOURCE_DIR="$root" TL_BINARY_DIR="$build"
"$build/bench/touchline_bench" "$@"
"$build/bench/gd/gd_bench" "$@"
"$build/bench/game/game_bench" "$@"
