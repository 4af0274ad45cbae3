// Program entry: start-up guards, the window, the message loop and the
// shut-down list.
#include "shell/shell_main.h"
#include "shell/lang_select.h"

#include <cstdarg>
#include <cstdio>

#include "plat/plat.h"
#include "core/fatal.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_settings.h"
#include "shell/shell_startup.h"

// Carries the process from the install and single-instance checks to the shut-down list. sysMain
// creates the window and repeats sysLoopPass until it returns 0; a pass hands the queued events to
// sysHandleEvent and then runs one frame step. The loop ends on a quit event taken from the queue
// or on quitFlag, tested after the frame step, and both ways run sysPlatformShutdown before
// returning 0. The any-button latch and the small helpers at the end stand apart from that path.
SysShellState g_sysShell;

static uint16_t s_latch;
static bool s_latchOn;

int32_t sysDriveCheck() { return platOnOpticalMedia() ? 0 : 1; }

int32_t sysIsInstalled() { return sysInstallDirCheck(); }

int32_t sysStartupGuards()
{
    if (!sysDriveCheck())
        sysStartupRefusal("This program cannot be run from the CD/DVD-ROM.");
    if (!sysIsInstalled()) {
        std::fprintf(stderr, "%s\n", sysInstallProblem());
        sysStartupRefusal("The game is not properly installed.");
    }
    sysLanguageInstallCheck();
    // The lock lives in the install folder, so two installs (parallel test
    // runs) never refuse each other.
    const char *dir = sysInstallDir();
    // Three results matter: a failed lock is fatal, an acquired one lets the start go on, and
    // anything else means the lock is already held, which is when the settings tool is looked for.
    PlatLockResult lock = platInstanceLock(dir);
    if (lock == PLAT_LOCK_FAILED)
        sysFatalError(0, "mutex");
    if (lock == PLAT_LOCK_ACQUIRED)
        return 1;
    if (platSettingsToolRunning(dir))
        sysStartupRefusal("This program cannot be started if \"Settings\" is performing.");
    // Another instance runs: it keeps the screen, this one ends quietly.
    return 0;
}

void *sysGetWindow() { return platWindowNative(); }

int32_t sysRequestQuit(int32_t flag)
{
    if (flag) {
        // Only a mark: the current pass finishes its frame before sysLoopPass tests it.
        g_sysShell.quitFlag = 1;
        return flag;
    }
    // Closing the window: the same path as the close box.
    PlatEvent ev{};
    ev.kind = PLAT_EV_CLOSE;
    // The event is handled at once rather than queued, so drawing is stopped before this returns.
    sysHandleEvent(ev);
    return 0;
}

void sysHandleEvent(const PlatEvent &ev)
{
    switch (ev.kind) {
    case PLAT_EV_CLOSE:
        // The window goes away: stop drawing, then end the loop.
        g_sysGfxHooks.clearRunning();
        // The shut-down list does not run here; it waits until sysLoopPass takes the quit event
        // from the queue.
        platPushQuit();
        break;
    case PLAT_EV_SYSKEY:
        if (ev.key == PLAT_KEY_RETURN && ev.alt)
            g_sysFrameServices.toggleFullScreen();
        else if (ev.key == PLAT_KEY_F4 && ev.alt) {
            PlatEvent close{};
            close.kind = PLAT_EV_CLOSE;
            // Alt+F4 re-enters this function once with a close event, so it cannot drift from the
            // close box's behaviour.
            sysHandleEvent(close);
        } else if (ev.key == PLAT_KEY_F10)
            g_sysFrameServices.chatEntryToggle();
        else if (ev.key == PLAT_KEY_F11)
            g_sysShell.frameMeterShown ^= 1;
        break;
    case PLAT_EV_MAXIMIZE:
        // The window is never maximised: the box toggles full screen.
        platWindowRestore();
        g_sysFrameServices.toggleFullScreen();
        break;
    case PLAT_EV_MOUSEMOVE:
        // The flag limits a stream of move events to one platform call; the leave event uses it
        // the same way in reverse.
        if (g_sysShell.cursorShown) {
            platShowCursor(false);
            g_sysShell.cursorShown = 0;
        }
        break;
    case PLAT_EV_MOUSELEAVE:
        if (!g_sysShell.cursorShown) {
            platShowCursor(true);
            g_sysShell.cursorShown = 1;
        }
        break;
    case PLAT_EV_TEXT:
        g_sysFrameServices.chatText(ev.text);
        break;
    case PLAT_EV_KEYMAP:
        g_sysFrameServices.chatKeymapChanged();
        break;
    case PLAT_EV_EXPOSED:
        g_sysGfxHooks.windowExposed();
        break;
    case PLAT_EV_QUIT:
        break;
    }
}

