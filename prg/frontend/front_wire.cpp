// The boot loading's file calls on the UI toolkit, shaped as the shell's
// mode services want them.
#include "prg/frontend/front.h"

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_charflags.h"
#include "prg/ui/sprite/uitex.h"

uint32_t frontBootTexPackLoad(int32_t resource)
{
    uint32_t id = frontLangResourceId(resource);
    const UiAreaPair areas{0, 3};
    uiTexPackLoad(id, &areas);
    return id;
}

void frontMsgLoad(int32_t file) { uiMsgLoadCur(frontLangMsgFile(file)); }
void frontMsgUnload(int32_t file) { uiMsgUnload(frontLangMsgFile(file)); }

void frontFontLoad(int32_t font)
{
    const FontLoadAreas areas{0, 2};
    uiFontLoad(font, &areas);
}

void frontFontLock(int32_t font) { uiFontLock(font); }

// The shell passes the flag bits to set; the toolkit takes one bit number.
void frontCharFlagsSet(int32_t font, uint32_t firstKey, uint32_t lastKey, uint32_t bits)
{
    for (int32_t bit = 0; bit < 8; bit++)
        if (bits & (1u << bit))
            uiCharFlagsSet(font, firstKey, lastKey, bit);
}

void frontUvRectSet(uint32_t texture, int32_t x, int32_t y, int32_t w, int32_t h)
{
    const float rect[4] = {float(x), float(y), float(w), float(h)};
    uiUvRectSet(texture, rect);
}
