// A data block of fuzzer bytes: header check, deciphering and unpacking as
// the loader does them (in place, into a result of the declared size).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fs/cipher.h"
#include "fs/datablock.h"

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
    uint32_t out = fsChunkResultSize(file.data());
    if (out > (16u << 20))
        return 0;   // a forged size: the loader's allocation would refuse it
    std::vector<uint8_t> result(out ? out : 1);
    fsChunkUnpackPlain(file.data(), n, result.data(), out);
    return 0;
}
