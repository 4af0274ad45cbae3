// A computer match drawn by the real game: its own wiring, frame loop,
// match mode, cameras, venue, models and HUD, headless at 800x600 through
// the real OpenGL device (llvmpipe without a GPU), driven by the keys a
// player presses (match_drive.h).  The limiter's clock is a counter that
// moves only when the game sleeps, so the frames run back to back and
// every run paces the same; the file reader is stepped in the frame, so the
// loads end on the same frames: the same keys give the same match.
//
// Every frame of the match's play state, from the end of one present to
// the end of the next, is costed:
//   cpu      CPU ms of the whole process (the game's thread and the
//            software renderer's, the file reader's and the mixer's)
//   sim      CPU ms of the game's thread in the match mode's step (the
//            match tick, the camera director, the overlays)
//   draw     CPU ms of the game's thread in the frame jobs (the drawing
//            lists, the models' poses, the HUD, and the GL calls made for
//            them)
//   driver   the present on the game's thread and every other thread
//            (llvmpipe's rasteriser); what cpu holds beyond the three is
//            the game thread's other work (input, loads, sound, the UI's
//            update)
//   draws, states, triangles   the device's own counts per frame: draws
//            made, GL state changes (programs, textures, blending,
//            framebuffers, attachments) and triangles sent
//   fill     fragments written (second argument 1 only: the rasteriser
//            counts them, which costs it a little)
// each reported as <name>_median and <name>_p99; cpu also as ratios to the
// 16.7 ms frame of 60 Hz (frame_ratio_median, frame_ratio_p99).  After the
// counters the run prints its frames by scene (match_scenes.h): which
// camera modes and match phases the slowest 1 % come from, and the draws
// of every frame job.
//
// The first argument is the number of play frames measured (0: the whole
// match, some 27,000).  Pin it to two cores to read it against the 60 Hz
// goal: taskset -c 0,1 game_bench --benchmark_filter=MatchFrames.
// The shell keeps process-wide state: one iteration, one case per process.
#include "game_install.h"
#include "match_drive.h"
#include "match_scenes.h"

#include "gd/gl.h"
#include "fs/crifs.h"
#include "gfx/gfx.h"
#include "prg/matchflow/matchflow.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

enum { BOOT_FRAMES_MAX = 40000, MATCH_FRAMES_MAX = 40000 };
const double FRAME_MS_60HZ = 1000.0 / 60.0;

double clockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

struct {
    void (*present)(uint32_t);
    void (*jobs)();
    SysModeHandler match;
    double simMs, drawMs, presentMs;   // game-thread CPU of this frame so far
    double cpu, thread;                // at the end of the last present
    GdGlStats gl;
    bool started;
    std::vector<FrameCost> frames;
} g_cost;

int64_t g_nowMs;
const GfxClock kCountedClock = {
    []() -> int64_t { return g_nowMs; }, 1000, []() -> uint32_t { return uint32_t(g_nowMs); },
    [](uint32_t ms) { g_nowMs += ms ? ms : 1; }, nullptr};

// Game-thread CPU spent in fn, added to *sum.
template <typename Fn>
void timed(double *sum, Fn fn)
{
    double t0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
    fn();
    *sum += clockMs(CLOCK_THREAD_CPUTIME_ID) - t0;
}

void costMatch() { timed(&g_cost.simMs, [] { g_cost.match(); }); }
void costJobs()
{
    sceneFrameBegin();
    timed(&g_cost.drawMs, [] { g_cost.jobs(); });
}

void costPresent(uint32_t flags)
{
    bool playing = sysModeGet(0) == SYS_MODE_MATCH && mflMatchMainState() == MFL_STATE_PLAY;
    sceneFrameEnd();
    timed(&g_cost.presentMs, [flags] { g_cost.present(flags); });
    GdGlStats gl = gdGlStats(gfxGetDevice());
    FrameCost f{};
    f.draws = gl.draws - g_cost.gl.draws;
    f.states = glStateChanges(gl) - glStateChanges(g_cost.gl);
    f.triangles = gl.triangles - g_cost.gl.triangles;
    sceneFrameTake(&f);
    double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID), thread = clockMs(CLOCK_THREAD_CPUTIME_ID);
    if (playing && g_cost.started) {
        f.cpu = cpu - g_cost.cpu;
        f.sim = g_cost.simMs;
        f.draw = g_cost.drawMs;
        // Other threads' CPU, and the present's on this one.
        f.driver = (f.cpu - (thread - g_cost.thread)) + g_cost.presentMs;
        g_cost.frames.push_back(f);
    }
    g_cost.started = true;
    g_cost.cpu = cpu;
    g_cost.thread = thread;
    g_cost.gl = gl;
    g_cost.simMs = g_cost.drawMs = g_cost.presentMs = 0;
}

void costStart(bool countFill)
{
    sceneJobsInstall(countFill);
    g_cost.present = g_sysGfxHooks.presentFrame;
    g_sysGfxHooks.presentFrame = costPresent;
    g_cost.jobs = g_sysFrameServices.frameJobsRun;
    g_sysFrameServices.frameJobsRun = costJobs;
    g_cost.match = sysModeHandlerGet(SYS_MODE_MATCH);
    sysModeHandlerSet(SYS_MODE_MATCH, costMatch);
}

void costStop()
{
    g_sysGfxHooks.presentFrame = g_cost.present;
    g_sysFrameServices.frameJobsRun = g_cost.jobs;
    sysModeHandlerSet(SYS_MODE_MATCH, g_cost.match);
    sceneJobsRemove();
}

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
        for (const FrameCost &f : g_cost.frames)
            v.push_back(f.*c.field);
        state.counters[std::string(c.name) + "_median"] = frameQuantile(v, 0.5);
        state.counters[std::string(c.name) + "_p99"] = frameQuantile(v, 0.99);
    }
    state.counters["frames"] = (double)g_cost.frames.size();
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
    gfxSetClock(&kCountedClock);
    matchDriveReset();
    g_cost.frames.clear();
    g_cost.started = false;
    costStart(countFill);
    for (auto _ : state) {
        int32_t frames = 0;
        for (; frames < BOOT_FRAMES_MAX + MATCH_FRAMES_MAX; frames++) {
            matchDriveFrame();
            bool over = matchDriveStarted() && sysModeGet(0) != SYS_MODE_MATCH;
            if (over || (wanted && g_cost.frames.size() >= wanted) || !sysLoopPass())
                break;
            if (!matchDriveStarted() && frames > BOOT_FRAMES_MAX)
                break;
        }
    }
    costStop();
    report(state, countFill);
    sceneReport(g_cost.frames);
    if (!matchDriveStarted() || g_cost.frames.empty() || (wanted && g_cost.frames.size() < wanted)) {
        std::fprintf(stderr, "match frames: %zu measured, mode %d state %d when the run stopped\n",
                     g_cost.frames.size(), (int)sysModeGet(0), (int)mflMatchMainState());
        state.SkipWithError("the match was not reached or ended early (printed: where it stopped)");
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
