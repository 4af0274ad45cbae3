#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/glyph_cache.h"
#include "prg/ui/text/txt_object.h"

using namespace textfix;

namespace {

const uint8_t kWhiteBlack[8] = {255, 255, 255, 255, 0, 0, 0, 255};
const uint8_t kWhiteRed[8] = {255, 255, 255, 255, 255, 0, 0, 255};

struct GlyphCacheTest : ::testing::Test {
    void SetUp() override { setUpFonts(); }
};

TEST_F(GlyphCacheTest, OneCellSharedByTextsAndFreedWithTheLast)
{
    UiText *a = uiTextNew(0, 23, nullptr, "AB", nullptr);
    UiText *b = uiTextNew(0, 27, nullptr, "A", nullptr);   // the alias shares font 23's cache
    ASSERT_TRUE(a && b);
    GlyphCell *cell = a->first->cell;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(b->first->cell, cell);
    EXPECT_EQ(cell->useCount, 2);
    EXPECT_EQ(uiGlyphPageCount(23, 0), 1);
    EXPECT_EQ(uiGlyphPageNumber(cell->page), 21850u + 150 * 23);
    uiTextDestroy(a);
    EXPECT_EQ(cell->useCount, 1);
    EXPECT_EQ(uiGlyphPageCount(23, 0), 1);
    uiTextDestroy(b);
    EXPECT_EQ(uiGlyphPageCount(23, 0), 0);
    EXPECT_EQ(gfxTexGetSource(21850 + 150 * 23), nullptr);
}

TEST_F(GlyphCacheTest, PagesNumberedPerStyleAndColourPair)
{
    // Font 23 in style 1: cells of 9 bytes x 22 rows, 7 x 5 per page; the
    // 36th character needs a second page.
    std::vector<GlyphCell *> cells;
    for (uint32_t k = 0x21; k < 0x21 + 36; k++)
        cells.push_back(uiGlyphAcquire(23, k, 1, kWhiteBlack));
    ASSERT_EQ(uiGlyphPageCount(23, 1), 2);
    EXPECT_EQ(uiGlyphPageNumber(cells[0]->page), 25350u);
    EXPECT_EQ(uiGlyphPageNumber(cells[35]->page), 25351u);
    // Another outline colour pair gets a page of its own.
    GlyphCell *red = uiGlyphAcquire(23, 0x21, 1, kWhiteRed);
    EXPECT_NE(red->page, cells[0]->page);
    EXPECT_EQ(uiGlyphPageNumber(red->page), 25352u);
    // A glyph goes to the first page with room; releasing every glyph of a
    // page frees it, and its number is taken again.
    uiGlyphReleaseNode(cells[3]);
    GlyphCell *reuse = uiGlyphAcquire(23, 0x60, 1, kWhiteBlack);
    EXPECT_EQ(reuse, cells[3]);
    cells[3] = reuse;
    for (GlyphCell *c : cells)
        uiGlyphReleaseNode(c);
    EXPECT_EQ(uiGlyphPageCount(23, 1), 1);
    GlyphCell *again = uiGlyphAcquire(23, 0x60, 1, kWhiteBlack);
    EXPECT_EQ(uiGlyphPageNumber(again->page), 25350u);
}

TEST_F(GlyphCacheTest, WideGlyphClaimsARunOfCells)
{
    // Cell width 15 (odd): outlined cells are (2 + 15 + 2) >> 1 = 9 bytes,
    // the 15-pixel glyph needs 8 + 2 = 10.
    attachFont(22, makeFont({{{'M', 16, 15, 10}, {'i', 4, 2, 10}}}, 16));
    GlyphCell *m = uiGlyphAcquire(22, 'M', 1, kWhiteBlack);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->spanX, 2);
    EXPECT_EQ(m->spanY, 1);
    GlyphCell *next = m + 1;
    EXPECT_EQ(next->key, 0u);
    EXPECT_EQ(next->useCount, 1);
    GlyphCell *i = uiGlyphAcquire(22, 'i', 1, kWhiteBlack);
    EXPECT_EQ(i, m + 2);   // the run's cells count as used
    EXPECT_EQ(uiGlyphCellWidth(m), 20);
}

