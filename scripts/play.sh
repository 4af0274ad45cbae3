#!/usr/bin/env bash
# Installs what is missing, builds the game, makes the data set and starts it
# in a window.  With no display there is nothing to see or press: it plays
# one seeded computer-against-computer match headless instead and prints the
# result, the goals and the statistics (TL_PLAY_SEED picks the match).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build=${TL_PLAY_BUILD:-$root/build/play}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/touchline-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/install/touchline" "$@"
fi

seed=${TL_PLAY_SEED:-1}
echo "No display: playing one computer match headless (seed $seed)."
echo
# The runner's full report is long (phase trace, every event, every
# player): the result, each goal and the teams' statistics.
"$build/tools/match_runner/match_runner" --one-team --seed "$seed" --events --stats | awk '
  /^teams: / { sub(/^teams: /, ""); print "Teams:  " $0 }
  /^result: / { sub(/^result: /, ""); result = $0 }
  /^event [0-9]+: / {
    for (i = 1; i <= NF; i++) { if ($i == "m") minute = $(i + 1); if ($i == "goals") score = $(i + 1) }
    if (score != last && last != "") {
      split(score, now, "-"); split(last, before, "-")
      goals = goals sprintf("  minute %s: %s (team %d scores)\n", minute, score, now[1] > before[1] ? 0 : 1)
    }
    last = score
  }
  /^team [01]: / { teams = teams "  " $0 "\n" }
  END {
    print "Result: " result
    printf "Goals:\n%s", goals == "" ? "  none\n" : goals
    printf "Statistics:\n%s", teams
  }'
echo
echo "To play the game itself, run scripts/play.sh in a desktop session (with"
echo "DISPLAY or WAYLAND_DISPLAY set); it then opens the game's window."
