// Settings file ("settings.dat"), the registry file and the install folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input/input_hooks.h"

#define SYS_REGISTRY_KEY "SOFTWARE\\DAREVARA8VO\\RO8ZO"

// The device entries (InputDeviceEntry, SYS_INPUT_DEVICES) belong to the
// input family, which reads them through its hook table.
enum { SYS_PATH_MAX = 1040, SYS_SETTINGS_SIZE = 912 };

// The file is an exact image of this record, little-endian.
struct SettingsFile {
    uint16_t version;      // written as 2, not checked on reading
    uint16_t checksum;     // 16-bit sum of the bytes at offsets 4-911
    uint16_t width;
    uint16_t height;
    uint8_t  fullScreen;
    uint8_t  brightness;   // 0-16, 8 neutral
    uint8_t  quality;      // render-target quality 0-2
    uint8_t  reserved;
    InputDeviceEntry devices[SYS_INPUT_DEVICES];
    uint32_t addresses[16];   // slot 0: the last network address, bytes in address order
    uint32_t udpPort;
    char     playerName[64];
    char     fontFace[64];
};
static_assert(sizeof(SettingsFile) == SYS_SETTINGS_SIZE);
static_assert(offsetof(SettingsFile, devices) == 12);
static_assert(offsetof(SettingsFile, addresses) == 716);
static_assert(offsetof(SettingsFile, udpPort) == 780);
static_assert(offsetof(SettingsFile, playerName) == 784);
static_assert(offsetof(SettingsFile, fontFace) == 848);

extern const uint8_t g_sysKeyboardGuid[16];

// Loads "settings.dat" of the install folder: a missing, damaged or
// unreadable file gives the defaults (the reason printed, but for a file
// that is not there).
void sysSettingsLoad();
// The same from a file of any name.
void sysSettingsLoadFile(const char *path);
// Writes the record to "settings.dat" in the install folder through a
// temporary file; 1 on success.  On failure the old file stays and the
// reason is printed.
int32_t sysSettingsSave();
// Makes the defaults with a window instead of the full screen the record
// in force and writes them to `path` (the build's and the tests' installs);
// 1 on success.
int32_t sysSettingsWriteWindowedDefaults(const char *path);
void sysSettingsDefaults();
uint32_t sysSettingsChecksum();
void sysSettingsGet(SettingsFile *dst);
void sysSettingsPut(const SettingsFile *src);
uint8_t sysSettingsQuality();
uint32_t sysSettingsAddressGet(int32_t slot);
void sysSettingsAddressSet(uint32_t value, int32_t slot);
const char *sysSettingsPlayerName();
const char *sysSettingsFontFace();

void sysInputDeviceGuidForPort(uint8_t port, uint8_t *guid);
int32_t sysInputDevicePortForGuid(const uint8_t *guid);
void sysInputDeviceMapGet(const uint8_t *guid, uint8_t *map);
void sysInputDeviceMapSet(const uint8_t *guid, const uint8_t *map);
void sysInputDeviceMapDefault(const uint8_t *guid);
void sysInputDeviceAssignPort(const uint8_t *guid, uint8_t port);
void sysInputDeviceRegister(const uint8_t *guid);

int32_t sysRegReadValue(const char *keyPath, const char *name, char *buf, size_t size);
int32_t sysRegReadDword(const char *keyPath, const char *name, uint32_t *out);

// 1 when the registry file names an install folder: an absolute path to an
// existing folder other than the root.  Otherwise 0, and sysInstallProblem
// says why in one line naming the file.
int32_t sysInstallDirCheck();
const char *sysInstallProblem();
// The install folder with one trailing '/' (links and ".." resolved); also
// made the current folder.  Without a usable registry value: the program's
// own folder.
const char *sysInstallDir();
// The install folder followed by "dat/": 1 when it fits in size, otherwise
// its length (nothing written).
int32_t sysDataDir(char *dst, size_t size);

// Back to the state before start-up (tests).
void sysSettingsReset();
