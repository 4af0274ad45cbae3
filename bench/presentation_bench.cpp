// The presentation beside the match, per drawn frame.
//
// BM_LookAtFrame: the head look-at of all 23 actors, every one shown and
// looking at the ball through a model layer that answers with a fixed head.
// BM_TurfEmitFrame: the turf emitter on a wet pitch with all 23 actors
// moving 40 units a frame.  "us_per_frame" is the cost of one drawn frame's
// job and "frame_share" its share of the 16.7 ms frame.
//
// BM_RunnerWithEffects: the runner's match (puppets idle) from the scenes
// before play for 6,000 frames with the emitter running; "frames_per_s" is
// the rate reached and "goal_ratio" its ratio to 36,000 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/look_at.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/present/turf.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameUs = 16700.0;
constexpr double kGoalFps = 36000.0;

int32_t benchHead(int32_t actor, float pos[3], float rot[9])
{
    for (int i = 0; i < 9; i++)
        rot[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    pos[0] = float(actor) * 10.0f;
    pos[1] = 36.0f;
    pos[2] = 0.0f;
    return 1;
}
int32_t benchBall(float out[3])
{
    out[0] = 120.0f;
    out[1] = 4.0f;
    out[2] = 35.0f;
    return 1;
}
void benchOverride(int32_t, const float *, float, float) {}

bool setUp()
{
    RunnerSetup opt;
    opt.seed = 4;
    opt.fps = 60;
    opt.motions = 1;
    return runnerSetup(opt);
}

void report(benchmark::State &state, double secs, uint64_t frames)
{
    if (!frames)
        return;
    double us = secs * 1e6 / static_cast<double>(frames);
    state.counters["us_per_frame"] = us;
    state.counters["frame_share"] = us / kFrameUs;
}

void BM_LookAtFrame(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    MtModelService mdl{};
    mdl.headGet = benchHead;
    mdl.ballPoint = benchBall;
    mdl.headOverrideSet = benchOverride;
    mtModelServiceSet(&mdl);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        motPlayers[a].motion->live = 1;
        motPlayers[a].motion->lookMode = uint8_t(a % 3 == 0 ? 2 : 1);
        motPlayers[a].motion->lookActor = uint8_t((a + 5) % MOT_ACTOR_COUNT);
    }
    mtLookAtInit();
    mtLookAtEnable(1);
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        mtLookAtFrame();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    mtModelServiceSet(nullptr);
    report(state, secs, frames);
}
BENCHMARK(BM_LookAtFrame)->Unit(benchmark::kMicrosecond);

void BM_TurfEmitFrame(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    ballPitchFlags = 1;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->live = 1;
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        for (int a = 0; a < MOT_ACTOR_COUNT; a++)
            motPlayers[a].posX += 40.0f;
        gameSettings.matchFrame++;
        auto t0 = Clock::now();
        turfEmitFrame();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    ballPitchFlags = 0;
    report(state, secs, frames);
}
BENCHMARK(BM_TurfEmitFrame)->Unit(benchmark::kMicrosecond);

void BM_RunnerWithEffects(benchmark::State &state)
{
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = setUp();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        auto t0 = Clock::now();
        for (uint32_t f = 0; f < 6000; f++) {
            mtMatchTick();
            standinHudPoll();
        }
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += 6000;
        benchmark::DoNotOptimize(turfEmitCount());
    }
    if (frames && secs > 0.0) {
        double fps = static_cast<double>(frames) / secs;
        state.counters["frames_per_s"] = fps;
        state.counters["goal_ratio"] = fps / kGoalFps;
    }
}
BENCHMARK(BM_RunnerWithEffects)->Unit(benchmark::kMillisecond);

}  // namespace
