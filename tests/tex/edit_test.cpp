// Palettes, conversions and image editing.
#include "gfx/tex_local.h"
#include "tex_fixture.h"

#include <cmath>

namespace {

// Checks palette edits, format conversions, pastes, mip building and copies on images in memory,
// against values worked out by hand or taken from the source picture. indexed() and rgba32() build
// small images with known contents, and texel() reads level 0 back. Functions that take their
// source by number, such as gfxTexConvert and gfxTexClone, need it registered with TexAdd first;
// the ones that take pointers also run here on unregistered images. A converted or cloned image
// belongs to the test, which passes it to memFree, after gfxTexRelease if it was registered.
class TexEditTest : public TexTest {};

// An indexed image with palette entry i = colour base + i (alpha 128), and
// texels of the given values.
TexImg indexed(uint32_t number, int32_t type, int32_t w, int32_t h, std::vector<uint8_t> pixels, uint32_t base = 0x10)
{
    MkTexImageDesc d;
    d.number = number, d.type = type, d.width = w, d.height = h;
    d.pixels = std::move(pixels);
    // Pads with zeros, so an empty list gives an image whose texels are all index 0, and a short
    // list fills only the first bytes.
    d.pixels.resize(mkTexLevelBytes(type, w, h));
    for (uint32_t i = 0; i < (type == TEX_TYPE_4 ? 16u : 256u); i++)
        d.palette.push_back((base + i) | 128u << 24);
    return texMake(d);
}

// The colour list repeats across the rows, so one colour fills the image and 16 colours at width
// 16 give equal rows. The list must not be empty, because its size is the divisor of the modulo.
TexImg rgba32(uint32_t number, int32_t w, int32_t h, const std::vector<uint32_t> &colours)
{
    MkTexImageDesc d;
    d.number = number, d.type = TEX_TYPE_32, d.width = w, d.height = h;
    d.pixels.resize((size_t)w * h * 4);
    for (size_t i = 0; i < (size_t)w * h; i++)
        texWr32(&d.pixels[4 * i], colours[i % colours.size()]);
    return texMake(d);
}

// Returns the stored value, not a colour: for 4-bit and 8-bit images it is an index that the
// caller still has to look up with gfxTexPaletteEntry. In 4-bit rows the even column sits in the
// low nibble, so byte 0x21 reads as 1, then 2.
uint32_t texel(const Texture *t, int32_t x, int32_t y)
{
    const uint8_t *p = gfxTexImageData(t);
    uint32_t pitch = texPitch(texKindOf(t), t->width);
    switch (t->format) {
    case TEX_FMT_32: return texRd32(p + y * pitch + 4 * x);
    case TEX_FMT_16: return p[y * pitch + 2 * x] | p[y * pitch + 2 * x + 1] << 8;
    case TEX_FMT_8: return p[y * pitch + x];
    default: return (p[y * pitch + x / 2] >> (x % 2 * 4)) & 15;
    }
}

TEST_F(TexEditTest, PaletteEntriesByLogicalIndex)
{
    TexImg img = indexed(1, TEX_TYPE_8, 4, 4, {});
    uint8_t *pal = gfxTexImagePalette(img.t());
    // In each run of 32 entries of an 8-bit palette, entries 8-15 and 16-23 trade places. Entry 40
    // is 32 + 8, so it lies in slot 32 + 16 = 48, while entry 24 is outside the swapped groups and
    // stays put. The 4-bit palette below has no swap: entry 8 is at byte 8 * 4 = 32.
    EXPECT_EQ((uint8_t *)gfxTexPaletteEntry(img.t(), 8), pal + 4 * 16);
    EXPECT_EQ((uint8_t *)gfxTexPaletteEntry(img.t(), 40), pal + 4 * 48);
    EXPECT_EQ((uint8_t *)gfxTexPaletteEntry(img.t(), 24), pal + 4 * 24);
    EXPECT_EQ(gfxTexPaletteEntry(img.t(), 256), nullptr);
    TexImg four = indexed(2, TEX_TYPE_4, 4, 4, {});
    EXPECT_EQ((uint8_t *)gfxTexPaletteEntry(four.t(), 8), gfxTexImagePalette(four.t()) + 32);
    EXPECT_EQ(gfxTexPaletteEntry(four.t(), 16), nullptr);
    TexImg direct = rgba32(3, 2, 2, {1});
    EXPECT_EQ(gfxTexPaletteEntry(direct.t(), 0), nullptr);

    // Linear read and write back leave the stored palette as it was.
    std::vector<uint8_t> before(pal, pal + 1024), linear(1024);
    ASSERT_EQ(gfxTexGetPaletteLinear(img.t(), linear.data()), linear.data());
    // Entry 8 was built as 0x10 + 8 = 0x18 with alpha 0x80, so finding it at linear position 8
    // shows that the read undid the slot order.
    EXPECT_EQ(texRd32(&linear[4 * 8]), 0x80000018u);
    EXPECT_EQ(gfxTexSetPaletteLinear(img.t(), linear.data()), linear.data());
    EXPECT_EQ(std::vector<uint8_t>(pal, pal + 1024), before);
    EXPECT_EQ(gfxTexSetPaletteLinear(img.t(), pal), nullptr) << "its own palette";
    // The swap is its own inverse: one call turns the stored order into the linear one, and the
    // second call brings the stored order back.
    gfxTexSwizzlePalette(img.t());
    EXPECT_EQ(memcmp(pal, linear.data(), 1024), 0);
    gfxTexSwizzlePalette(img.t());
    EXPECT_EQ(std::vector<uint8_t>(pal, pal + 1024), before);
    EXPECT_EQ(gfxTexGetPaletteLinear(direct.t(), linear.data()), nullptr);
}

TEST_F(TexEditTest, PaletteArithmetic)
{
    TexImg p = indexed(1, TEX_TYPE_4, 2, 2, {}, 0), q = indexed(2, TEX_TYPE_4, 2, 2, {}, 0),
           dst = indexed(3, TEX_TYPE_4, 2, 2, {});
    *gfxTexPaletteEntry(p.t(), 1) = 0x80204060;
    *gfxTexPaletteEntry(q.t(), 1) = 0x00a0c0e0;
    // Each operation works on entry 1 alone (start 1, count 1) and overwrites what the case before
    // left in dst. Lerp moves a quarter of the way, so alpha goes from 0x80 to 0x60 and the top
    // colour byte from 0x20 to 0x40. Modulate treats 0xff as one, so 0x20 stays 0x20 and 0x80
    // times 0x80 gives 0x40. Subtract stops at 0: 0x80 - 0x90 gives 0.
    struct {
        const char *name;
        void (*op)(Texture *, const Texture *, const Texture *);
        uint32_t want;
    } cases[] = {
        {"lerp 1 of 4", [](Texture *d, const Texture *a, const Texture *b) { gfxTexPaletteLerp(d, a, b, 1, 4, 1, 1); },
         0x60406080},
        {"modulate",
         [](Texture *d, const Texture *a, const Texture *) { gfxTexPaletteModulate(d, a, 0x80ff8000, 1, 1); },
         0x40202000},
        {"subtract",
         [](Texture *d, const Texture *a, const Texture *) { gfxTexPaletteSubtract(d, a, 0x90104080, 1, 1); },
         0x00100000},
        {"fill", [](Texture *d, const Texture *, const Texture *) { gfxTexPaletteFill(d, 0x12345678, 1, 1); },
         0x12345678},
        {"copy", [](Texture *d, const Texture *, const Texture *b) { gfxTexCopyPaletteEntries(d, 1, b, 1, 1); },
         0x00a0c0e0},
        {"copy alpha",
         [](Texture *d, const Texture *a, const Texture *) {
             // The fill comes first because the alpha copy leaves the colour bytes alone; without
             // it the result would still hold the colour of the previous case.
             gfxTexPaletteFill(d, 0x00111111, 1, 1);
             gfxTexPaletteCopyAlpha(d, a, 1, 1);
         },
         0x80111111},
    };
    for (auto &c : cases) {
        c.op(dst.t(), p.t(), q.t());
        EXPECT_EQ(*gfxTexPaletteEntry(dst.t(), 1), c.want) << c.name;
    }
    uint32_t before = *gfxTexPaletteEntry(dst.t(), 1);
    gfxTexPaletteLerp(dst.t(), p.t(), q.t(), 1, 0, 1, 1);
    EXPECT_EQ(*gfxTexPaletteEntry(dst.t(), 1), before) << "a total of 0 divides nothing";
    gfxTexPaletteFill(dst.t(), 7, 14, 10);   // runs past entry 15: the rest is ignored
    EXPECT_EQ(*gfxTexPaletteEntry(dst.t(), 15), 7u);

    uint32_t c[3] = {0x80ff8040, 0x40102030, 0xff000000};
    // The two scales differ. For alpha 256 means one, so 128 halves it and 0xff becomes 127
    // (0x7f). For RGB 128 means one, so 256 doubles red from 0x40 to 0x80 and 64 takes blue from
    // 0xff to 0x7f. Red is the low byte.
    gfxColorScaleAlpha(c, 3, 128);
    EXPECT_EQ(c[0] >> 24, 0x40u);
    EXPECT_EQ(c[2] >> 24, 0x7fu);
    gfxColorScaleRgb(c, 1, 256, 128, 64);
    EXPECT_EQ(c[0] & 0xffffff, 0x7f8080u) << "R doubles, G stays, B halves";
    // Continues from the scaled value 0x7f8080: red 0x80 + 0x10 = 0x90, green 0x80 - 0x90 is held
    // at 0, blue 0x7f + 300 at 255. A borrow or carry between the channels would show up in the
    // neighbouring byte.
    gfxColorAddRgb(c, 2, 0x10, -0x90, 300);
    EXPECT_EQ(c[0] & 0xffffff, 0xff0090u) << "held at 0 and 255, nothing spills";
    EXPECT_EQ(c[1] & 0xffffff, 0xff0040u);
}

TEST_F(TexEditTest, ConversionsBetweenFormats)
{
    struct { int32_t from, to; } pairs[] = {
        {TEX_TYPE_4, TEX_TYPE_8}, {TEX_TYPE_4, TEX_TYPE_16}, {TEX_TYPE_4, TEX_TYPE_32}, {TEX_TYPE_8, TEX_TYPE_4},
        {TEX_TYPE_8, TEX_TYPE_16}, {TEX_TYPE_8, TEX_TYPE_32}, {TEX_TYPE_16, TEX_TYPE_4}, {TEX_TYPE_16, TEX_TYPE_8},
        {TEX_TYPE_16, TEX_TYPE_32}, {TEX_TYPE_32, TEX_TYPE_4}, {TEX_TYPE_32, TEX_TYPE_8}, {TEX_TYPE_32, TEX_TYPE_16},
        {TEX_TYPE_32, TEX_TYPE_32},
    };
    // Six colours that survive every format: multiples of 8, alpha 0 or 128.
    const uint32_t colours[6] = {0x80f80800, 0x80000000, 0x00000000, 0x80103050, 0x80f8f8f8, 0x80406080};
    // With six colours every picture fits a 16-entry palette. Two of them are black and differ
    // only in alpha, so a converter that merges colours by RGB alone fails here. The 16-bit pairs
    // also require that a five-bit 31 comes back as 0xf8, not 0xff.
    for (auto &p : pairs) {
        std::vector<uint8_t> texels(8 * 4);
        for (size_t i = 0; i < texels.size(); i++)
            texels[i] = (uint8_t)(i * 7 % 6);
        // The source in its own format, made from the same picture.
        std::vector<uint8_t> rgba(8 * 4 * 4);
        for (size_t i = 0; i < texels.size(); i++) {
            uint32_t c = colours[texels[i]];
            // The builder takes alpha on the 0-255 scale, so 255 stands in for the console's 128
            // here; the comparison below expects 0x80 again.
            rgba[4 * i] = (uint8_t)c, rgba[4 * i + 1] = (uint8_t)(c >> 8), rgba[4 * i + 2] = (uint8_t)(c >> 16);
            rgba[4 * i + 3] = (c >> 24) ? 255 : 0;
        }
        std::vector<uint8_t> bytes;
        std::string why;
        ASSERT_TRUE(mkTexImageFromRgba(100, p.from, 8, 4, rgba.data(), &bytes, &why)) << why;
        TexImg src;
        src.bytes = (uint32_t)bytes.size();
        src.store.assign(bytes.size() / 8 + 2, 0);
        memcpy(src.store.data(), bytes.data(), bytes.size());
        // gfxTexConvert looks its source up by number, so the image must be registered before the
        // call. Number 101 stays unregistered throughout, which lets each pass use it as the
        // target again.
        ASSERT_EQ(TexAdd(src.t()), 0);
        Texture *out = gfxTexConvert(100, 101, p.to);
        ASSERT_NE(out, nullptr) << p.from << "->" << p.to;
        EXPECT_EQ(gfxTexTypeOfFormat(out->format), p.to);
        EXPECT_EQ(out->number, 101u);
        EXPECT_EQ(gfxTexExtraLevels(out), 0u);
        EXPECT_EQ(gfxTexGetSource(101), nullptr) << "not registered";
        // Every texel keeps its colour (16-bit results compared as 16-bit).
        for (int32_t y = 0; y < 4; y++)
            for (int32_t x = 0; x < 8; x++) {
                // The palette order of the result is the converter's choice, so indices are
                // resolved to colours before the comparison.
                uint32_t want = colours[texels[(size_t)y * 8 + x]], v = texel(out, x, y), got = v;
                if (p.to == TEX_TYPE_4 || p.to == TEX_TYPE_8)
                    got = *gfxTexPaletteEntry(out, (int32_t)v);
                // Packs red into bits 0-4, green into 5-9, blue into 10-14, and sets bit 15 for a
                // nonzero alpha. For example 0x80f80800 has red 0, green 1 and blue 31, which
                // gives 0x8000 + 0x7c00 + 0x20 = 0xfc20.
                if (p.to == TEX_TYPE_16)
                    want =
                        (want >> 3 & 31) | (want >> 11 & 31) << 5 | (want >> 19 & 31) << 10 | (want >> 24 ? 0x8000 : 0);
                ASSERT_EQ(got, want) << p.from << "->" << p.to << " at " << x << "," << y;
            }
        memFree(out);
        gfxTexRelease(src.t());
    }
}

TEST_F(TexEditTest, ConversionEdgeCases)
{
    // 16 colours quantise to 4-bit, the first texel taking index 0; 17 do not.
    std::vector<uint32_t> sixteen, seventeen;
    for (uint32_t i = 0; i < 17; i++) {
        // The largest step, 16, gives 0xa0b0c0, so no byte carries into the next and the 17
        // colours are all different.
        uint32_t c = 0x80000000 | i * 0x0a0b0c;
        if (i < 16)
            sixteen.push_back(c);
        seventeen.push_back(c);
    }
    TexImg a = rgba32(1, 16, 2, sixteen), b = rgba32(2, 17, 1, seventeen);
    ASSERT_EQ(TexAdd(a.t()), 0);
    ASSERT_EQ(TexAdd(b.t()), 0);
    Texture *q = gfxTexConvert(1, 3, TEX_TYPE_4);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(texel(q, 0, 0), 0u);
    // Colours take indices in the order they are met, and row 1 repeats row 0, so column 5 is
    // index 5 there too.
    EXPECT_EQ(texel(q, 5, 1), 5u);
    memFree(q);
    EXPECT_EQ(gfxTexConvert(2, 3, TEX_TYPE_4), nullptr);
    EXPECT_NE(q = gfxTexConvert(2, 3, TEX_TYPE_8), nullptr);
    memFree(q);

    // 8-bit to 4-bit keeps indices below 16 and quantises otherwise.
    TexImg low = indexed(4, TEX_TYPE_8, 4, 1, {3, 15, 3, 0}), high = indexed(5, TEX_TYPE_8, 4, 1, {3, 16, 3, 200});
    ASSERT_EQ(TexAdd(low.t()), 0);
    ASSERT_EQ(TexAdd(high.t()), 0);
    q = gfxTexConvert(4, 6, TEX_TYPE_4);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(texel(q, 1, 0), 15u);
    // Entry 15 was built as 0x10 + 15 = 0x1f, so both the index and its colour came over
    // unchanged.
    EXPECT_EQ(*gfxTexPaletteEntry(q, 15), 0x8000001fu);
    memFree(q);
    q = gfxTexConvert(5, 6, TEX_TYPE_4);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(texel(q, 1, 0), 1u) << "the second colour met";
    // Index 16 forces the quantiser, which numbers by first appearance: 3 becomes 0, 16 becomes 1
    // and 200 becomes 2. Entry 2 therefore holds 0x10 + 200 = 0xd8.
    EXPECT_EQ(*gfxTexPaletteEntry(q, 2), 0x800000d8u);
    memFree(q);

    // 16-bit 0x8000 is opaque black on the console scale.
    MkTexImageDesc d;
    d.number = 7, d.type = TEX_TYPE_16, d.width = 1, d.height = 1, d.pixels = {0x00, 0x80};
    TexImg s16 = texMake(d);
    ASSERT_EQ(TexAdd(s16.t()), 0);
    q = gfxTexConvert(7, 8, TEX_TYPE_32);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(texel(q, 0, 0), 0x80000000u);
    memFree(q);

    // Refusals: unknown source, registered target, type out of range.
    EXPECT_EQ(gfxTexConvert(99, 8, TEX_TYPE_32), nullptr);
    // Source 7 is still registered, so this refusal comes from the target: number 1 belongs to
    // image a.
    EXPECT_EQ(gfxTexConvert(7, 1, TEX_TYPE_32), nullptr);
    EXPECT_EQ(gfxTexConvert(7, 8, 5), nullptr);
    for (TexImg *i : {&a, &b, &low, &high, &s16})
        gfxTexRelease(i->t());
}

// A smooth 32-bit picture through 16-bit into 16 colours: the error comes
// only from the five-bit channels, under 8 per channel on average.
TEST_F(TexEditTest, QuantisedPictureStaysClose)
{
    std::vector<uint32_t> cols;
    // Red grows by 16 per step, so the 16 colours remain distinct with five bits per channel and
    // fit a 16-entry palette without merging. Dropping the low three bits costs at most 7 per
    // channel, which is where the limit of 8 comes from.
    for (uint32_t i = 0; i < 16; i++)
        cols.push_back(0x80000000 | (i * 16 + 3) | (255 - i * 13) << 8 | (i * 9 + 5) << 16);
    std::vector<uint32_t> pic;
    for (int32_t y = 0; y < 16; y++)
        for (int32_t x = 0; x < 16; x++)
            pic.push_back(cols[(size_t)((x / 4 + y / 4 * 4) % 16)]);
    TexImg src = rgba32(1, 16, 16, pic);
    ASSERT_EQ(TexAdd(src.t()), 0);
    Texture *s16 = gfxTexConvert(1, 2, TEX_TYPE_16);
    ASSERT_NE(s16, nullptr);
    // The intermediate image has to be registered as well, because the second conversion finds it
    // by number.
    ASSERT_EQ(TexAdd(s16), 0);
    Texture *q = gfxTexConvert(2, 3, TEX_TYPE_4);
    ASSERT_NE(q, nullptr);
    double err = 0;
    for (int32_t y = 0; y < 16; y++)
        for (int32_t x = 0; x < 16; x++) {
            uint32_t a = pic[(size_t)y * 16 + x], b = *gfxTexPaletteEntry(q, (int32_t)texel(q, x, y));
            for (int c = 0; c < 4; c++)
                err += std::abs((int)(a >> (8 * c) & 255) - (int)(b >> (8 * c) & 255));
        }
    EXPECT_LT(err / (16 * 16 * 4), 8.0);
    memFree(q);
    // Release comes before the free, as the registry hands out this same pointer for number 2.
    gfxTexRelease(s16);
    memFree(s16);
    gfxTexRelease(src.t());
}

TEST_F(TexEditTest, PastesShrinksAndMips)
{
    // Keyed paste, mirrored: columns 0-2 of the source end at destination x 5.
    TexImg src = indexed(1, TEX_TYPE_8, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    TexImg dst = indexed(2, TEX_TYPE_8, 8, 2, {});
    TexRect r{0, 0, -3, 2};
    // The arguments after the images are the key 2 and the destination (6, 0). The negative width
    // mirrors the copy to the left of x 6: source column s lands on column 5 - s, so row 0 puts 1
    // at x 5, skips the 2 at x 4 and puts 3 at x 3.
    gfxTexBlitKeyed(dst.t(), src.t(), 2, 6, 0, &r);
    std::vector<uint32_t> row0, row1;
    for (int32_t x = 0; x < 8; x++)
        row0.push_back(texel(dst.t(), x, 0)), row1.push_back(texel(dst.t(), x, 1));
    EXPECT_EQ(row0, (std::vector<uint32_t>{0, 0, 0, 3, 0, 1, 0, 0})) << "key 2 skipped";
    EXPECT_EQ(row1, (std::vector<uint32_t>{0, 0, 0, 7, 6, 5, 0, 0}));
    TexRect off{2, 0, 4, 2};
    gfxTexBlit(dst.t(), src.t(), 6, 1, &off);   // partly outside both images
    EXPECT_EQ(texel(dst.t(), 6, 1), 3u);
    EXPECT_EQ(texel(dst.t(), 7, 1), 4u);

    // Indexed paste into 4-bit: transparent entries skipped, offsets masked.
    TexImg s4 = indexed(3, TEX_TYPE_4, 2, 1, {0x21}), d4 = indexed(4, TEX_TYPE_4, 4, 1, {0x00, 0x00});
    *gfxTexPaletteEntry(s4.t(), 2) = 0;   // entry 2 transparent
    // Byte 0x21 holds index 1, then index 2. The offset is added to the index and masked to four
    // bits, and transparency is decided by the source's palette.
    gfxTexBlitIndexed(d4.t(), s4.t(), 1, 0, 15);
    EXPECT_EQ(texel(d4.t(), 1, 0), 0u) << "1 + 15 wraps inside the nibble";
    EXPECT_EQ(texel(d4.t(), 2, 0), 0u) << "transparent texel skipped";
    EXPECT_EQ(texel(d4.t(), 3, 0), 0u) << "the neighbour is untouched";
    // An offset of -1 means a plain copy, not a subtraction: index 1 arrives as 1 instead of 0,
    // and index 2 is copied although its palette entry is transparent.
    gfxTexBlitIndexed(d4.t(), s4.t(), 2, 0, -1);
    EXPECT_EQ(texel(d4.t(), 2, 0), 1u);
    EXPECT_EQ(texel(d4.t(), 3, 0), 2u);

    // Shrink by 4: texel (x, y) from (2 + 4x, 4y); no ratio, no copy.
    std::vector<uint8_t> big(16 * 8);
    for (size_t i = 0; i < big.size(); i++)
        big[i] = (uint8_t)i;
    TexImg from = indexed(5, TEX_TYPE_8, 16, 8, big), to = indexed(6, TEX_TYPE_8, 4, 2, {});
    EXPECT_EQ(gfxTexShrinkCopy(to.t(), from.t()), 0);
    // The bytes of the source are all different, so 70 can only come from column 6 of row 4, which
    // is 2 + 4 * 1 and 4 * 1.
    EXPECT_EQ(texel(to.t(), 1, 1), 4u * 16 + 6);
    EXPECT_EQ(gfxTexShrinkCopy(from.t(), to.t()), -1) << "a wider destination has no ratio";

    // Mips by point sampling: level i texel (x, y) = level 0 (2^(i-1) + 2^i x, 2^i y).
    TexImg mip = texPattern(7, TEX_TYPE_8, 16, 8, 5, 2);
    gfxTexBuildMips(mip.t());
    // Level 0 takes 16 * 8 = 128 bytes and level 1 takes 8 * 4 = 32, so level 2 starts at byte
    // 160. Its texel (3, 1) comes from column 2 + 4 * 3 = 14 of row 4.
    const uint8_t *l0 = mip.px(), *l2 = mip.px() + 128 + 32;
    EXPECT_EQ(l2[1 * 4 + 3], l0[4 * 16 + 2 + 12]);
    EXPECT_EQ(mip.px()[128 + 2 * 8 + 1], l0[4 * 16 + 1 + 2]);

    // Reads: whole level 0, and a rectangle clipped to the image.
    std::vector<uint8_t> out(16 * 8, 0xee);
    EXPECT_EQ(gfxTexReadPixels(from.t(), out.data()), out.data());
    EXPECT_EQ(out, big);
    std::fill(out.begin(), out.end(), 0xee);
    int16_t rect[4] = {14, 6, 4, 12};
    gfxTexReadRect(from.t(), out.data(), rect);
    // Output rows are as wide as the rectangle and keep their image row number, while columns
    // count from x0. Image texel (14, 6) therefore lands at 6 * 4 + 0, and the buffer needs room
    // for the rows above y0.
    EXPECT_EQ(out[6 * 4 + 0], big[6 * 16 + 14]);
    EXPECT_EQ(out[6 * 4 + 2], 0xee) << "column 16 lies outside: untouched";
    EXPECT_EQ(out[0], 0xee) << "rows before y0 untouched";
    int16_t odd[4] = {3, 0, 3, 1};
    TexImg f4 = indexed(8, TEX_TYPE_4, 8, 1, {0x10, 0x32, 0x54, 0x76});
    // Two 4-bit texels share a byte, so the call widens the rectangle to whole bytes and writes it
    // back: columns 3-5 become 2-5, that is x 2 and width 4, read as 0x32 and 0x54.
    gfxTexReadRect(f4.t(), out.data(), odd);
    EXPECT_EQ(odd[0], 2);
    EXPECT_EQ(odd[2], 4);
    EXPECT_EQ(out[0], 0x32);
    EXPECT_EQ(out[1], 0x54);
}

TEST_F(TexEditTest, CopiesAndClones)
{
    TexImg a = texPattern(1, TEX_TYPE_8, 16, 8, 1, 1), b = texPattern(2, TEX_TYPE_8, 16, 8, 2, 1);
    ASSERT_EQ(TexAdd(a.t()), 0);
    gfxTexCopyImage(b.t(), a.t());
    EXPECT_EQ(memcmp(b.px(), a.px(), 128 + 32), 0);
    EXPECT_EQ(memcmp(gfxTexImagePalette(b.t()), gfxTexImagePalette(a.t()), 1024), 0);

    TexImg c = texPattern(3, TEX_TYPE_8, 8, 4, 3);
    gfxTexCopyFromLevel(c.t(), a.t(), 1);
    EXPECT_EQ(memcmp(c.px(), a.px() + 128, 32), 0) << "level 1 into an image of its size";
    // Direct formats read the asked level too (not level 0's larger rows).
    TexImg d32 = texPattern(11, TEX_TYPE_32, 8, 4, 4, 1), e32 = texPattern(12, TEX_TYPE_32, 4, 2, 5);
    gfxTexCopyFromLevel(e32.t(), d32.t(), 1);
    EXPECT_EQ(memcmp(e32.px(), d32.px() + 8 * 4 * 4, 4 * 2 * 4), 0) << "32-bit level 1";

    std::vector<uint8_t> levels(128 + 32, 9);
    // The source buffer must hold every level the image stores, here 128 + 32 bytes, because the
    // call reads past level 0.
    gfxTexSetPixels(b.t(), levels.data());
    EXPECT_EQ(b.px()[128 + 31], 9) << "every stored level";

    // The target number must be free, so cloning an image onto its own number is refused.
    EXPECT_EQ(gfxTexClone(1, 1), nullptr);
    EXPECT_EQ(gfxTexClone(9, 10), nullptr) << "9 is not registered";
    Texture *k = gfxTexClone(1, 10);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ((uintptr_t)k % 16, 0u);
    EXPECT_EQ(k->number, 10u);
    EXPECT_EQ(gfxTexExtraLevels(k), 0u) << "the copy holds level 0 only";
    EXPECT_EQ(memcmp(gfxTexImageData(k), a.px(), 128), 0);
    ASSERT_EQ(TexAdd(k), 0);
    EXPECT_EQ(gfxTexClone(1, 10), nullptr) << "10 is registered now";
    gfxTexRelease(k);
    memFree(k);
    // Takes the source by pointer instead of by number; the copy is never registered here, so
    // memFree alone ends it.
    Texture *dup = gfxTexDuplicate(a.t(), 11);
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(memcmp(gfxTexImageData(dup), a.px(), 128), 0);
    memFree(dup);
    gfxTexRelease(a.t());
}

} // namespace
