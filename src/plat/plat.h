// Platform layer: what the shell needs of the operating system.
//
// Window, events, message boxes, clock and sleeps go through one table of
// operations (PlatOps) so that a back end can be swapped: the fake back end
// (the default, driven by tests through plat_fake.h) or the SDL2 back end
// (plat_sdl.h, the game).  Facts that plain POSIX answers the same way for
// both (paths, locks, registry file, names, locale) are in plat_sys.h.
#pragma once

#include <cstdint>

#include "plat/plat_sys.h"

enum PlatEventKind : uint8_t {
    PLAT_EV_QUIT,        // end of the message loop (window gone, SIGTERM, SIGINT)
    PLAT_EV_CLOSE,       // the window's close box
    PLAT_EV_SYSKEY,      // a key the window itself handles (key, alt)
    PLAT_EV_MAXIMIZE,    // the maximise box
    PLAT_EV_MOUSEMOVE,   // the mouse moved over the client area
    PLAT_EV_MOUSELEAVE,  // the mouse left the client area
    PLAT_EV_TEXT,        // composed text (UTF-8 in text)
    PLAT_EV_KEYMAP,      // the keyboard layout changed
    PLAT_EV_EXPOSED,     // the window's picture was lost (or resized) and must be shown again
};

enum PlatKey : uint8_t {
    PLAT_KEY_OTHER,
    PLAT_KEY_RETURN,
    PLAT_KEY_F4,
    PLAT_KEY_F10,
    PLAT_KEY_F11,
};

struct PlatEvent {
    PlatEventKind kind;
    PlatKey       key;
    uint8_t       alt;       // 1 when an Alt key was held
    char          text[32];  // PLAT_EV_TEXT: zero-terminated UTF-8
};

enum PlatBoxIcon : uint8_t { PLAT_BOX_ERROR, PLAT_BOX_WARNING };

struct PlatDisplayMode {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
};

// The swappable operations.  Every entry is set by a back end.
struct PlatOps {
    const char *name;
    bool (*init)();                                   // before any window
    void (*shutdown)();                               // closes the window and the back end
    bool (*windowCreate)(int32_t clientW, int32_t clientH, const char *title);  // hidden
    void (*windowShow)();
    void (*windowSetFullScreen)(bool on);             // full screen means desktop full screen
    void (*windowRestore)();
    void *(*windowNative)();                          // SDL_Window * in the SDL back end
    bool (*pollEvent)(PlatEvent *ev);                 // never blocks
    void (*pushQuit)();                               // a PLAT_EV_QUIT at the next poll
    bool (*messageBox)(PlatBoxIcon icon, const char *caption, const char *text);  // false: not shown
    int32_t (*desktopBitsPerPixel)();
    int32_t (*displayModes)(PlatDisplayMode *out, int32_t max);  // 15/16/24/32-bit modes only
    void (*showCursor)(bool shown);
    void (*disableScreenSaver)();
    void (*textInput)(bool on);
    uint64_t (*clockNs)();                            // monotonic
    void (*sleepMs)(uint32_t ms);                     // 0 yields
    // The window's red, green and blue gamma (1 neutral); false when the
    // platform cannot set it (the caller corrects the picture itself).
    bool (*windowSetGamma)(float r, float g, float b);
};

// The back end in use; the fake one until another is installed.
void platSetOps(const PlatOps *ops);
const PlatOps *platGetOps();

bool platInit();
void platShutdown();
bool platWindowCreate(int32_t clientW, int32_t clientH, const char *title);
void platWindowShow();
void platWindowSetFullScreen(bool on);
void platWindowRestore();
bool platWindowSetGamma(float r, float g, float b);
void *platWindowNative();
bool platPollEvent(PlatEvent *ev);
void platPushQuit();
// Shows a box when the back end can and always writes "caption: text" to
// stderr, so a headless run still tells why it stopped.
void platMessageBox(PlatBoxIcon icon, const char *caption, const char *text);
int32_t platDesktopBitsPerPixel();
int32_t platDisplayModes(PlatDisplayMode *out, int32_t max);
void platShowCursor(bool shown);
void platDisableScreenSaver();
void platTextInput(bool on);

// Clock: nanoseconds of a monotonic clock (frequency 1e9), milliseconds that
// wrap at 32 bits, and sleeps.
uint64_t platClockNs();
uint32_t platTimeMs();
void platSleepMs(uint32_t ms);
