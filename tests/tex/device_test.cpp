// Device textures from images, read back from the memory device: format
// choice, texel conversions, partial alpha, enlargement, unswizzling at the
// stored size and mip levels.
#include "gfx/tex_local.h"
#include "tex_fixture.h"

namespace {

class TexDeviceTest : public TexTest {
protected:
    // Registers an image and gives its device texture (null when none).
    GdTexture *upload(TexImg &img)
    {
        EXPECT_EQ(TexAdd(img.t()), 0);
        return gfxTexGetDeviceTexture(img.t()->number);
    }
    uint16_t u16At(GdTexture *t, uint32_t x, uint32_t y)
    {
        const uint8_t *p = t->mem[0].data() + ((size_t)y * t->width + x) * 2;
        return (uint16_t)(p[0] | p[1] << 8);
    }
};

TEST_F(TexDeviceTest, ConsoleColoursBecomeDeviceColours)
{
    MkTexImageDesc d;
    d.number = 1, d.type = TEX_TYPE_32, d.width = 4, d.height = 1;
    uint32_t px[4] = {0x80302010, 0x40302010, 0x7f302010, 0x00302010};
    d.pixels.assign((uint8_t *)px, (uint8_t *)px + 16);
    TexImg img = texMake(d);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, GD_FMT_A8R8G8B8);
    EXPECT_EQ(argbAt(t, 0, 0), 0xff102030u) << "alpha 128 is opaque";
    EXPECT_EQ(argbAt(t, 1, 0), 0x80102030u) << "alpha 64 doubles";
    EXPECT_EQ(argbAt(t, 2, 0), 0xfe102030u);
    EXPECT_EQ(argbAt(t, 3, 0), 0x00102030u);
    EXPECT_EQ(gfxTexHasPartialAlpha(1), 1);

    // 16-bit texels: red and blue trade places, alpha bit kept.
    d.number = 2, d.type = TEX_TYPE_16, d.width = 2;
    d.pixels = {0x1f, 0x80, 0x00, 0x7c};   // 0x801f red + alpha, 0x7c00 blue
    TexImg sixteen = texMake(d);
    t = upload(sixteen);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, GD_FMT_A1R5G5B5);
    EXPECT_EQ(u16At(t, 0, 0), 0xfc00);
    EXPECT_EQ(u16At(t, 1, 0), 0x001f);
    EXPECT_EQ(gfxTexHasPartialAlpha(2), 0);
}

TEST_F(TexDeviceTest, IndexedImagesUseTheStoredPaletteOrder)
{
    MkTexImageDesc d;
    d.number = 3, d.type = TEX_TYPE_8, d.width = 4, d.height = 1;
    d.pixels = {8, 16, 0, 255};
    for (uint32_t i = 0; i < 256; i++)
        d.palette.push_back(i | 128u << 24);   // logical entry i has red i
    TexImg img = texMake(d);
    // The stored palette holds logical entry 8 in slot 16.
    EXPECT_EQ(texRd32(gfxTexImagePalette(img.t()) + 4 * 16) & 0xff, 8u);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(argbAt(t, 0, 0), 0xff080000u) << "texel 8 shows the colour stored in slot 16";
    EXPECT_EQ(argbAt(t, 1, 0), 0xff100000u);
    EXPECT_EQ(argbAt(t, 3, 0), 0xffff0000u);
    EXPECT_EQ(gfxTexHasPartialAlpha(3), 0) << "alpha 0 and 128 only";

    // One palette entry at alpha 64 makes the image partly transparent.
    gfxTexPaletteEntry(img.t(), 200)[0] = 0x40000000;
    gfxTexMarkPaletteDirty(3);
    gfxTexFlushUpdates();
    EXPECT_EQ(gfxTexHasPartialAlpha(3), 1);
}

TEST_F(TexDeviceTest, OddSizesAreEnlargedWithZeroTexels)
{
    TexImg img = texPattern(4, TEX_TYPE_32, 100, 60, 9, 1);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 128u);
    EXPECT_EQ(t->height, 64u);
    EXPECT_EQ(t->levels, 1u) << "the enlarged copy holds level 0 only";
    const uint8_t *s = img.px() + (59 * 100 + 99) * 4;
    uint32_t a = std::min(2u * s[3], 255u);
    EXPECT_EQ(argbAt(t, 99, 59), a << 24 | (uint32_t)s[0] << 16 | (uint32_t)s[1] << 8 | s[2]);
    EXPECT_EQ(argbAt(t, 100, 0), 0u);
    EXPECT_EQ(argbAt(t, 127, 63), 0u);
}

