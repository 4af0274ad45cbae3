// The headless match runner's loop in-process: 18,000 displayed frames from
// the scenes before play into the match scene, with the recording stand-ins
// and the HUD poller, as match_runner plays them.  "frames_per_s" is the
// frame rate reached; "goal_ratio" its ratio to the goal of 36,000 frames/s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/match/frame_rate.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/pads.h"
#include "prg/match/standin/setup.h"
#include "prg/match/standin/standin.h"
#include "prg/motion/actor.h"
#include "core/random.h"

namespace {

const uint32_t FRAMES = 18000;
const double GOAL_FRAMES_PER_S = 36000.0;

bool setUpMatch()
{
    static DbGenOutput db;
    static bool bound = false;
    if (!bound) {
        if (!dbGenerate(DB_GEN_DEFAULT_SEED, &db) || !dbImageBind(db.image.data(), db.image.size()))
            return false;
        bound = true;
    }
    standinResetAll();
    standin.logOn = false;
    standinCameraSwitchInstall();
    mtFrameRateStart(0);
    motActorsCreate();
    mtPadSlotsReset();
    if (!standinMatchSetup(standinSetupDefaults()))
        return false;
    sysRandomSeed(RANDOM_CHANNEL_MATCH, 1);
    mtRandomSeedTake();
    mtPhaseClear();
    return true;
}

void BM_MatchRunnerLoop(benchmark::State &state)
{
    double seconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!setUpMatch()) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (uint32_t f = 0; f < FRAMES; f++) {
            mtMatchTick();
            standinHudPoll();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += FRAMES;
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    double fps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["goal_ratio"] = fps / GOAL_FRAMES_PER_S;
}

}  // namespace

BENCHMARK(BM_MatchRunnerLoop)->Unit(benchmark::kMillisecond);
