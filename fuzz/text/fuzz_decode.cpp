// A string of fuzzer bytes through the text decoder, as every consumer
// walks it: nothing may be read past the terminator, substitutes hold
// their declared length, and the walk ends.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_text_standins.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"

namespace {

const uint8_t kPad[12] = {12, 0, 1, 2, 3, 200, 5, 6, 7, 8, 9, 13};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    fuzzArenaReset();
    uiLanguageSet(size ? data[0] % 10 : 0);
    uiEscInstallDefaults();
    uiEscSetPadConfigReader(size & 1 ? [](int32_t) -> const uint8_t * { return kPad; } : nullptr);
    // The string ends exactly at its terminator: a read past it is caught.
    std::vector<char> s(data, data + size);
    s.push_back(0);
    uiTextDecodeReset();
    char out[8];
    for (const char *p = s.data(); p < s.data() + s.size();) {
        const TextDecodeState *st = uiTextDecode(p);
        if (!st->isGlyph && st->kind == TXT_END)
            break;
        if (!st->isGlyph && st->kind == TXT_SUBST && st->outLength)
            std::memcpy(out, st->substitute + st->outLength - 1, 1);
        if (st->srcLength == 0)
            __builtin_trap();   // no progress
        p += st->srcLength;
    }
    return 0;
}
