// The frame limiter's share of a core on a static screen: 120 frames at
// 60 Hz with no frame work, on the monotonic clock, against the peer of 120
// bare sleeps on the same absolute deadlines (what waking up costs on this
// machine, which the limiter cannot do below).  Both sides wait for the
// same 120 ticks, counted: the limiter's elapsed ticks and the peer's
// sleeps.  "limiter_share" and "bare_share" are CPU seconds over wall
// seconds (the aim for the limiter is below 0.02), "late" the ticks the
// limiter passed without waiting (its thread got no core in time).
#include "gfx/gfx.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

const int kFrames = 120;
const int64_t kTickNs = 1000000000 / 60;

double clockSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

// CPU and wall seconds of one side.
struct Share {
    double cpu = 0, wall = 0;
    template <typename Side>
    int measure(Side side)
    {
        const double c0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID), w0 = clockSeconds(CLOCK_MONOTONIC);
        int ticks = side();
        cpu += clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        wall += clockSeconds(CLOCK_MONOTONIC) - w0;
        return ticks;
    }
};

int limiterFrames()
{
    gfxSetClock(nullptr);
    gfxLimiterInit();
    gfxSetRefreshRate(60);
    int ticks = 0;
    for (int i = 0; i < kFrames; i++) {
        gfxSetLimiterInterval(1);
        FrameLimiter();
        ticks += (int)gfxGetElapsedTicks();
    }
    return ticks;
}

int bareSleeps()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    int64_t deadline = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
    for (int i = 0; i < kFrames; i++) {
        deadline += kTickNs;
        t = {(time_t)(deadline / 1000000000), (long)(deadline % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
    }
    return kFrames;
}

void BM_LimiterShare(benchmark::State &state)
{
    Share limiter, bare;
    int ticks = 0, sleeps = 0;
    for (auto _ : state) {
        ticks += limiter.measure(limiterFrames);
        sleeps += bare.measure(bareSleeps);
    }
    state.counters["limiter_share"] = limiter.cpu / limiter.wall;
    state.counters["bare_share"] = bare.cpu / bare.wall;
    state.counters["late"] = (double)(ticks - sleeps);
}
BENCHMARK(BM_LimiterShare)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
