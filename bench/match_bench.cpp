// The whole match without drawing: 18,000 frames (five minutes of play at
// 60 Hz) with the 23 actors shown and dispatched, on the match runner's
// set-up with the motion catalogue loaded.  Phases that have no handler yet
// play the runner's stand-in frame (actor update, then ball step), so the
// cost grows as the action states and phases are built.  "goal_ratio" is
// frames per second over the goal of 36,000 (a ninety-minute match in ten
// seconds), the figure the work on the action states is measured by.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/move/act_loco.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

constexpr int    kFrames = 18000;
constexpr double kGoalFps = 36000.0;

void setUp(uint32_t targetsSeed = 0)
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
    // Twenty outfield players run to targets that move every 5 seconds.
    mtStandTargetsSet(targetsSeed, targetsSeed ? 300 : 0);
}

void BM_WholeMatch18000Frames(benchmark::State &state)
{
    double secs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(static_cast<uint32_t>(state.range(0)));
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
// Argument 0: the players stand; 7: twenty runners with moving targets.
BENCHMARK(BM_WholeMatch18000Frames)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

// One call of the run step for a running player whose wanted direction and
// facing swing round, so every band of the step is taken; "frame_share" is
// the call's time as a share of a 60 Hz frame.
void BM_RunStepPerCall(benchmark::State &state)
{
    setUp();
    PlayerObject *p = &motPlayers[5];
    motStart(p->motion.get(), 292, 0.0f);
    p->speed = 4000;
    uint32_t k = 0;
    for (auto _ : state) {
        k++;
        int32_t dir = static_cast<int32_t>((k * 977u) & 0xffff);
        int32_t face = static_cast<int32_t>((k * 3001u) & 0xffff);
        actRunStep(p, dir, face, 6400, 1024);
        motStepForward(p->motion.get());
        if (p->speed < 1024)
            p->speed = 4000;
    }
    runnerPhaseStandIn(0);
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunStepPerCall);

}  // namespace
