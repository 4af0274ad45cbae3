// Frame step and pacing.
//
// The first pass starts everything up; each later pass runs the services,
// the mode dispatcher and the frame body.  The frame step never waits: the
// present's limiter does.  When a frame took more than one limiter tick,
// the next one or two frames skip their present so the game catches up in
// time; game logic and frame jobs run in every frame.
#include "shell/shell_frame.h"

#include "plat/plat.h"
#include "core/fatal.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"
#include "shell/shell_startup.h"

// Each pass of sysFrameStep runs the services and the current mode's handler, then reaches
// sysFrameBody by one of three routes: directly under a screen overlay, directly with the catch-up
// cleared when the frame interval is above 1, or through the catch-up decision. The body ends in
// sysFrameEnd, which calls the selected frame-rate routine just before the present. The pacing
// state sits in file statics, and sysFrameReset clears it together with the step state in
// g_sysShell.
enum { SYS_VIRTUAL_WIDTH = 512, SYS_VIRTUAL_HEIGHT = 448, SYS_PRESENT_FLAGS = 0x106 };

static const uint8_t s_framesPerSecond[2] = {60, 50};
// Frame interval by MatchSetup byte 27.
static const uint32_t s_matchIntervals[2] = {2, 2};

// Zero means the next paced frame measures the elapsed ticks; above 1 it skips its present, and at
// exactly 1 it presents without measuring.
static int32_t s_catchUp;
static uint8_t s_routine;
static uint32_t s_chosenInterval;
static uint32_t s_frameRateMode;

typedef void (*SysFrameRateFn)();
static const SysFrameRateFn s_frameRateRoutines[2] = {sysFrameRateApplyOnce, sysFrameRateAlternate};

enum { MATCH_SETUP_INTERVAL_INDEX = 27, MATCH_SETUP_APPLY_INTERVAL = 30 };

void sysFrameReset()
{
    g_sysShell.frameStepState = 0;
    s_catchUp = 0;
    s_routine = 0;
    s_chosenInterval = 0;
    s_frameRateMode = 0;
}

int32_t sysCatchUpCount() { return s_catchUp; }

void sysSetFrameRateMode(uint32_t mode) { s_frameRateMode = mode ? 1 : 0; }
uint32_t sysGetFrameRateMode() { return s_frameRateMode; }
uint32_t sysFramesPerSecond() { return s_framesPerSecond[s_frameRateMode]; }

void sysFrameRateControlSet(uint8_t routine)
{
    // The value indexes the two-entry routine table, so anything above 1 is ignored and the old
    // choice stays.
    if (routine > 1)
        return;
    if (routine != s_routine)
        s_routine = routine;
}

void sysFrameRateControlReset()
{
    s_chosenInterval = 0;
    s_routine = 0;
}

uint8_t sysFrameRateRoutine() { return s_routine; }
uint32_t sysFrameRateChosenInterval() { return s_chosenInterval; }

void sysFrameRateApplyOnce()
{
    uint8_t *ms = g_sysFrameServices.matchSetup();
    if (!ms || !ms[MATCH_SETUP_APPLY_INTERVAL])
        return;
    uint8_t index = ms[MATCH_SETUP_INTERVAL_INDEX];
    // An index outside the table takes the last entry, so 5 reads entry 1.
    s_chosenInterval = s_matchIntervals[index < 2 ? index : 1];
    g_sysGfxHooks.setFrameIntervalRequest(s_chosenInterval);
    // Clearing the byte makes this a single request; the routine does nothing on later frames
    // until the byte is set again.
    ms[MATCH_SETUP_APPLY_INTERVAL] = 0;
}

void sysFrameRateAlternate()
{
    int32_t mode = sysModeGet(0);
    uint8_t *ms = g_sysFrameServices.matchSetup();
    uint32_t request = g_sysGfxHooks.getFrameIntervalRequest();
    // One failed condition is enough to fall back to routine 0, which first runs at the next
    // sysFrameEnd because this call was already chosen from the table.
    bool keep = (mode == SYS_MODE_ENTRANCE || mode == SYS_MODE_ATTRACT_DEMOS || mode == SYS_MODE_HIGHLIGHTS) &&
                !g_sysFrameServices.rplIsShowRunning() &&
                !(ms && ms[MATCH_SETUP_INTERVAL_INDEX] == 1) &&
                request == 1 &&
                g_sysFrameServices.gameSettingsByte497() == 0 &&
                !(g_sysGfxHooks.getFrameInterval() > request);
    if (!keep)
        s_routine = 0;
}