// Swizzled images whose sides are not powers of two show the right picture:
// the unswizzle runs at the stored size, before the enlargement.
TEST_F(TexDeviceTest, SwizzledOddSizesShowTheStoredPicture)
{
    struct { int32_t type, w, h; MkTexLayout layout; } cases[] = {
        {TEX_TYPE_8, 48, 20, MK_TEX_BLOCKS}, {TEX_TYPE_4, 384, 40, MK_TEX_BLOCKS},
        {TEX_TYPE_4, 96, 20, MK_TEX_PAGES16}, {TEX_TYPE_16, 20, 12, MK_TEX_MORTON},
    };
    uint32_t number = 10;
    for (auto &c : cases) {
        TexImg lin = texPattern(number, c.type, c.w, c.h, number);
        MkTexImageDesc d;
        d.number = number + 1, d.type = c.type, d.width = c.w, d.height = c.h, d.layout = c.layout;
        d.pixels.assign(lin.px(), lin.px() + mkTexLevelBytes(c.type, c.w, c.h));
        if (c.type == TEX_TYPE_4 || c.type == TEX_TYPE_8)
            for (uint32_t i = 0; i < (c.type == TEX_TYPE_4 ? 16u : 256u); i++)
                d.palette.push_back(i * 0x010305u | 128u << 24);
        TexImg sw = texMake(d);
        ASSERT_EQ(gfxTexImageCheck(sw.t(), sw.bytes), TEX_CHECK_OK);
        GdTexture *a = upload(lin), *b = upload(sw);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(level(a), level(b)) << c.w << "x" << c.h << " layout " << c.layout;
        number += 2;
    }
}

TEST_F(TexDeviceTest, MipLevelsHalve)
{
    TexImg img = texPattern(30, TEX_TYPE_32, 16, 8, 3, 2);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->levels, 3u);
    for (uint32_t l = 0; l < 3; l++)
        EXPECT_EQ(level(t, l).size(), (size_t)(16 >> l) * (8 >> l) * 4) << l;
    // Level 1 comes from the stored level 1, 16 x ceil(P / 4) bytes on.
    const uint8_t *l1 = img.px() + 16 * 8 * 4;
    EXPECT_EQ(argbAt(t, 7, 3, 1) & 0xffffff, (uint32_t)(l1[(3 * 8 + 7) * 4] << 16 | l1[(3 * 8 + 7) * 4 + 1] << 8 |
                                                        l1[(3 * 8 + 7) * 4 + 2]));

    // Levels stop where the short side runs out.
    TexImg flat = texPattern(31, TEX_TYPE_8, 16, 2, 4, 3);
    t = upload(flat);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->levels, 2u);
}

TEST_F(TexDeviceTest, RefusedFormatsFallBackInOrder)
{
    dev->refusedFormats.push_back({0, GD_FMT_A8R8G8B8});
    MkTexImageDesc d;
    d.number = 40, d.type = TEX_TYPE_32, d.width = 1, d.height = 1;
    d.pixels = {0xf0, 0x80, 0x10, 0x80};
    TexImg img = texMake(d);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, GD_FMT_A4R4G4B4);
    EXPECT_EQ(u16At(t, 0, 0), 0xff81) << "an opaque texel stays opaque";

    dev->refusedFormats.push_back({0, GD_FMT_A4R4G4B4});
    dev->refusedFormats.push_back({0, GD_FMT_A1R5G5B5});
    img.t()->number = 41;
    EXPECT_EQ(TexAdd(img.t()), 0);
    EXPECT_EQ(gfxTexGetDeviceTexture(41), nullptr) << "no candidate: registered without a texture";
    EXPECT_EQ(gfxTexGetSource(41), img.t());
}

TEST_F(TexDeviceTest, DirectTypes)
{
    // A DXT1 block: colour 0 red, colour 1 blue, every texel colour 0.
    MkTexImageDesc d;
    d.number = 50, d.type = TEX_TYPE_32, d.width = 4, d.height = 4;
    d.pixels.assign(64, 0);
    TexImg img = texMake(d);
    img.t()->directType = TEX_DIRECT_DXT1;
    uint8_t block[8] = {0x00, 0xf8, 0x1f, 0x00, 0, 0, 0, 0};
    memcpy(img.px(), block, 8);
    GdTexture *t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, GD_FMT_DXT1);
    EXPECT_EQ(memcmp(level(t).data(), block, 8), 0);

    dev->refusedFormats.push_back({0, GD_FMT_DXT1});
    img.t()->number = 51;
    t = upload(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, GD_FMT_A8R8G8B8) << "decoded when the device refuses the block format";
    EXPECT_EQ(argbAt(t, 2, 3), 0xffff0000u);

    // Type 7 does not exist: registered, no texture.
    img.t()->number = 52;
    img.t()->directType = 7;
    EXPECT_EQ(TexAdd(img.t()), 0);
    EXPECT_EQ(gfxTexGetDeviceTexture(52), nullptr);
}

} // namespace
