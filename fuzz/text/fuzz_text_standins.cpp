// Stand-ins for the fuzz targets: a bump heap below 4 GB (loaded data and
// message groups hold 4-byte addresses), a loader that never queues, and an
// empty glyph cache.
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "fuzz_text_standins.h"
#include "prg/ui/text/glyph_cache.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

const uint32_t kArenaBytes = 64u << 20;
uint8_t *arena;
uint32_t used;

}  // namespace

void fuzzArenaReset()
{
    if (!arena) {
        void *p = mmap(nullptr, kArenaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        if (p == MAP_FAILED)
            std::abort();
        arena = static_cast<uint8_t *>(p);
    }
    used = 0;
}

void *memAlloc(uint32_t n)
{
    uint32_t at = (used + 15) & ~15u;
    if (n > kArenaBytes - at)
        return nullptr;
    used = at + n;
    return arena + at;
}

void *memCalloc(uint32_t count, uint32_t size)
{
    uint64_t n = uint64_t(count) * size;
    if (n > 0xffffffffu)
        return nullptr;
    void *p = memAlloc(uint32_t(n));
    if (p)
        std::memset(p, 0, size_t(n));
    return p;
}

void *memAllocIn(int32_t, uint32_t n) { return memAlloc(n); }
void *memCallocIn(int32_t, uint32_t count, uint32_t size) { return memCalloc(count, size); }
void memFree(void *) {}
int32_t memGetCurrentArea(void) { return MEMMAN_TEMP; }

int32_t fsLoadEx(FileId, FsLoadCallback, const void *, uint32_t, const LoadOptions *) { return 0; }

void uiGlyphCacheInit(int32_t) {}
void uiGlyphCacheFree(void) {}
void uiGlyphCacheForget(void) {}
