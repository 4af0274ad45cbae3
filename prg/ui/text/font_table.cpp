// Font slots, loading and checking of font files, aliases and glyph lookup.
#include "prg/ui/text/font_table.h"

#include <cstdio>
#include <cstring>

#include "prg/ui/text/glyph_cache.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Fonts tried in order when font 23 lacks a glyph; the loops over it stop at the first negative
// number.
const int32_t kWkmFallbacks[] = {UI_FONT_WKB, -1};

// The row position is the font number, so rows cannot move without changing UI_FONT_WKM and its
// neighbours. Row 0 has no file and no name, which lets uiFontIndexByName return 0 for "not
// found".
const FontFileRow kFontRows[UI_FONT_COUNT] = {
    {0xFFFFFFFFu, nullptr, nullptr},
    {0x10131, nullptr, "ars"}, {0x10132, nullptr, "atl"}, {0x10134, nullptr, "brm"},
    {0x10133, nullptr, "bri"}, {0x10136, nullptr, "chm"}, {0x10135, nullptr, "chi"},
    {0x10137, nullptr, "edm"}, {0x10139, nullptr, "frm"}, {0x10138, nullptr, "fri"},
    {0x1013C, nullptr, "gcs"}, {0x1013B, nullptr, "gcm"}, {0x1013A, nullptr, "gcl"},
    {0x1013E, nullptr, "kkm"}, {0x1013D, nullptr, "kki"}, {0x10140, nullptr, "mcs"},
    {0x1013F, nullptr, "mcm"}, {0x10142, nullptr, "nem"}, {0x10141, nullptr, "nei"},
    {0x10144, nullptr, "sem"}, {0x10143, nullptr, "sei"}, {0x10146, nullptr, "sfs"},
    {0x10145, nullptr, "sfm"}, {0x10011, kWkmFallbacks, "wkm"}, {0x10148, nullptr, "wkl"},
    {0x10010, nullptr, "wkb"},
};

// Slots and rows are both indexed by real font number and share fontCount. The slot array is heap
// memory; the rows belong to the caller of uiFontInitTable and must outlive the table.
int32_t fontCount;
const FontFileRow *fontRows;
UiFont *fontSlots;
// Not touched by uiFontTableClear, so aliases survive a change of table.
FontAlias aliases[UI_FONT_ALIASES];

const uint8_t *base(const UiFont *slot)
{
    return reinterpret_cast<const uint8_t *>(slot->data.get());
}

bool rangeOk(uint32_t off, uint64_t len, uint32_t bytes)
{
    // Summed in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and
    // pass.
    return uint64_t(off) + len <= bytes;
}

bool pageOk(const uint8_t *f, uint32_t bytes, const FontPage &p)
{
    if (p.count == 0)
        return true;
    // Entries are read in place as structs, hence the 4-byte alignment. The range must be known to
    // fit before the loop below reads the first one.
    if ((p.glyphs & 3) || !rangeOk(p.glyphs, uint64_t(p.count) * sizeof(FontGlyph), bytes))
        return false;
    const FontGlyph *g = reinterpret_cast<const FontGlyph *>(f + p.glyphs);
    for (uint32_t i = 0; i < p.count; i++) {
        // Equal neighbouring keys pass; the search then finds the first of them.
        if (i && g[i].key < g[i - 1].key)
            return false;  // lookup is a binary search
        uint32_t pixels = uint32_t(g[i].bytesPerRow) * g[i].rows;
        if (pixels == 0)
            continue;  // nothing to draw (a space); the bitmap is never read
        if (g[i].zsize == 0 || g[i].bitmap == 0 || !rangeOk(g[i].bitmap, g[i].zsize, bytes))
            return false;
    }
    return true;
}

}  // namespace

const FontFileRow *uiFontDefaultTable(void)
{
    return kFontRows;
}

// Works from the outside in: the header must fit before it is read, and the page table before its
// pages are walked. The accessors add offsets without a range check of their own, so they depend
// on a block having passed here before it reaches a slot.
int32_t uiFontCheck(const void *block, uint32_t bytes)
{
    const uint8_t *f = static_cast<const uint8_t *>(block);
    if (!f || (reinterpret_cast<uintptr_t>(f) & 3) || bytes < sizeof(FontHeader))
        return 0;
    FontHeader h;
    std::memcpy(&h, f, sizeof h);
    if (h.cellWidth == 0 || h.lineHeight == 0)
        return 0;
    // The size also picks the pixel format: the glyph cache takes 16 as 4-bit and anything else as
    // 8-bit, so no third value may get through.
    if (h.paletteSize != 16 && h.paletteSize != 256)
        return 0;
    if ((h.palette & 3) || !rangeOk(h.palette, uint64_t(h.paletteSize) * 4, bytes))
        return 0;
    if ((h.pageTable & 3) || !rangeOk(h.pageTable, UI_FONT_PAGES * sizeof(FontPage), bytes))
        return 0;
    const FontPage *pages = reinterpret_cast<const FontPage *>(f + h.pageTable);
    for (int32_t i = 0; i < UI_FONT_PAGES; i++)
        if (!pageOk(f, bytes, pages[i]))
            return 0;
    return 1;
}

