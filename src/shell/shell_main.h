// Program entry, the game window, its events and the shut-down list.
#pragma once

#include <cstdint>

#include "core/fatal.h"   // SYS_WINDOW_TITLE

struct PlatEvent;

enum { SYS_CLIENT_WIDTH = 640, SYS_CLIENT_HEIGHT = 480 };

// The whole life of the process: guards, window, message loop, shut-down.
// Returns the process status (0 after a normal end and after a quiet second
// start); fatal errors and refusals end the process inside.
int32_t sysMain();

// 1: go on; 0: another instance runs, end quietly.  Refusals end the process.
int32_t sysStartupGuards();
int32_t sysDriveCheck();     // 0 when running from an optical disc
int32_t sysIsInstalled();    // 1 when the registry names an existing install folder

void *sysGetWindow();        // the platform's window (SDL_Window * in the game)

// Non-zero: the loop ends after this pass and runs the shut-down list.
// Zero: closes the window, which ends the loop through the same list.
int32_t sysRequestQuit(int32_t flag);

// The window's own handling of one event.
void sysHandleEvent(const PlatEvent &ev);

// One pass of the message loop: every queued event, then one frame step.
// Returns 1 to go on, 0 when the loop has ended (the shut-down list ran).
int32_t sysLoopPass();

// The shut-down list, in its fixed order.
void sysPlatformShutdown();

// Any-button latch of the title and attract screens: the device read ORs
// the pressed buttons of device port 0 into it while it is enabled.
void sysAnyButtonLatchEnable(int32_t enable);
uint16_t sysAnyButtonLatchGet();
void sysAnyButtonLatchCollect(uint16_t pressed);   // called by the device read

// Shared small routines.
int32_t sysReturnOne();
int32_t sysReturnZero();
bool sysReturnFalse();
void sysNop(...);
// Fills an 8-byte clock record with BCD digits: byte 0 = 0, bytes 1-3 =
// second, minute, hour, byte 4 unchanged, bytes 5-6 = day, month, byte 7 =
// year - 2000 (clamped to 0-99).  Returns 0 when the clock cannot be read.
int32_t sysLocalTimeBcd(uint8_t *record);

// Process-wide state the tests inspect.
struct SysShellState {
    uint8_t frameStepState;   // 0 start-up pending, 1 running
    uint8_t quitFlag;
    uint8_t cursorShown;
    uint8_t frameMeterShown;  // F11: the frame rate and CPU per frame in a corner
};
extern SysShellState g_sysShell;
