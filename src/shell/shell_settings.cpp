// Settings file, registry reads and the install folder.
//
// settings.dat is outside input (another program shares it): a file of the
// wrong size or with a wrong checksum gives the defaults, and a file that
// passes has its strings terminated and its values brought into range.
// Defaults are never written back; only sysSettingsSave writes the file.
#include "shell/shell_settings.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "plat/plat_sys.h"

static_assert(std::endian::native == std::endian::little, "settings.dat is read as a memory image");

// DirectInput's published id of the system keyboard, kept so that files
// written by the settings program stay meaningful.
const uint8_t g_sysKeyboardGuid[16] = {0x61, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11,
                                       0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

static const uint8_t s_keyboardMap[24] = {59, 255, 255, 57, 200, 205, 208, 203, 44, 46, 16, 18,
                                          17, 32, 45, 30, 255, 255, 255, 255, 255, 255, 255, 255};
static const uint8_t s_padMap[24] = {13, 14, 15, 4, 0, 3, 1, 2, 11, 12, 9, 10,
                                     8, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

enum : uint32_t { SYS_DEFAULT_PORT = 5739, SYS_BRIGHTNESS_MAX = 16, SYS_QUALITY_MAX = 2 };

static SettingsFile s_settings;
static char s_installDir[SYS_PATH_MAX];
static int32_t s_nextDevice = 1;

void sysSettingsReset()
{
    s_settings = SettingsFile{};
    s_installDir[0] = 0;
    s_nextDevice = 1;
}

static uint16_t checksumOf(const SettingsFile &s)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&s);
    uint32_t sum = 0;
    for (size_t i = 4; i < sizeof s; i++)
        sum += b[i];
    return uint16_t(sum);
}

uint32_t sysSettingsChecksum() { return checksumOf(s_settings); }

// The default player name: the user name, else the computer name, else
// "unknown"; a name of 16 characters or more does not fit the system's
// 16-byte buffer and counts as a failure.
static void defaultPlayerName(char *out, size_t size)
{
    char buf[256];
    bool ok = platUserName(buf, sizeof buf) && buf[0] && std::strlen(buf) < 16;
    if (!ok)
        ok = platHostName(buf, sizeof buf) && buf[0] && std::strlen(buf) < 16;
    if (!ok)
        std::strcpy(buf, "unknown");
    std::snprintf(out, size, "%s", buf);
    for (char *p = out; *p; p++)
        if (uint8_t(*p) & 0x80)
            *p = '?';
}

void sysSettingsDefaults()
{
    SettingsFile &s = s_settings;
    s = SettingsFile{};
    s.version = 2;
    s.width = 800;
    s.height = 600;
    s.fullScreen = 1;
    s.brightness = 8;
    s.quality = 1;
    for (InputDeviceEntry &e : s.devices) {
        e.port = 0xff;
        std::memset(e.map, 0xff, sizeof e.map);
    }
    s.devices[0].port = 0;
    std::memcpy(s.devices[0].guid, g_sysKeyboardGuid, 16);
    std::memcpy(s.devices[0].map, s_keyboardMap, 24);
    const uint8_t addr[4] = {128, 128, 128, 128};
    std::memcpy(&s.addresses[0], addr, 4);
    s.udpPort = SYS_DEFAULT_PORT;
    defaultPlayerName(s.playerName, sizeof s.playerName);
    std::snprintf(s.fontFace, sizeof s.fontFace, "%s", "MS UI Gothic");
    s.checksum = checksumOf(s);
}

// Brings a record that passed its checksum into the ranges the game relies on.
static void validate(SettingsFile &s)
{
    s.playerName[sizeof s.playerName - 1] = 0;
    s.fontFace[sizeof s.fontFace - 1] = 0;
    if (s.brightness > SYS_BRIGHTNESS_MAX)
        s.brightness = SYS_BRIGHTNESS_MAX;
    if (s.quality > SYS_QUALITY_MAX)
        s.quality = SYS_QUALITY_MAX;
    if (s.udpPort < 1 || s.udpPort > 65535)
        s.udpPort = SYS_DEFAULT_PORT;
    s.checksum = checksumOf(s);
}

