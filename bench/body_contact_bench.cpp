// The ball against the players.
//
// BM_ContactPassCrowded: one contact pass of a crowded frame: the twenty
// outfield players packed within 150 units of the ball's path; every player
// the pass offers the ball to is tested against his 23 body points along the
// ball's three sub-steps.  The state is put back after every pass, so each
// pass sees the same frame.  "ns_per_pass" is its
// cost, "frame_share" its share of a 60 Hz frame's budget at the goal of
// 36,000 frames per second.
//
// BM_ActingMatch: the runner's match with acting puppets from the scenes
// before play to the first restart (or 18,000 frames).  "frames_per_s" is
// the rate reached, "goal_ratio" its ratio to the goal of 36,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "tools/match_runner/runner_setup.h"

namespace {

constexpr double kGoalFps = 36000.0;
using Clock = std::chrono::steady_clock;

void runnerLike(int act)
{
    RunnerSetup opt;
    opt.seed = 4;
    opt.fps = 60;
    opt.motions = 1;
    runnerSetup(opt);
    mtStandPuppetsActing(act);
}

void BM_ContactPassCrowded(benchmark::State &state)
{
    runnerLike(0);
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    // Outfield players on a 5 x 4 grid, 60 units apart, round the centre;
    // the ball rolls through the middle of them.
    int k = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (motIsKeeperId(id))
            continue;
        p->posX = static_cast<float>((k % 5) * 60 - 120);
        p->posZ = static_cast<float>((k / 5) * 60 - 90);
        p->facing = p->heading = static_cast<uint16_t>(k * 3277);
        p->ballTouchState = 3;   // a body contact only
        motUpdatePose(p);
        k++;
    }
    BallObject &b = ballObject;
    b.prevPosX = -300.0f, b.prevPosY = -200.0f, b.prevPosZ = 15.0f;
    b.posX = b.predX[0] = 300.0f;
    b.posY = b.predY[0] = -200.0f;
    b.posZ = b.predZ[0] = 15.0f;
    b.speed = 9000;
    b.state = BALL_FLIGHT;
    matchState.ballOwnerId = 0;
    matchState.keeperHoldsBall = 0;
    for (uint8_t &t : matchState.lastTouchers)
        t = MT_NO_ACTOR;
    static BallObject ball0;
    static MatchState state0;
    ball0 = b;
    state0 = matchState;
    double secs = 0.0;
    uint64_t passes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ballPlayerContacts();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        passes++;
        b = ball0;
        matchState = state0;
    }
    if (passes && secs > 0.0) {
        double ns = secs * 1e9 / static_cast<double>(passes);
        state.counters["ns_per_pass"] = ns;
        state.counters["frame_share"] = ns / (1e9 / kGoalFps);
    }
}
BENCHMARK(BM_ContactPassCrowded);

void BM_ActingMatch(benchmark::State &state)
{
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runnerLike(1);
        state.ResumeTiming();
        auto t0 = Clock::now();
        uint32_t f = 0;
        bool played = false;
        for (; f < 18000; f++) {
            mtMatchTick();
            standinHudPoll();
            uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
            if (mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && ph == MT_PHASE_IN_PLAY)
                played = true;
            else if (played)
                break;
        }
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += f;
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    mtStandPuppetsActing(0);
    if (frames && secs > 0.0) {
        double fps = static_cast<double>(frames) / secs;
        state.counters["frames_per_s"] = fps;
        state.counters["goal_ratio"] = fps / kGoalFps;
    }
}
BENCHMARK(BM_ActingMatch)->Unit(benchmark::kMillisecond);

}  // namespace
