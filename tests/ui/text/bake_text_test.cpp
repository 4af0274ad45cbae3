// Baked texts: sizes and texture coordinates, the raster in both pixel
// depths, the fallback rule, and the id limit.
#include <cstring>
#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/sprite/uitex.h"

namespace {

using textfix::Glyph;

// Font 23 replaced by one of: 'X' 21 wide (box 20 x 10), the space 4,
// line height 18.  Font 25 (its fallback) holds 'A'.
std::vector<uint8_t> bakeFont(bool eightBit)
{
    return textfix::makeFont({{}, {{'X', 21, 20, 10}, {' ', 4, 0, 0}}}, 18, eightBit);
}

class UiBake : public ::testing::Test {
protected:
    void load(bool eightBit)
    {
        uiTestReset();
        uiLanguageSet(0);
        uiFontAliasesClear();
        uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKM, bakeFont(eightBit)), 1);
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKB, textfix::font25()), 1);
        uiBakedTextInit();
        uiFontSetLetterSpacing(0);
    }
    void SetUp() override { load(false); }
    void TearDown() override { uiFontSetLetterSpacing(0); }
};

TEST_F(UiBake, SizesAndCoordinatesFollowTheText)
{
    struct {
        bool eightBit;
        int spacing;
        const char *s;
        uint16_t contentW, textureW, pixelW, contentH, textureH;
        float u, v;
    } cases[] = {
        {false, 0, "X", 11, 16, 22, 18, 32, 0.6875f, 0.5625f},
        {false, 0, "X\nX", 11, 16, 22, 36, 64, 0.6875f, 0.5625f},
        {false, 0, "XA", 13, 16, 26, 18, 32, 0.8125f, 0.5625f},   // 'A' only in the fallback: a space
        {false, 2, "XX", 23, 32, 46, 18, 32, 0.71875f, 0.5625f},
        {false, -30, "XX", 21, 32, 42, 18, 32, 0.65625f, 0.5625f},  // a spacing taking the pen to 0 or below is skipped
        {true, 0, "X", 21, 32, 21, 18, 32, 0.65625f, 0.5625f},
        {false, 0, "", 0, 2, 0, 18, 32, 0.0f, 0.5625f},
    };
    for (const auto &c : cases) {
        load(c.eightBit);
        uiFontSetLetterSpacing(c.spacing);
        UiBakedText *b = uiTextBakeTexture(UI_FONT_WKM, 0, 0, c.s);
        ASSERT_NE(b, nullptr) << c.s;
        EXPECT_EQ(b->format, c.eightBit ? UI_BAKE_8BIT : UI_BAKE_4BIT);
        EXPECT_EQ(b->contentWidth, c.contentW) << c.s << " " << c.spacing;
        EXPECT_EQ(b->textureWidth, c.textureW) << c.s;
        EXPECT_EQ(b->pixelWidth, c.pixelW) << c.s;
        EXPECT_EQ(b->contentHeight, c.contentH) << c.s;
        EXPECT_EQ(b->textureHeight, c.textureH) << c.s;
        EXPECT_EQ(b->uv[3][0], c.u) << c.s;
        EXPECT_EQ(b->uv[3][1], c.v) << c.s;
        EXPECT_EQ(b->rect[3][0], c.contentW);
        EXPECT_EQ(gfxTexWidth(b->image), (c.eightBit ? 1 : 2) * c.textureW);
        EXPECT_EQ(uiBakedTextGetTexId(b), (uint32_t)b->id);
        uiBakedTextFree(b);
    }
    EXPECT_FLOAT_EQ(uiRoundedRatio(5, 3, 1), 0.33333f);
    EXPECT_FLOAT_EQ(uiRoundedRatio(2, 3, 2), 0.67f);
}

// 4-bit: a glyph's first pixel is its bitmap byte's high nibble, and a
// texture byte holds its even pixel in the low nibble.
TEST_F(UiBake, GlyphPixelsLandInTheTexture)
{
    for (bool eightBit : {false, true}) {
        load(eightBit);
        UiBakedText *b = uiTextBakeTexture(UI_FONT_WKM, 0, 0, "XAX");
        ASSERT_NE(b, nullptr);
        const uint8_t *px = gfxTexImageData(b->image);
        uint32_t stride = b->textureWidth;
        auto pixel = [&](int x, int y) -> int {
            uint8_t byte = px[y * stride + (eightBit ? x : x / 2)];
            return eightBit ? byte : (x & 1 ? byte >> 4 : byte & 15);
        };
        EXPECT_EQ(pixel(0, 0), 7);
        EXPECT_EQ(pixel(19, 9), 7);
        EXPECT_EQ(pixel(20, 0), 0);    // the advance's blank column
        EXPECT_EQ(pixel(0, 10), 0);    // below the box
        for (int x = 21; x < 25; x++)  // the fallback's 'A' baked as the space
            EXPECT_EQ(pixel(x, 3), 0) << x;
        EXPECT_EQ(pixel(25, 0), 7);    // the second X
        EXPECT_EQ(pixel(44, 9), 7);
        uiBakedTextFree(b);
    }
}

TEST_F(UiBake, BakesAreRefusedWithoutAStringAFontOrAFreeId)
{
    EXPECT_EQ(uiTextBakeTexture(UI_FONT_WKM, 0, 0, nullptr), nullptr);
    EXPECT_EQ(uiTextBakeTexture(3, 0, 0, "X"), nullptr);   // not loaded
    std::vector<UiBakedText *> all;
    for (int i = 0; i < UI_BAKE_ID_COUNT; i++) {
        all.push_back(uiTextBakeTexture(UI_FONT_WKM, 0, 0, "X"));
        ASSERT_NE(all.back(), nullptr) << i;
        EXPECT_EQ(all.back()->id, UI_BAKE_FIRST_ID + i);
    }
    EXPECT_EQ(uiTextBakeTexture(UI_FONT_WKM, 0, 0, "X"), nullptr);
    EXPECT_EQ(uiBakedTextCount(), UI_BAKE_ID_COUNT);
    // A freed id is found again, and its texture number goes with it.
    uint32_t freed = (uint32_t)all[10]->id;
    uiBakedTextFree(all[10]);
    EXPECT_EQ(uiTexFind(freed), nullptr);
    UiBakedText *again = uiTextBakeTexture(UI_FONT_WKM, 0, 0, "X");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ((uint32_t)again->id, freed);
    EXPECT_NE(uiTexFind(freed), nullptr);
    all[10] = again;
    for (UiBakedText *b : all)
        uiBakedTextFree(b);
    EXPECT_EQ(uiBakedTextCount(), 0);
}

}  // namespace