void sysPlatformShutdown()
{
    SysStartupSteps &s = g_sysStartupSteps;
    SysGfxHooks &g = g_sysGfxHooks;
    // The order matters: the movie goes before the device, the sound driver stops before it is
    // released, and the instance lock is freed last so that a new start cannot get past the guards
    // while this one is still closing.
    s.chatRelease();
    sysShutdown();
    g.movieShutdown();
    g.deviceEnd();
    g.deviceShutdown();
    s.sndDriverStop();
    s.sndAdxShutdown();
    s.criShutdown();
    s.criFsStop();
    s.sndDriverRelease();
    s.comUninit();
    s.netWinsockShutdown();
    s.timerPeriodEnd();
    platShutdown();
    platInstanceUnlock();
}

int32_t sysLoopPass()
{
    PlatEvent ev;
    while (platPollEvent(&ev)) {
        // Quit returns straight away, without a frame step and without reading events queued
        // behind it.
        if (ev.kind == PLAT_EV_QUIT) {
            sysPlatformShutdown();
            return 0;
        }
        sysHandleEvent(ev);
    }
    sysFrameStep();
    // The overlay is switched off once the network transport is no longer active, checked after
    // the frame that may have ended it.
    if (g_sysFrameServices.chatOverlayOn() && !g_sysFrameServices.netTransportActive())
        g_sysFrameServices.chatOverlayOff();
    if (g_sysShell.quitFlag) {
        sysPlatformShutdown();
        return 0;
    }
    return 1;
}

int32_t sysMain()
{
    if (!sysStartupGuards())
        return 0;
    if (!platInit())
        sysFatalError(0, "init class");
    // Read before the window exists but reported after it is created; a depth of 8 bits or less
    // only warns, and the game goes on.
    int32_t bpp = platDesktopBitsPerPixel();
    if (!platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE))
        sysFatalError(0, "init window");
    // The rest of the start-up happens in the first sysFrameStep, which this zero selects.
    g_sysShell.frameStepState = 0;
    g_sysShell.quitFlag = 0;
    if (bpp <= 8)
        platMessageBox(PLAT_BOX_WARNING, SYS_WINDOW_TITLE,
                       "You cannot run the game in Windowed Mode with the current display settings.");
    // The screen saver never starts while the game runs.
    platDisableScreenSaver();
    while (sysLoopPass()) {
    }
    return 0;
}

void sysAnyButtonLatchEnable(int32_t enable)
{
    // Enabling drops old presses; disabling keeps the collected bits readable.
    if (enable)
        s_latch = 0;
    s_latchOn = enable != 0;
}

uint16_t sysAnyButtonLatchGet() { return s_latch; }

void sysAnyButtonLatchCollect(uint16_t pressed)
{
    if (s_latchOn)
        s_latch = uint16_t(s_latch | pressed);
}

int32_t sysReturnOne() { return 1; }
int32_t sysReturnZero() { return 0; }
bool sysReturnFalse() { return false; }
void sysNop(...) {}

static uint8_t bcd(int32_t v)
{
    if (v < 0)
        v = 0;
    if (v > 99)
        return 0x99;
    // Tens go in the high four bits and units in the low four, so 37 becomes 0x37.
    return uint8_t(((v / 10) << 4) | (v % 10));
}

int32_t sysLocalTimeBcd(uint8_t *record)
{
    PlatLocalTime t;
    // Both failures return before the first write, so the caller's record stays as it was.
    if (!record || !platLocalTime(&t))
        return 0;
    record[0] = 0;
    record[1] = bcd(t.second);
    record[2] = bcd(t.minute);
    record[3] = bcd(t.hour);
    record[5] = bcd(t.day);
    record[6] = bcd(t.month);
    // 2024 is stored as 0x24, while 1999 gives -1 and is stored as 0.
    record[7] = bcd(t.year - 2000);
    return 1;
}
