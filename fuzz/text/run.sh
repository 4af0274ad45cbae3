#!/usr/bin/env bash
# Builds the text-reader fuzz targets with clang, replays their seed corpus,
# then fuzzes each for FUZZ_SECONDS (default 30) seconds; 0 only replays the
# corpus.
# Usage: fuzz/text/run.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/fuzz-text}
seconds=${FUZZ_SECONDS:-30}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
for t in font msg decode; do
  echo "fuzz_$t: replaying the corpus, then ${seconds}s"
  "$build/fuzz_$t" -runs=0 "$here/corpus/$t" 2>&1 | tail -1
  [ "$seconds" -gt 0 ] || continue
  work=$(mktemp -d)
  cp "$here/corpus/$t/"* "$work/"
  "$build/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -artifact_prefix="$build/" "$work" 2>&1 | tail -1
  rm -rf "$work"
done