// Reads the record; false with the reason in why ("" when there is no
// file at all, which is the first start and needs no message).
static bool readImage(const char *path, SettingsFile *out, const char **why)
{
    uint8_t *bytes = nullptr;
    size_t size = 0;
    *why = "";
    if (!platReadRegularFile(path, SYS_SETTINGS_SIZE, &bytes, &size)) {
        if (errno != ENOENT)
            *why = errno == EFBIG ? "has the wrong size" : platFileErrorText(errno);
        return false;
    }
    bool ok = size == SYS_SETTINGS_SIZE;
    if (ok)
        std::memcpy(out, bytes, sizeof *out);
    delete[] bytes;
    if (!ok)
        *why = size == 0 ? "is empty" : "has the wrong size";
    else if (checksumOf(*out) != out->checksum)
        *why = "fails its checksum";
    return ok && !**why;
}

static void settingsPath(char *out, size_t size)
{
    std::snprintf(out, size, "%ssettings.dat", sysInstallDir());
}

void sysSettingsLoad()
{
    char path[SYS_PATH_MAX + 16];
    settingsPath(path, sizeof path);
    sysSettingsLoadFile(path);
}

void sysSettingsLoadFile(const char *path)
{
    SettingsFile image;
    const char *why;
    if (!readImage(path, &image, &why)) {
        if (*why)
            std::fprintf(stderr, "%s: %s; the default settings are used\n", path, why);
        sysSettingsDefaults();
        return;
    }
    validate(image);
    s_settings = image;
}

static int32_t settingsWrite(const char *path)
{
    s_settings.checksum = checksumOf(s_settings);
    if (!platWriteFileAtomic(path, &s_settings, sizeof s_settings)) {
        std::fprintf(stderr, "settings: cannot write %s: %s\n", path, std::strerror(errno));
        return 0;
    }
    return 1;
}

int32_t sysSettingsSave()
{
    char path[SYS_PATH_MAX + 16];
    settingsPath(path, sizeof path);
    return settingsWrite(path);
}

int32_t sysSettingsWriteWindowedDefaults(const char *path)
{
    sysSettingsDefaults();
    s_settings.fullScreen = 0;
    return settingsWrite(path);
}

void sysSettingsGet(SettingsFile *dst)
{
    if (dst)
        *dst = s_settings;
}

void sysSettingsPut(const SettingsFile *src)
{
    if (!src)
        return;
    s_settings = *src;
    s_settings.playerName[sizeof s_settings.playerName - 1] = 0;
    s_settings.fontFace[sizeof s_settings.fontFace - 1] = 0;
    s_settings.checksum = checksumOf(s_settings);
}

uint8_t sysSettingsQuality() { return s_settings.quality; }

uint32_t sysSettingsAddressGet(int32_t slot)
{
    return slot >= 0 && slot < 16 ? s_settings.addresses[slot] : 0;
}

void sysSettingsAddressSet(uint32_t value, int32_t slot)
{
    if (slot >= 0 && slot < 16)
        s_settings.addresses[slot] = value;
}

const char *sysSettingsPlayerName() { return s_settings.playerName; }
const char *sysSettingsFontFace() { return s_settings.fontFace; }

// ------------------------------------------------------- input devices

static InputDeviceEntry *findGuid(const uint8_t *guid)
{
    if (!guid)
        return nullptr;
    for (InputDeviceEntry &e : s_settings.devices)
        if (std::memcmp(e.guid, guid, 16) == 0)
            return &e;
    return nullptr;
}

void sysInputDeviceGuidForPort(uint8_t port, uint8_t *guid)
{
    std::memset(guid, 0, 16);
    for (const InputDeviceEntry &e : s_settings.devices)
        if (e.port == port) {
            std::memcpy(guid, e.guid, 16);
            return;
        }
}

int32_t sysInputDevicePortForGuid(const uint8_t *guid)
{
    const InputDeviceEntry *e = findGuid(guid);
    return e ? e->port : -1;
}

void sysInputDeviceMapGet(const uint8_t *guid, uint8_t *map)
{
    const InputDeviceEntry *e = findGuid(guid);
    if (e)
        std::memcpy(map, e->map, 24);
    else
        std::memset(map, 0xff, 24);
}

void sysInputDeviceMapSet(const uint8_t *guid, const uint8_t *map)
{
    InputDeviceEntry *e = findGuid(guid);
    if (e && map)
        std::memcpy(e->map, map, 24);
}

void sysInputDeviceMapDefault(const uint8_t *guid)
{
    InputDeviceEntry *e = findGuid(guid);
    if (e)
        std::memcpy(e->map, e == &s_settings.devices[0] ? s_keyboardMap : s_padMap, 24);
}

void sysInputDeviceAssignPort(const uint8_t *guid, uint8_t port)
{
    for (InputDeviceEntry &e : s_settings.devices) {
        if (e.port == port)
            e.port = 0xff;
        if (guid && std::memcmp(e.guid, guid, 16) == 0)
            e.port = port;
    }
}