// --- table ---------------------------------------------------------------------

int32_t uiFontInitTable(int32_t count, const FontFileRow *table)
{
    // Bad arguments are turned away before the old table is touched; if the allocation below
    // fails, the old table is already gone.
    if (count <= 0 || !table)
        return 0;
    uiFontTableFree();
    fontSlots = static_cast<UiFont *>(memCalloc(uint32_t(count), sizeof(UiFont)));
    if (!fontSlots)
        return 0;
    for (int32_t i = 0; i < count; i++)
        fontSlots[i].index = i;
    fontCount = count;
    fontRows = table;
    // Comes after the slots and the count are set: uiGlyphCacheInit stores uiFontGet(i) for each
    // font, which is null until then.
    uiGlyphCacheInit(count);
    uiKernInit(count);
    return 1;
}

void uiFontTableFree(void)
{
    if (!fontSlots)
        return;
    // The font files are separate heap blocks and must go before the slot array that points to
    // them. Locks are not looked at.
    for (int32_t i = 0; i < fontCount; i++)
        if (fontSlots[i].data)
            memFree(fontSlots[i].data.get());
    memFree(fontSlots);
    uiGlyphCacheFree();
    uiKernInit(0);
    uiFontTableClear();
}

void uiFontTableClear(void)
{
    // The glyph cache and kerning array belong to the table: forgotten with it
    // (their memory goes with the heap areas that are re-created).
    uiGlyphCacheForget();
    uiKernForget();
    fontSlots = nullptr;
    fontRows = nullptr;
    fontCount = 0;
}

int32_t uiFontCount(void)
{
    return fontCount;
}

const FontFileRow *uiFontRow(int32_t font)
{
    font = uiFontResolve(font);
    return font >= 0 && font < fontCount ? &fontRows[font] : nullptr;
}

// --- loading ---------------------------------------------------------------------

int32_t uiFontLoad(int32_t font, const FontLoadAreas *areas)
{
    UiFont *slot = uiFontGet(font);
    const FontFileRow *row = uiFontRow(font);
    if (!slot || !row)
        return 0;
    // Already there, so the file is not read again. Should two requests overlap, uiFontAttach
    // drops the second block.
    if (slot->data)
        return 1;
    if (row->fileId == 0xFFFFFFFFu)
        return 0;
    LoadOptions opt = {};
    int32_t cur = memGetCurrentArea();
    opt.fileArea = areas ? areas->loadArea : cur;
    opt.resultArea = areas ? areas->secondArea : cur;
    // Cleared before the request, so uiFontLoadFailed speaks of this load and not of an earlier
    // one.
    slot->failed = 0;
    // The font number travels as four bytes of callback data and is copied back out in
    // uiFontLoadDone.
    return fsLoadEx(row->fileId, uiFontLoadDone, &font, 4, &opt);
}

int32_t uiFontLoadCur(int32_t font)
{
    return uiFontLoad(font, nullptr);
}

void uiFontLoadDone(LoadCallbackRecord *rec)
{
    int32_t font;
    std::memcpy(&font, rec->data, 4);
    uiFontAttach(font, rec->result.get(), rec->resultSize);
}

// Owns the block from here on: each path either frees it or stores it in the slot.
int32_t uiFontAttach(int32_t font, void *block, uint32_t bytes)
{
    UiFont *slot = uiFontGet(font);
    if (!slot || slot->data) {
        // A second load of a font already present: the first file stays,
        // since glyph cells point into it.
        memFree(block);
        return slot ? 1 : 0;
    }
    if (!uiFontCheck(block, bytes)) {
        std::fprintf(stderr, "font %d: file refused (damaged)\n", slot->index);
        memFree(block);
        slot->failed = 1;
        return 0;
    }
    slot->data.set(static_cast<FontHeader *>(block));
    slot->size = bytes;
    slot->failed = 0;
    return 1;
}

UiFont *uiFontGet(int32_t font)
{
    font = uiFontResolve(font);
    return fontSlots && font >= 0 && font < fontCount ? &fontSlots[font] : nullptr;
}

int32_t uiFontIsLoaded(int32_t font)
{
    UiFont *s = uiFontGet(font);
    return s && s->data ? 1 : 0;
}

