// Data blocks: header checks, deciphering, inflation and relocation.
#include "fs/datablock.h"

#include <zlib.h>

#include <cstring>

#include "fs/cipher.h"

namespace {

// The four bytes are copied rather than read through a cast pointer, so p needs no alignment; the
// value comes out in the machine's own byte order.
inline uint32_t rd32(const void *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void wr32(void *p, uint32_t v) { std::memcpy(p, &v, 4); }

const DataChunkHeader *chunkHeader(const void *block)
{
    return static_cast<const DataChunkHeader *>(block);
}

}  // namespace

int32_t fsChunkCheck(const void *block, uint32_t blockBytes)
{
    if (!block || blockBytes < FS_CHUNK_HEADER_SIZE)
        return FS_CHUNK_ERR_SHORT;
    DataChunkHeader h;
    std::memcpy(&h, block, sizeof h);
    // The size test above keeps this subtraction from wrapping. Adding the header size to
    // storedSize instead could wrap for a huge stored value and let it pass.
    if (h.storedSize > blockBytes - FS_CHUNK_HEADER_SIZE)
        return FS_CHUNK_ERR_STORED;
    // unpackedSize is checked for zlib blocks alone; for other methods fsChunkResultSize and the
    // unpacking go by storedSize.
    if (h.method == FS_CHUNK_ZLIB && (h.unpackedSize == 0 || h.unpackedSize > FS_UNPACK_MAX))
        return FS_CHUNK_ERR_UNPACKED;
    return FS_CHUNK_OK;
}

// Reads the header unchecked, so the block must have passed fsChunkCheck first.
uint32_t fsChunkResultSize(const void *block)
{
    const DataChunkHeader *h = chunkHeader(block);
    return h->method == FS_CHUNK_ZLIB ? h->unpackedSize : h->storedSize;
}

// Works in place on the payload and leaves the header, including its cipher field, as it was. A
// second call would therefore run the cipher over plain data. With a storedSize of 20, the first
// 16 payload bytes are deciphered and the last 4 stay as stored.
int32_t fsChunkDecipher(void *block, uint32_t blockBytes)
{
    int32_t err = fsChunkCheck(block, blockBytes);
    if (err != FS_CHUNK_OK)
        return err;
    const DataChunkHeader *h = chunkHeader(block);
    if (h->cipher)
        fsDecipher(static_cast<uint8_t *>(block) + FS_CHUNK_HEADER_SIZE, h->storedSize);
    return FS_CHUNK_OK;
}

// The shared body of every inflation: one call over the whole stream, which
// must end exactly at dstLen.
int32_t fsInflateUsing(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen,
                       FsZAllocFn zalloc, FsZFreeFn zfree)
{
    if (!src || !dst)
        return Z_STREAM_ERROR;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    zs.zalloc = zalloc;
    zs.zfree = zfree;
    zs.next_in = static_cast<Bytef *>(const_cast<void *>(src));
    zs.avail_in = srcLen;
    zs.next_out = static_cast<Bytef *>(dst);
    zs.avail_out = dstLen;
    int err = inflateInit(&zs);
    if (err != Z_OK)
        return err;
    err = inflate(&zs, Z_FINISH);
    uLong produced = zs.total_out;
    inflateEnd(&zs);
    // A stream that ends early, say after 90 bytes when dstLen is 100, is an error too, so Z_OK
    // means dst is completely filled.
    if (err == Z_STREAM_END)
        return produced == dstLen ? Z_OK : Z_DATA_ERROR;
    return err == Z_OK ? Z_BUF_ERROR : err;
}

int32_t fsInflatePlain(const void *src, void *dst, uint32_t srcLen, uint32_t dstLen)
{
    return fsInflateUsing(src, dst, srcLen, dstLen, nullptr, nullptr);
}

// Expects a payload that is already deciphered. Null means failure, and after a failed inflation
// dest may hold partial output.
void *fsChunkUnpackWith(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes,
                        FsInflateFn inflateFn)
{
    if (!block || !dest || fsChunkCheck(block, blockBytes) != FS_CHUNK_OK)
        return nullptr;
    const DataChunkHeader *h = chunkHeader(block);
    const uint8_t *payload = static_cast<const uint8_t *>(block) + FS_CHUNK_HEADER_SIZE;
    if (h->method == FS_CHUNK_ZLIB) {
        if (destBytes < h->unpackedSize)
            return nullptr;
        return inflateFn(payload, dest, h->storedSize, h->unpackedSize) == Z_OK ? dest : nullptr;
    }
    if (destBytes < h->storedSize)
        return nullptr;
    std::memcpy(dest, payload, h->storedSize);
    return dest;
}

void *fsChunkUnpackPlain(const void *block, uint32_t blockBytes, void *dest, uint32_t destBytes)
{
    return fsChunkUnpackWith(block, blockBytes, dest, destBytes, fsInflatePlain);
}

int32_t fsBlockRelocCheck(const void *block, uint32_t blockBytes)
{
    if (!block || blockBytes < sizeof(RelocBlock))
        return 0;
    uintptr_t base = reinterpret_cast<uintptr_t>(block);
    // Tests the last byte's address: a block of 0x1000 bytes at 0xfffff000 ends at 0xffffffff and
    // still fits.
    if (base + blockBytes - 1 > 0xffffffffu)
        return 0;  // addresses would not fit the 4-byte slots
    const uint8_t *b = static_cast<const uint8_t *>(block);
    uint32_t count = rd32(b);
    uint32_t tableOff = rd32(b + 4);
    // A table over the head would relocate the count or its own pointer.
    if (count && tableOff < sizeof(RelocBlock))
        return 0;
    // 64-bit sums: neither count x 4 nor the offsets can wrap.
    if (uint64_t(tableOff) + uint64_t(count) * 4 > blockBytes)
        return 0;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t e = rd32(b + tableOff + 4 * i);
        if (e >= blockBytes)
            return 0;  // every target lies inside the block
    }
    return 1;
}

// The whole check runs before the first write, so a rejected block is unchanged. Relocate a block
// once: afterwards its slots hold addresses, not offsets.
void *fsBlockRelocate(void *block, uint32_t blockBytes)
{
    if (!fsBlockRelocCheck(block, blockBytes))
        return nullptr;
    uint8_t *b = static_cast<uint8_t *>(block);
    uint32_t base = uint32_t(reinterpret_cast<uintptr_t>(block));
    uint32_t count = rd32(b);
    uint32_t tableOff = rd32(b + 4);
    // The loop below keeps using the local tableOff, since this slot now holds an address.
    wr32(b + 4, base + tableOff);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t e = rd32(b + tableOff + 4 * i);
        // Offset 0 stays 0 and so reads as a null pointer; with base 0x10000000, an entry of 0x40
        // becomes 0x10000040.
        if (e)
            wr32(b + tableOff + 4 * i, base + e);
    }
    return block;
}
