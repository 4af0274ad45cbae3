// Texture images: the header the builder writes, the footprint rule, and
// the check of images that come from outside, with a corpus of malformed
// headers and a bounded mutation run over every format and layout.
#include "gfx/tex_local.h"
#include "tex_fixture.h"

#include <random>

namespace {

// Checks that the image builder, the footprint sums and the header check agree on one layout: a
// 64-byte header, a palette for indexed types, then the texels. The first two tests compare built
// images with numbers worked out by hand. soundImages then supplies images that pass the check;
// one test spoils each in a known way and expects a given code, the other damages headers at
// random and runs upload, read and blit calls on whatever still passes. Both pick images by
// position, so reordering soundImages changes what they test.
TEST(TexImage, BuilderHeaderPerType)
{
    // Worked by hand: 100 x 60 texels at 4 bits give 3000 level bytes, and the logarithms round
    // up, 100 to 128 (7) and 60 to 64 (6). A side of 1 gives 1, not 0, as the 256 x 1 row shows.
    struct Case {
        int32_t type, w, h;
        uint8_t bufw, fmt, pal, pbw, pbh;
        uint32_t palBytes, level0;
        uint8_t log2w, log2h, bufw2;
    } cases[] = {
        {TEX_TYPE_4, 100, 60, 2, 20, 1, 8, 2, 64, 3000, 7, 6, 3},
        {TEX_TYPE_8, 256, 1, 4, 19, 1, 16, 16, 1024, 256, 8, 1, 4},
        {TEX_TYPE_16, 64, 3, 1, 2, 0, 0, 0, 0, 384, 6, 2, 1},
        {TEX_TYPE_32, 65, 2, 2, 0, 0, 0, 0, 0, 520, 7, 1, 3},
    };
    for (const Case &c : cases) {
        // The division rounds down, so the extra word covers a size that is no multiple of eight.
        std::vector<uint64_t> buf(gfxTexImageSize(c.type, c.w, c.h) / 8 + 1, 0);
        Texture *t = gfxTexImageCreate(buf.data(), 77, c.type, c.w, c.h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->magic, TEX_MAGIC);
        EXPECT_EQ(t->version, 1u);
        EXPECT_EQ(t->size, 64 + c.palBytes + c.level0) << c.type;
        EXPECT_EQ(t->number, 77u);
        EXPECT_EQ(t->pixelOffset, 64 + c.palBytes);
        // Expected for direct types too, where it equals the pixel offset; only hasPalette tells
        // the two kinds apart here.
        EXPECT_EQ(t->paletteOffset, 64);
        EXPECT_EQ(t->bufferWidth, c.bufw) << c.type;
        EXPECT_EQ(t->format, c.fmt);
        EXPECT_EQ(t->log2Width, c.log2w) << c.type;
        EXPECT_EQ(t->log2Height, c.log2h) << c.type;
        EXPECT_EQ(t->hasPalette, c.pal);
        EXPECT_EQ(t->paletteBlockW, c.pbw);
        EXPECT_EQ(t->paletteBlockH, c.pbh);
        EXPECT_EQ(t->paletteUnits, c.palBytes / 16);
        EXPECT_EQ(t->bufferWidth2, c.bufw2) << c.type;
        EXPECT_EQ(t->layout, c.fmt);
        EXPECT_EQ(gfxTexImageCheck(t, gfxTexImageSize(c.type, c.w, c.h)), TEX_CHECK_OK);
    }
    EXPECT_EQ(gfxTexImageCreate(nullptr, 1, 5, 8, 8), nullptr) << "type 5 does not exist";
}

TEST(TexImage, FootprintAndLevels)
{
    // Past one page the count grows by whole pages of 32 blocks: 100 x 60 in format 0 touches 2 x
    // 2 pages of 64 x 32, hence 128. An unknown format such as 7 counts 0.
    struct {
        int32_t fmt, w, h, blocks;
    } gs[] = {
        {0, 8, 8, 1},      {0, 9, 8, 2},      {0, 64, 32, 32}, {0, 64, 64, 64},     {0, 100, 60, 128}, {2, 16, 8, 1},
        {19, 128, 64, 32}, {19, 129, 64, 64}, {20, 32, 16, 1}, {20, 256, 256, 128}, {20, 129, 1, 64},  {7, 8, 8, 0},
    };
    for (auto &c : gs)
        EXPECT_EQ(gfxTexGsBlocks(c.fmt, c.w, c.h), c.blocks) << c.fmt << " " << c.w << "x" << c.h;

    // 64 x 64, 32-bit, two extra levels: 64 + 16 + 4 blocks.
    std::vector<uint64_t> buf(gfxTexImageSizeMips(TEX_TYPE_32, 64, 64, 2) / 8, 0);
    EXPECT_EQ(gfxTexImageSizeMips(TEX_TYPE_32, 64, 64, 2), 64u + 16384 + 4096 + 1024);
    Texture *t = gfxTexImageCreateMips(buf.data(), 3, TEX_TYPE_32, 64, 64, 2);
    EXPECT_EQ(gfxTexExtraLevels(t), 2u);
    // The low 12 bits hold pages, rounded up: 84 blocks give (84 + 31) / 32 = 3.
    EXPECT_EQ(t->levelInfo & 0xfff, (64 + 16 + 4 + 31) / 32);
    // Each entry is the block where the next level starts: 64 after the base, 64 + 16 = 80 after
    // level 1. The unused third entry stays 0.
    EXPECT_EQ(t->levelBlocks[0], 64);
    EXPECT_EQ(t->levelBlocks[1], 80);
    EXPECT_EQ(t->levelBlocks[2], 0);
}

// Builds a sound image of each kind, for the corpus and the mutations.
std::vector<TexImg> soundImages()
{
    std::vector<TexImg> v;
    v.push_back(texPattern(1, TEX_TYPE_32, 16, 8, 1, 2));
    v.push_back(texPattern(2, TEX_TYPE_16, 12, 10, 2));
    v.push_back(texPattern(3, TEX_TYPE_8, 16, 16, 3, 1));
    v.push_back(texPattern(4, TEX_TYPE_4, 33, 7, 4));
    MkTexImageDesc d;
    d.number = 5, d.type = TEX_TYPE_4, d.width = 128, d.height = 32, d.layout = MK_TEX_BLOCKS;
    d.pixels.assign(128 * 32 / 2, 0x31);
    d.palette.assign(16, 0x80102030);
    v.push_back(texMake(d));
    // The descriptor is reused, so any field not set again keeps its value from the image before.
    d.number = 6, d.type = TEX_TYPE_8, d.width = 20, d.height = 12, d.layout = MK_TEX_MORTON;
    d.pixels.assign(20 * 12, 7);
    d.palette.assign(256, 0x40a0b0c0);
    v.push_back(texMake(d));
    // A direct type (A4R4G4B4, two bytes a texel) whose format byte says 32-bit.
    v.push_back(texPattern(7, TEX_TYPE_16, 8, 8, 7));
    v.back().t()->directType = TEX_DIRECT_A4R4G4B4;
    v.back().t()->format = TEX_FMT_32;
    return v;
}

// Writes by raw byte offset into the header; the tests use 16 for the pixel offset and 18 for the
// palette offset. Nothing checks the range.
void put16(Texture *t, size_t off, uint16_t v) { memcpy((uint8_t *)t + off, &v, 2); }
void put32(Texture *t, size_t off, uint32_t v) { memcpy((uint8_t *)t + off, &v, 4); }

TEST(TexImage, MalformedHeadersAreRefused)
{
    struct Case {
        const char *name;
        int32_t image;                        // index into soundImages
        // May change the header, the byte count handed to the check, or both; the count is a copy,
        // so the image keeps its own.
        void (*spoil)(Texture *, uint32_t *bytes);
        int32_t code;
    } cases[] = {
        {"short block", 0, [](Texture *, uint32_t *b) { *b = 63; }, TEX_CHECK_SHORT},
        {"magic", 0, [](Texture *t, uint32_t *) { t->magic ^= 1; }, TEX_CHECK_MAGIC},
        {"version", 0, [](Texture *t, uint32_t *) { t->version = 2; }, TEX_CHECK_VERSION},
        {"format 7", 0, [](Texture *t, uint32_t *) { t->format = 7; }, TEX_CHECK_FORMAT},
        {"direct type 7", 0, [](Texture *t, uint32_t *) { t->directType = 7; }, TEX_CHECK_FORMAT},
        {"side", 0, [](Texture *t, uint32_t *) { t->width = 5000; }, TEX_CHECK_SIDE},
        {"DXT side", 0,
         [](Texture *t, uint32_t *) {
             t->directType = TEX_DIRECT_DXT1;
             // 12 is a multiple of the four-texel DXT block but not a power of two, and is still
             // expected to be refused.
             t->width = 12;
         },
         TEX_CHECK_SIDE},
        {"size field", 1, [](Texture *t, uint32_t *b) { t->size = *b + 1; }, TEX_CHECK_SIZE},
        {"palette past the end", 2, [](Texture *t, uint32_t *b) { put16(t, 18, (uint16_t)(*b - 1000)); },
         TEX_CHECK_PALETTE},
        {"palette in the header", 3, [](Texture *t, uint32_t *) { put16(t, 18, 8); }, TEX_CHECK_PALETTE},
        {"palette off its word", 2, [](Texture *t, uint32_t *) { put16(t, 18, 66); }, TEX_CHECK_PALETTE},
        {"indexed without palette", 3, [](Texture *t, uint32_t *) { put16(t, 18, 0); }, TEX_CHECK_PALETTE},
        {"taller than its pixels", 1, [](Texture *t, uint32_t *) { t->height = 400; }, TEX_CHECK_PIXELS},
        {"pixels in the header", 1, [](Texture *t, uint32_t *) { put16(t, 16, 10); }, TEX_CHECK_PIXELS},
        {"level units past the end", 0, [](Texture *t, uint32_t *) { put32(t, 32, 0x0fffffff); }, TEX_CHECK_PIXELS},
        {"extra levels past the end", 1, [](Texture *t, uint32_t *) { t->levelInfo |= 3 << 12; }, TEX_CHECK_PIXELS},
        {"too many levels", 0, [](Texture *t, uint32_t *) { t->levelInfo |= 15 << 12; }, TEX_CHECK_LEVELS},
        {"swizzled span past the end", 4, [](Texture *t, uint32_t *) { t->height = 100; }, TEX_CHECK_PIXELS},
        {"Morton span past the end", 5, [](Texture *t, uint32_t *) { t->width = 33; }, TEX_CHECK_PIXELS},
    };
    for (const Case &c : cases) {
        // Built anew for each case, because the spoiler writes into the image.
        std::vector<TexImg> imgs = soundImages();
        TexImg &img = imgs[(size_t)c.image];
        uint32_t bytes = img.bytes;
        // Passing first proves that the later refusal comes from the spoiling alone.
        ASSERT_EQ(gfxTexImageCheck(img.t(), bytes), TEX_CHECK_OK) << c.name;
        c.spoil(img.t(), &bytes);
        int32_t r = gfxTexImageCheck(img.t(), bytes);
        EXPECT_EQ(r, c.code) << c.name << ": " << gfxTexCheckText(r);
    }
    // A direct type is sized by its own texels, not by the format byte.
    EXPECT_EQ(gfxTexPixelBytes(soundImages()[6].t()), 8u * 8 * 2);
    // No pixels is a sound image that just gets no device texture.
    std::vector<TexImg> imgs = soundImages();
    put16(imgs[0].t(), 16, 0);
    EXPECT_EQ(gfxTexImageCheck(imgs[0].t(), imgs[0].bytes), TEX_CHECK_OK);
}

// Random header and block damage: whatever the check lets through is then
// uploaded and edited in full, so the sanitizers see every read it makes.
TEST(TexImage, MutatedImagesThatPassTheCheckAreSafeToUse)
{
    // A plain TEST has no SetUp, so the heap areas are prepared here; repeated calls do nothing.
    texHeapOnce();
    GdDevice *dev = gdCreateNullDevice();
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 rng(2024);
    int passed = 0;
    for (int round = 0; round < 1000; round++) {
        std::vector<TexImg> imgs = soundImages();
        TexImg &img = imgs[(size_t)round % imgs.size()];
        uint8_t *h = (uint8_t *)img.t();
        int flips = 1 + (int)(rng() % 4);
        for (int i = 0; i < flips; i++) {
            uint32_t at = rng() % 64;
            // Two times in three one bit flips, otherwise the whole byte is replaced. Only the 64
            // header bytes are hit; palette and texels stay as built.
            h[at] = rng() % 3 ? (uint8_t)(h[at] ^ (1u << (rng() % 8))) : (uint8_t)rng();
        }
        // Half the rounds may also lose up to 63 bytes at the end, so the data can be shorter than
        // the header says.
        uint32_t bytes = img.bytes - (rng() % 2 ? rng() % 64 : 0);
        if (gfxTexImageCheck(img.t(), bytes) != TEX_CHECK_OK)
            continue;
        passed++;
        // Copy into a block of exactly `bytes`, so a read past it is caught.
        std::vector<uint8_t> exact(h, h + bytes);
        // The store behind img has at least 16 spare bytes that would hide a short overrun, so the
        // pointers below must come from the exact copy.
        Texture *t = (Texture *)exact.data();
        const uint8_t *px = t->pixelOffset && t->pixelOffset < t->size ? exact.data() + t->pixelOffset : nullptr;
        const uint8_t *pal = t->paletteOffset ? exact.data() + t->paletteOffset : nullptr;
        uint8_t partial;
        gdRelease(texDeviceTextureBuild(dev, GD_FMT_X8R8G8B8, t, px, pal, &partial));
        gfxTexBuildMips(t);
        std::vector<uint8_t> out(gfxTexPixelBytes(t) + 16);
        gfxTexReadPixels(t, out.data());
        int16_t rect[4] = {-3, -2, 9, 40};
        std::vector<uint8_t> rbuf(40 * 10 * 4);
        gfxTexReadRect(t, rbuf.data(), rect);
        TexRect r{-4, -4, -40, 40};
        // Source and destination are the same image, and the negative values reach outside it.
        gfxTexBlitKeyed(t, t, 3, 5, 5, &r);
        gfxTexBlitIndexed(t, t, -7, 3, 2);
    }
    // Without this, a check that refused everything would pass the test with nothing exercised.
    EXPECT_GT(passed, 100) << "the mutations should leave many images sound";
    delete dev;
}

} // namespace
