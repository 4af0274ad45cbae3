// The network match: the host's send work and the client's extrapolation per
// frame, and the runner's host loop.  A match runs at 36,000 frames a second
// when a frame takes 27.8 us; "share_of_27_8us" and "ratio_to_36000" read
// against that figure.
//
// BM_NetHostSend: the host's per-frame send (actor tracking, the ball job,
// the slot of the frame) in input mode 1, sixteen frames per round so every
// slot runs; "ns_per_frame" is its mean cost.
// BM_NetClientExtrapolate: the client's extrapolation head (23 actors
// smoothed and stepped, the ball tracked) with a fresh frame state each
// frame; "ns_per_frame" as above.
// BM_NetHostMatch: 18,000 displayed frames of the network host's tick with
// the recording network stand-in; "frames_per_s" and "ratio_to_36000".
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "tools/match_standin/net_log.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"

namespace {

using NetClock = std::chrono::steady_clock;
constexpr double kNetGoalFps = 36000.0;

double netSince(NetClock::time_point t0) { return std::chrono::duration<double>(NetClock::now() - t0).count(); }

bool netBenchStart(benchmark::State &state, int32_t host)
{
    if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
        state.SkipWithError("the match set-up failed");
        return false;
    }
    for (int f = 0; f < 200; f++)
        mtMatchTick();   // into play
    netLogStart(host);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtNetInputModeRequest(1);
    return true;
}

void netPerFrame(benchmark::State &state, double secs, uint64_t frames)
{
    if (frames == 0)
        return;
    double per = secs / double(frames);
    state.counters["ns_per_frame"] = per * 1e9;
    state.counters["share_of_27_8us"] = per / 27.8e-6;
}

void BM_NetHostSend(benchmark::State &state)
{
    if (!netBenchStart(state, 1))
        return;
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        auto t0 = NetClock::now();
        for (int k = 0; k < 16; k++) {
            gameSettings.matchFrame++;
            mtNetHostFrameSend();
        }
        secs += netSince(t0);
        frames += 16;
        if (netLog.sent.size() > 4096)
            netLog.sent.clear();
    }
    netPerFrame(state, secs, frames);
    netLogStop();
}

void BM_NetClientExtrapolate(benchmark::State &state)
{
    if (!netBenchStart(state, 1))
        return;
    mtNetSlotRun(NS_FRAME_STATE);
    NetMsg m = netLog.sent.back().msg;
    netLogStart(0);
    mtNetApplyFrameState(&m);
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        auto t0 = NetClock::now();
        netMatch.ball.stateAge = 0;
        mtNetExtrapolationHead();
        secs += netSince(t0);
        frames++;
    }
    netPerFrame(state, secs, frames);
    netLogStop();
}

void BM_NetHostMatch(benchmark::State &state)
{
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!netBenchStart(state, 1))
            return;
        state.ResumeTiming();
        auto t0 = NetClock::now();
        for (uint32_t f = 0; f < 18000; f++) {
            mtNetMatchTick();
            standinHudPoll();
            if (netLog.sent.size() > 4096)
                netLog.sent.clear();
        }
        secs += netSince(t0);
        frames += 18000;
    }
    netLogStop();
    double fps = secs > 0.0 ? double(frames) / secs : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["ratio_to_36000"] = fps / kNetGoalFps;
}

}  // namespace

BENCHMARK(BM_NetHostSend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetClientExtrapolate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetHostMatch)->Unit(benchmark::kMillisecond)->Iterations(1);
