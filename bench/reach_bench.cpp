// The ball-reach search for all 22 players on a rolling ball's path, and one
// contact-motion plan, in a computer match set up as the runner sets it.
// "frame_share" is the time as a share of the 27.8 microseconds a frame may
// take at the goal of 36,000 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/act/act.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"

namespace {

const double FRAME_BUDGET_S = 27.8e-6;

bool setUp()
{
    if (!runnerCpuMatchStart(1, 60))
        return false;
    for (int f = 0; f < BALL_PRED_FRAMES; f++) {
        ballObject.predX[f] = -3000.0f + 20.0f * float(f + 1);
        ballObject.predY[f] = -28.0f;
        ballObject.predZ[f] = 400.0f;
        ballObject.predSpeed[f] = 5120;
        ballObject.predDirection[f] = 0;
        ballObject.predVert[f] = 0;
    }
    ballObject.posX = -3000.0f;
    ballObject.posZ = 400.0f;
    ballObject.direction = 0;
    ballObject.speed = 5120;
    matchState.touchCount = 100;
    matchState.ballOwnerId = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        actPerceptionRefresh(&motPlayers[id], 1);
    return true;
}

void share(benchmark::State &state, std::chrono::steady_clock::time_point t0)
{
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations())
        state.counters["frame_share"] = secs / double(state.iterations()) / FRAME_BUDGET_S;
}

void BM_BallReachFrame22(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("match set-up failed");
        return;
    }
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = &motPlayers[id];
            benchmark::DoNotOptimize(actBallReachFrame(p, p, p->topSpeed, 0, 96, -420));
        }
    }
    share(state, t0);
}
BENCHMARK(BM_BallReachFrame22);

void BM_PlanContactMotion(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("match set-up failed");
        return;
    }
    PlayerObject *p = &motPlayers[10];
    p->posX = -2600.0f;
    p->posZ = 400.0f;
    actPerceptionRefresh(p, 1);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(actPlanContactMotion(p, 13, 0, 0, 16, p->facing, 0x7fffffff, 1.0f));
    share(state, t0);
}
BENCHMARK(BM_PlanContactMotion);

}  // namespace
