// settings.dat: fuzzer bytes as the file, loaded as the game loads it, then
// the record's device entries and strings used as the game uses them.  An
// input of the file's size is loaded a second time with its checksum made
// right, so the fuzzer reaches what a passing record goes through.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_memfile.h"
#include "shell/shell_settings.h"

static void useRecord()
{
    SettingsFile s;
    sysSettingsGet(&s);
    volatile size_t n = std::strlen(sysSettingsPlayerName()) + std::strlen(sysSettingsFontFace());
    (void)n;
    uint8_t map[sizeof s.devices[0].map];
    for (const InputDeviceEntry &e : s.devices) {
        sysInputDevicePortForGuid(e.guid);
        sysInputDeviceMapGet(e.guid, map);
    }
    uint8_t guid[16];
    for (uint8_t port = 0; port < 9; port++)
        sysInputDeviceGuidForPort(port, guid);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *path = fuzzMemFile(data, size);
    if (!path)
        return 0;
    sysSettingsLoadFile(path);
    useRecord();
    if (size != SYS_SETTINGS_SIZE)
        return 0;
    std::vector<uint8_t> fixed(data, data + size);
    uint32_t sum = 0;
    for (size_t i = 4; i < size; i++)
        sum += fixed[i];
    fixed[2] = uint8_t(sum);
    fixed[3] = uint8_t(sum >> 8);
    path = fuzzMemFile(fixed.data(), fixed.size());
    if (path) {
        sysSettingsLoadFile(path);
        useRecord();
    }
    return 0;
}
