/*
 * Measures what each frame of match play costs by putting timing wrappers around the match
 * handler, the frame jobs and the present. The first two add their CPU time to g_cost, and the
 * present closes the frame: it takes differences from the previous present, stores a FrameCost and
 * clears the sums.
 */
#include "tests/game/match_cost.h"

#include "gfx/gfx.h"
#include "prg/matchflow/matchflow.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

#include <ctime>

namespace {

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
    bool playing = matchCostPlaying();
    sceneFrameEnd();
    timed(&g_cost.presentMs, [flags] { g_cost.present(flags); });
    GdGlStats gl = gdGlStats(gfxGetDevice());
    FrameCost f{};
    // The device's counters run on from frame to frame, so the last present's values are
    // subtracted.
    f.draws = gl.draws - g_cost.gl.draws;
    f.states = glStateChanges(gl) - glStateChanges(g_cost.gl);
    f.triangles = gl.triangles - g_cost.gl.triangles;
    sceneFrameTake(&f);
    double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID), thread = clockMs(CLOCK_THREAD_CPUTIME_ID);
    // The first present after a start only sets the baseline below. Frames outside play are
    // dropped but still move it, so a kept frame never includes their cost.
    if (playing && g_cost.started) {
        // For example, 10 ms of process CPU with 7 ms on this thread, 2 of them in the present,
        // gives driver 3 + 2 = 5 ms.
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

}  // namespace

bool matchCostPlaying() { return sysModeGet(0) == SYS_MODE_MATCH && mflMatchMainState() == MFL_STATE_PLAY; }

// Needs a matchCostStop before the next start: a second start would save the wrappers as the
// originals, and they would call themselves.
void matchCostStart(bool countFill)
{
    g_cost.frames.clear();
    g_cost.started = false;
    g_cost.simMs = g_cost.drawMs = g_cost.presentMs = 0;
    sceneJobsInstall(countFill);
    g_cost.present = g_sysGfxHooks.presentFrame;
    g_sysGfxHooks.presentFrame = costPresent;
    g_cost.jobs = g_sysFrameServices.frameJobsRun;
    g_sysFrameServices.frameJobsRun = costJobs;
    g_cost.match = sysModeHandlerGet(SYS_MODE_MATCH);
    sysModeHandlerSet(SYS_MODE_MATCH, costMatch);
}

void matchCostStop()
{
    g_sysGfxHooks.presentFrame = g_cost.present;
    g_sysFrameServices.frameJobsRun = g_cost.jobs;
    sysModeHandlerSet(SYS_MODE_MATCH, g_cost.match);
    sceneJobsRemove();
}

const std::vector<FrameCost> &matchCostFrames() { return g_cost.frames; }
