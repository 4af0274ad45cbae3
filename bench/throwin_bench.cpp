// The throw-in's cost: a ball rolled over the touchline in open play, the
// throw-in phase to the throw, and play back in phase 1.
//
// BM_ThrowIn: "restart_frames" counts the match frames simulated per
// throw-in beyond the displayed ones (the walks to the places behind the
// faded screen, up to 255 per displayed frame); "ms_per_throw_in" is the
// time of the whole throw-in; "displayed_per_s" the displayed frames it
// allows per second and "goal_ratio" their ratio to 36,000.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/ball.h"
#include "prg/match/match.h"
#include "prg/match/predict.h"
#include "prg/match/standin/standin.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

namespace {

const double GOAL_FRAMES_PER_S = 36000.0;

void rollOverTheTouchline()
{
    ballObject.posX = ballObject.prevPosX = 0.0f;
    ballObject.posY = ballObject.prevPosY = -28.0f;
    ballObject.posZ = ballObject.prevPosZ = 8000.0f;
    ballObject.vertSpeed = 0.0f;
    ballObject.speed = 6000;
    ballObject.direction = 0xC000;
    ballObject.state = BALL_ROLL;
    ballPredictPath(BALL_PRED_FRAMES);
}

bool tickUntil(uint8_t phase, int limit, uint32_t *displayed)
{
    for (int f = 0; f < limit; f++) {
        if (mtPhaseGet(MT_LEVEL_PHASE) == phase)
            return true;
        mtMatchTick();
        standinHudPoll();
        *displayed += 1;
    }
    return false;
}

void BM_ThrowIn(benchmark::State &state)
{
    RunnerSetup opt;
    opt.seed = 3;
    opt.fps = 60;
    opt.motions = 1;
    runnerSetup(opt);
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    double seconds = 0.0;
    uint64_t throwIns = 0, restartFrames = 0, displayedAll = 0;
    for (auto _ : state) {
        rollOverTheTouchline();
        uint32_t displayed = 0, frame0 = gameSettings.matchFrame;
        auto t0 = std::chrono::steady_clock::now();
        bool ok = tickUntil(MT_PHASE_THROW_IN, 600, &displayed) && tickUntil(MT_PHASE_IN_PLAY, 3000, &displayed);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError("the throw-in did not lead back to play");
            return;
        }
        throwIns++;
        displayedAll += displayed;
        restartFrames += gameSettings.matchFrame - frame0 - displayed;
    }
    double n = throwIns ? double(throwIns) : 1.0;
    state.counters["restart_frames"] = double(restartFrames) / n;
    state.counters["ms_per_throw_in"] = seconds * 1e3 / n;
    double perS = seconds > 0.0 ? double(displayedAll) / seconds : 0.0;
    state.counters["displayed_per_s"] = perS;
    state.counters["goal_ratio"] = perS / GOAL_FRAMES_PER_S;
}

}  // namespace

BENCHMARK(BM_ThrowIn)->Unit(benchmark::kMillisecond)->Iterations(20);
