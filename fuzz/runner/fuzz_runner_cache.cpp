// The match runner's cache files: fuzzer bytes as a whole cache file, mapped
// and checked as the runner checks it (against the build fields of its own
// header, so the bytes are not all turned away as another build's), its
// payload then read as the motion catalogue; the bytes also read as a
// catalogue payload directly, as though they had passed the checksum.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_memfile.h"
#include "tools/match_runner/runner_cache_file.h"
#include "tools/match_runner/runner_setup.h"

namespace {

// Every file's bytes read, first and last.
uint32_t readFiles(const uint8_t *payload, size_t size)
{
    std::vector<RunnerMotionFile> files;
    uint32_t sum = 0;
    if (runnerMotionsUnpack(payload, size, &files))
        for (const RunnerMotionFile &f : files)
            if (f.size)
                sum += f.data[0] + f.data[f.size - 1];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CacheHeader want{};
    if (size >= sizeof want)
        std::memcpy(&want, data, sizeof want);
    const char *path = fuzzMemFile(data, size);
    CacheMap map;
    if (path && runnerCacheMap(path, want, &map).empty()) {
        readFiles(map.base + sizeof(CacheHeader), map.size - sizeof(CacheHeader));
        runnerCacheUnmap(&map);
    }
    readFiles(data, size);
    return 0;
}
