// The data-block functions that take memory from the heap areas: zlib's
// working memory and results of unpacking.
#include <cstring>

#include "fs/datablock.h"
#include "core/heap.h"

namespace {

// zlib passes an item count and an item size, the same pair memCalloc takes. The opaque argument
// goes unused, as no per-stream state is kept.
void *fsZlibAlloc(void *, unsigned items, unsigned size) { return memCalloc(items, size); }
void fsZlibFree(void *, void *block) { memFree(block); }

}  // namespace

int32_t fsInflate(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen)
{
    return fsInflateUsing(src, dst, srcLen, dstLen, fsZlibAlloc, fsZlibFree);
}

void *fsChunkUnpack(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes)
{
    // Handing over fsInflate is what puts zlib's working memory in the heap areas; the rest is the
    // body shared with the tools.
    return fsChunkUnpackWith(block, blockBytes, dest, destBytes, fsInflate);
}

void *fsInflateTo(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen)
{
    if (!src || !dst || !srcLen || !dstLen)
        return nullptr;
    return fsInflate(src, dst, srcLen, dstLen) == 0 ? dst : nullptr;
}

void *fsInflateAlloc(const void *src, uint32_t srcLen, uint32_t dstLen)
{
    // The size limit is tested before memAlloc, so a length above 64 MB is refused without asking
    // the heap for it.
    if (!src || !srcLen || !dstLen || dstLen > FS_UNPACK_MAX)
        return nullptr;
    void *dst = memAlloc(dstLen);
    if (!dst)
        return nullptr;
    if (fsInflate(src, dst, srcLen, dstLen) != 0) {
        memFree(dst);
        return nullptr;
    }
    return dst;
}

void *fsChunkUnpackAlloc(const void *block, uint32_t blockBytes)
{
    // The check comes first because the sizes read from the header below decide how many bytes are
    // copied or inflated.
    if (fsChunkCheck(block, blockBytes) != FS_CHUNK_OK)
        return nullptr;
    const DataChunkHeader *h = static_cast<const DataChunkHeader *>(block);
    const uint8_t *payload = static_cast<const uint8_t *>(block) + FS_CHUNK_HEADER_SIZE;
    if (h->method == FS_CHUNK_ZLIB)
        return fsInflateAlloc(payload, h->storedSize, h->unpackedSize);
    // A stored block of 0 bytes still yields a (zero-filled) block.
    void *dst = memCalloc(1, h->storedSize ? h->storedSize : 1);
    if (dst)
        std::memcpy(dst, payload, h->storedSize);
    return dst;
}