void sysFrameStateUpdate()
{
    SysFrameState &f = g_sysFrameState;
    // The unsigned addition lets the counter wrap instead of overflowing a signed value.
    f.frameCounter = int32_t(uint32_t(f.frameCounter) + 1u);
    f.virtualWidth = SYS_VIRTUAL_WIDTH;
    f.virtualHeight = SYS_VIRTUAL_HEIGHT;
    f.nearClip = g_sysGfxHooks.getNearClip();
    f.farClip = g_sysGfxHooks.getFarClip();
}

void sysPreFrame()
{
    g_sysFrameServices.netPump();
    g_sysFrameServices.criExecServer();
    g_sysFrameServices.padService();
    g_sysFrameServices.uiTaskRunFrame();
}

void sysFrameEnd()
{
    g_sysFrameServices.loadService();
    g_sysFrameServices.frameLoadUpdate();
    s_frameRateRoutines[s_routine]();
    g_sysGfxHooks.presentFrame(SYS_PRESENT_FLAGS);
}

int32_t sysFrameBody()
{
    g_sysGfxHooks.frameRenderStates(sysSettingsQuality() != 0);
    g_sysFrameServices.frameJobsRun();
    g_sysFrameServices.chatOverlayDraw();
    sysFrameEnd();
    sysFrameStateUpdate();
    return 0;
}

// First pass: settings, platform start-up, display, window, network port.
static void sysFrameStartup()
{
    g_sysGfxHooks.setWindowCursor(nullptr);
    sysSettingsLoad();
    SettingsFile s;
    // The copy is taken before the platform starts because the display and port steps below read
    // from it.
    sysSettingsGet(&s);
    if (!sysPlatformStartup())
        sysFatalError(1, "init");
    g_sysStartupSteps.displayApply(s.width, s.height, s.quality, s.fullScreen, s.brightness);
    platWindowShow();
    g_sysStartupSteps.netSetGamePort(s.udpPort);
    g_sysGfxHooks.setRunning();
    g_sysFrameServices.frameLoadInit();
    // Set last: until then each pass would come back here instead of running a frame.
    g_sysShell.frameStepState = 1;
}

// Decides whether this frame presents (catch-up) and runs the frame body.
static void sysFrameCatchUp()
{
    if (s_catchUp > 1) {
        g_sysGfxHooks.skipPresent();
        s_catchUp--;
    } else if (s_catchUp == 1) {
        s_catchUp = 0;
    } else {
        uint32_t n = g_sysGfxHooks.getElapsedTicks();
        if (n <= 1) {
            s_catchUp = 0;
        } else {
            g_sysGfxHooks.skipPresent();
            // Two ticks leave 1: this frame skips and the next presents. Five ticks are limited to
            // 3 and leave 2: this frame and the next skip, the third presents.
            s_catchUp = int32_t(n < 3 ? n : 3) - 1;
        }
    }
    sysFrameBody();
}

void sysFrameStep()
{
    if (g_sysShell.frameStepState == 0) {
        sysFrameStartup();
        return;
    }
    if (!g_sysGfxHooks.isRunning()) {
        // The sleep keeps the message loop from spinning while no mode or frame work is done.
        platSleepMs(500);
        return;
    }
    if (!g_sysGfxHooks.deviceUsable()) {
        platSleepMs(500);
        g_sysGfxHooks.presentFrame(0);
        return;
    }
    sysPreFrame();
    g_sysFrameServices.frameLoadReset();
    sysModeDispatch();
    bool overlay = g_sysGfxHooks.getScreenOverlay() != 0;
    // The mode handler has run since the first test, so the device is asked again before drawing.
    // Returning here leaves frameCounter unchanged although the mode counters have advanced.
    if (!g_sysGfxHooks.deviceUsable())
        return;
    if (overlay) {
        // This route leaves a pending catch-up count as it is.
        sysFrameBody();
        return;
    }
    if (g_sysGfxHooks.getFrameInterval() > 1) {
        // With an interval above 1 a frame of two ticks would be taken for a late one, so no
        // present is skipped here.
        s_catchUp = 0;
        sysFrameBody();
        return;
    }
    sysFrameCatchUp();
}
