// Fake input back end: devices, keys and the mouse in memory, changed by
// tests.  It is the default back end.
#pragma once

#include "plat/input.h"

enum { PLAT_INPUT_FAKE_DEVICES = 16 };

struct PlatInputFakeDevice {
    PlatInputDevice info;
    PlatPadCaps     caps;
    PlatPadState    state;
    bool            openOk;     // what padOpen returns
    bool            pollOk;     // what padPoll returns
    bool            open;       // opened and not closed
};

struct PlatInputFakeState {
    int32_t  deviceCount;       // attached devices, in enumeration order
    PlatInputFakeDevice devices[PLAT_INPUT_FAKE_DEVICES];
    uint8_t  keys[PLAT_KEYS];
    int32_t  keyCount;
    bool     keyboardOk;
    PlatMouseState mouse;
    int32_t  enumCalls;
    int32_t  enumVisited;       // devices shown to the callback by the last enumeration
};

extern const PlatInputOps g_platInputFakeOps;

// A machine with only the system keyboard (key count 0xEE), the mouse
// outside an inactive window; installs the fake back end.
PlatInputFakeState *platInputFakeReset();
PlatInputFakeState *platInputFake();
// Attaches a controller with a centred state; returns its record.
PlatInputFakeDevice *platInputFakeAddPad(const uint8_t *guid, const PlatPadCaps &caps, const char *name);
// Detaches a device (the next enumeration no longer sees it).
void platInputFakeRemove(const uint8_t *guid);
PlatInputFakeDevice *platInputFakeFind(const uint8_t *guid);
void platInputFakeKey(uint8_t code, bool down);