int32_t uiFontLoadFailed(int32_t font)
{
    UiFont *s = uiFontGet(font);
    return s && s->failed ? 1 : 0;
}

int32_t uiFontGetCellWidth(int32_t font)
{
    UiFont *s = uiFontGet(font);
    // The file's own value; the scale of an alias is not applied.
    return s && s->data ? s->data->cellWidth : 0;
}

int32_t uiFontGetLineHeight(int32_t font)
{
    UiFont *s = uiFontGet(font);
    return s && s->data ? s->data->lineHeight : 0;
}

int32_t uiFontPaletteSize(const UiFont *slot)
{
    return slot && slot->data ? slot->data->paletteSize : 0;
}

const uint32_t *uiFontPalette(const UiFont *slot)
{
    if (!slot || !slot->data)
        return nullptr;
    return reinterpret_cast<const uint32_t *>(base(slot) + slot->data->palette);
}

const FontPage *uiFontPages(const UiFont *slot)
{
    if (!slot || !slot->data)
        return nullptr;
    return reinterpret_cast<const FontPage *>(base(slot) + slot->data->pageTable);
}

const FontGlyph *uiFontPageGlyphs(const UiFont *slot, const FontPage *page)
{
    if (!slot || !slot->data || !page || page->count == 0)
        return nullptr;
    return reinterpret_cast<const FontGlyph *>(base(slot) + page->glyphs);
}

const uint8_t *uiFontGlyphBitmap(const UiFont *slot, const FontGlyph *g)
{
    if (!slot || !slot->data || !g || g->zsize == 0 || g->bitmap == 0)
        return nullptr;
    return base(slot) + g->bitmap;
}

int32_t uiFontLock(int32_t font)
{
    UiFont *s = uiFontGet(font);
    // Only a loaded font can be locked. The lock holds back uiFontUnload alone; uiFontFree and
    // uiFontTableFree ignore it.
    if (!s || !s->data)
        return 0;
    s->locked = 1;
    return 1;
}

void uiFontUnload(int32_t font)
{
    UiFont *s = uiFontGet(font);
    if (s && !s->locked)
        uiFontFree(font);
}

void uiFontFree(int32_t font)
{
    UiFont *s = uiFontGet(font);
    if (!s || !s->data)
        return;
    memFree(s->data.get());
    // Null data is what marks the slot as not loaded, so a later uiFontLoad will request the file
    // again.
    s->data.raw = 0;
    s->size = 0;
}

int32_t uiFontIndexByName(const char *name)
{
    if (!name)
        return 0;
    // Aliases win over file names, and the alias number is returned rather than the real font, so
    // the caller can still find the scale through uiFontResolveAlias.
    if (FontAlias *a = uiFontFindAlias(name))
        return a->alias;
    for (int32_t i = 0; fontRows && i < fontCount; i++)
        if (fontRows[i].name && std::strcmp(fontRows[i].name, name) == 0)
            return i;
    return 0;
}

// --- glyph lookup ------------------------------------------------------------------

