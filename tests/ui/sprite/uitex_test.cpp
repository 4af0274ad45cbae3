// Textures made by screens, read back, and the UV selection.
#include <vector>

#include "prg/ui/sprite/uitex.h"
#include "gfx/tex.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Creates textures from pixels in memory through the UI texture calls, then reads their texels,
// palettes and ids back. Kind 2 uses one byte a texel with a palette and kind 4 uses four bytes a
// texel; a refused creation returns null. The UV calls work on shared state: uiUvRectSet selects a
// texture by id, and uiUvRectGet and uiUvRectTexture read that selection.
class UiTexCreate : public ::testing::Test {
protected:
    void SetUp() override { uiTestReset(); }
};

TEST_F(UiTexCreate, FromPixelsPadsToPowersOfTwo)
{
    std::vector<uint8_t> px(100 * 30);
    // The values run from 1 to 200, so no source texel is 0 and padding can be told from picture
    // data.
    for (size_t i = 0; i < px.size(); i++)
        px[i] = (uint8_t)(1 + i % 200);
    std::vector<uint32_t> pal(256, 0xff808080u);
    UiTexSize size{0, 0, 100, 30};
    UiTexRef *r = uiTexCreateFromPixels(22000, 2, &size, px.data(), pal.data());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(uiTexGetWidth(r), 128);
    EXPECT_EQ(uiTexGetHeight(r), 32);
    EXPECT_EQ(uiTexDepthCode(r), 2);
    const uint8_t *data = gfxTexImageData(r->texture);
    EXPECT_EQ(data[0], px[0]);
    // This is the last picture texel of row 1: source rows are 100 bytes apart, texture rows 128.
    EXPECT_EQ(data[128 + 99], px[100 + 99]) << "rows 128 apart";
    EXPECT_EQ(data[128 + 100], 0) << "row padding is index 0";
    EXPECT_EQ(data[30 * 128 + 5], 0) << "padding rows are index 0";
    EXPECT_EQ(uiTexCreateFromPixels(22000, 2, &size, px.data(), pal.data()), nullptr) << "id taken";
    EXPECT_EQ(uiTexCreateFromPixels(22001, 2, &size, px.data(), nullptr), nullptr) << "8-bit needs a palette";

    // The palette goes to the device form and comes back unchanged.
    std::vector<uint32_t> back(256);
    ASSERT_NE(uiTexReadPalette(r, back.data()), nullptr);
    EXPECT_EQ(back, pal);
}

// A rectangle partly outside the texture returns the inside part, rows packed.
TEST_F(UiTexCreate, ReadPixelsClampsTheRectangle)
{
    std::vector<uint8_t> px(8 * 4 * 4);
    for (size_t i = 0; i < px.size(); i++)
        px[i] = (uint8_t)i;
    UiTexSize size{0, 0, 8, 4};
    UiTexRef *r = uiTexCreateFromPixels(22010, 4, &size, px.data(), nullptr);
    ASSERT_NE(r, nullptr);
    std::vector<uint8_t> all(8 * 4 * 4);
    ASSERT_NE(uiTexReadPixels(r, all.data(), &size), nullptr);
    EXPECT_EQ(all, px);
    UiTexSize part{6, 2, 5, 5};   // columns 6-7, rows 2-3 inside
    // The buffer has room for just the four texels inside the texture, 16 bytes, so the copy has
    // to be clamped before it writes.
    std::vector<uint8_t> out(2 * 2 * 4, 0xee);
    ASSERT_NE(uiTexReadPixels(r, out.data(), &part), nullptr);
    // For x = 1, y = 1 the source texel is column 7 of row 3, byte (3 * 8 + 7) * 4 = 124, and it
    // lands at byte 12 of the packed output.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 2; x++)
            for (int c = 0; c < 4; c++)
                EXPECT_EQ(out[(y * 2 + x) * 4 + c], px[((2 + y) * 8 + 6 + x) * 4 + c]) << x << "," << y;
}

TEST_F(UiTexCreate, ShrunkCopiesAndDuplicates)
{
    std::vector<uint8_t> px(4 * 4);
    for (int i = 0; i < 16; i++)
        px[i] = (uint8_t)i;
    std::vector<uint32_t> pal(256, 0xffffffffu);
    const int16_t src[2] = {4, 4}, dst[2] = {2, 2}, bigger[2] = {8, 8};
    UiTexRef *r = uiTexCreateShrunk(2, px.data(), 0, pal.data(), 22020, src, dst);
    ASSERT_NE(r, nullptr);
    const uint8_t *d = gfxTexImageData(r->texture);
    // Halving takes every second texel of every second row: 0 and 2 from row 0, 8 and 10 from row
    // 2.
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], 2);
    EXPECT_EQ(d[2], 8) << "target rows are the padded width apart";
    EXPECT_EQ(d[3], 10);
    EXPECT_EQ(uiTexCreateShrunk(2, px.data(), 0, pal.data(), 22021, src, bigger), nullptr) << "no enlarging";
    EXPECT_EQ(uiTexCreateShrunk(4, px.data(), 0, pal.data(), 22022, src, dst), nullptr) << "kinds 2 and 3 only";

    UiTexRef *copy = uiTexDuplicate(22020, 22023);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(uiTexGetId(copy), 22023u);
    EXPECT_EQ(gfxTexImageData(copy->texture)[1], 2);
    EXPECT_EQ(uiTexDuplicate(22020, 22023), nullptr) << "target taken";
    EXPECT_EQ(uiTexDuplicate(22999, 22024), nullptr) << "no source";
    // Releasing the copy drops its last hold, so its id can no longer be found.
    EXPECT_EQ(uiTexRelease(copy), 1);
    EXPECT_EQ(uiTexFind(22023), nullptr);
}

TEST_F(UiTexCreate, UvRectangleCorners)
{
    std::vector<uint8_t> px(64 * 32 * 4);
    UiTexSize size{0, 0, 64, 32};
    ASSERT_NE(uiTexCreateFromPixels(22030, 4, &size, px.data(), nullptr), nullptr);
    // The width of 32.7 is cut to 32, so the right edge is 16 + 32 = 48 of 64. Vertically, 8 and 8
    // + 16 = 24 of 32 give 0.25 and 0.75.
    const float rect[4] = {16, 8, 32.7f, 16};
    ASSERT_EQ(uiUvRectSet(22030, rect), 1);
    const float *c = uiUvRectGet();
    const float want[4][2] = {{0.25f, 0.25f}, {48.0f / 64, 0.25f}, {0.25f, 0.75f}, {48.0f / 64, 0.75f}};
    // Corners are three floats apart, in the order top left, top right, bottom left, bottom right.
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(c[i * 3], want[i][0]) << i;
        EXPECT_FLOAT_EQ(c[i * 3 + 1], want[i][1]) << i;
    }
    // A failed selection clears the previous one instead of leaving texture 22030 selected.
    EXPECT_EQ(uiUvRectSet(22031, rect), 0);
    EXPECT_EQ(uiUvRectTexture(), nullptr);
}

}  // namespace
