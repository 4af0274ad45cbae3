// The finished match: one whole seeded match played by the computer AI, from the
// kick-off through extra time and the penalty shoot-out to the end of the
// match scene, as the runner's --matches plays it (match_table.h).
// "frames_per_s" is the frame rate reached over all its frames and
// "goal_ratio" its ratio to the goal of 36,000 frames/s; "ai_share" is the
// time of the team AI's service entries (the team step, the behaviour
// dispatcher and the ball holder's plan step) as a share of the whole.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "tools/match_runner/match_table.h"
#include "bench/ai_timer.h"

namespace {

const double kGoalFramesPerS = 36000.0;

using Clock = std::chrono::steady_clock;

void BM_FinishedMatch(benchmark::State &state)
{
    MatchTableRun run;
    run.extraTime = 1;
    run.shootout = 1;
    double seconds = 0.0, aiSeconds = 0.0;
    uint64_t frames = 0;
    static MatchTableRow row;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The timing includes the set-up, which is small beside the match.
        if (!runnerTableMatchRun(run, 3, &row)) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += row.frames;
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    // A second pass with the AI's entries timed (the wrapping costs a
    // little, so it is kept out of the frame rate).
    {
        MatchTableRun timedRun = run;
        timedRun.afterSetUp = benchAiWrap;
        static MatchTableRow again;
        auto t0 = Clock::now();
        runnerTableMatchRun(timedRun, 3, &again);
        double all = std::chrono::duration<double>(Clock::now() - t0).count();
        benchAiUnwrap();
        aiSeconds = all > 0.0 ? g_benchAiSeconds / all : 0.0;
    }
    double fps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frames"] = static_cast<double>(row.frames);
    state.counters["frames_per_s"] = fps;
    state.counters["goal_ratio"] = fps / kGoalFramesPerS;
    state.counters["ai_share"] = aiSeconds;
}

}  // namespace

BENCHMARK(BM_FinishedMatch)->Unit(benchmark::kMillisecond)->Iterations(1);
