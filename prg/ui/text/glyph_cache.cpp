// The glyph cache and the glyph rasteriser.
#include "prg/ui/text/glyph_cache.h"

#include <cstring>

#include "prg/ui/text/font_table.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "gfx/tex.h"

namespace {

// One record per real font; each holds, for each style, a cell geometry and a list of texture
// pages. A page is split into equal cells, and a glyph takes a rectangular run of them whose first
// cell carries the key. uiGlyphAcquire finds or places a glyph and adds a reference,
// uiGlyphCellRelease drops one, and a glyph with none left stays findable until its cells are
// reused or its page is freed.
GlyphCacheFont *cacheFonts;
int32_t cacheCount;

struct Margin {
    // On a 4-bit page two bytes are four pixels, two on each side; the four rows split the same
    // way. Two pixels is how far a kernel reaches from its centre.
    uint8_t w, h;   // extra bytes and rows of a style's cell image
};
const Margin kMargins[GLYPH_STYLES] = {{0, 0}, {2, 4}, {2, 4}};

// 5 x 5 kernels: row l from the top, bit (4 - m) = column m from the left.
const uint8_t kKernels[GLYPH_STYLES][5] = {
    {0, 0, 0, 0, 0},
    {0x00, 0x00, 0x03, 0x07, 0x06},
    {0x0E, 0x1F, 0x1B, 0x1F, 0x0E},
};

enum : int32_t { PAGE_BYTES_MAX = 128, PAGE_ROWS_MAX = 128, INFLATE_MAX = 255 * 255 };

// Scratch of the rasteriser: the inflated bitmap and two pixel grids (one
// byte per pixel).
alignas(16) uint8_t scratchBitmap[INFLATE_MAX + 1];
alignas(16) uint8_t grid1[PAGE_BYTES_MAX * 2 * PAGE_ROWS_MAX];
alignas(16) uint8_t grid2[PAGE_BYTES_MAX * 2 * PAGE_ROWS_MAX];

int32_t cellCount(const GlyphStyleSlot *s)
{
    return int32_t(s->cellsPerRow) * s->cellsPerColumn;
}

uint32_t pageBase(int32_t font, int32_t style)
{
    // Texture numbers are fixed per font and style: font 23, style 2 starts 3450 + 100 = 3550
    // above GLYPH_PAGE_BASE.
    return uint32_t(GLYPH_PAGE_BASE + 150 * font + 50 * style);
}

bool sameColours(const GlyphPage *p, const uint8_t *colours)
{
    // Null colours count as all zero, which is what a page made without colours holds.
    static const uint8_t kNone[8] = {};
    const uint8_t *c = colours ? colours : kNone;
    return std::memcmp(p->colour1, c, 4) == 0 && std::memcmp(p->colour2, c + 4, 4) == 0;
}

void setGeometry(GlyphCacheFont *rec, GlyphStyleSlot *s, int32_t style)
{
    const FontHeader *h = rec->font->data.get();
    uint8_t mw = kMargins[style].w, mh = kMargins[style].h;
    // A plain 4-bit font 20 pixels wide and 24 high gets cells of (0 + 20 + 2) >> 1 = 11 bytes and
    // 26 rows; a page of 64 bytes by 128 rows then holds 5 x 4 of them. A count of 0, from a cell
    // that does not fit, is turned away by uiGlyphAcquire.
    if (rec->format == GLYPH_FORMAT_4BIT) {
        s->cellBytes = uint8_t((mw + h->cellWidth + 2) >> 1);
        s->cellRows = uint8_t(mh + h->lineHeight + 2);
        s->cellsPerRow = s->cellBytes ? uint8_t(64 / s->cellBytes) : 0;
        s->cellsPerColumn = s->cellRows ? uint8_t(128 / s->cellRows) : 0;
    } else {
        s->cellBytes = uint8_t(mw + h->cellWidth + 2);
        s->cellRows = uint8_t(mh + h->lineHeight + 2);
        s->cellsPerRow = s->cellBytes ? uint8_t(128 / s->cellBytes) : 0;
        s->cellsPerColumn = s->cellRows ? uint8_t(64 / s->cellRows) : 0;
    }
}

// The 16 entries of an outlined 4-bit page (body colour C1 over the font
// palette, entry 8 the outline colour C2, 9-15 the body levels over C2), or
// the font's own palette.
void pagePalette(bool outlined, const UiFont *font, GlyphPage *page)
{
    uint8_t *dst = gfxTexImagePalette(page->texture);
    const uint8_t *f = reinterpret_cast<const uint8_t *>(uiFontPalette(font));
    int32_t n = uiFontPaletteSize(font);
    if (!dst || !f)
        return;
    if (!outlined || n != 16) {
        std::memcpy(dst, f, size_t(n) * 4);
        return;
    }
    const uint8_t *c1 = page->colour1, *c2 = page->colour2;
    // Just above 1/255: full white over a full palette entry stays 255.
    const double kInv255 = 0.003921569;
    uint8_t m[8][4];
    for (int i = 0; i < 8; i++)
        for (int ch = 0; ch < 4; ch++)
            m[i][ch] = uint8_t(int32_t(double(f[i * 4 + ch]) * double(c1[ch]) * kInv255));
    std::memcpy(dst, m, sizeof m);
    dst[32] = c2[0];
    dst[33] = c2[1];
    dst[34] = c2[2];
    // Alpha runs from 0 to 128 here: 255 has to reach the full 128, which a plain shift would
    // leave at 127.
    dst[35] = c2[3] == 255 ? 128 : uint8_t(c2[3] >> 1);
    // Body level i is mixed over the outline colour by its own alpha out of 128: alpha 64, body
    // 200 and outline 100 give (64 * 200 + 64 * 100) / 128 = 150. Level 0 is left out because
    // entry 8 is the pure outline colour.
    for (int i = 1; i < 8; i++) {
        uint8_t *e = dst + (8 + i) * 4;
        int32_t a = m[i][3];
        for (int ch = 0; ch < 3; ch++)
            e[ch] = uint8_t(int32_t(float(a * m[i][ch] + (128 - a) * c2[ch]) * 0.0078125f));
        e[3] = uint8_t(a);
    }
}

GlyphPage *pageNew(GlyphCacheFont *rec, int32_t fontIndex, int32_t style, const uint8_t *colours,
                   GlyphStyleSlot *s)
{
    uint32_t base = pageBase(fontIndex, style);
    uint32_t n = 0;
    GlyphPage *p = s->first;
    // The list is sorted by number, so the first page that breaks the count marks the lowest free
    // number: with pages 0, 1 and 3 present, n stops at 2.
    for (; p && uiGlyphPageNumber(p) == base + n; p = p->next)
        n++;
    if (n >= GLYPH_PAGES_PER_STYLE)
        return nullptr;   // the next numbers belong to the next style or font
    int32_t cells = cellCount(s);
    // Page and cells share one block, so freeing the page frees its cells, and a cell pointer kept
    // elsewhere dies with it.
    GlyphPage *page = static_cast<GlyphPage *>(
        memCallocIn(memGetCurrentArea(), 1, uint32_t(sizeof(GlyphPage) + cells * sizeof(GlyphCell))));
    if (!page)
        return nullptr;
    page->slot = s;
    page->cells = reinterpret_cast<GlyphCell *>(page + 1);
    for (int32_t i = 0; i < cells; i++)
        page->cells[i].page = page;
    if (colours) {
        std::memcpy(page->colour1, colours, 4);
        std::memcpy(page->colour2, colours + 4, 4);
    }
    int32_t type = rec->format == GLYPH_FORMAT_4BIT ? TEX_TYPE_4 : TEX_TYPE_8;
    page->texture = gfxTexImageCreate(nullptr, base + n, type, rec->pageWidth, rec->pageHeight);
    if (!page->texture) {
        memFree(page);
        return nullptr;
    }
    pagePalette(style != GLYPH_STYLE_PLAIN, rec->font, page);
    TexAdd(page->texture);
    // Before the first page with a larger number: the list stays sorted.
    GlyphPage *after = s->first;
    while (after && uiGlyphPageNumber(after) < base + n)
        after = after->next;
    page->next = after;
    page->prev = after ? after->prev : s->last;
    (page->prev ? page->prev->next : s->first) = page;
    (after ? after->prev : s->last) = page;
    return page;
}

// First fit of spanX x spanY free cells, rows top to bottom, columns left
// to right; the first cell or null.
GlyphCell *findFree(const GlyphStyleSlot *s, GlyphPage *page, int32_t sx, int32_t sy, int32_t *col, int32_t *row)
{
    // Only use counts matter here: cells of a released glyph are free although the first still
    // carries a key. col and row are left alone when nothing fits, and glyphGet relies on that to
    // start a new page at 0, 0.
    for (int32_t r = 0; r + sy <= s->cellsPerColumn; r++)
        for (int32_t c = 0; c + sx <= s->cellsPerRow; c++) {
            bool free = true;
            for (int32_t y = 0; y < sy && free; y++)
                for (int32_t x = 0; x < sx && free; x++)
                    free = page->cells[(r + y) * s->cellsPerRow + c + x].useCount == 0;
            if (free) {
                *col = c;
                *row = r;
                return &page->cells[r * s->cellsPerRow + c];
            }
        }
    return nullptr;
}

// A released glyph whose cells the new run covers loses its key, so that
// it is never found again with part of its pixels overwritten.
void forgetOverlapped(GlyphPage *page, int32_t c0, int32_t r0, int32_t sx, int32_t sy)
{
    const GlyphStyleSlot *s = page->slot;
    for (int32_t r = 0; r < s->cellsPerColumn; r++)
        for (int32_t c = 0; c < s->cellsPerRow; c++) {
            GlyphCell *cell = &page->cells[r * s->cellsPerRow + c];
            if (!cell->key || cell->useCount)
                continue;
            // Spans start at the keyed first cell, so the whole page is checked: a released glyph
            // at column 0 with spanX 2 overlaps a run of one cell at column 1, as 0 < 1 + 1 and 1
            // < 0 + 2.
            bool overlap = c < c0 + sx && c0 < c + cell->spanX && r < r0 + sy && r0 < r + cell->spanY;
            if (overlap)
                cell->key = 0;
        }
}

void forEachCovered(GlyphCell *cell, void (*fn)(GlyphCell *, int32_t), int32_t arg)
{
    GlyphPage *p = cell->page;
    const GlyphStyleSlot *s = p->slot;
    int32_t i = int32_t(cell - p->cells);
    int32_t c0 = i % s->cellsPerRow, r0 = i / s->cellsPerRow;
    for (int32_t y = 0; y < cell->spanY; y++)
        for (int32_t x = 0; x < cell->spanX; x++) {
            if (c0 + x < s->cellsPerRow && r0 + y < s->cellsPerColumn)
                fn(&p->cells[(r0 + y) * s->cellsPerRow + c0 + x], arg);
        }
}

// Inflates the glyph's bitmap into scratchBitmap; a damaged stream leaves
// the glyph blank rather than half-drawn.
void inflateGlyph(const UiFont *font, const FontGlyph *g)
{
    uint32_t n = uint32_t(g->bytesPerRow) * g->rows;
    std::memset(scratchBitmap, 0, n);
    const uint8_t *src = uiFontGlyphBitmap(font, g);
    if (!src || !fsInflateTo(src, scratchBitmap, g->zsize, n))
        std::memset(scratchBitmap, 0, n);
}

// Styles 1 and 2 of a 4-bit glyph: the kernel stamps index 8 around every
// set pixel, then the glyph is laid over it.  Writes the cell image, page
// order (first pixel in the low nibble), into out (pixelBytes per row).
void rasterOutlined(const FontGlyph *g, int32_t style, int32_t pixelBytes, int32_t pixelRows, uint8_t *out)
{
    int32_t pw = pixelBytes * 2;
    std::memset(grid1, 0, size_t(pw * pixelRows));
    std::memset(grid2, 0, size_t(pw * pixelRows));
    for (int32_t y = 0; y < g->rows; y++)
        for (int32_t x = 0; x < g->bytesPerRow * 2; x++) {
            uint8_t b = scratchBitmap[y * g->bytesPerRow + x / 2];
            // Font bitmaps keep the left pixel in the high nibble. The offset of 2 puts the glyph
            // in the middle of its margins, so the stamps have room on all sides.
            grid1[(y + 2) * pw + x + 2] = (x & 1) ? (b & 0x0F) : (b >> 4);
        }
    // Style 1 stamps only to the right and below, as a shadow; style 2 stamps all round. For style
    // 1, kernel row 2 is 0x03, which is columns 3 and 4: one and two pixels to the right of the
    // source pixel.
    const uint8_t *k = kKernels[style];
    for (int32_t y = 0; y < pixelRows; y++)
        for (int32_t x = 0; x < pw; x++) {
            if (!grid1[y * pw + x])
                continue;
            for (int32_t l = 0; l < 5; l++)
                for (int32_t m = 0; m < 5; m++) {
                    int32_t tx = x + m - 2, ty = y + l - 2;
                    if ((k[l] >> (4 - m) & 1) && tx >= 0 && tx < pw && ty >= 0 && ty < pixelRows)
                        grid2[ty * pw + tx] = 8;
                }
        }
    // Done last, so that a neighbour's stamp cannot cover a pixel of the glyph.
    for (int32_t i = 0; i < pw * pixelRows; i++)
        if (grid1[i])
            grid2[i] = grid1[i];
    for (int32_t y = 0; y < pixelRows; y++)
        for (int32_t x = 0; x < pixelBytes; x++)
            out[y * pixelBytes + x] = uint8_t(grid2[y * pw + 2 * x] | grid2[y * pw + 2 * x + 1] << 4);
}

void raster(GlyphCacheFont *rec, const UiFont *owner, GlyphCell *cell, int32_t bx, int32_t ry, int32_t style)
{
    const FontGlyph *g = cell->glyph;
    const GlyphStyleSlot *s = cell->page->slot;
    bool four = rec->format == GLYPH_FORMAT_4BIT;
    inflateGlyph(owner, g);
    int32_t pb = cell->pixelBytes, pr = cell->pixelRows;
    static uint8_t image[PAGE_BYTES_MAX * PAGE_ROWS_MAX];
    uint8_t *img = image;
    if (style != GLYPH_STYLE_PLAIN && four)
        rasterOutlined(g, style, pb, pr, img);
    else
        for (int32_t i = 0; i < pb * pr; i++) {
            uint8_t b = scratchBitmap[i];
            // Swaps the nibbles from the font's order to the page's: 0x3A becomes 0xA3.
            img[i] = four ? uint8_t(b << 4 | b >> 4) : b;
        }
    uint8_t *data = gfxTexDataOrNull(cell->page->texture);
    int32_t pitch = four ? rec->pageWidth / 2 : rec->pageWidth;
    // The rest of each written row, up to the width of the run, is cleared so that no pixels of an
    // earlier glyph show beside this one. pb is at most line because glyphGet rounded the run up
    // to whole cells.
    int32_t line = cell->spanX * s->cellBytes;
    for (int32_t i = 0; i < pr && data; i++) {
        uint8_t *dst = data + (ry + i) * pitch + bx;
        std::memcpy(dst, img + i * pb, size_t(pb));
        std::memset(dst + pb, 0, size_t(line - pb));
    }
}

void addRefOne(GlyphCell *c, int32_t d)
{
    c->useCount = uint16_t(c->useCount + d);
}

void claimOne(GlyphCell *c, int32_t)
{
    c->key = 0;
    c->spanX = c->spanY = 0;
}

uint64_t corner(int32_t x, int32_t y)
{
    // Fixed point with four fraction bits, x in bits 0-15 and y in bits 16-31: (24, 26) gives 384
    // and 416, packed as 0x01A00180.
    return uint64_t(uint32_t(x * 16) & 0xFFFF) | uint64_t(uint32_t(y * 16) & 0xFFFF) << 16;
}

// Places the glyph of key in a free run of the slot; the first cell.
GlyphCell *glyphGet(GlyphCacheFont *rec, int32_t fontIndex, GlyphStyleSlot *s, uint32_t key, int32_t style,
                    const uint8_t *colours)
{
    const UiFont *owner = uiFontGlyphOwner(rec->font, key);
    const FontGlyph *g = uiFontGlyphOrFallback(rec->font, key);
    if (!g)
        return nullptr;
    if (!uiFontFindGlyph(owner, key))
        owner = rec->font;   // the replacement glyph comes from the font itself
    int32_t mw = kMargins[style].w, mh = kMargins[style].h;
    // The run must hold what the rasteriser writes (bitmap plus margins) as
    // well as what the font says the glyph takes.
    int32_t needBytes = (g->cacheBytes > g->bytesPerRow ? g->cacheBytes : g->bytesPerRow) + mw;
    int32_t needRows = (g->cacheRows > g->rows ? g->cacheRows : g->rows) + mh;
    // Rounded up to whole cells: 14 bytes in cells of 11 give (14 + 10) / 11 = 2, and 20 rows in
    // cells of 26 give 1.
    int32_t sx = (needBytes + s->cellBytes - 1) / s->cellBytes;
    int32_t sy = (needRows + s->cellRows - 1) / s->cellRows;
    sx = sx < 1 ? 1 : sx;
    sy = sy < 1 ? 1 : sy;
    if (sx > s->cellsPerRow || sy > s->cellsPerColumn)
        return nullptr;   // larger than a page
    int32_t col = 0, row = 0;
    GlyphCell *cell = nullptr;
    // The palette belongs to the page, so glyphs in other colours cannot share it; plain pages
    // carry the font's own palette and need no match.
    for (GlyphPage *p = s->first; p && !cell; p = p->next) {
        if (style != GLYPH_STYLE_PLAIN && !sameColours(p, colours))
            continue;
        cell = findFree(s, p, sx, sy, &col, &row);
    }
    if (!cell) {
        GlyphPage *p = pageNew(rec, fontIndex, style, style != GLYPH_STYLE_PLAIN ? colours : nullptr, s);
        if (!p)
            return nullptr;
        cell = p->cells;
    }
    // Must run before the new key is set: the cell's use count is still 0, so its own key would be
    // wiped as well.
    forgetOverlapped(cell->page, col, row, sx, sy);
    cell->spanX = uint8_t(sx);
    cell->spanY = uint8_t(sy);
    forEachCovered(cell, claimOne, 0);
    cell->key = key;
    cell->texture = cell->page->texture;
    // claimOne has zeroed the first cell's spans as well, and uiGlyphCellAddRef walks the run by
    // them.
    cell->spanX = uint8_t(sx);
    cell->spanY = uint8_t(sy);
    cell->glyph = g;
    cell->advance = g->advance;
    cell->height = g->height;
    cell->pixelBytes = uint8_t(g->bytesPerRow + mw);
    cell->pixelRows = uint8_t(g->rows + mh);
    uiGlyphCellAddRef(cell);
    bool four = rec->format == GLYPH_FORMAT_4BIT;
    // Corners are in pixels while cellBytes is in bytes, hence the factor 2 for 4-bit pages:
    // column 1 with 11-byte cells starts at x = 22.
    int32_t x0 = col * s->cellBytes * (four ? 2 : 1), y0 = row * s->cellRows;
    int32_t w = cell->pixelBytes * (four ? 2 : 1), h = cell->pixelRows;
    cell->corners[0] = corner(x0, y0);
    cell->corners[1] = corner(x0 + w, y0);
    cell->corners[2] = corner(x0, y0 + h);
    cell->corners[3] = corner(x0 + w, y0 + h);
    raster(rec, owner, cell, col * s->cellBytes, row * s->cellRows, style);
    return cell;
}

}  // namespace

