// The team AI's restart placement at a corner.
//
// BM_CornerPlaceAndFastForward: the corner's placement of all 22 players and
// the 100 whole match updates that run them to their places, all inside one
// displayed frame.  "frames_of_budget" is the time of one corner's
// placement and fast-forward over the 1/60 s of a displayed frame.
#include "bench/restart_bench.h"
#include "prg/ai/restart/restart.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/actor.h"

namespace {

void BM_CornerPlaceAndFastForward(benchmark::State &state)
{
    benchRestartMatchSetUp(2);
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        matchState.kickerId = 2;
        matchState.sideDefending[motPlayers[2].team & 1] = 0;
        matchState.sideDefending[(motPlayers[2].team & 1) ^ 1] = 1;
        float sx = 0.0f, sz = 0.0f;
        mtRestartSpot(&sx, &sz, 2);
        ballObject.posX = sx;
        ballObject.posZ = sz;
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        aiRestartPlaceAll();
        aiRestartFastForward(100);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double perCorner = seconds / double(state.iterations());
    state.counters["ms_per_corner"] = perCorner * 1000.0;
    state.counters["frames_of_budget"] = perCorner * 60.0;
}

} // namespace

BENCHMARK(BM_CornerPlaceAndFastForward)->Unit(benchmark::kMillisecond);
