// A computer match drawn by the real game: its own wiring, frame loop,
// match mode, cameras, venue, models and HUD, headless at 800x600 through
// the real OpenGL device (llvmpipe without a GPU), driven by the keys a
// player presses (tests/game/match_drive.h).  The limiter's clock is a
// counter that moves only when the game sleeps, so the frames run back to
// back and every run paces the same; the file reader is stepped in the
// frame, so the loads end on the same frames: the same keys give the same
// match.
//
// Every frame of the match's play state is costed as tests/game/match_cost.h
// says (the boot test checks that its frames and draws are the game's own,
// and MatchDrive.* that this run's first 3,000 play frames are those of the
// game's run of the same keys without the costing):
// cpu, sim, draw, driver, draws, states, triangles and, with a second
// argument of 1, fill (fragments written: the rasteriser counts them,
// which costs it a little);
// each reported as <name>_median and <name>_p99; cpu also as ratios to the
// 16.7 ms frame of 60 Hz (frame_ratio_median, frame_ratio_p99).  After the
// counters the run prints its frames by scene (tests/game/match_scenes.h): which
// camera modes and match phases the slowest 1 % come from, and the draws
// (with fill counted, the fill too) of every frame job.
//
// The first argument is the number of play frames measured (0: the whole
// match, some 27,000).  Pin it to two cores to read it against the 60 Hz
// goal: taskset -c 0,1 game_bench --benchmark_filter=MatchFrames.
// The shell keeps process-wide state: one iteration, one case per process.
#include "game_install.h"

#include "fs/crifs.h"
#include "gfx/gfx.h"
#include "prg/matchflow/matchflow.h"
#include "tests/game/match_cost.h"
#include "tests/game/match_drive.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The 60 Hz frame the goal is measured against, as the goal states it.
const double FRAME_MS_60HZ = 16.7;

void report(benchmark::State &state, bool countFill)
{
    const struct { const char *name; double FrameCost::*field; } columns[] = {
        {"cpu", &FrameCost::cpu},     {"sim", &FrameCost::sim},       {"draw", &FrameCost::draw},
        {"driver", &FrameCost::driver}, {"draws", &FrameCost::draws}, {"states", &FrameCost::states},
        {"triangles", &FrameCost::triangles}, {"fill", &FrameCost::fill},
    };
    for (const auto &c : columns) {
        if (c.field == &FrameCost::fill && !countFill)
            continue;
        std::vector<double> v;
        for (const FrameCost &f : matchCostFrames())
            v.push_back(f.*c.field);
        state.counters[std::string(c.name) + "_median"] = frameQuantile(v, 0.5);
        state.counters[std::string(c.name) + "_p99"] = frameQuantile(v, 0.99);
    }
    state.counters["frames"] = (double)matchCostFrames().size();
    state.counters["frame_ratio_median"] = state.counters["cpu_median"] / FRAME_MS_60HZ;
    state.counters["frame_ratio_p99"] = state.counters["cpu_p99"] / FRAME_MS_60HZ;
}

void BM_MatchFrames(benchmark::State &state)
{
    const size_t wanted = (size_t)state.range(0);
    const bool countFill = state.range(1) != 0;
    criFsSelectServer(CRIFS_SERVER_STEP);
    std::string dir = benchGameStart(state);
    if (dir.empty())
        return;
    matchDriveReset();
    gfxSetClock(matchDriveClock());
    matchCostStart(countFill);
    for (auto _ : state)
        matchDriveRun([wanted] { return wanted && matchCostFrames().size() >= wanted; });
    matchCostStop();
    const std::vector<FrameCost> &frames = matchCostFrames();
    report(state, countFill);
    sceneReport(frames);
    if (!matchDriveStarted() || frames.empty() || (wanted && frames.size() < wanted)) {
        std::fprintf(stderr, "match frames: %zu measured, mode %d state %d when the run stopped\n",
                     frames.size(), (int)sysModeGet(0), (int)mflMatchMainState());
        benchGameFail(state, "the match was not reached or ended early (printed: where it stopped)");
    }
    // The limiter keeps the counted clock to the end: its last time stamp
    // is on it.
    benchGameEnd(dir);
    gfxSetClock(nullptr);
}
BENCHMARK(BM_MatchFrames)
    ->Args({3000, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
