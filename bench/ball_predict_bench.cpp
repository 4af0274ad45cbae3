// One 224-frame path prediction of a curled, lofted ball (flight, bounces,
// rolling): the per-frame prediction cost of the ball update.  The
// "frame_share" counter is the share of a 16.7 ms frame it takes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/ball/ball.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"

namespace {

void setUp()
{
    mtFrameRateStart(0);
    ballResetToCentre();
    ballObject.rollDivisor = gameSettings.rollDivisorBase;
    ballObject.posX = -4000.0f;
    ballObject.state = BALL_FLIGHT;
    ballObject.speed = 26000;
    ballObject.vertSpeed = -6000.0f;
    ballObject.spin = 4000;
    ballObject.direction = 0x1000;
    ballObject.curveCount = 110;
    ballObject.curveSide = 1;
}

void BM_BallPredictPath224(benchmark::State &state)
{
    setUp();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ballPredictPath(BALL_PRED_FRAMES);
        benchmark::DoNotOptimize(ballObject.predX[BALL_PRED_FRAMES - 1]);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations()) {
        state.counters["ns_per_prediction"] = secs / double(state.iterations()) * 1e9;
        state.counters["frame_share"] = secs / double(state.iterations()) / 0.0167;
    }
}
BENCHMARK(BM_BallPredictPath224);

}  // namespace