void uiGlyphCacheInit(int32_t fontCount)
{
    uiGlyphCacheFree();
    if (fontCount <= 0)
        return;
    cacheFonts = static_cast<GlyphCacheFont *>(
        memCallocIn(memGetCurrentArea(), uint32_t(fontCount), sizeof(GlyphCacheFont)));
    if (!cacheFonts)
        return;
    cacheCount = fontCount;
    // Only the slot is recorded; its file may not be loaded yet, so the format stays 0 for
    // uiGlyphAcquire to fill in.
    for (int32_t i = 0; i < fontCount; i++)
        cacheFonts[i].font = uiFontGet(i);
}

void uiGlyphCacheFree(void)
{
    if (cacheFonts)
        memFree(cacheFonts);
    cacheFonts = nullptr;
    cacheCount = 0;
}

void uiGlyphCacheForget(void)
{
    cacheFonts = nullptr;
    cacheCount = 0;
}

GlyphCacheFont *uiGlyphCacheFont(int32_t font)
{
    return font >= 0 && font < cacheCount ? &cacheFonts[font] : nullptr;
}

uint32_t uiGlyphPageNumber(const GlyphPage *page)
{
    return page && page->texture ? gfxTexNumber(page->texture) : 0;
}

GlyphCell *uiGlyphFind(int32_t font, int32_t style, const uint8_t *colours, uint32_t key)
{
    // A glyph supplied by a fallback font is cached under that font, so the lookup has to go to
    // the same record as in uiGlyphAcquire.
    GlyphCacheFont *rec = uiGlyphCacheFont(uiFontIndexWithGlyph(uiFontResolve(font), key));
    if (!rec || style < 0 || style >= GLYPH_STYLES)
        return nullptr;
    const GlyphStyleSlot *s = &rec->styles[style];
    for (GlyphPage *p = s->first; p; p = p->next) {
        if (style != GLYPH_STYLE_PLAIN && !sameColours(p, colours))
            continue;
        // Use counts are not looked at: a released glyph that kept its key still has its pixels,
        // and a hit brings it back without rasterising.
        for (int32_t i = 0, n = cellCount(s); i < n; i++)
            if (p->cells[i].key == key)
                return &p->cells[i];
    }
    return nullptr;
}

