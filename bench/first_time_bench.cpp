// The first-time contact planners, one call each, in a computer match set up
// as the runner sets it: the first-time planner (five timings, then the
// side-on planner's four), the side-on planner alone, the kick-contact
// chooser (three timings), the dropping-ball volley planner (four timings)
// and the header planner (five plans).  The ball hangs 150 units ahead of
// the player and 600 up, where no contact motion meets it, so every call
// samples every timing it has and refuses them all: the dearest call.
// "frame_share" is the time as a share of the 27.8 microseconds a frame may
// take at the goal of 36,000 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/cpu_match.h"

namespace {

const double FRAME_BUDGET_S = 27.8e-6;

PlayerObject *setUp(uint8_t state)
{
    if (!runnerCpuMatchStart(1, 60))
        return nullptr;
    PlayerObject *p = &motPlayers[10];
    p->posX = -2600.0f;
    p->posZ = 400.0f;
    p->posY = 0.0f;
    p->facing = p->heading = 0;
    p->speed = 3000;
    p->actState = state;
    p->actSub = 2;
    for (int f = 0; f < BALL_PRED_FRAMES; f++) {
        ballObject.predX[f] = -2450.0f;
        ballObject.predY[f] = -600.0f;
        ballObject.predZ[f] = 400.0f;
        ballObject.predSpeed[f] = 6000;
        ballObject.predDirection[f] = 0x8000;
        ballObject.predVert[f] = 0;
    }
    ballObject.posX = -2450.0f;
    ballObject.posY = -600.0f;
    ballObject.posZ = 400.0f;
    ballObject.direction = 0x8000;
    ballObject.speed = 6000;
    ballObject.vertSpeed = 0.0f;
    matchState.touchCount = 100;
    matchState.ballOwnerId = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        actPerceptionRefresh(&motPlayers[id], 1);
    return p;
}

void share(benchmark::State &state, std::chrono::steady_clock::time_point t0)
{
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations())
        state.counters["frame_share"] = secs / double(state.iterations()) / FRAME_BUDGET_S;
}

template <typename F>
void runPlanner(benchmark::State &state, uint8_t st, F call)
{
    PlayerObject *p = setUp(st);
    if (!p) {
        state.SkipWithError("match set-up failed");
        return;
    }
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(p));
        if (p->actState != st) {
            state.SkipWithError("the planner met the ball");
            return;
        }
    }
    share(state, t0);
}

void BM_FirstTimeContactPlanner(benchmark::State &state)
{
    runPlanner(state, 38, [](PlayerObject *p) { return actTryFirstTimeContact(p, 0, 0); });
}
BENCHMARK(BM_FirstTimeContactPlanner);

void BM_SideOnContactPlanner(benchmark::State &state)
{
    runPlanner(state, 36, [](PlayerObject *p) { return actTrySideFootContact(p, 0, 0); });
}
BENCHMARK(BM_SideOnContactPlanner);

void BM_KickContactChooser(benchmark::State &state)
{
    runPlanner(state, 36, [](PlayerObject *p) { return actTryKickContact(p, motTimeStep); });
}
BENCHMARK(BM_KickContactChooser);

void BM_DropVolleyPlanner(benchmark::State &state)
{
    runPlanner(state, 1, [](PlayerObject *p) { return actPlanState34(p); });
}
BENCHMARK(BM_DropVolleyPlanner);

void BM_HeaderPlanner(benchmark::State &state)
{
    runPlanner(state, 42, [](PlayerObject *p) { return actTryHeader(p); });
}
BENCHMARK(BM_HeaderPlanner);

}  // namespace
