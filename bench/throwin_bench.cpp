// The throw-in's cost: a ball rolled over the touchline in open play, the
// throw-in phase to the throw, and play back in phase 1.
//
// BM_ThrowIn: "restart_frames" counts the match frames simulated per
// throw-in beyond the displayed ones (the walks to the places behind the
// faded screen, up to 255 per displayed frame); "ms_per_throw_in" is the
// time of the whole throw-in; "displayed_per_s" the displayed frames it
// allows per second and "goal_ratio" their ratio to 36,000.
#include "bench/restart_bench.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/predict.h"
#include "prg/motion/actor.h"

namespace {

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

void BM_ThrowIn(benchmark::State &state)
{
    benchRestartMatchSetUp(3);
    RestartBenchTally tally;
    for (auto _ : state) {
        rollOverTheTouchline();
        if (!benchRestartRun(MT_PHASE_THROW_IN, &tally)) {
            state.SkipWithError("the throw-in did not lead back to play");
            return;
        }
    }
    benchRestartCounters(state, tally, "ms_per_throw_in");
}

}  // namespace

BENCHMARK(BM_ThrowIn)->Unit(benchmark::kMillisecond)->Iterations(20);
