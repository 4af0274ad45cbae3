// Fake back end of the platform layer: window, events, boxes and clock in
// memory.  It is the default back end, so code under test runs headless and
// deterministic; tests read and change the state below.
#pragma once

#include <cstdint>

#include "plat/plat.h"

enum { PLAT_FAKE_MAX_EVENTS = 64, PLAT_FAKE_MAX_MODES = 32, PLAT_FAKE_MAX_BOXES = 8 };

struct PlatFakeBox {
    PlatBoxIcon icon;
    char        caption[64];
    char        text[256];
};

struct PlatFakeState {
    bool     initOk;            // what init returns
    bool     windowCreateOk;    // what windowCreate returns
    bool     windowCreated;
    bool     windowShown;
    bool     fullScreen;
    int32_t  clientW, clientH;
    bool     cursorShown;
    bool     screenSaverOff;
    bool     textInputOn;
    int32_t  desktopBpp;
    int32_t  modeCount;
    PlatDisplayMode modes[PLAT_FAKE_MAX_MODES];
    int32_t  eventHead, eventCount;
    PlatEvent events[PLAT_FAKE_MAX_EVENTS];
    int32_t  boxCount;
    PlatFakeBox boxes[PLAT_FAKE_MAX_BOXES];
    uint64_t clockNs;           // advanced only by sleeps and by tests
    uint64_t sleptMs;           // total of every sleep
    int32_t  shutdowns;
    bool     gammaOk;           // what windowSetGamma returns (false: no window gamma)
    float    gamma[3];          // the last gamma asked for
};

extern const PlatOps g_platFakeOps;

// Clears the state to a fresh machine (desktop 32 bpp, no modes, clock 0)
// and installs the fake back end.
PlatFakeState *platFakeReset();
PlatFakeState *platFake();
void platFakePushEvent(const PlatEvent &ev);
