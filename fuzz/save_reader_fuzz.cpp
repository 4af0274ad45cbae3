// libFuzzer target over the save block reader: any bytes, read as any kind
// and record size, are refused or decoded without reading or writing out of
// bounds, and a decoded body always encodes back to the same file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "prg/data/save_file.h"

namespace {

void checkDecode(const uint8_t *data, size_t size, uint8_t kind, uint8_t version, size_t outSize)
{
    std::vector<uint8_t> out(outSize + 1, 0xa5);
    SavStatus st = savBlockDecode(data, size, kind, version, out.data(), outSize);
    if (out[outSize] != 0xa5)
        std::abort();
    if (st == SAV_OK) {
        std::vector<uint8_t> again(outSize + sizeof(SaveBlockHeader));
        savBlockEncode(kind, version, out.data(), outSize, again.data());
        if (again.size() != size || std::memcmp(again.data(), data, size) != 0)
            std::abort();
    } else {
        for (size_t i = 0; i < outSize; i++)
            if (out[i] != 0xa5)
                std::abort();
    }
}

// Random bytes seldom pass the byte sum, so half of the inputs are a body
// wrapped in a sound block and then damaged in one place: the first two
// bytes pick the place, the third the change, the fourth the cut.
void checkNearlySound(const uint8_t *data, size_t size)
{
    if (size < 4)
        return;
    size_t n = size - 4;
    std::vector<uint8_t> file(n + sizeof(SaveBlockHeader));
    savBlockEncode(uint8_t(data[2] & 0x3f), 1, data + 4, n, file.data());
    size_t at = (size_t(data[0]) | size_t(data[1]) << 8) % file.size();
    file[at] ^= data[2];
    size_t keep = data[3] < 8 ? file.size() - data[3] : file.size();
    checkDecode(file.data(), keep, uint8_t(data[2] & 0x3f), 1, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkNearlySound(data, size);

    // The record size the reader expects: the one the header claims (so the
    // sum check runs) or a fixed one, picked by the kind byte's low bit.
    size_t outSize = 64;
    uint8_t kind = 0, version = 1;
    if (size >= sizeof(SaveBlockHeader)) {
        SaveBlockHeader h;
        std::memcpy(&h, data, sizeof h);
        kind = h.kind;
        version = uint8_t(h.version ^ (h.kind & 2));
        if (!(h.kind & 1))
            outSize = h.length <= (1u << 20) ? h.length : 64;
    }
    checkDecode(data, size, kind, version, outSize);
    return 0;
}
