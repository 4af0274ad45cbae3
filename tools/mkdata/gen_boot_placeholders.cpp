// Placeholders for every file the way to the title screen asks for, so the
// boot path finds a valid data block at each of its indexes until the
// content of that kind exists (a step that adds the real entry replaces
// the placeholder).  They use every way a block can be packed: stored,
// zlib, zlib with the cipher, and a relocatable block.
#include <cstdio>

#include "tools/mkdata/mkdata.h"

namespace {

struct Wanted {
    const char *archive;
    uint32_t index;
    const char *what;
};

const Wanted kWanted[] = {
    {"E_TEXT.AFS", 0, "language texture pack"},
    {"E_TEXT.AFS", 1, "message file 0"},
    {"E_TEXT.AFS", 2, "message file 1"},
    {"E_TEXT.AFS", 3, "message file 2"},
    {"E_TEXT.AFS", 116, "logo texture pack"},
    {"E_TEXT.AFS", 117, "title texture pack"},
    {"0_TEXT.AFS", 16, "font wkb"},
    {"0_TEXT.AFS", 17, "font wkm"},
    {"0_TEXT.AFS", 20, "layout 65556"},
    {"0_TEXT.AFS", 21, "layout 65557"},
    {"0_TEXT.AFS", 22, "layout 65558"},
    {"0_TEXT.AFS", 23, "layout 65559"},
    {"0_TEXT.AFS", 24, "layout 65560"},
    {"0_TEXT.AFS", 29, "layout 65565"},
    {"0_TEXT.AFS", 303, "flag bank 1"},
    {"0_TEXT.AFS", 304, "flag bank 2"},
    {"0_TEXT.AFS", 4566, "boot sound bank"},
};

MkBlock placeholder(const Wanted &w, int n)
{
    char text[96];
    int len = std::snprintf(text, sizeof text, "placeholder %s:%u (%s)", w.archive, w.index, w.what);
    MkBlock b;
    static const MkPack kPacks[] = {MK_PACK_STORED, MK_PACK_ZLIB, MK_PACK_ZLIB_CIPHER};
    b.pack = kPacks[n % 3];
    if (n % 4 == 3) {
        // Relocatable: 8 reserved bytes, then the text; the table points at it.
        b.bytes.assign(8, 0);
        b.relocs = {8};
    }
    b.bytes.insert(b.bytes.end(), text, text + len + 1);
    return b;
}

bool genBootPlaceholders(MkOut &out)
{
    int n = 0;
    for (const Wanted &w : kWanted)
        mkAddDefaultEntry(out, w.archive, w.index, placeholder(w, n++));
    return true;
}

}  // namespace

MKDATA_STEP("boot placeholders", genBootPlaceholders);
