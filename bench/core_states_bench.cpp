// The engine's own action states (stumble 18, settle 24, kick-off 43,
// set-piece taker 48, wall 53, support run 69) inside acting matches, one
// team on both sides, from seed 1 on (TL_BENCH_MATCHES of them, 200 by
// default), 20,000 displayed frames each (two halves and the scenes).
//
// BM_CoreStates: "state_share" is the share of the frame time spent in the
// six handlers, "state_calls" their calls per match, "displayed_per_s" the
// displayed frames played per second and "goal_ratio" its ratio to 36,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "prg/match/core/actors.h"
#include "prg/match/core/core_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/standin.h"
#include "tools/match_runner/runner_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

double   g_stateSeconds;
uint64_t g_stateCalls;

struct Timed {
    uint8_t         code;
    MtActionStateFn fn;
};
const Timed kTimed[] = {{ACT_ST_STUMBLE, actStateStumble}, {ACT_ST_SETTLE, actStateSettle},
                        {ACT_ST_KICKOFF, actStateKickoff}, {ACT_ST_SET_PIECE_TAKER, actStateSetPieceTaker},
                        {ACT_ST_WALL, actStateWall},       {ACT_ST_SUPPORT_RUN, actStateSupportRun}};

template <int I>
void timedState(PlayerObject *p)
{
    auto t0 = Clock::now();
    kTimed[I].fn(p);
    g_stateSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    g_stateCalls += 1;
}

void timedInstall()
{
    mtActionStateSet(kTimed[0].code, timedState<0>);
    mtActionStateSet(kTimed[1].code, timedState<1>);
    mtActionStateSet(kTimed[2].code, timedState<2>);
    mtActionStateSet(kTimed[3].code, timedState<3>);
    mtActionStateSet(kTimed[4].code, timedState<4>);
    mtActionStateSet(kTimed[5].code, timedState<5>);
}

void BM_CoreStates(benchmark::State &state)
{
    const char *env = std::getenv("TL_BENCH_MATCHES");
    uint32_t matches = env && std::atoi(env) > 0 ? uint32_t(std::atoi(env)) : 200;
    const uint32_t frames = 20000;
    double seconds = 0.0;
    uint64_t displayed = 0;
    g_stateSeconds = 0.0;
    g_stateCalls = 0;
    for (auto _ : state) {
        for (uint32_t k = 0; k < matches; k++) {
            RunnerSetup setup;
            setup.seed = 1 + k;
            setup.fps = 60;
            setup.motions = 1;
            setup.fixture.team[1] = setup.fixture.team[0];
            if (!runnerSetup(setup)) {
                state.SkipWithError("the runner's set-up failed");
                return;
            }
            mtStandPuppetsActing(1);
            matchState.actor0Active = 0;
            timedInstall();
            auto t0 = Clock::now();
            for (uint32_t f = 0; f < frames; f++) {
                mtMatchTick();
                standinHudPoll();
            }
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
            displayed += frames;
        }
    }
    double perS = seconds > 0.0 ? double(displayed) / seconds : 0.0;
    state.counters["state_share"] = seconds > 0.0 ? g_stateSeconds / seconds : 0.0;
    state.counters["state_calls"] = matches ? double(g_stateCalls) / double(matches) : 0.0;
    state.counters["displayed_per_s"] = perS;
    state.counters["goal_ratio"] = perS / 36000.0;
}

}  // namespace

BENCHMARK(BM_CoreStates)->Unit(benchmark::kSecond)->Iterations(1);
