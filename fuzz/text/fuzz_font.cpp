// A font file of fuzzer bytes: the check, then, for a file that passes,
// glyph lookups and the inflation of every glyph bitmap as the rasteriser
// does it.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "fuzz_text_standins.h"
#include "prg/ui/text/font_table.h"
#include "fs/datablock.h"
#include "core/heap.h"

// The same bytes are attached under two font ids, and the lookups and the page walk run only once
// both attachments are accepted. A refusal of either ends the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    fuzzArenaReset();
    uiFontTableClear();
    uiFontAliasesClear();
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiFontInstallDefaultAliases();
    uiKernInstallDefaults();
    for (int32_t font : {UI_FONT_WKM, UI_FONT_WKB}) {
        // Each font gets its own copy. The early returns free nothing, since fuzzArenaReset
        // rewinds the whole arena before the next input.
        void *block = memAlloc(uint32_t(size));
        if (!block)
            return 0;
        std::memcpy(block, data, size);
        if (!uiFontAttach(font, block, uint32_t(size)))
            return 0;
    }
    const UiFont *slot = uiFontGet(27);
    uint32_t keys[] = {'A', 0xC3B6, 0xE38182, 0xEE8080, 0};
    // The input's last four bytes double as a key the fuzzer can choose; shorter inputs look up 0.
    if (size >= 4)
        std::memcpy(&keys[4], data + size - 4, 4);
    for (uint32_t k : keys) {
        uiFontFindWithGlyph(23, k);
        uiFontGlyphOrFallback(slot, k);
    }
    const FontPage *pages = uiFontPages(slot);
    static uint8_t bitmap[255 * 255];
    for (int32_t p = 0; p < UI_FONT_PAGES; p++) {
        const FontGlyph *g = uiFontPageGlyphs(slot, &pages[p]);
        for (uint32_t i = 0; g && i < pages[p].count; i++) {
            const uint8_t *z = uiFontGlyphBitmap(slot, &g[i]);
            // Unpacked size: 2 bytes per row over 16 rows gives 32; empty glyphs are not inflated.
            uint32_t n = uint32_t(g[i].bytesPerRow) * g[i].rows;
            if (z && n)
                fsInflateTo(z, bitmap, g[i].zsize, n);
            uiFontGlyphSearch(slot, &pages[p], g[i].key);
        }
    }
    return 0;
}
