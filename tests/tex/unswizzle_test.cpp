// Unswizzling: fixed positions of each layout, and round trips through the
// content tool's reference swizzlers at sizes that are and are not powers
// of two.
#include "tex_fixture.h"

#include <algorithm>
#include <cstddef>
#include <random>

namespace {

struct Pos {
    int32_t x, y;
};

// Where source byte (or texel) i of a layout lands: unswizzle a source that
// holds 1 at i and find it.
Pos landing8(int32_t w, int32_t h, uint32_t i)
{
    std::vector<uint8_t> src((size_t)w * h, 0), dst((size_t)w * h, 0);
    src[i] = 1;
    gfxTexUnswizzleBlocks(dst.data(), TEX_FMT_8, TEX_LAYOUT_BLOCKS, src.data(), w, h, (uint32_t)src.size());
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            if (dst[(size_t)y * w + x])
                return {x, y};
    return {-1, -1};
}

TEST(TexUnswizzle, BlockLayoutPositions)
{
    struct { uint32_t byte; Pos at; } cases[] = {{0, {0, 0}}, {1, {4, 2}}, {4, {1, 0}}, {16, {4, 0}}, {63, {11, 3}}};
    for (auto &c : cases) {
        Pos p = landing8(16, 16, c.byte);
        EXPECT_EQ(p.x, c.at.x) << c.byte;
        EXPECT_EQ(p.y, c.at.y) << c.byte;
    }
    // 16 x 8 has two columns per block: byte 64 begins column 1 (rows 4-7),
    // and parity 1 exchanges the x halves.
    Pos p = landing8(16, 8, 64);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(gfxTexSwizzledBytes(TEX_FMT_8, TEX_LAYOUT_BLOCKS, 0, 16, 8), 128u);
}

TEST(TexUnswizzle, MortonPositions)
{
    uint8_t src[16], dst[16];
    for (int i = 0; i < 16; i++)
        src[i] = (uint8_t)i;
    gfxTexUnswizzleMorton(4, 4, 1, dst, src, TEX_FMT_8, sizeof src);
    EXPECT_EQ(dst[1 * 4 + 1], 3) << "index 3 is u = 1, v = 1";
    EXPECT_EQ(dst[0 * 4 + 2], 4) << "index 4 is u = 2, v = 0";
    EXPECT_EQ(dst[3 * 4 + 3], 15);
}

TEST(TexUnswizzle, UndefinedCombinationsLeaveTheDestination)
{
    std::vector<uint8_t> src(64, 0x5a), dst(64, 0xee);
    gfxTexUnswizzleBlocks(dst.data(), TEX_FMT_8, TEX_LAYOUT_PAGES16, src.data(), 8, 8, 64);
    EXPECT_EQ(dst[0], 0xee) << "layout 2 of an 8-bit image is not converted";
    gfxTexUnswizzleMorton(8, 8, 1, dst.data(), src.data(), TEX_FMT_4, 64);
    EXPECT_EQ(dst[0], 0xee) << "Morton order has no 4-bit form";
}

struct RoundTrip {
    const char *name;
    int32_t kind;   // 0 blocks8, 1 pages32, 2 pages16, 3 Morton
    int32_t w, h, bpt;
};

// Texel rows of the linear picture, in the layout's texel format.
uint32_t linearBytes(const RoundTrip &c)
{
    return c.kind == 1 || c.kind == 2 ? (uint32_t)((c.w + 1) / 2 * c.h) : (uint32_t)(c.w * c.h * c.bpt);
}

TEST(TexUnswizzle, RoundTripsThroughTheReferenceSwizzlers)
{
    const RoundTrip cases[] = {
        {"8-bit 16x16", 0, 16, 16, 1},   {"8-bit 64x32", 0, 64, 32, 1},   {"8-bit 48x20", 0, 48, 20, 1},
        {"8-bit 32x8", 0, 32, 8, 1},     {"8-bit 16x4", 0, 16, 4, 1},     {"4-bit 128x128", 1, 128, 128, 0},
        {"4-bit 256x64", 1, 256, 64, 0}, {"4-bit 384x96", 1, 384, 96, 0}, {"4-bit 128x20", 1, 128, 20, 0},
        {"4-bit/16 32x16", 2, 32, 16, 0}, {"4-bit/16 64x64", 2, 64, 64, 0}, {"4-bit/16 96x20", 2, 96, 20, 0},
        {"4-bit/16 32x8", 2, 32, 8, 0},  {"Morton 32 4x4", 3, 4, 4, 4},   {"Morton 16 16x8", 3, 16, 8, 2},
        {"Morton 8 20x12", 3, 20, 12, 1}, {"Morton 32 100x60", 3, 100, 60, 4}, {"Morton 16 1x9", 3, 1, 9, 2},
    };
    std::mt19937 rng(7);
    for (const RoundTrip &c : cases) {
        std::vector<uint8_t> lin(linearBytes(c)), back(lin.size(), 0);
        for (auto &b : lin)
            b = (uint8_t)rng();
        if ((c.kind == 1 || c.kind == 2) && (c.w & 1))
            for (int32_t y = 0; y < c.h; y++)
                lin[(size_t)y * ((c.w + 1) / 2) + c.w / 2] &= 15;
        std::vector<uint8_t> sw;
        int32_t fmt = c.bpt == 4                   ? TEX_FMT_32
                      : c.bpt == 2                 ? TEX_FMT_16
                      : c.kind == 0 || c.kind == 3 ? TEX_FMT_8
                                                   : TEX_FMT_4;
        switch (c.kind) {
        case 0: sw = mkTexSwizzleBlocks8(lin.data(), c.w, c.h); break;
        case 1: sw = mkTexSwizzlePages32(lin.data(), c.w, c.h); break;
        case 2: sw = mkTexSwizzlePages16(lin.data(), c.w, c.h); break;
        default: sw = mkTexSwizzleMorton(lin.data(), c.w, c.h, c.bpt); break;
        }
        int32_t layout = c.kind == 2 ? TEX_LAYOUT_PAGES16 : TEX_LAYOUT_BLOCKS;
        EXPECT_EQ(sw.size(), gfxTexSwizzledBytes(fmt, layout, c.kind == 3, c.w, c.h)) << c.name;
        if (c.kind == 3)
            gfxTexUnswizzleMorton(c.w, c.h, 1, back.data(), sw.data(), fmt, (uint32_t)sw.size());
        else
            gfxTexUnswizzleBlocks(back.data(), fmt, layout, sw.data(), c.w, c.h, (uint32_t)sw.size());
        EXPECT_EQ(back, lin) << c.name;
    }
}

// A source shorter than the layout reads is never read past its end; the
// texels it does not reach stay zero.
TEST(TexUnswizzle, ShortSourceIsNotOverrun)
{
    std::vector<uint8_t> lin(128 * 64 / 2, 0x77);
    std::vector<uint8_t> sw = mkTexSwizzlePages32(lin.data(), 128, 64);
    std::vector<uint8_t> part(sw.begin(), sw.begin() + (std::ptrdiff_t)sw.size() / 2), back(lin.size(), 0xff);
    gfxTexUnswizzleBlocks(back.data(), TEX_FMT_4, TEX_LAYOUT_BLOCKS, part.data(), 128, 64, (uint32_t)part.size());
    size_t zeros = std::count(back.begin(), back.end(), 0), kept = std::count(back.begin(), back.end(), 0x77);
    EXPECT_GT(zeros, 0u);
    EXPECT_GT(kept, 0u);
}

} // namespace
