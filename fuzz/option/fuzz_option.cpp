// The decoded option body: fuzzer bytes as patches over a sound option
// image (each: a 3-byte offset, a length byte, then that many bytes), so
// any field can take any value; then the load-time check brings it back
// into range.  What it leaves must pass a second check untouched: a value
// it "mended" into another bad value would reach the game.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "prg/data/option_data.h"

namespace {

// A zeroed image after one check: every value in range.
struct Images {
    std::unique_ptr<OptionData> sound{new OptionData()};
    std::unique_ptr<OptionData> work{new OptionData()};
    Images() { optDataSanitize(sound.get()); }
};

void applyPatches(uint8_t *image, const uint8_t *data, size_t size)
{
    size_t at = 0;
    while (size - at >= 4) {
        size_t off = (data[at] | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16) % OPT_DATA_SIZE;
        size_t len = data[at + 3];
        at += 4;
        len = std::min({len, size - at, size_t(OPT_DATA_SIZE) - off});
        std::memcpy(image + off, data + at, len);
        at += len;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Images img;
    std::memcpy(img.work.get(), img.sound.get(), sizeof(OptionData));
    applyPatches(reinterpret_cast<uint8_t *>(img.work.get()), data, size);
    optDataSanitize(img.work.get());
    if (optDataSanitize(img.work.get()) != 0)
        __builtin_trap();
    return 0;
}
