// Both keepers' frame on a shot: the control step (caches, pad step,
// positioning) and the decision with the save choice, the home keeper
// facing a chest-high shot 10 frames out and the away keeper a ball in the
// other half.  "us_per_frame" is the time of one frame of both keepers and
// "share" that time as a share of the 27.8 microsecond frame budget.  The
// second benchmark times the dive-or-jump try alone (its look-ahead and the
// choosers it asks) on a shot wide of the keeper, the case where every
// frame of the flight reaches it.  The third times a frame of the keeper
// through his whole state set: the penalty answer and the save it starts,
// a rush off the line, and the kick out of the hands, each run through the
// state dispatch as the match runs it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/keeper/keeper.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "tests/support/ball_path.h"
#include "tools/match_runner/runner_setup.h"

namespace {

const double FRAME_BUDGET_US = 27.8;

void shotFixture()
{
    for (int id : {MOT_SIDE0_FIRST, MOT_SIDE1_FIRST}) {
        PlayerObject *k = &motPlayers[id];
        k->posX = id == MOT_SIDE0_FIRST ? -13250.0f : 13250.0f;
        k->posZ = 0.0f;
        k->speed = 0;
        k->facing = k->heading = id == MOT_SIDE0_FIRST ? 0 : 0x8000;
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
    }
    BallPath p;
    p.x = -13465.0f + 400.0f;
    p.y = -330.0f;
    p.vx = -40.0f;
    p.speed = 40 * 256;
    ballPathSet(p);
    ballPathTouch(40, 5, 0, 20);
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
}

// The time of one frame and its share of the frame budget.
void frameCounters(benchmark::State &state, double seconds, uint64_t frames)
{
    double us = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = us;
    state.counters["share"] = us / FRAME_BUDGET_US;
}

// The runner's match with its motions, the actors shown, in play.
bool keeperBenchStart(benchmark::State &state)
{
    RunnerSetup setup;
    setup.motions = 1;
    if (!runnerSetup(setup)) {
        state.SkipWithError("the match set-up failed");
        return false;
    }
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    return true;
}

void BM_KeeperFrame(benchmark::State &state)
{
    if (!keeperBenchStart(state))
        return;
    double seconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        shotFixture();
        auto t0 = std::chrono::steady_clock::now();
        for (int id : {MOT_SIDE0_FIRST, MOT_SIDE1_FIRST}) {
            PlayerObject *k = &motPlayers[id];
            gkControlStep(k);
            k->actState = ACT_ST_GK_READY;
            benchmark::DoNotOptimize(gkDecide(k));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 1;
    }
    frameCounters(state, seconds, frames);
}

// A shot 20 frames from the line, 600 to the keeper's side at hip height.
void wideShotFixture()
{
    PlayerObject *k = &motPlayers[1];
    k->posX = -13100.0f;
    k->posZ = 0.0f;
    k->speed = 0;
    k->facing = k->heading = 0;
    k->actState = ACT_ST_GK_READY;
    k->actSub = 0;
    BallPath p;
    p.vx = -100.0f;
    p.x = -13440.0f + 100.0f * 20.0f;
    p.y = -250.0f;
    p.z = -600.0f;
    ballPathSet(p);
    ballPathTouch(40, 5, 0, 20);
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
}

void BM_KeeperDiveOrJump(benchmark::State &state)
{
    if (!keeperBenchStart(state))
        return;
    PlayerObject *k = &motPlayers[1];
    double seconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        wideShotFixture();
        gkControlStep(k);
        k->actState = ACT_ST_GK_READY;
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(gkTryDiveOrJump(k));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 1;
    }
    frameCounters(state, seconds, frames);
}

// The rush off the line toward a point 2000 out, the ball far upfield.
void rushFixture(PlayerObject *k)
{
    k->posX = -13100.0f;
    k->posZ = 0.0f;
    k->speed = 0;
    k->facing = k->heading = 0;
    BallPath p;
    p.x = 0.0f;
    p.y = -28.0f;
    p.speed = 0;
    ballPathSet(p);
    ballObject.scratch.posX = -11100.0f;
    ballObject.scratch.posZ = 600.0f;
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
    k->actState = ACT_ST_GK_RUSH;
    k->actSub = 0;
}

// The keeper holding the ball near his goal, about to kick it out.
void kickFixture(PlayerObject *k)
{
    k->posX = -12500.0f;
    k->posZ = 0.0f;
    k->speed = 0;
    k->facing = k->heading = k->targetFacing = 0;
    matchState.ballHolderId = 1;
    matchState.ballOwnerId = 1;
    k->actState = ACT_ST_GK_KICK_OUT;
    k->actSub = 0;
}

void BM_KeeperSpecialStates(benchmark::State &state)
{
    if (!keeperBenchStart(state))
        return;
    PlayerObject *k = &motPlayers[1];
    double seconds = 0.0;
    uint64_t frames = 0;
    const int kFramesEach = 30;
    for (auto _ : state) {
        for (int situation = 0; situation < 3; situation++) {
            if (situation == 0) {
                wideShotFixture();
                ballObject.contactKind = 9;
                matchState.penaltyAimZone = 2;
                matchState.secondActorId = 1;
                k->inputHeld = 2;
                k->cpuCapable = 0;
                gkPenaltyDiveSetup();
            } else if (situation == 1) {
                rushFixture(k);
            } else {
                kickFixture(k);
            }
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFramesEach; f++)
                gkStateDispatch(k);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            frames += kFramesEach;
        }
    }
    frameCounters(state, seconds, frames);
}

}  // namespace

BENCHMARK(BM_KeeperFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeeperDiveOrJump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeeperSpecialStates)->Unit(benchmark::kMicrosecond);