static bool guidIsZero(const InputDeviceEntry &e)
{
    static const uint8_t zero[16] = {};
    return std::memcmp(e.guid, zero, 16) == 0;
}

// A new device takes a free entry (not entry 0, port 8 or more), searched
// from a rotating index.  Entries that never held a device are taken first,
// so a known but unassigned device keeps its own map while there is room.
void sysInputDeviceRegister(const uint8_t *guid)
{
    if (!guid || findGuid(guid))
        return;
    for (int pass = 0; pass < 2; pass++) {
        int32_t i = s_nextDevice;
        for (int tries = 0; tries < SYS_INPUT_DEVICES; tries++, i = (i + 1) % SYS_INPUT_DEVICES) {
            InputDeviceEntry &e = s_settings.devices[i];
            if (i == 0 || e.port < 8 || (pass == 0 && !guidIsZero(e)))
                continue;
            std::memcpy(e.guid, guid, 16);
            std::memcpy(e.map, s_padMap, 24);
            s_nextDevice = (i + 1) % SYS_INPUT_DEVICES;
            return;
        }
    }
}

// ---------------------------------------------------- registry, folders

int32_t sysRegReadValue(const char *keyPath, const char *name, char *buf, size_t size)
{
    return platRegistryReadString(keyPath, name, buf, size) ? 1 : 0;
}

int32_t sysRegReadDword(const char *keyPath, const char *name, uint32_t *out)
{
    return platRegistryReadDword(keyPath, name, out) ? 1 : 0;
}

// Copies dir with exactly one trailing '/'; false when it does not fit.
static bool setDir(const char *dir)
{
    size_t n = std::strlen(dir);
    while (n > 1 && dir[n - 1] == '/')
        n--;
    bool slash = !(n == 1 && dir[0] == '/');
    if (n == 0 || n + (slash ? 1 : 0) >= sizeof s_installDir)
        return false;
    std::memcpy(s_installDir, dir, n);
    if (slash)
        s_installDir[n++] = '/';
    s_installDir[n] = 0;
    return true;
}

static char s_installProblem[SYS_PATH_MAX + 160];

// The folder "installdir" names, resolved (links and "..") into out: an
// absolute path to an existing folder other than the root, since the game
// locks and writes there.  false with the reason in s_installProblem.
static bool registryInstallDir(char *out, size_t size)
{
    char dir[SYS_PATH_MAX];
    if (!sysRegReadValue(SYS_REGISTRY_KEY, "installdir", dir, sizeof dir)) {
        std::snprintf(s_installProblem, sizeof s_installProblem, "%s", platRegistryLastError());
        return false;
    }
    const char *why = nullptr;
    char real[PATH_MAX];
    struct stat st;
    if (dir[0] != '/')
        why = "is not an absolute path";
    else if (!realpath(dir, real) || stat(real, &st) != 0)
        why = "does not exist";
    else if (!S_ISDIR(st.st_mode))
        why = "is not a folder";
    else if (std::strcmp(real, "/") == 0)
        why = "is the root folder";
    else if (std::strlen(real) + 1 >= size)
        why = "is too long";
    if (why) {
        std::snprintf(s_installProblem, sizeof s_installProblem, "registry.ini: installdir %s %s",
                      dir, why);
        return false;
    }
    std::snprintf(out, size, "%s", real);
    s_installProblem[0] = 0;
    return true;
}

int32_t sysInstallDirCheck()
{
    char dir[SYS_PATH_MAX];
    return registryInstallDir(dir, sizeof dir) ? 1 : 0;
}

const char *sysInstallProblem() { return s_installProblem; }

const char *sysInstallDir()
{
    char dir[SYS_PATH_MAX];
    // Only an existing folder is taken from the registry file; anything
    // else falls back to the program's own folder (the start-up guards have
    // refused such an install already).
    bool ok = registryInstallDir(dir, sizeof dir) && setDir(dir);
    if (!ok) {
        char exe[SYS_PATH_MAX];
        char *slash = platExePath(exe, sizeof exe) ? std::strrchr(exe, '/') : nullptr;
        if (slash && slash[1]) {
            slash[1] = 0;
            ok = setDir(exe);
        }
    }
    if (!ok)
        std::strcpy(s_installDir, "./");
    platChdir(s_installDir);
    return s_installDir;
}

int32_t sysDataDir(char *dst, size_t size)
{
    size_t n = std::strlen(s_installDir) + 4;
    if (n >= size)
        return int32_t(n);
    std::snprintf(dst, size, "%sdat/", s_installDir);
    return 1;
}
