// Bitmap fonts of the UI kit: the font file format, the 26 font slots, the
// alias table, kerning of Latin letter pairs and glyph lookup.
//
// A font file is a header, a palette and 54 pages of glyph entries sorted by
// character key; each glyph's bitmap is a zlib stream of 4- or 8-bit
// palette indices.  Font files come from the archives: a loaded file is
// checked whole (every page, entry and bitmap inside the block, entries
// sorted) before its slot holds it, and a file that does not check is
// dropped and its slot marked failed.  The file's offsets stay offsets:
// pages, palette and bitmaps are reached through the accessors below, so
// no loaded word is ever rewritten.  Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

enum : int32_t {
    UI_FONT_COUNT = 26,          // font numbers of the default table
    UI_FONT_PAGES = 54,
    UI_FONT_ALIASES = 8,
    UI_FONT_WKM = 23,
    UI_FONT_WKL = 24,
    UI_FONT_WKB = 25,
};

struct FontHeader {
    uint8_t unused[2];
    uint8_t cellWidth;           // widest glyph, pixels
    uint8_t lineHeight;          // pixels
    uint32_t pageTable;          // offset of 54 FontPage records
    uint32_t palette;            // offset of the RGBA palette (alpha 0-128)
    uint16_t paletteSize;        // 16 = 4-bit pixels, 256 = 8-bit pixels
    uint8_t pad[2];
};
static_assert(sizeof(FontHeader) == 16);

struct FontPage {
    uint16_t count;              // 0 = empty page
    uint8_t unused[2];
    uint32_t glyphs;             // offset of count FontGlyph records
};
static_assert(sizeof(FontPage) == 8);

struct FontGlyph {
    uint32_t key;                // character bytes, big-endian
    uint16_t zsize;              // compressed bitmap bytes
    uint8_t advance;
    uint8_t height;
    uint8_t bytesPerRow;
    uint8_t rows;
    uint8_t cacheBytes;          // width in bytes the glyph takes in a cache page
    uint8_t cacheRows;
    uint32_t bitmap;             // offset of the zlib bitmap (0 with zsize 0)
};
static_assert(sizeof(FontGlyph) == 16);

// One font slot.
struct UiFont {
    Ptr32<FontHeader> data;      // checked font file; null = not loaded
    int32_t index;               // the slot's own font number
    uint32_t size;               // bytes of the loaded file
    uint8_t locked;              // 1 = kept by uiFontUnload
    uint8_t failed;              // 1 = the last load delivered a file that did not check
    uint8_t pad[2];
};
static_assert(sizeof(UiFont) == 16);

// A row of the font file table.
struct FontFileRow {
    uint32_t fileId;             // 0xFFFFFFFF = no file
    const int32_t *fallbacks;    // -1-terminated font numbers, or null
    const char *name;            // three letters, or null
};

struct FontAlias {
    int32_t font;                // real font (below the font count)
    int32_t alias;               // alias number (at or above the font count)
    float scaleX, scaleY;
    char name[4];
    uint8_t kind;                // 0 free, 1 alias without scale, 2 alias with scale
    uint8_t pad[3];
};

enum : uint8_t { FONT_ALIAS_FREE = 0, FONT_ALIAS_PLAIN = 1, FONT_ALIAS_SCALED = 2 };

// Kerning: rows of {right key, adjustment} ended by key -1.
struct KernPair {
    int32_t key;
    float adjust;
};
struct KernTable {
    const KernPair *letters[52];   // 'A'-'Z', then 'a'-'z'
    int32_t otherKeys[6];
    const KernPair *others[6];
};

// --- font table -------------------------------------------------------------
const FontFileRow *uiFontDefaultTable(void);   // the 26 rows
int32_t uiFontInitTable(int32_t count, const FontFileRow *table);
void uiFontTableFree(void);
// Forgets the table, its glyph cache and kerning array without freeing them.
void uiFontTableClear(void);
int32_t uiFontCount(void);

struct FontLoadAreas {
    int32_t loadArea;
    int32_t secondArea;
};
int32_t uiFontLoad(int32_t font, const FontLoadAreas *areas);
int32_t uiFontLoadCur(int32_t font);
struct LoadCallbackRecord;
void uiFontLoadDone(LoadCallbackRecord *rec);
// Takes a loaded file (heap block of `bytes` bytes) into the slot of font:
// 1 when it checks; else the block is freed, the slot marked failed, 0.
int32_t uiFontAttach(int32_t font, void *block, uint32_t bytes);
// 1 when the file is a usable font: header, palette and pages inside,
// every entry and bitmap inside, entries of each page in key order.
int32_t uiFontCheck(const void *block, uint32_t bytes);

UiFont *uiFontGet(int32_t font);          // resolved slot; null out of range
int32_t uiFontResolve(int32_t font);      // the real font of an alias, else font
int32_t uiFontIsLoaded(int32_t font);
int32_t uiFontLoadFailed(int32_t font);
int32_t uiFontGetCellWidth(int32_t font);
int32_t uiFontGetLineHeight(int32_t font);
int32_t uiFontPaletteSize(const UiFont *slot);   // 0 when not loaded
const uint32_t *uiFontPalette(const UiFont *slot);
const FontPage *uiFontPages(const UiFont *slot);
const FontGlyph *uiFontPageGlyphs(const UiFont *slot, const FontPage *page);
const uint8_t *uiFontGlyphBitmap(const UiFont *slot, const FontGlyph *g);
int32_t uiFontLock(int32_t font);
void uiFontUnload(int32_t font);
void uiFontFree(int32_t font);
int32_t uiFontIndexByName(const char *name);
const FontFileRow *uiFontRow(int32_t font);

// --- glyph lookup -------------------------------------------------------------
const FontGlyph *uiFontGlyphSearch(const UiFont *slot, const FontPage *page, uint32_t key);
const FontGlyph *uiFontFindGlyph(const UiFont *slot, uint32_t key);
UiFont *uiFontFindWithGlyph(int32_t font, uint32_t key);
int32_t uiFontIndexWithGlyph(int32_t font, uint32_t key);
const FontGlyph *uiFontGlyphOrFallback(const UiFont *slot, uint32_t key);
// The slot that holds the glyph uiFontGlyphOrFallback returns.
const UiFont *uiFontGlyphOwner(const UiFont *slot, uint32_t key);

// --- aliases --------------------------------------------------------------------
int32_t uiFontAddAliasEx(uint8_t kind, int32_t alias, int32_t font, const char *name, const float *scale);
int32_t uiFontAddAlias(int32_t font, int32_t alias, const char *name, const float *scale);
FontAlias *uiFontResolveAlias(int32_t number);
FontAlias *uiFontFindAlias(const char *name);
// The four start-up aliases: 27 "wks", 28 "wka", 26 "oss", 29 "wkh".
void uiFontInstallDefaultAliases(void);
void uiFontAliasesClear(void);   // tests

// --- kerning ----------------------------------------------------------------------
void uiKernInit(int32_t count);
void uiKernForget(void);   // drops the array without freeing it
const KernTable *uiKernSet(int32_t font, const KernTable *table);
const KernTable *uiKernGet(int32_t font);
const KernTable *uiKernDefaultTable(int32_t font);   // fonts 23 and 24; null otherwise
void uiKernInstallDefaults(void);                     // sets the tables of 23 and 24
int32_t uiIsLatinLetter(uint32_t key);
const KernPair *uiKernFind(const KernTable *table, uint32_t left);
float uiKernValue(const KernPair *row, uint32_t right);
float uiKernPair(int32_t font, const char *s);
