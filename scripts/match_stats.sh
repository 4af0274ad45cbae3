#!/usr/bin/env bash
# Plays 200 seeded whole matches (the computer AI at the default level, one
# team on both sides) in a Release build of the runner and prints the match
# table: a line per match, each side's totals and whether they agree.  A
# second run prints the same table.  Arguments go to the runner (e.g. --fps
# 50, --seed N, --matches N to play another count, --level N, --act for the
# acting puppets).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${TL_STATS_BUILD:-$root/build/release}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target match_runner
"$build/tools/match_runner/match_runner" --matches 200 --seed 1 "$@"
