// The free kick's cost.
//
// BM_FreeKickRunUpPlace: the taker's run-up placement, which plays his
// run-up motion forward (up to 255 motion steps) to find where he must
// stand; one placement per style 1-7.
//
// BM_FreeKick: a foul in open play, the foul and free-kick phases to the
// kick, and play back in phase 1.  "restart_frames" counts the match frames
// simulated per free kick beyond the displayed ones; "ms_per_free_kick" is
// the time of the whole free kick; "displayed_per_s" the displayed frames it
// allows per second and "goal_ratio" their ratio to 36,000.
#include "bench/restart_bench.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/predict.h"
#include "prg/match/restart/setpiece.h"
#include "prg/motion/actor.h"

namespace {

void BM_FreeKickRunUpPlace(benchmark::State &state)
{
    benchRestartMatchSetUp(2);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    PlayerObject *t = &motPlayers[6];
    ballObject.posX = 9000.0f;
    ballObject.posZ = 1000.0f;
    for (auto _ : state) {
        for (uint8_t style = 1; style <= 7; style++) {
            t->match.setPieceStyle = style;
            t->facing = 0;
            mtFreeKickRunUpStart(t);
            benchmark::DoNotOptimize(t->posX);
        }
    }
    state.counters["placements_per_s"] = benchmark::Counter(7.0 * double(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}

void BM_FreeKick(benchmark::State &state)
{
    benchRestartMatchSetUp(2);
    RestartBenchTally tally;
    for (auto _ : state) {
        // A foul off the ball with the ball at rest and nobody on it: no
        // advantage to play.
        ballObject.speed = 0;
        ballObject.posX = ballObject.posZ = 0.0f;
        ballPredictPath(BALL_PRED_FRAMES);
        matchState.ballOwnerId = matchState.ballHolderId = 0;
        matchState.lastTouchers[0] = 255;
        mtAdvantageFlagClear();
        mtFoulRecord(15, 10, 1, 1, 9000.0f, 1000.0f, 5);
        if (!benchRestartRun(MT_PHASE_FREE_KICK, &tally)) {
            state.SkipWithError("the foul did not lead through the free kick back to play");
            return;
        }
    }
    benchRestartCounters(state, tally, "ms_per_free_kick");
}

}  // namespace

BENCHMARK(BM_FreeKickRunUpPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeKick)->Unit(benchmark::kMillisecond)->Iterations(20);
