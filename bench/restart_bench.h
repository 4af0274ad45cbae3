// What the restart benchmarks share: a restart played from the frame its
// cause happens to the frame play resumes, and the counters of the frames
// it simulated and displayed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "prg/match/core/match.h"
#include "tools/match_standin/standin.h"
#include "tools/match_runner/match_table.h"
#include "tools/match_runner/runner_setup.h"

struct RestartBenchTally {
    double   seconds = 0.0;
    uint64_t restarts = 0, restartFrames = 0, displayed = 0;
};

// The runner's match with its motions, shown and in play.
inline void benchRestartMatchSetUp(uint32_t seed)
{
    RunnerSetup opt;
    opt.seed = seed;
    opt.fps = 60;
    opt.motions = 1;
    runnerSetup(opt);
    runnerActorsShow();
    // Straight into play, as the runner's phase line does: no offside call
    // or foul pending, and ten minutes on the clock (without them the
    // whistle would end the period at once).
    matchState.offsideWindow = 0x7fff;
    matchState.pendingStop = 0x7fff;
    matchState.periodFramesLeft = 600u * 60u;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

inline bool benchTickUntil(uint8_t phase, int limit, uint32_t *displayed)
{
    for (int f = 0; f < limit; f++) {
        if (mtPhaseGet(MT_LEVEL_PHASE) == phase)
            return true;
        mtMatchTick();
        standinHudPoll();
        *displayed += 1;
    }
    return false;
}

// Ticks until the restart phase comes and then until play resumes; false
// when either does not come.
inline bool benchRestartRun(uint8_t phase, RestartBenchTally *t)
{
    uint32_t displayed = 0, frame0 = gameSettings.matchFrame;
    auto t0 = std::chrono::steady_clock::now();
    bool ok = benchTickUntil(phase, 600, &displayed) && benchTickUntil(MT_PHASE_IN_PLAY, 3000, &displayed);
    t->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok)
        return false;
    t->restarts++;
    t->displayed += displayed;
    t->restartFrames += gameSettings.matchFrame - frame0 - displayed;
    return true;
}

// restart_frames per restart, the milliseconds per restart under msName,
// displayed frames per second and their ratio to 36,000.
inline void benchRestartCounters(benchmark::State &state, const RestartBenchTally &t, const char *msName)
{
    double n = t.restarts ? double(t.restarts) : 1.0;
    state.counters["restart_frames"] = double(t.restartFrames) / n;
    state.counters[msName] = t.seconds * 1e3 / n;
    double perS = t.seconds > 0.0 ? double(t.displayed) / t.seconds : 0.0;
    state.counters["displayed_per_s"] = perS;
    state.counters["goal_ratio"] = perS / 36000.0;
}

// Whole matches of the runner's table (the computer AI at the default
// level), one team on both sides, from
// seed 1 on (TL_BENCH_MATCHES of them, 200 by default): each finished row
// goes to onRow; the displayed frames played per second over all matches
// and their ratio to 36,000 become the counters "displayed_per_s" and
// "goal_ratio".  Answers the number of matches, 0 when one stalled.
template <class OnRow>
uint32_t benchTableMatches(benchmark::State &state, uint64_t *displayed, OnRow onRow)
{
    const char *env = std::getenv("TL_BENCH_MATCHES");
    uint32_t matches = env && std::atoi(env) > 0 ? uint32_t(std::atoi(env)) : 200;
    double seconds = 0.0;
    *displayed = 0;
    for (auto _ : state) {
        for (uint32_t k = 0; k < matches; k++) {
            static MatchTableRow row;
            auto t0 = std::chrono::steady_clock::now();
            if (!runnerTableMatch(1 + k, 60, 0, 3000, &row) || row.stalled) {
                state.SkipWithError("a match did not reach its final whistle");
                return 0;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            *displayed += row.frames;
            onRow(row);
        }
    }
    double perS = seconds > 0.0 ? double(*displayed) / seconds : 0.0;
    state.counters["displayed_per_s"] = perS;
    state.counters["goal_ratio"] = perS / 36000.0;
    return matches;
}
