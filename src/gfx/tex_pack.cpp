// Texture packs: registering every image of a loaded pack, and checked
// access to the pack file that the content tool writes and the UI loads.
#include "fs/datablock.h"
#include "gfx/tex_local.h"

#include <cstring>

int32_t gfxTexPackAdd(const TexImageTable *pack)
{
    int32_t r = 0;
    if (!pack)
        return 1;
    for (uint32_t i = 0; i < pack->count; i++)
        if (const Texture *t = pack->slots()[i].get())
            r = TexAdd(t);
    return r;
}

void gfxTexPackRelease(const TexImageTable *pack)
{
    if (!pack)
        return;
    for (uint32_t i = 0; i < pack->count; i++)
        if (const Texture *t = pack->slots()[i].get())
            gfxTexRelease(t);
}

namespace {

// The offset stored at entry `index` of the table whose offset sits at
// `field`; 0 when the table or the entry lies outside the file.
uint32_t texPackTableEntry(const uint8_t *f, uint32_t bytes, uint32_t field, int32_t index)
{
    uint32_t table = texRd32(f + field);
    uint64_t at = (uint64_t)table + 4 * (uint64_t)index;
    if (!table || at + 4 > bytes)
        return 0;
    return texRd32(f + at);
}

} // namespace

int32_t gfxTexPackFileCount(const void *file, uint32_t bytes)
{
    if (!file || bytes < 12)
        return -1;
    const uint8_t *f = (const uint8_t *)file;
    uint32_t n = f[0], table = texRd32(f + 8);
    if (!table || (uint64_t)table + 4 * (uint64_t)n > bytes)
        return -1;
    uint32_t names = texRd32(f + 4);
    if (names && (uint64_t)names + 4 * (uint64_t)n > bytes)
        return -1;
    return (int32_t)n;
}

int32_t gfxTexPackFileItem(const void *file, uint32_t bytes, int32_t index, const void **block, uint32_t *blockBytes)
{
    int32_t n = gfxTexPackFileCount(file, bytes);
    if (n < 0 || index < 0 || index >= n)
        return -1;
    const uint8_t *f = (const uint8_t *)file;
    uint32_t off = texPackTableEntry(f, bytes, 8, index);
    if (!off || off >= bytes || fsChunkCheck(f + off, bytes - off) != FS_CHUNK_OK)
        return -1;
    uint32_t stored = texRd32(f + off + 4);
    if (block)
        *block = f + off;
    if (blockBytes)
        *blockBytes = FS_CHUNK_HEADER_SIZE + stored;
    return 0;
}

const char *gfxTexPackFileName(const void *file, uint32_t bytes, int32_t index)
{
    int32_t n = gfxTexPackFileCount(file, bytes);
    if (n < 0 || index < 0 || index >= n)
        return nullptr;
    const uint8_t *f = (const uint8_t *)file;
    uint32_t off = texPackTableEntry(f, bytes, 4, index);
    if (!off || off >= bytes || !memchr(f + off, 0, bytes - off))
        return nullptr;
    return (const char *)f + off;
}
