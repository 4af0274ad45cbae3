#!/usr/bin/env bash
# Times CI as a new contributor meets it: a fresh clone of the current
# commit, an empty compiler cache, `.ci/run` pinned to two cores.
#
#   scripts/ci_time.sh [cores]     # cores: a taskset list, default 0,1
#
# Prints the wall time of the whole run and of its phases (the Release
# runner and mkdata, the sanitizer build, ctest with the 200-match check) read from the
# log's time stamps, and the load average before and after: the machine
# may be shared, and a busy machine stretches every figure.  It also prints
# the CPU seconds of each step of scripts/test.sh, which a shared machine
# stretches far less, and half their sum: what two idle cores would take
# if the steps kept both busy (an estimate, not a measurement).  The clone and
# the log stay in the printed folder for a look; remove it afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
work=$(mktemp -d /tmp/tl_ci_time_XXXXXX)
git clone -q --no-hardlinks "$root" "$work/src"
git -C "$work/src" checkout -q "$(git -C "$root" rev-parse HEAD)"
mkdir "$work/ccache"
log=$work/ci.log
steps=$work/steps.txt

echo "clone: $work/src at $(git -C "$work/src" rev-parse --short HEAD), cores $cores"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
SECONDS=0
status=0
# Each output line is stamped with the seconds since the start, so the
# phases can be told apart afterwards.
(cd "$work/src" && CCACHE_DIR="$work/ccache" TL_STEP_TIMES="$steps" taskset -c "$cores" .ci/run 2>&1) |
  while IFS= read -r line; do printf '%d %s\n' "$SECONDS" "$line"; done >"$log" ||
  status=$?
end=$(date +%s)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

fmt() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
# The first line of each phase in the log: ninja's first step of the first
# build is the Release tree's (the runner and mkdata), of the second the
# sanitizer build's; ctest names its project.
release=$(awk '$2 ~ /^\[1\// { print $1; exit }' "$log")
sanitized=$(awk '$2 ~ /^\[1\// && ++n == 2 { print $1; exit }' "$log")
ctest=$(awk '$2 == "Test" && $3 == "project" { print $1; exit }' "$log")
total=$((end - start))
echo "total: $(fmt "$total") (status $status)"
[ -n "$release" ] && [ -n "$sanitized" ] && echo "release runner and mkdata: $(fmt $((sanitized - release)))"
[ -n "$sanitized" ] && [ -n "$ctest" ] && echo "sanitizer build and fuzz: $(fmt $((ctest - sanitized)))"
[ -n "$ctest" ] && echo "ctest and the match check: $(fmt $((total - ctest)))"
if [ -s "$steps" ]; then
  echo "CPU seconds per step (wall seconds):"
  awk '{ printf "  %-16s %7.1f (%d)\n", $1, $2, $3; cpu += $2 }
       END { printf "  %-16s %7.1f, about %d min %02d s on two idle cores\n", "all", cpu, cpu / 120, (cpu / 2) % 60 }' \
    "$steps"
fi
echo "log: $log"
exit "$status"
