// The goal net's frame step with the cloth moving (a ball lying in the back
// corner of the net dents it every frame), and headless match frames with
// the net in the frame's tail.  A match runs at 36,000 frames a second when
// a frame takes 27.8 us; "share_of_27_8us" and "ratio_to_36000" read against
// that figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "prg/match/core/frame_rate.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"
#include "core/random.h"

namespace {

void rates() { mtFrameRateStart(0); }

void BM_GoalNetClothUpdateActive(benchmark::State &state)
{
    standinResetAll();
    standin.logOn = false;
    objReset();
    objVenueInstallDefault();
    rates();
    ballResetToCentre();
    ballNetClothUpdate();
    // Into the top corner; it comes to lie in the corner of the net.
    ballObject.posX = ballObject.prevPosX = 13300.0f;
    ballObject.posY = ballObject.prevPosY = -540.0f;
    ballObject.posZ = ballObject.prevPosZ = 600.0f;
    ballObject.state = BALL_FLIGHT;
    ballObject.speed = 30 * 256;
    ballObject.vertSpeed = -300.0f;
    ballObject.direction = static_cast<uint16_t>(mtAtan2(-300, 600));
    for (int f = 0; f < 120; f++) {
        ballStepReal(nullptr, 1);
        ballNetClothUpdate();
    }
    if (!ballNetClothActive())
        state.SkipWithError("the cloth is not moving");
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ballNetClothUpdate();
        benchmark::DoNotOptimize(ballNetState.packed);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations()) {
        double us = secs / double(state.iterations()) * 1e6;
        state.counters["us_per_frame"] = us;
        state.counters["share_of_27_8us"] = us / 27.8;
    }
}
BENCHMARK(BM_GoalNetClothUpdateActive);

// The match start the runner and the tests use: recording stand-ins, our
// venue, both squads, a seeded match random channel.
void runnerSetUp() { standinMatchStart(1, 60, 0, standinSetupDefaults()); }

void BM_MatchFramesWithGoalNet(benchmark::State &state)
{
    runnerSetUp();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mtMatchTick();
        standinHudPoll();
        if (gameSettings.matchEnded) {
            state.PauseTiming();
            runnerSetUp();
            state.ResumeTiming();
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations() && secs > 0.0) {
        double fps = double(state.iterations()) / secs;
        state.counters["frames_per_s"] = fps;
        state.counters["ratio_to_36000"] = fps / 36000.0;
    }
}
BENCHMARK(BM_MatchFramesWithGoalNet);

}  // namespace
