#!/usr/bin/env bash
# Installs what is missing, checks the include layers, builds everything
# with the sanitizers and -Werror, makes the data set and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Includes point only down the engine's layers.
"$root/scripts/check_layers.sh"

build=${TL_TEST_BUILD:-$root/build/test}
jobs=$(nproc)
# One compiler cache per user, shared by every checkout on the machine.
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON -DTL_WERROR=ON -DTL_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900
