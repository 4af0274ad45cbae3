// The game's first screens as a new player meets them: the real game (its
// own wiring, start-up, frame loop, monotonic clock and frame limiter) over
// the build's data set, headless at 800x600 through the real OpenGL device
// (llvmpipe without a GPU), from its first frame through the language
// screen, the logos, the title and the attract cycle.  Nothing in the game
// knows it is measured: the benchmark only wraps the present hook.
//
// Each frame, from the end of one present to the end of the next, is put
// to the screen it presented: "language" (mode 1), "logos" (mode 2),
// "title" (mode 3 while the title screen steps) and "attract" (the rest of
// mode 3: the cycle's other steps and the opening movie).  Per screen:
//   <screen>_frames   frames presented or dropped on it
//   <screen>_ms       CPU milliseconds per frame of the whole process: the
//                     game's thread and every other (the software
//                     renderer's threads, the file reader, the mixer)
//   <screen>_cores    that CPU over the wall time: the share of a core the
//                     game takes on that screen, the limiter's sleep included
//   <screen>_draws, _programs, _textures, _blends, _fb_binds, _attachments,
//   _clears           the device's own counts of what it sent to GL, per
//                     frame (gdGlStats: draws, programs put in use, textures
//                     bound, blending switched, framebuffers bound, targets
//                     attached, clears)
// The run ends once the title and the attract screens have FRAMES frames
// each (the cycle loops; the screens before it pass once, for as long as
// they last) or after MAX_FRAMES; a screen never reached is an error.  With a
// software renderer the rasteriser's work of a frame may finish in the
// next one; over a screen's frames that evens out.
//
// The shell keeps process-wide state, so the game starts once per process:
// one iteration.
#include "game_install.h"
#include "gd/gl.h"
#include "gfx/gfx.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

enum Screen { SCREEN_LANGUAGE, SCREEN_LOGOS, SCREEN_TITLE, SCREEN_ATTRACT, SCREEN_COUNT, SCREEN_NONE = SCREEN_COUNT };
const char *const kScreenNames[SCREEN_COUNT] = {"language", "logos", "title", "attract"};
enum { FRAMES = 300, MAX_FRAMES = 6000 };
// The title screen's step of the attract mode.
const int32_t ATTRACT_TITLE_STEP = 3;

double clockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

Screen screenNow()
{
    switch (sysModeGet(0)) {
    case SYS_MODE_LANGUAGE:
        return SCREEN_LANGUAGE;
    case SYS_MODE_TITLE:
        return SCREEN_LOGOS;
    case SYS_MODE_ATTRACT:
        return sysModeGet(1) == ATTRACT_TITLE_STEP ? SCREEN_TITLE : SCREEN_ATTRACT;
    default:
        return SCREEN_NONE;
    }
}

struct Tally {
    int64_t frames;
    double cpuMs, wallMs;
    GdGlStats gl;
};

struct {
    void (*present)(uint32_t flags);
    double cpu, wall;   // at the end of the last present
    GdGlStats gl;
    Tally screens[SCREEN_COUNT];
} g_screens;

void addStats(GdGlStats *sum, const GdGlStats &now, const GdGlStats &before)
{
    sum->draws += now.draws - before.draws;
    sum->programChanges += now.programChanges - before.programChanges;
    sum->textureBinds += now.textureBinds - before.textureBinds;
    sum->blendChanges += now.blendChanges - before.blendChanges;
    sum->framebufferBinds += now.framebufferBinds - before.framebufferBinds;
    sum->attachments += now.attachments - before.attachments;
    sum->clears += now.clears - before.clears;
}

void tallyPresent(uint32_t flags)
{
    Screen screen = screenNow();
    g_screens.present(flags);
    double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID), wall = clockMs(CLOCK_MONOTONIC);
    GdGlStats gl = gdGlStats(gfxGetDevice());
    if (screen != SCREEN_NONE && g_screens.wall > 0) {
        Tally &t = g_screens.screens[screen];
        t.frames++;
        t.cpuMs += cpu - g_screens.cpu;
        t.wallMs += wall - g_screens.wall;
        addStats(&t.gl, gl, g_screens.gl);
    }
    g_screens.cpu = cpu;
    g_screens.wall = wall;
    g_screens.gl = gl;
}

// The screens before the attract cycle pass once, for as long as they last.
bool enoughFrames()
{
    return g_screens.screens[SCREEN_TITLE].frames >= FRAMES && g_screens.screens[SCREEN_ATTRACT].frames >= FRAMES;
}

// The title waits long before the cycle goes on, so within MAX_FRAMES the
// attract steps may not reach FRAMES: their _frames says over how many the
// figures are.
bool everyScreenSeen()
{
    for (const Tally &t : g_screens.screens)
        if (t.frames == 0)
            return false;
    return true;
}

void report(benchmark::State &state)
{
    for (int s = 0; s < SCREEN_COUNT; s++) {
        const Tally &t = g_screens.screens[s];
        const std::string name = kScreenNames[s];
        const double n = t.frames ? (double)t.frames : 1.0;
        state.counters[name + "_frames"] = (double)t.frames;
        state.counters[name + "_ms"] = t.cpuMs / n;
        state.counters[name + "_cores"] = t.wallMs > 0 ? t.cpuMs / t.wallMs : 0;
        state.counters[name + "_draws"] = t.gl.draws / n;
        state.counters[name + "_programs"] = t.gl.programChanges / n;
        state.counters[name + "_textures"] = t.gl.textureBinds / n;
        state.counters[name + "_blends"] = t.gl.blendChanges / n;
        state.counters[name + "_fb_binds"] = t.gl.framebufferBinds / n;
        state.counters[name + "_attachments"] = t.gl.attachments / n;
        state.counters[name + "_clears"] = t.gl.clears / n;
    }
}

void BM_FirstScreens(benchmark::State &state)
{
    std::string dir = benchGameStart(state);
    if (dir.empty())
        return;
    g_screens = {};
    g_screens.present = g_sysGfxHooks.presentFrame;
    g_sysGfxHooks.presentFrame = tallyPresent;
    for (auto _ : state) {
        for (int32_t frame = 0; frame < MAX_FRAMES && !enoughFrames() && sysLoopPass(); frame++) {
        }
    }
    g_sysGfxHooks.presentFrame = g_screens.present;
    report(state);
    if (!everyScreenSeen()) {
        for (int s = 0; s < SCREEN_COUNT; s++)
            std::fprintf(stderr, "first screens: %s %lld frames\n", kScreenNames[s],
                         (long long)g_screens.screens[s].frames);
        state.SkipWithError("a screen was not reached (the frames printed say which)");
    }
    benchGameEnd(dir);
}
BENCHMARK(BM_FirstScreens)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