GlyphCell *uiGlyphAcquire(int32_t font, uint32_t key, int32_t style, const uint8_t *colours)
{
    if (style < 0 || style >= GLYPH_STYLES)
        style = GLYPH_STYLE_PLAIN;
    if (GlyphCell *c = uiGlyphFind(font, style, colours, key)) {
        uiGlyphCellAddRef(c);
        return c;
    }
    int32_t index = uiFontIndexWithGlyph(uiFontResolve(font), key);
    GlyphCacheFont *rec = uiGlyphCacheFont(index);
    if (!rec || !rec->font || !rec->font->data)
        return nullptr;
    // Chosen at the first glyph, since the palette size is known only once the file is loaded.
    // Both shapes hold 8192 bytes: 128 x 128 at 4 bits or 128 x 64 at 8.
    if (rec->format == 0) {
        bool four = uiFontPaletteSize(rec->font) == 16;
        rec->format = four ? GLYPH_FORMAT_4BIT : GLYPH_FORMAT_8BIT;
        rec->pageWidth = 128;
        rec->pageHeight = four ? 128 : 64;
    }
    if (rec->format == GLYPH_FORMAT_8BIT)
        style = GLYPH_STYLE_PLAIN;   // shadows and outlines need 4-bit pages
    GlyphStyleSlot *s = &rec->styles[style];
    // Only while the slot has no pages: the cell array of an existing page was sized by this
    // geometry.
    if (!s->first)
        setGeometry(rec, s, style);
    if (!s->cellsPerRow || !s->cellsPerColumn)
        return nullptr;   // the font's cell is larger than a page
    GlyphCell *cell = glyphGet(rec, index, s, key, style, colours);
    if (!cell)
        return nullptr;
    // New pixels were written, so the texture is marked; a hit above changes none and skips this.
    uint32_t number = uiGlyphPageNumber(cell->page);
    gfxTexMarkReload(number);
    gfxTexMarkPaletteDirty(number);
    return cell;
}

