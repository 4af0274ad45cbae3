// The game's first screens as a new player meets them: the real game (its
// own wiring, start-up, frame loop, monotonic clock and frame limiter) over
// the build's data set, headless at 800x600 through the real OpenGL device
// (llvmpipe without a GPU), from its first frame through the language
// screen, the logos, the title and the attract cycle.  Nothing in the game
// knows it is measured: the benchmark only wraps the present hook.
//
// The install has both text languages, as the game installs them, so the
// language screen asks; it is held FRAMES frames, then decide is pressed
// through the game's own input (the first language, English, goes on).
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
// each (the cycle loops; the logos pass once, for as long as they last) or
// after MAX_FRAMES; a screen never reached is an error.  With a software
// renderer the rasteriser's work of a frame may finish in the
// next one; over a screen's frames that evens out.
//
// The game starts once per process, so each run of the benchmark plays it
// in a child process of its own (game_install.h): one iteration.
#include "game_install.h"
#include "tests/game/screen_tally.h"
#include "shell/shell_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The screens after the language screen get MAX_FRAMES passes of the loop
// whatever its hold took; a language screen that never goes on ends the
// run at twice that.
enum { FRAMES = 300, MAX_FRAMES = 6000 };

// The language screen is held for FRAMES; the logos pass once, for as long
// as they last.
bool enoughFrames()
{
    return screenTally(SCREEN_TITLE).frames >= FRAMES && screenTally(SCREEN_ATTRACT).frames >= FRAMES;
}

// The title waits long before the cycle goes on, so within MAX_FRAMES the
// attract steps may not reach FRAMES: their _frames says over how many the
// figures are.
bool everyScreenSeen()
{
    for (int s = 0; s < SCREEN_COUNT; s++)
        if (screenTally(ScreenId(s)).frames == 0)
            return false;
    return true;
}

void report(benchmark::State &state)
{
    for (int s = 0; s < SCREEN_COUNT; s++) {
        const ScreenTally &t = screenTally(ScreenId(s));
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
    std::string dir = benchGameStart(state, BENCH_TEXTS_BOTH);
    if (dir.empty())
        return;
    screenTallyStart();
    for (auto _ : state) {
        for (int32_t frame = 0, pass = 0; frame < MAX_FRAMES && pass < 2 * MAX_FRAMES && !enoughFrames(); pass++) {
            bool language = screenNow() == SCREEN_LANGUAGE;
            screenLanguageDecide(FRAMES);
            if (!sysLoopPass())
                break;
            frame += language ? 0 : 1;
        }
    }
    screenTallyStop();
    report(state);
    if (!everyScreenSeen()) {
        for (int s = 0; s < SCREEN_COUNT; s++)
            std::fprintf(stderr, "first screens: %s %lld frames\n", kScreenNames[s],
                         (long long)screenTally(ScreenId(s)).frames);
        benchGameFail(state, "a screen was not reached (the frames printed say which)");
    }
    benchGameEnd(dir);
}
BENCHMARK(BM_FirstScreens)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
