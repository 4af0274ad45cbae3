// The kick-flight speed search per call (it simulates the flight of the ball
// for every speed it tries), for a short pass, a long pass and a charged
// kick, in a computer match set up as the runner sets it.  "frame_share" is
// the time as a share of the 27.8 microseconds a frame may take at the goal
// of 36,000 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"

namespace {

const double KICK_FRAME_BUDGET_S = 27.8e-6;

void BM_KickSpeedForDistance(benchmark::State &state)
{
    if (!runnerCpuMatchStart(1, 60)) {
        state.SkipWithError("match set-up failed");
        return;
    }
    PlayerObject *p = &motPlayers[5];
    ballObject.vertSpeed = 0.0f;
    int32_t distance = static_cast<int32_t>(state.range(0));
    int32_t arrival = static_cast<int32_t>(state.range(1));
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(actKickSpeedForDistance(p, distance, arrival, 0));
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations())
        state.counters["frame_share"] = secs / double(state.iterations()) / KICK_FRAME_BUDGET_S;
}
// A short pass, a long pass, and a charged kick of full strength.
BENCHMARK(BM_KickSpeedForDistance)->Args({1500, 0x800})->Args({6000, 0x2000})->Args({8192, 0x1c0 * 16 + 8192});

}  // namespace
