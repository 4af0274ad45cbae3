// The match report's build, which runs at every break: the ten records
// from a 100-event log and the packed block, on the runner's match set-up.
// "ms_per_build" is one build and pack; "frame_share" its share of a frame
// at 60 frames a second (16.7 ms), which it must stay well below.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/heap.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_report.h"
#include "tools/match_runner/runner_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

// A hundred events over the match: passes, shots, goals, cards and
// corners by every player of both sides.
void logOfAHundred()
{
    static const uint8_t kCodes[10] = {1, 2, 14, 0, 31, 26, 37, 12, 0, 33};
    static const uint8_t kClasses[10] = {1, 2, 14, 3, 0, 0, 0, 0, 18, 0};
    matchStats.hdr.eventCount = 0;
    for (int32_t i = 0; i < 100; i++) {
        MatchEvent &e = matchStats.log[matchStats.hdr.eventCount++];
        e = MatchEvent{};
        e.code = kCodes[i % 10];
        e.eventClass = kClasses[i % 10];
        e.team = uint8_t(i & 1);
        e.lineupSlot = uint8_t((i / 2) % 11);
        e.minute = uint8_t(i * 9 / 10);
        e.slot = uint8_t(e.minute / 15);
        e.x = 8000.0f + float(i * 40);
        e.z = float(i % 7) * 300.0f - 900.0f;
    }
}

// The heap the records come from, started once for the process, with the
// temporary area current as the game's start-up leaves it.
void heapFresh()
{
    static bool ready = [] {
        memStaticHeapInit();
        memAreaLayoutInit();
        return true;
    }();
    (void)ready;
    if (!memAreaExists(MEMMAN_TEMP))
        memAreaCreate(MEMMAN_TEMP);
    memSetCurrentArea(MEMMAN_TEMP);
}

void BM_ReportBuild(benchmark::State &state)
{
    heapFresh();
    RunnerSetup setup;
    if (!runnerSetup(setup)) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    logOfAHundred();
    double seconds = 0.0;
    int64_t builds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        mflReportFree();
        mflReportBuild();
        mflReportPack();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        builds++;
        benchmark::DoNotOptimize(mflReportChecksum());
    }
    double ms = builds ? seconds * 1000.0 / double(builds) : 0.0;
    // What a build made: the players with statistics and the key events.
    mflReportBuild();
    state.counters["players"] = double(mflReportPlayerCount(0) + mflReportPlayerCount(1));
    state.counters["key_events"] = double(mflReportKeyEventCount());
    mflReportFree();
    state.counters["ms_per_build"] = ms;
    state.counters["frame_share"] = ms / kFrameMs;
}

}  // namespace

BENCHMARK(BM_ReportBuild)->Unit(benchmark::kMillisecond);
