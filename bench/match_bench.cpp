// The whole match without drawing: 18,000 frames (five minutes of play at
// 60 Hz) with the 23 actors shown and dispatched, on the match runner's
// set-up with the motion catalogue loaded.  Phases that have no handler yet
// play the runner's stand-in frame (actor update, then ball step), so the
// cost grows as the action states and phases are built.  "goal_ratio" is
// frames per second over the goal of 36,000 (a ninety-minute match in ten
// seconds), the figure the work on the action states is measured by.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/match.h"
#include "prg/match/records.h"
#include "tools/match_runner/runner_setup.h"

namespace {

constexpr int    kFrames = 18000;
constexpr double kGoalFps = 36000.0;

void setUp()
{
    RunnerSetup opt;
    opt.seed = 1;
    opt.fps = 60;
    opt.motions = 1;
    runnerSetup(opt);
    runnerActorsShow();
    runnerPhaseStandIn(1);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

void BM_WholeMatch18000Frames(benchmark::State &state)
{
    double secs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; f++)
            mtMatchTick();
        secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    runnerPhaseStandIn(0);
    if (state.iterations() && secs > 0.0) {
        double fps = double(kFrames) * double(state.iterations()) / secs;
        state.counters["frames_per_s"] = fps;
        state.counters["goal_ratio"] = fps / kGoalFps;
    }
}
BENCHMARK(BM_WholeMatch18000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
