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
# player): the result, each goal and the teams' statistics.  It plays the
# first two teams of the database against each other.
"$build/tools/match_runner/match_runner" --seed "$seed" --events --stats | awk '
  /^teams: / {
    sub(/^teams: /, ""); print "Match:  " $0
    split($0, side, / v /); name[0] = side[1]; name[1] = side[2]
  }
  /^result: / {
    sub(/^result: /, ""); result = $0
    if (match(result, /, after period [0-9]+$/)) {
      period = substr(result, RSTART + 15) + 0
      result = substr(result, 1, RSTART - 1)
      result = result (period <= 1 ? " (full time)" : period <= 3 ? " (after extra time)" : " (after the shoot-out)")
    }
  }
  /^event [0-9]+: / {
    # The match minute; 128 and up is added time after minute m - 128.
    for (i = 1; i <= NF; i++) { if ($i == "m") minute = $(i + 1); if ($i == "goals") score = $(i + 1) }
    if (minute >= 128) minute = (minute - 128) "+"
    if (score != last && last != "") {
      split(score, now, "-"); split(last, before, "-")
      goals = goals sprintf("  minute %s: %s scores, %s\n", minute, name[now[1] > before[1] ? 0 : 1], score)
    }
    last = score
  }
  /^team [01]: / { t = substr($2, 1, 1); sub(/^team [01]: /, ""); teams = teams sprintf("  %s: %s\n", name[t], $0) }
  END {
    print "Result: " result
    printf "Goals:\n%s", goals == "" ? "  none\n" : goals
    printf "Statistics:\n%s", teams
  }'
echo
echo "To play the game itself, run scripts/play.sh in a desktop session (with"
echo "DISPLAY or WAYLAND_DISPLAY set); it then opens the game's window."
