// The input family's view of the shell, with stand-ins for a program that
// has no settings record: no device is known and every map is unmapped.
#include "input/input_hooks.h"

#include <cstring>

static void si_devicesGet(InputDeviceEntry *out) { std::memset(out, 0, sizeof(InputDeviceEntry) * SYS_INPUT_DEVICES); }
static void si_guidForPort(uint8_t, uint8_t *guid) { std::memset(guid, 0, 16); }
static int32_t si_portForGuid(const uint8_t *) { return -1; }
static void si_mapGet(const uint8_t *, uint8_t *map) { std::memset(map, 0xff, 24); }
static void si_mapSet(const uint8_t *, const uint8_t *) {}
static void si_mapDefault(const uint8_t *) {}
static void si_assignPort(const uint8_t *, uint8_t) {}
static void si_registerDevice(const uint8_t *) {}
static void si_anyButtonCollect(uint16_t) {}
static const char *si_text() { return ""; }
static int32_t si_netTransportActive() { return 0; }

InputShellHooks g_inputShellHooks = {
    .devicesGet = si_devicesGet,
    .guidForPort = si_guidForPort,
    .portForGuid = si_portForGuid,
    .mapGet = si_mapGet,
    .mapSet = si_mapSet,
    .mapDefault = si_mapDefault,
    .assignPort = si_assignPort,
    .registerDevice = si_registerDevice,
    .anyButtonCollect = si_anyButtonCollect,
    .playerName = si_text,
    .fontFace = si_text,
    .netTransportActive = si_netTransportActive,
};
