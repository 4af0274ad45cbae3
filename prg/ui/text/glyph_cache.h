// The glyph cache: every glyph a text shows is inflated from its font once,
// rasterised (plain, with a drop shadow or with an outline) into a cell of a
// small paletted page texture, and shared by count among all texts showing
// the same character in the same font, style and outline colours.  A page
// goes, with its texture, when its last glyph is released.
//
// Pages are numbered 21850 + 150 x font + 50 x style + n (n below 50); a slot
// that would need a 51st page, and a glyph larger than a page, get no cell
// (null), which texts draw as nothing.  Main thread only.
#pragma once

#include <cstdint>

struct Texture;
struct UiFont;
struct FontGlyph;
struct GlyphPage;
struct GlyphStyleSlot;

enum : int32_t {
    GLYPH_STYLE_PLAIN = 0,
    GLYPH_STYLE_SHADOW = 1,
    GLYPH_STYLE_OUTLINE = 2,
    GLYPH_STYLES = 3,
    GLYPH_PAGE_BASE = 21850,
    GLYPH_PAGES_PER_STYLE = 50,
    GLYPH_FORMAT_4BIT = 1,
    GLYPH_FORMAT_8BIT = 2,
};

struct GlyphCell {
    GlyphPage *page;
    Texture *texture;            // the page's texture image
    const FontGlyph *glyph;
    uint64_t corners[4];         // texels x16: x in bits 0-15, y in bits 16-31; TL, TR, BL, BR
    uint32_t key;                // 0 in the further cells of a multi-cell glyph
    uint16_t useCount;
    uint8_t spanX, spanY;
    uint8_t advance, height;
    uint8_t pixelBytes, pixelRows;
};

struct GlyphPage {
    GlyphPage *prev, *next;
    GlyphStyleSlot *slot;
    GlyphCell *cells;
    Texture *texture;
    uint8_t colour1[4], colour2[4];
    int32_t used;
};

struct GlyphStyleSlot {
    GlyphPage *first, *last;
    uint8_t cellBytes, cellRows, cellsPerRow, cellsPerColumn;
};

struct GlyphCacheFont {
    UiFont *font;
    GlyphStyleSlot styles[GLYPH_STYLES];
    int32_t format;              // 0 unknown, 1 4-bit pages, 2 8-bit pages
    uint8_t pageWidth, pageHeight;
};

void uiGlyphCacheInit(int32_t fontCount);
void uiGlyphCacheFree(void);
void uiGlyphCacheForget(void);   // drops the table (and its pages) without freeing
GlyphCacheFont *uiGlyphCacheFont(int32_t font);

// colours: 8 bytes, body RGBA then outline RGBA (styles 1 and 2); null = none.
GlyphCell *uiGlyphAcquire(int32_t font, uint32_t key, int32_t style, const uint8_t *colours);
GlyphCell *uiGlyphFind(int32_t font, int32_t style, const uint8_t *colours, uint32_t key);
void uiGlyphCellAddRef(GlyphCell *cell);
void uiGlyphCellRelease(GlyphCell *cell);
void uiGlyphReleaseNode(GlyphCell *cell);
void uiGlyphPageFree(GlyphPage *page);

// Texel rectangle of a cell's corner i (0 TL, 1 TR, 2 BL, 3 BR) in texels.
float uiGlyphCellU(const GlyphCell *cell, int32_t corner);
float uiGlyphCellV(const GlyphCell *cell, int32_t corner);
// Width and height of the cell's texel rectangle in pixels.
int32_t uiGlyphCellWidth(const GlyphCell *cell);
int32_t uiGlyphCellHeight(const GlyphCell *cell);
uint32_t uiGlyphPageNumber(const GlyphPage *page);
// Pages alive in a font's style slot (tests and diagnostics).
int32_t uiGlyphPageCount(int32_t font, int32_t style);