// A glyph that says it takes more than a page gets no cell: its text keeps
// a node that draws nothing and lays out without width.
TEST_F(GlyphCacheTest, GlyphLargerThanAPageIsRefused)
{
    auto file = makeFont({{{'A', 8, 6, 10}, {'Z', 8, 6, 10}}}, 16);
    uint32_t pageTable, entries;
    std::memcpy(&pageTable, &file[4], 4);
    std::memcpy(&entries, &file[pageTable + 4], 4);
    file[entries + 16 + 10] = 200;   // Z's cache width: 200 bytes, a page row holds 64
    ASSERT_EQ(attachFont(22, file), 1);
    EXPECT_EQ(uiGlyphAcquire(22, 'Z', 0, nullptr), nullptr);
    UiText *t = uiTextNew(0, 22, nullptr, "AZA", nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->glyphCount, 3);
    EXPECT_EQ(t->first->next->cell, nullptr);
    EXPECT_FLOAT_EQ(uiTextGetWidth(t), 16.0f);
    uiTextDestroy(t);
    EXPECT_EQ(uiGlyphPageCount(22, 0), 0);
}

// The outline kernel stamps palette entry 8 around the glyph body; the page
// palette holds the body colour over the font palette and the outline colour.
TEST_F(GlyphCacheTest, OutlineRasterAndPalette)
{
    GlyphCell *c = uiGlyphAcquire(23, 'A', 2, kWhiteRed);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pixelBytes, 5);   // 3 + 2
    EXPECT_EQ(c->pixelRows, 14);   // 10 + 4
    const uint8_t *data = gfxTexDataOrNull(c->page->texture);
    ASSERT_NE(data, nullptr);
    auto px = [&](int x, int y) {   // 4-bit page, 64 bytes a row, even pixel in the low nibble
        uint8_t b = data[y * 64 + x / 2];
        return x & 1 ? b >> 4 : b & 15;
    };
    EXPECT_EQ(px(2, 2), 7);     // body (6 x 10 box at 2, 2)
    EXPECT_EQ(px(7, 11), 7);
    EXPECT_EQ(px(1, 2), 8);     // outline beside it
    EXPECT_EQ(px(0, 3), 8);
    EXPECT_EQ(px(2, 0), 8);
    EXPECT_EQ(px(0, 0), 0);     // the kernel's corners are not set
    EXPECT_EQ(px(9, 13), 0);
    EXPECT_EQ(px(8, 12), 8);
    const uint8_t *pal = gfxTexImagePalette(c->page->texture);
    EXPECT_EQ(pal[7 * 4 + 0], 255);   // 255 x 255 x 0.003921569 = 255.00002, truncated
    EXPECT_EQ(pal[7 * 4 + 3], 128);
    EXPECT_EQ(pal[8 * 4 + 0], 255);   // the outline colour, alpha 255 as 128
    EXPECT_EQ(pal[8 * 4 + 1], 0);
    EXPECT_EQ(pal[8 * 4 + 3], 128);
    EXPECT_EQ(pal[15 * 4 + 0], 255);  // level 7 over the outline: the body
    EXPECT_EQ(pal[11 * 4 + 1], 109);  // level 3 (alpha 55) over red: (55 x 255 + 73 x 0) / 128
    EXPECT_EQ(pal[11 * 4 + 0], 255);
    // A plain page keeps the font's palette.
    GlyphCell *plain = uiGlyphAcquire(23, 'A', 0, nullptr);
    EXPECT_EQ(gfxTexImagePalette(plain->page->texture)[7 * 4 + 0], 255);
    EXPECT_EQ(plain->pixelBytes, 3);
}

TEST_F(GlyphCacheTest, EightBitFontsDrawPlainOnSmallerPages)
{
    setUpFonts(false, true);
    UiText *t = uiTextNew(2, 23, nullptr, "A", kWhiteBlack);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->outlineStyle, 0);
    EXPECT_EQ(gfxTexHeight(t->first->cell->texture), 64);
    uiTextSetOutline(t, 2, kWhiteRed);
    EXPECT_EQ(t->outlineStyle, 0);
    uiTextDestroy(t);
}

}  // namespace