void uiGlyphCellAddRef(GlyphCell *cell)
{
    if (!cell)
        return;
    // Every covered cell is counted, so findFree sees the whole run as taken, while page->used
    // goes up by one per reference, not per cell.
    forEachCovered(cell, addRefOne, 1);
    cell->page->used++;
}

void uiGlyphCellRelease(GlyphCell *cell)
{
    if (!cell)
        return;
    forEachCovered(cell, addRefOne, -1);
    cell->page->used--;
}

void uiGlyphReleaseNode(GlyphCell *cell)
{
    if (!cell)
        return;
    uiGlyphCellRelease(cell);
    // Unlike uiGlyphCellRelease this may free the page, and then this cell and all others on the
    // page are gone.
    if (cell->page->used <= 0)
        uiGlyphPageFree(cell->page);
}

void uiGlyphPageFree(GlyphPage *page)
{
    if (!page)
        return;
    GlyphStyleSlot *s = page->slot;
    (page->prev ? page->prev->next : s->first) = page->next;
    (page->next ? page->next->prev : s->last) = page->prev;
    gfxTexRelease(page->texture);
    memFree(page->texture);
    memFree(page);
}

float uiGlyphCellU(const GlyphCell *cell, int32_t corner)
{
    // corner is 0 to 3 in the order top left, top right, bottom left, bottom right; the result is
    // in pixels.
    return float(uint32_t(cell->corners[corner & 3]) & 0xFFFF) / 16.0f;
}

float uiGlyphCellV(const GlyphCell *cell, int32_t corner)
{
    return float(uint32_t(cell->corners[corner & 3] >> 16) & 0xFFFF) / 16.0f;
}

int32_t uiGlyphCellWidth(const GlyphCell *cell)
{
    return cell ? int32_t(uiGlyphCellU(cell, 3) - uiGlyphCellU(cell, 0)) : 0;
}

int32_t uiGlyphCellHeight(const GlyphCell *cell)
{
    return cell ? int32_t(uiGlyphCellV(cell, 3) - uiGlyphCellV(cell, 0)) : 0;
}

int32_t uiGlyphPageCount(int32_t font, int32_t style)
{
    // Takes a real font number; aliases are not resolved here.
    GlyphCacheFont *rec = uiGlyphCacheFont(font);
    if (!rec || style < 0 || style >= GLYPH_STYLES)
        return 0;
    int32_t n = 0;
    for (GlyphPage *p = rec->styles[style].first; p; p = p->next)
        n++;
    return n;
}
