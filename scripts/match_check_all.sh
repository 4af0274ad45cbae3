#!/usr/bin/env bash
# The range check of the runner's batches at every computer level (0-6)
# and at both frame rates: 200 seeded matches each in a Release build of
# the runner, one line of result per batch and the rows that missed.  The
# test run (scripts/test.sh) checks two of them: the default level at
# 60 Hz and level 4 at 50 Hz.  Arguments go to every batch (e.g.
# --matches 50 for a quicker look, --seed N).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${TL_STATS_BUILD:-$root/build/release}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target match_runner
runner="$build/tools/match_runner/match_runner"
jobs=$(nproc)
failed=0
for fps in 60 50; do
  for level in 0 1 2 3 4 5 6; do
    status=0
    out=$("$runner" --matches 200 --check --jobs "$jobs" --level "$level" --fps "$fps" "$@") || status=$?
    echo "level $level at $fps Hz: $(echo "$out" | grep '^check \(passed\|FAILED\)')"
    echo "$out" | sed -n '/^check over/,$p' | grep 'MISS' || true
    [ "$status" -eq 0 ] || failed=1
  done
done
exit "$failed"
