// The setting files read as text: fuzzer bytes as registry.ini (every
// lookup the game makes, strings and numbers) and as DATASET.INI (the key
// line).  The readers take paths, so the bytes go into a file in memory;
// the registry's path is set anew each run, so its cache reads it again.
#include <cstdint>

#include "fs/cipher.h"
#include "fuzz/fuzz_memfile.h"
#include "plat/plat_sys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *path = fuzzMemFile(data, size);
    if (!path)
        return 0;
    platRegistrySetPath(path);
    static const char *const kNames[] = {"installdir", "lang_e", "lang_s", "text_e", "text_s"};
    char value[256];
    uint32_t word;
    for (const char *name : kNames) {
        platRegistryReadString("SOFTWARE\\DAREVARA8VO\\RO8ZO", name, value, sizeof value);
        platRegistryReadDword("SOFTWARE\\DAREVARA8VO\\RO8ZO", name, &word);
    }
    platRegistrySetPath(nullptr);
    FsCipherSchedule sched;
    const char *why;
    fsCipherReadSetting(path, &sched, &why);
    return 0;
}