const FontGlyph *uiFontGlyphSearch(const UiFont *slot, const FontPage *page, uint32_t key)
{
    const FontGlyph *g = uiFontPageGlyphs(slot, page);
    if (!g)
        return nullptr;
    // Lower bound: the loop closes in on the first key not below the wanted one, and equality is
    // tested only at the end. With keys 0x41, 0x43, 0x45 and 0x43 wanted, hi drops to 1, lo rises
    // to 1 and entry 1 matches. The count is at least 1 here, so hi does not wrap.
    uint32_t lo = 0, hi = uint32_t(page->count) - 1;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        if (g[mid].key < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return g[lo].key == key ? &g[lo] : nullptr;
}

const FontGlyph *uiFontFindGlyph(const UiFont *slot, uint32_t key)
{
    const FontPage *pages = uiFontPages(slot);
    if (!pages)
        return nullptr;
    for (int32_t i = 0; i < UI_FONT_PAGES; i++)
        if (pages[i].count)
            if (const FontGlyph *g = uiFontGlyphSearch(slot, &pages[i], key))
                return g;
    return nullptr;
}

UiFont *uiFontFindWithGlyph(int32_t font, uint32_t key)
{
    UiFont *slot = uiFontGet(font);
    const FontFileRow *row = uiFontRow(font);
    if (!slot || !row)
        return nullptr;
    // A font without fallbacks is returned even when it lacks the glyph; past this point a miss in
    // all fallbacks ends in null.
    if (!row->fallbacks || uiFontFindGlyph(slot, key))
        return slot;
    for (const int32_t *f = row->fallbacks; *f >= 0; f++) {
        UiFont *fb = uiFontGet(*f);
        if (fb && fb->data && uiFontFindGlyph(fb, key))
            return fb;
    }
    return nullptr;
}

int32_t uiFontIndexWithGlyph(int32_t font, uint32_t key)
{
    UiFont *s = uiFontFindWithGlyph(font, key);
    // With no holder the number passed in comes back, so the glyph cache goes on with that font
    // and its replacement glyph.
    return s ? s->index : font;
}

const UiFont *uiFontGlyphOwner(const UiFont *slot, uint32_t key)
{
    if (!slot || !slot->data)
        return nullptr;
    if (uiFontFindGlyph(slot, key))
        return slot;
    const FontFileRow *row = uiFontRow(slot->index);
    for (const int32_t *f = row ? row->fallbacks : nullptr; f && *f >= 0; f++) {
        UiFont *fb = uiFontGet(*f);
        if (fb && uiFontFindGlyph(fb, key))
            return fb;
    }
    // Unlike uiFontFindWithGlyph, a miss gives the slot itself, because the replacement glyph is
    // taken from it.
    return slot;
}

const FontGlyph *uiFontGlyphOrFallback(const UiFont *slot, uint32_t key)
{
    const UiFont *owner = uiFontGlyphOwner(slot, key);
    if (!owner)
        return nullptr;
    if (const FontGlyph *g = uiFontFindGlyph(owner, key))
        return g;
    // The replacement glyph: the first entry of the font's first non-empty page.
    const FontPage *pages = uiFontPages(slot);
    for (int32_t i = 0; i < UI_FONT_PAGES; i++)
        if (pages[i].count)
            return uiFontPageGlyphs(slot, &pages[i]);
    return nullptr;
}

// --- aliases ------------------------------------------------------------------------

int32_t uiFontAddAliasEx(uint8_t kind, int32_t alias, int32_t font, const char *name, const float *scale)
{
    // An alias number must lie at or above the font count so that it cannot hide a real font, and
    // its target below the count so that resolving takes a single step. With no table the count is
    // 0 and nothing is accepted.
    if (alias == font || font < 0 || font >= fontCount || alias < fontCount)
        return 0;
    if (kind == FONT_ALIAS_SCALED && !scale)
        kind = FONT_ALIAS_PLAIN;
    for (FontAlias &a : aliases) {
        if (a.kind != FONT_ALIAS_FREE)
            continue;
        a.font = font;
        a.alias = alias;
        a.kind = kind;
        if (scale) {
            a.scaleX = scale[0];
            a.scaleY = scale[1];
        }
        if (name) {
            // At most three characters: a shorter name is not read past its end.
            std::memset(a.name, 0, sizeof a.name);
            // The fourth byte stays zero, as strcmp in uiFontFindAlias needs.
            for (int i = 0; i < 3 && name[i]; i++)
                a.name[i] = name[i];
        }
        return 1;
    }
    return 0;  // all eight entries in use
}

int32_t uiFontAddAlias(int32_t font, int32_t alias, const char *name, const float *scale)
{
    return uiFontAddAliasEx(FONT_ALIAS_SCALED, alias, font, name, scale);
}

FontAlias *uiFontResolveAlias(int32_t number)
{
    for (FontAlias &a : aliases)
        if (a.kind != FONT_ALIAS_FREE && a.alias == number)
            return &a;
    return nullptr;
}

int32_t uiFontResolve(int32_t font)
{
    FontAlias *a = uiFontResolveAlias(font);
    return a ? a->font : font;
}

FontAlias *uiFontFindAlias(const char *name)
{
    if (!name)
        return nullptr;
    for (FontAlias &a : aliases)
        if (a.kind != FONT_ALIAS_FREE && std::strcmp(a.name, name) == 0)
            return &a;
    return nullptr;
}

// Needs the 26-font table in place first, or numbers 26 to 29 fail the range test. The two calls
// differ in argument order: uiFontAddAlias takes the font first, uiFontAddAliasEx the alias.
void uiFontInstallDefaultAliases(void)
{
    static const float kSmall[2] = {0.8f, 0.8f};
    uiFontAddAlias(UI_FONT_WKM, 27, "wks", kSmall);
    uiFontAddAlias(UI_FONT_WKB, 28, "wka", kSmall);
    uiFontAddAliasEx(FONT_ALIAS_PLAIN, 26, UI_FONT_WKM, "oss", nullptr);
    uiFontAddAliasEx(FONT_ALIAS_PLAIN, 29, UI_FONT_WKM, "wkh", nullptr);
}

void uiFontAliasesClear(void)
{
    std::memset(aliases, 0, sizeof aliases);
}
