// What the input family takes from the program shell above it: the known
// devices and button maps of settings.dat, the title screens' any-button
// latch, and for the chat the player's name, the font and whether a network
// session runs.
//
// The shell points the table at its settings record and frame services in
// sysHooksReset (shell_hooks.h), which also runs before main().  Until then
// every entry is a stand-in that acts as if no device were known.
#pragma once

#include <cstdint>

enum { SYS_INPUT_DEVICES = 16 };

// One known input device, 44 bytes; settings.dat holds SYS_INPUT_DEVICES.
struct InputDeviceEntry {
    uint8_t port;          // pad port 0-7; 0xff none; 8 or more counts as free
    uint8_t reserved[3];
    uint8_t guid[16];      // device instance id
    uint8_t map[24];       // device control per pad bit 0-15, then the stick halves; 0xff unmapped
};
static_assert(sizeof(InputDeviceEntry) == 44);

struct InputShellHooks {
    // settings.dat's device entries (sysSettingsGet, sysInputDevice*)
    void (*devicesGet)(InputDeviceEntry *out);   // SYS_INPUT_DEVICES entries
    void (*guidForPort)(uint8_t port, uint8_t *guid);
    int32_t (*portForGuid)(const uint8_t *guid);
    void (*mapGet)(const uint8_t *guid, uint8_t *map);
    void (*mapSet)(const uint8_t *guid, const uint8_t *map);
    void (*mapDefault)(const uint8_t *guid);
    void (*assignPort)(const uint8_t *guid, uint8_t port);
    void (*registerDevice)(const uint8_t *guid);
    // sysAnyButtonLatchCollect: the pressed buttons of device port 0
    void (*anyButtonCollect)(uint16_t pressed);
    // the chat overlay
    const char *(*playerName)();
    const char *(*fontFace)();
    int32_t (*netTransportActive)();
};

extern InputShellHooks g_inputShellHooks;
