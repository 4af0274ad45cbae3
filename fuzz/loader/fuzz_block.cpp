// A data block of fuzzer bytes: header check, deciphering and unpacking as
// the loader does them (in place, into a result of the declared size).
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fs/cipher.h"
#include "fs/datablock.h"

static const uint32_t kMaxResult = 1u << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FsCipherSchedule sched;
    static bool keyed = fsCipherExpandKey(&sched, reinterpret_cast<const uint8_t *>("fuzz key"), 8);
    if (!keyed || size > (1u << 20))
        return 0;
    // The loader hands over whole sectors: the block plus padding.
    std::vector<uint8_t> file(data, data + size);
    uint32_t n = uint32_t(file.size());
    if (fsChunkCheck(file.data(), n) != FS_CHUNK_OK)
        return 0;
    DataChunkHeader h;
    std::memcpy(&h, file.data(), sizeof h);
    if (h.cipher)
        fsCipherDecipherWith(&sched, file.data() + FS_CHUNK_HEADER_SIZE, h.storedSize);
    // Results past a megabyte are skipped: a larger forged size only makes
    // every run slower, and the unpacker's bounds are the same at any size.
    // The result is not zero-filled (the unpacker must write it all or
    // fail) and has its exact size, so a write past it is caught.
    uint32_t out = fsChunkResultSize(file.data());
    if (out > kMaxResult)
        return 0;
    std::unique_ptr<uint8_t[]> result(new uint8_t[out ? out : 1]);
    fsChunkUnpackPlain(file.data(), n, result.get(), out);
    return 0;
}
