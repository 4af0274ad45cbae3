// Relocation of a block of fuzzer bytes placed below 4 GB; a relocated
// block's table must then point inside the block.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fs/datablock.h"

static const size_t kArena = 1u << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static uint8_t *low = static_cast<uint8_t *>(
        mmap(nullptr, kArena, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0));
    if (low == MAP_FAILED || size > kArena)
        return 0;
    std::memcpy(low, data, size);
    uint32_t n = uint32_t(size);
    if (!fsBlockRelocate(low, n))
        return 0;
    const RelocBlock *rb = reinterpret_cast<const RelocBlock *>(low);
    uint32_t base = uint32_t(reinterpret_cast<uintptr_t>(low));
    uint32_t count = rb->count;
    uint32_t table;
    std::memcpy(&table, low + 4, 4);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t e;
        std::memcpy(&e, low + (table - base) + 4 * i, 4);
        if (e != 0 && (e < base || e - base >= n))
            std::abort();   // an address outside the block
    }
    return 0;
}
