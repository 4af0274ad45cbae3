/*
 * Wraps the present hook to charge each frame's cost to the screen it showed. tallyPresent calls
 * the saved hook, then adds the CPU, wall and GL differences since the previous present to that
 * screen's tally. All state sits in g_tally: screenTallyStart clears it, and screenTallyStop
 * leaves the totals readable. screenLanguageDecide takes its timing from the same frame counts.
 */
#include "tests/game/screen_tally.h"

#include "gfx/gfx.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"
#include "tests/game/game_keys.h"

#include <ctime>

const char *const kScreenNames[SCREEN_COUNT] = {"language", "logos", "title", "attract"};

namespace {

// The title screen's step of the attract mode.
const int32_t ATTRACT_TITLE_STEP = 3;
// Frames the decide key is held down, as a quick tap.
const int32_t DECIDE_HOLD = 4;

double clockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

struct {
    void (*present)(uint32_t flags);
    double cpu, wall;   // at the end of the last present (wall 0: none yet)
    GdGlStats gl;
    ScreenTally screens[SCREEN_COUNT];
    int32_t decideDown;   // frames since decide went down (0: not yet)
} g_tally;

void tallyPresent(uint32_t flags)
{
    // Read before the saved hook runs, so a mode change made during the present cannot move this
    // frame to another screen.
    ScreenId screen = screenNow();
    g_tally.present(flags);
    double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID), wall = clockMs(CLOCK_MONOTONIC);
    GdGlStats gl = gdGlStats(gfxGetDevice());
    if (screen != SCREEN_NONE && g_tally.wall > 0) {
        ScreenTally &t = g_tally.screens[screen];
        t.frames++;
        t.cpuMs += cpu - g_tally.cpu;
        t.wallMs += wall - g_tally.wall;
        screenStatsAdd(&t.gl, gl, g_tally.gl);
    }
    // The baseline moves on even when nothing was tallied; otherwise time spent in an untallied
    // mode would be charged to the next tallied frame.
    g_tally.cpu = cpu;
    g_tally.wall = wall;
    g_tally.gl = gl;
}

}  // namespace

ScreenId screenNow()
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

void screenStatsAdd(GdGlStats *sum, const GdGlStats &now, const GdGlStats &before)
{
    sum->draws += now.draws - before.draws;
    sum->programChanges += now.programChanges - before.programChanges;
    sum->textureBinds += now.textureBinds - before.textureBinds;
    sum->blendChanges += now.blendChanges - before.blendChanges;
    sum->framebufferBinds += now.framebufferBinds - before.framebufferBinds;
    sum->attachments += now.attachments - before.attachments;
    sum->clears += now.clears - before.clears;
}

void screenLanguageDecide(int64_t frames)
{
    if (g_tally.decideDown == 0 && screenNow() == SCREEN_LANGUAGE &&
        g_tally.screens[SCREEN_LANGUAGE].frames >= frames) {
        gameKeyPush(SDL_SCANCODE_RETURN, true);
        // From 1, the next four calls count 2, 3, 4, 5; at 5 the key goes up, and neither branch
        // matches again.
        g_tally.decideDown = 1;
    } else if (g_tally.decideDown > 0 && g_tally.decideDown <= DECIDE_HOLD && ++g_tally.decideDown > DECIDE_HOLD) {
        gameKeyPush(SDL_SCANCODE_RETURN, false);
    }
}

void screenTallyStart()
{
    // Cleared before the hook is saved, as the saved pointer lives in the same struct.
    g_tally = {};
    g_tally.present = g_sysGfxHooks.presentFrame;
    g_sysGfxHooks.presentFrame = tallyPresent;
}

void screenTallyStop()
{
    // Restores the old hook only while tallyPresent is still installed, so a hook set later is not
    // overwritten.
    if (g_sysGfxHooks.presentFrame == tallyPresent)
        g_sysGfxHooks.presentFrame = g_tally.present;
}

const ScreenTally &screenTally(ScreenId s) { return g_tally.screens[s]; }
