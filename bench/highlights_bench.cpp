// The highlights apart from play.
//
// BM_HighlightCopy: one clip stored from a full replay ring (150 frames with
// their differences, the info record and the placements).  "ns_per_clip"
// is its mean cost; "goal_ratio" the runner's frame rate with one clip
// recorded per frame against 36,000 frames/s (a clip costs far less often
// than that in play, so this bounds the share).
//
// BM_Phase14Frames: phase 14's frames playing stored clips (the replay, the
// actors posed from it and the shot camera), with the skip never asked.
// "frames_per_s" is the rate reached, "goal_ratio" its ratio to 36,000.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/record/highlight.h"
#include "prg/camera/highlight_show.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/preplay.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"

namespace {

const double HL_GOAL_FRAMES_PER_S = 36000.0;
using HlClock = std::chrono::steady_clock;

void hlFillRing()
{
    gameSettings.matchOption = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtHighlightsClear();
    for (int f = 0; f < HL_RING_FRAMES; f++) {
        gameSettings.matchFrame += 1;
        matchState.stoppageHold = 1;
        rplRecordFrame();
    }
}

void BM_HighlightCopy(benchmark::State &state)
{
    if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    hlFillRing();
    uint64_t clips = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        auto t0 = HlClock::now();
        matchState.periodFramesLeft = 9000 - uint32_t(clips % 8) * 1000;
        mtHighlightRecord(rplRing(), 255, uint8_t(40 + clips % 50), 5);
        seconds += std::chrono::duration<double>(HlClock::now() - t0).count();
        clips++;
    }
    double ns = clips ? seconds * 1e9 / double(clips) : 0.0;
    state.counters["ns_per_clip"] = ns;
    state.counters["goal_ratio"] = ns > 0.0 ? (1e9 / ns) / HL_GOAL_FRAMES_PER_S : 0.0;
}
BENCHMARK(BM_HighlightCopy)->Unit(benchmark::kMicrosecond);

void BM_Phase14Frames(benchmark::State &state)
{
    if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    hlFillRing();
    for (int i = 0; i < HL_SLOTS; i++) {
        matchState.periodFramesLeft = 9000 - uint32_t(i) * 1000;
        mtHighlightRecord(rplRing(), 255, 60, 5);
    }
    uint64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        matchState.highlightIndex = uint8_t(frames % HL_SLOTS);
        matchState.highlightPass = 0;
        mtHighlightSetup();
        auto t0 = HlClock::now();
        for (int f = 0; f < 140; f++) {
            mtHighlightShow.replayPos = uint16_t((f % 140) * 8);
            mtHighlightShotCamera();
            frames++;
        }
        seconds += std::chrono::duration<double>(HlClock::now() - t0).count();
    }
    double rate = seconds > 0.0 ? double(frames) / seconds : 0.0;
    state.counters["frames_per_s"] = rate;
    state.counters["goal_ratio"] = rate / HL_GOAL_FRAMES_PER_S;
}
BENCHMARK(BM_Phase14Frames)->Unit(benchmark::kMillisecond);

}  // namespace
