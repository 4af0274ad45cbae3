#!/usr/bin/env bash
# Installs what is missing, checks the include layers, builds everything
# with the sanitizers and -Werror, makes the data set and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# TL_STEP_TIMES=file appends one line per step: its name, the CPU seconds
# (user and system) of everything it ran, and its wall seconds.  On a
# shared machine the CPU figures hold where the wall times stretch.
step_times=${TL_STEP_TIMES:-}
# The CPU seconds of every finished child of this shell so far; `times`
# runs here, not in a subshell, which would count none.
times_file=$(mktemp)
trap 'rm -f "$times_file" "$times_file".*' EXIT
cpu_seconds() {
  times >"$times_file"
  awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); cpu += t[1] * 60 + t[2] } }
       END { printf "%.1f", cpu }' "$times_file"
}
step_start() { cpu_seconds >"$times_file.start"; step_wall=$SECONDS; }
step_end() {
  [ -n "$step_times" ] || return 0
  local cpu; cpu_seconds >"$times_file.end"
  cpu=$(awk '{ s[NR] = $1 } END { printf "%.1f", s[2] - s[1] }' "$times_file.start" "$times_file.end")
  echo "$1 $cpu $((SECONDS - step_wall))" >>"$step_times"
}

step_start
"$root/scripts/deps.sh"
# Includes point only down the layers of scripts/layers.txt.
"$root/scripts/check_layers.sh"
# The match's random draws come in one order in every build.
python3 "$root/scripts/check_draw_order.py"
step_end checks

build=${TL_TEST_BUILD:-$root/build/test}
jobs=$(nproc)
# One compiler cache per user, shared by every checkout on the machine.
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Paths are hashed relative to the checkout, so every clone shares the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# The match runner once more, optimised and without sanitizers: a test
# compares the two builds' matches (the same seed must give the same bits).
# The same tree builds the mkdata that makes the sanitized build's data set:
# the data's bytes are the same from either build, and the sanitized tool
# took more than twice the CPU time to make them.
release=${TL_RELEASE_BUILD:-$build-release}
step_start
cmake -S "$root" -B "$release" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DTL_WERROR=ON -DTL_TESTS=OFF >/dev/null
cmake --build "$release" -j "$jobs" --target match_runner mkdata
step_end release_runner
export TL_RELEASE_BINARY_DIR=$release

# Line tables only (-g1): the sanitizers' reports still name file and line,
# and the tree compiles about 6 % faster than with full debug information
# (which a tree of one's own for gdb keeps: plain Debug is -g).
step_start
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON -DTL_WERROR=ON -DTL_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DTL_MKDATA_TREE="$release" >/dev/null
cmake --build "$build" -j "$jobs"
step_end sanitizer_build

# The fuzz targets, built with clang and libFuzzer, each replaying its
# corpus and fuzzing a few thousand inputs from a fixed seed (a few seconds
# each): a target that no longer builds, or that fails on its corpus,
# fails CI.
step_start
FUZZ_RUNS=${TL_FUZZ_RUNS:-5000} FUZZ_JOBS=$jobs "$root/fuzz/run.sh" "$build-fuzz"
step_end fuzz

cd "$build"
step_start
ctest --output-on-failure -j "$jobs" --timeout 900
step_end ctest

# The whole-match acceptance in the optimised runner: 200 seeded matches of
# the computer AI checked against the runner's ranges from football
# (tools/match_runner/match_check.cpp; about 4 minutes of one core each,
# played in one process per core), at the default level at 60 Hz and at
# level 4 at 50 Hz (scripts/match_check_all.sh checks every level at both
# rates).  A miss not recorded there, or a stalled match, fails the run;
# TL_MATCH_CHECK=report only reports it.
check_status=0
step_start
for batch in "--level 2 --fps 60" "--level 4 --fps 50"; do
  # shellcheck disable=SC2086
  "$release/tools/match_runner/match_runner" --matches 200 --check --jobs "$jobs" $batch | sed -n '/^check over/,$p' ||
    check_status=$?
done
step_end match_check
if [ "$check_status" -ne 0 ]; then
  echo "match check: status $check_status (ranges missed or matches stalled)"
  if [ "${TL_MATCH_CHECK:-}" != report ]; then
    exit "$check_status"
  fi
fi
