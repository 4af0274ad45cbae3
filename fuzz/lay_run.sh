#!/usr/bin/env bash
# Builds the layout-reader fuzz target with clang, replays the seed corpus,
# then fuzzes for FUZZ_SECONDS (default 30) seconds; 0 only replays.
# Usage: fuzz/lay_run.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build/fuzz-lay}
seconds=${FUZZ_SECONDS:-30}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_FUZZ=ON -DCMAKE_PROJECT_INCLUDE="$here/lay_fuzz.cmake" >/dev/null
cmake --build "$build" --target lay_check_fuzz >/dev/null
"$build/lay_check_fuzz" -runs=0 "$here/lay_corpus" 2>&1 | tail -1
[ "$seconds" -gt 0 ] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/lay_corpus/"* "$work/"
"$build/lay_check_fuzz" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$build/" "$work" 2>&1 | tail -1
