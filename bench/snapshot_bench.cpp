// Match snapshots.
//
// BM_SnapshotSaveRestore: one save and one restore of the whole match (in
// play, 600 frames after the start).  "save_us" and "restore_us" are their
// mean times in microseconds, "snapshot_bytes" the size of one entry.
//
// BM_RestoreCheckRatio: 6,000 displayed frames of the runner's match played
// plainly and with the runner's restore check in windows of 300 frames every 600 (each window
// saves, plays its frames twice with a per-record hash after each, and
// restores).  "ratio" is the checked run's time over the plain one.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/match/core/match.h"
#include "prg/match/record/snapshot.h"
#include "tools/match_standin/standin.h"
#include "tools/match_runner/restore_check.h"
#include "tools/match_runner/runner_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

int tick(void *, uint32_t)
{
    mtMatchTick();
    standinHudPoll();
    return 0;
}

void noCtx(void *) {}
void noQuiet(void *, int) {}

// The match as the runner sets it up (the motion catalogue loaded).
bool start()
{
    RunnerSetup setup;
    setup.motions = 1;
    if (!runnerSetup(setup))
        return false;
    for (uint32_t f = 0; f < 600; f++)
        tick(nullptr, f);
    return true;
}

void BM_SnapshotSaveRestore(benchmark::State &state)
{
    if (!start()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    MatchSnapshot *snap = mtSnapshotCreate();
    double save = 0.0, restore = 0.0;
    uint64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
        save += since(t0);
        t0 = Clock::now();
        mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1);
        restore += since(t0);
        n++;
    }
    mtSnapshotFree(snap);
    state.counters["save_us"] = n ? save * 1e6 / double(n) : 0.0;
    state.counters["restore_us"] = n ? restore * 1e6 / double(n) : 0.0;
    state.counters["snapshot_bytes"] = double(mtSnapshotSize());
}

void BM_RestoreCheckRatio(benchmark::State &state)
{
    const uint32_t FRAMES = 6000, SPAN = 300, EVERY = 600;
    double plain = 0.0, checked = 0.0;
    for (auto _ : state) {
        if (!start()) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        auto t0 = Clock::now();
        for (uint32_t f = 0; f < FRAMES; f++)
            tick(nullptr, f);
        plain += since(t0);

        start();
        RestoreCheckHooks hooks = {nullptr, tick, noCtx, noCtx, noQuiet};
        RestoreMismatch bad = {};
        t0 = Clock::now();
        for (uint32_t f = 0; f < FRAMES;) {
            if (f % EVERY == 0) {
                if (restoreCheckWindow(hooks, f, SPAN, &bad) != 0) {
                    state.SkipWithError("the restore check found a difference");
                    return;
                }
                f += SPAN;
            } else {
                tick(nullptr, ++f);
            }
        }
        checked += since(t0);
    }
    state.counters["ratio"] = plain > 0.0 ? checked / plain : 0.0;
}

}  // namespace

BENCHMARK(BM_SnapshotSaveRestore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreCheckRatio)->Unit(benchmark::kMillisecond)->Iterations(1);
