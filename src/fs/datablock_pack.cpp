// Making and opening data blocks for the content tools.
#include "fs/datablock_pack.h"

#include <zlib.h>

#include <cstring>

#include "fs/cipher.h"
#include "fs/datablock.h"

bool fsBlockPack(const uint8_t *content, size_t n, bool zlib, bool cipher,
                 const FsCipherSchedule *sched, std::vector<uint8_t> *out)
{
    // The limit on n also keeps the 32-bit casts of the sizes below exact.
    if (n > FS_UNPACK_MAX || (cipher && !sched))
        return false;
    DataChunkHeader h = {};
    std::vector<uint8_t> payload;
    if (zlib) {
        // compressBound gives the worst-case length. compress2 then overwrites len with the real
        // one, and the payload is cut to it.
        uLongf len = compressBound(uLong(n));
        payload.resize(len);
        if (compress2(payload.data(), &len, content, uLong(n), Z_BEST_COMPRESSION) != Z_OK)
            return false;
        payload.resize(len);
        h.method = FS_CHUNK_ZLIB;
        h.unpackedSize = uint32_t(n);
    } else {
        payload.assign(content, content + n);
        h.method = FS_CHUNK_STORED;
        h.unpackedSize = uint32_t(n);
    }
    // Enciphering follows compression because the reader works in the opposite order, deciphering
    // first and inflating second. The length does not change, so storedSize serves both steps.
    if (cipher) {
        fsCipherEncipherWith(sched, payload.data(), uint32_t(payload.size()));
        h.cipher = 1;
    }
    h.storedSize = uint32_t(payload.size());
    out->resize(sizeof h + payload.size());
    std::memcpy(out->data(), &h, sizeof h);
    if (!payload.empty())
        std::memcpy(out->data() + sizeof h, payload.data(), payload.size());
    return true;
}

bool fsRelocBuild(std::vector<uint8_t> *content, const std::vector<uint32_t> &targets)
{
    if (content->size() < sizeof(RelocBlock))
        return false;
    // Rounds up to a multiple of 4: content of 13 bytes puts the table at 16, and three targets
    // then end it at 28.
    size_t tableOff = (content->size() + 3) & ~size_t(3);
    size_t end = tableOff + 4 * targets.size();
    if (end > FS_UNPACK_MAX)
        return false;
    // Targets are tested against the size before the table is added, so none can point into the
    // table, and content is still unchanged when one is refused. A target of 0 passes, but
    // relocation leaves such an entry null.
    for (uint32_t t : targets) {
        if (t >= content->size())
            return false;
    }
    content->resize(end, 0);
    uint8_t *b = content->data();
    uint32_t count = uint32_t(targets.size()), off = uint32_t(tableOff);
    std::memcpy(b, &count, 4);
    std::memcpy(b + 4, &off, 4);
    if (!targets.empty())
        std::memcpy(b + tableOff, targets.data(), 4 * targets.size());
    return true;
}

bool fsBlockUnpack(const uint8_t *block, size_t n, const FsCipherSchedule *sched,
                   std::vector<uint8_t> *out, std::string *why)
{
    // Clamped rather than truncated: a plain cast would turn a length of 0x100000010 into 16.
    uint32_t bytes = n > 0xffffffffu ? 0xffffffffu : uint32_t(n);
    if (fsChunkCheck(block, bytes) != FS_CHUNK_OK) {
        *why = "damaged block header";
        return false;
    }
    // Deciphering works in place and the caller's block is const, so the work is done on a copy. h
    // points into that copy.
    std::vector<uint8_t> copy(block, block + n);
    const DataChunkHeader *h = reinterpret_cast<const DataChunkHeader *>(copy.data());
    if (h->cipher) {
        if (!sched) {
            *why = "enciphered block and no key";
            return false;
        }
        fsCipherDecipherWith(sched, copy.data() + FS_CHUNK_HEADER_SIZE, h->storedSize);
    }
    out->assign(fsChunkResultSize(copy.data()), 0);
    uint8_t one;   // a stored block of 0 bytes still needs a destination
    // An empty vector may return a null data pointer, which the unpacker refuses as a destination.
    // The stand-by byte avoids that, and the capacity passed is still 0.
    if (!fsChunkUnpackPlain(copy.data(), bytes, out->empty() ? &one : out->data(),
                            uint32_t(out->size()))) {
        *why = "damaged payload";
        return false;
    }
    return true;
}
