// The setting files read as text: fuzzer bytes as registry.ini (every
// lookup the game makes, strings and numbers) and as DATASET.INI (the key
// line).  The readers take paths, so the bytes go into a file in memory;
// the registry's path is set anew each run, so its cache reads it again.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fs/cipher.h"
#include "plat/plat_sys.h"

static std::string s_path;
static int s_fd = -1;

// The input as a file in memory (no disc writes, so runs stay fast), named
// through /proc so the readers open it by path as they open any file.
static bool writeInput(const uint8_t *data, size_t size)
{
    if (s_fd < 0) {
        s_fd = memfd_create("tl_fuzz_ini", 0);
        if (s_fd < 0)
            return false;
        s_path = "/proc/self/fd/" + std::to_string(s_fd);
    }
    return ftruncate(s_fd, 0) == 0 && (size == 0 || pwrite(s_fd, data, size, 0) == ssize_t(size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!writeInput(data, size))
        return 0;
    platRegistrySetPath(s_path.c_str());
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
    fsCipherReadSetting(s_path.c_str(), &sched, &why);
    return 0;
}
