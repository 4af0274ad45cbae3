// The game's logo screens as the player sees them: the real game (its own
// wiring, start-up and frame loop, the build's data set, the monotonic
// clock and the frame limiter) started headless in a temporary install
// with the windowed default settings (800x600), from its first frame until
// the attract cycle begins.
//
// Reported for the logo mode alone: its wall time in seconds ("wall_s"),
// its frames ("frames", game logic runs once in each) and the frames that
// were shown ("presents"), both per second ("logic_fps", "shown_fps"), and
// the CPU milliseconds of the whole logo mode, "main_cpu_ms" on the game's
// thread and "other_cpu_ms" on every other thread (the software renderer's,
// the file reader's and the audio mixer's), with the same per frame run
// ("main_ms", "other_ms").  A dropped frame costs less than a shown one and
// builds differ in how many they drop, so compare the totals and the wall
// time between builds; the per-frame figures only say where a frame goes.
// The logos last their written number of frames; at 60 frames a second that
// is the shortest wall time they can take.  "boot_s" is the wall time before
// them, from the game loop's first pass (the start-up) through the boot
// loading and the language mode: work moved out of the logo mode into the
// boot shows there.
//
// Where the missed frames come from: "late" counts the shown frames whose
// wait for the display tick found it already passed (each drops the
// present of the next one or two frames), "gap_max_ms" is the longest wall
// time between two shown frames.  With TL_LOGO_FRAMES=<file> every frame
// of the logo mode is written as a line: the present's start and end
// (monotonic ms), the game thread's CPU ms at both, shown (1/0) and the
// display ticks its wait took (0 for a dropped frame, which does not
// wait), for a histogram of frame times.
//
// The shell keeps process-wide state, so the game starts once per process:
// one iteration, and the benchmark filter picks one case per run.
#include "game_install.h"
#include "gfx/gfx.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double clockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

struct LogoFrame {
    double start, end, cpuStart, cpuEnd;
    int32_t shown;
    uint32_t ticks;
};

// Presents of the logo mode: the frame step marks a dropped frame before
// its body, so a frame whose present is still marked at the present was
// not shown.
struct LogoCount {
    void (*present)(uint32_t flags);
    bool counting;
    int32_t frames, shown, late;
    double lastShown, gapMax;
    std::vector<LogoFrame> log;
} g_count;

void countPresent(uint32_t flags)
{
    if (!g_count.counting) {
        g_count.present(flags);
        return;
    }
    LogoFrame f{clockMs(CLOCK_MONOTONIC), 0, clockMs(CLOCK_THREAD_CPUTIME_ID), 0, !gfxPresentSkipped(), 0};
    g_count.present(flags);
    f.end = clockMs(CLOCK_MONOTONIC);
    f.cpuEnd = clockMs(CLOCK_THREAD_CPUTIME_ID);
    g_count.frames++;
    if (f.shown) {
        f.ticks = gfxGetElapsedTicks();
        g_count.shown++;
        g_count.late += f.ticks > 1;
        if (g_count.lastShown > 0 && f.end - g_count.lastShown > g_count.gapMax)
            g_count.gapMax = f.end - g_count.lastShown;
        g_count.lastShown = f.end;
    }
    if (g_count.log.size() < g_count.log.capacity())
        g_count.log.push_back(f);
}

void writeFrames(const char *path)
{
    FILE *f = path ? std::fopen(path, "w") : nullptr;
    if (!f)
        return;
    for (const LogoFrame &l : g_count.log)
        std::fprintf(f, "%.3f %.3f %.3f %.3f %d %u\n", l.start, l.end, l.cpuStart, l.cpuEnd, l.shown, l.ticks);
    std::fclose(f);
}

void BM_LogoScreens(benchmark::State &state)
{
    enum { MAX_FRAMES = 20000 };
    std::string dir = benchGameStart(state);
    if (dir.empty())
        return;
    g_count = LogoCount{g_sysGfxHooks.presentFrame, false, 0, 0, 0, 0, 0, {}};
    g_count.log.reserve(MAX_FRAMES);   // nothing allocated in the timed frames
    g_sysGfxHooks.presentFrame = countPresent;
    double start = clockMs(CLOCK_MONOTONIC), wall0 = 0, wall = 0, main0 = 0, main = 0, all0 = 0, all = 0;
    for (auto _ : state) {
        for (int32_t frame = 0; frame < MAX_FRAMES && sysLoopPass(); frame++) {
            int32_t mode = sysModeGet(0);
            if (mode == SYS_MODE_TITLE && !g_count.counting) {
                g_count.counting = true;
                wall0 = clockMs(CLOCK_MONOTONIC);
                main0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
                all0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
            } else if (mode > SYS_MODE_TITLE) {
                break;
            }
        }
        // The frame that changed the mode is the logos' last.
        wall = clockMs(CLOCK_MONOTONIC) - wall0;
        main = clockMs(CLOCK_THREAD_CPUTIME_ID) - main0;
        all = clockMs(CLOCK_PROCESS_CPUTIME_ID) - all0;
    }
    if (sysModeGet(0) <= SYS_MODE_TITLE)
        benchGameFail(state, "the logos did not end");
    double n = g_count.frames ? (double)g_count.frames : 1.0;
    state.counters["boot_s"] = (wall0 - start) / 1e3;
    state.counters["wall_s"] = wall / 1e3;
    state.counters["frames"] = g_count.frames;
    state.counters["presents"] = g_count.shown;
    state.counters["logic_fps"] = g_count.frames / (wall / 1e3);
    state.counters["shown_fps"] = g_count.shown / (wall / 1e3);
    state.counters["main_cpu_ms"] = main;
    state.counters["other_cpu_ms"] = all - main;
    state.counters["main_ms"] = main / n;
    state.counters["other_ms"] = (all - main) / n;
    state.counters["late"] = g_count.late;
    state.counters["gap_max_ms"] = g_count.gapMax;
    writeFrames(std::getenv("TL_LOGO_FRAMES"));
    benchGameEnd(dir);
}
BENCHMARK(BM_LogoScreens)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
