// Texel unswizzling: the console's block layouts of 8- and 4-bit indexed
// images, and Morton order, rearranged into linear rows.
//
// Each layout is written once as a walk that names, for every destination
// texel inside the image, the source position it comes from; the unswizzle
// copies along that walk and gfxTexSwizzledBytes takes its largest source
// position.  Destinations outside the image are never visited, and sources
// past srcBytes are never read, so an image whose size is not a power of two
// (or not a whole number of blocks) is converted at its own size.
#include "gfx/tex_local.h"

#include <algorithm>
#include <cstring>

namespace {

// The column rule shared by the block layouts: texel q of word w in a column
// of parity p lands at (x, y) inside the column.
inline void texColumnPos(int32_t w, int32_t q, int32_t p, int32_t *x, int32_t *y)
{
    int32_t s = ((w >> 2) & 1) != p ? 4 : 0;
    *x = ((w & 3) + 4 * q) ^ s;
    *y = 2 * (q & 1) + (w >> 3);
}

inline int32_t texColumnsPerBlock(int32_t height) { return height < 16 ? (height + 3) / 4 : 4; }

// 8-bit blocks: visit(sourceByte, x, y).
template <class F>
void texWalkBlocks8(int32_t W, int32_t H, F visit)
{
    int32_t C = texColumnsPerBlock(H);
    for (int32_t d = 0; d < (H + 15) / 16; d++)
        for (int32_t j = 0; j < (W + 15) / 16; j++)
            for (int32_t k = 0; k < C; k++)
                for (int32_t m = 0; m < 64; m++) {
                    int32_t x, y;
                    texColumnPos(m >> 2, m & 3, k & 1, &x, &y);
                    x += 16 * j;
                    y += 16 * d + 4 * k;
                    if (x >= W || y >= H)
                        continue;
                    uint64_t row = (uint64_t)(8 * d + 2 * k + (m >> 5));
                    visit(row * 2 * (uint64_t)W + (uint64_t)(32 * j + (m & 31)), x, y);
                }
}

// 4-bit texels on 32-bit pages: visit(sourceNibble, x, y).
template <class F>
void texWalkPages32(int32_t W, int32_t H, F visit)
{
    for (int32_t i = 0; i < (H + 127) / 128; i++)
        for (int32_t j = 0; j < (W + 127) / 128; j++)
            for (int32_t k = 0; k < 32; k++)
                for (int32_t l = 0; l < 4; l++)
                    for (int32_t n = 0; n < 128; n++) {
                        int32_t x, y;
                        texColumnPos(n >> 3, n & 7, l & 1, &x, &y);
                        x += 128 * j + 32 * (k >> 3);
                        y += 128 * i + 16 * (k & 7) + 4 * l;
                        if (x >= W || y >= H)
                            continue;
                        uint64_t row = (uint64_t)(32 * i + 8 * (k >> 3) + 2 * l + (n >> 6));
                        uint64_t byte = (uint64_t)(2 * (128 * j + 16 * (k & 7)) + ((n >> 1) & 31));
                        visit((row * 2 * (uint64_t)W + byte) * 2 + (uint64_t)(n & 1), x, y);
                    }
}

// 4-bit texels on 16-bit pages: visit(sourceNibble, x, y), the nibble
// counted from the low end of each little-endian 16-bit unit.
template <class F>
void texWalkPages16(int32_t W, int32_t H, F visit)
{
    int32_t C = texColumnsPerBlock(H);
    uint64_t unitsPerRow = (uint64_t)(W / 2);
    for (int32_t g = 0; g < (H + 15) / 16; g++)
        for (int32_t i = 0; i < (W + 31) / 32; i++)
            for (int32_t j = 0; j < C; j++)
                for (int32_t n = 0; n < 128; n++) {
                    int32_t x = 32 * i + (n & 31), y = 16 * g + 4 * j + (n >> 5);
                    if (x >= W || y >= H)
                        continue;
                    int32_t t = n & 3, G = n >> 2;
                    int32_t S = G >> 4, A = (G >> 2) & 3, B = (G >> 1) & 1, c = G & 1;
                    int32_t flip = S == 1 - (j & 1) ? 1 : 0;
                    int32_t ch = 8 * A + 4 * (c ^ flip) + t;
                    int32_t shift = 8 * B + 4 * S;
                    uint64_t unit =
                        (uint64_t)(8 * g + 2 * j + (ch >> 4)) * unitsPerRow + (uint64_t)(16 * i + (ch & 15));
                    visit(unit * 4 + (uint64_t)(shift >> 2), x, y);
                }
}

struct TexMortonMasks {
    uint32_t u, v, d;
};

TexMortonMasks texMortonMasks(int32_t U, int32_t V, int32_t D)
{
    TexMortonMasks m{0, 0, 0};
    uint32_t bit = 1;
    for (int64_t s = 1;; s <<= 1) {
        bool took = false;
        if (s < U) { m.u |= bit; bit <<= 1; took = true; }
        if (s < V) { m.v |= bit; bit <<= 1; took = true; }
        if (s < D) { m.d |= bit; bit <<= 1; took = true; }
        if (!took || !bit)
            break;
    }
    return m;
}

// Morton order: visit(sourceTexel, x, y, slice).
template <class F>
void texWalkMorton(int32_t U, int32_t V, int32_t D, F visit)
{
    TexMortonMasks m = texMortonMasks(U, V, D);
    uint32_t md = 0;
    for (int32_t z = 0; z < D; z++, md = (md - m.d) & m.d) {
        uint32_t mv = 0;
        for (int32_t y = 0; y < V; y++, mv = (mv - m.v) & m.v) {
            uint32_t mu = 0;
            for (int32_t x = 0; x < U; x++, mu = (mu - m.u) & m.u)
                visit((uint64_t)(mu | mv | md), x, y, z);
        }
    }
}

int32_t texMortonTexelBytes(int32_t format)
{
    switch (format) {
    case 0: case 24: return 4;
    case 2: case 25: case 26: case 27: return 2;
    case 19: return 1;
    default: return 0;
    }
}

inline void texPutNibble(uint8_t *dst, int32_t W, int32_t x, int32_t y, uint32_t v)
{
    uint8_t *b = dst + (size_t)y * (size_t)((W + 1) / 2) + (size_t)(x >> 1);
    *b |= (uint8_t)((v & 15) << ((x & 1) * 4));
}

bool texSidesOk(int32_t w, int32_t h)
{
    return w > 0 && h > 0 && w <= (int32_t)TEX_MAX_SIDE && h <= (int32_t)TEX_MAX_SIDE;
}

} // namespace

void gfxTexUnswizzleBlocks(uint8_t *dst, int32_t format, int32_t layout, const uint8_t *src, int32_t W, int32_t H,
                           uint32_t srcBytes)
{
    if (!dst || !src || !texSidesOk(W, H))
        return;
    if (format == TEX_FMT_8 && layout == TEX_LAYOUT_BLOCKS) {
        texWalkBlocks8(W, H, [&](uint64_t s, int32_t x, int32_t y) {
            if (s < srcBytes)
                dst[(size_t)y * (size_t)W + (size_t)x] = src[s];
        });
        return;
    }
    if (format != TEX_FMT_4 || (layout != TEX_LAYOUT_BLOCKS && layout != TEX_LAYOUT_PAGES16))
        return;
    memset(dst, 0, (size_t)((W + 1) / 2) * (size_t)H);
    auto put = [&](uint64_t nib, int32_t x, int32_t y) {
        if (nib / 2 < srcBytes)
            texPutNibble(dst, W, x, y, (uint32_t)(src[nib / 2] >> ((nib & 1) * 4)));
    };
    if (layout == TEX_LAYOUT_BLOCKS)
        texWalkPages32(W, H, put);
    else
        texWalkPages16(W, H, put);
}

void gfxTexUnswizzleMorton(int32_t U, int32_t V, int32_t D, uint8_t *dst, const uint8_t *src, int32_t format,
                           uint32_t srcBytes)
{
    int32_t bpt = texMortonTexelBytes(format);
    if (!dst || !src || !bpt || !texSidesOk(U, V) || D <= 0 || D > (int32_t)TEX_MAX_SIDE)
        return;
    size_t row = (size_t)U * (size_t)bpt, slice = row * (size_t)V;
    texWalkMorton(U, V, D, [&](uint64_t s, int32_t x, int32_t y, int32_t z) {
        uint64_t at = s * (uint64_t)bpt;
        if (at + (uint64_t)bpt <= srcBytes)
            memcpy(dst + (size_t)z * slice + (size_t)y * row + (size_t)x * (size_t)bpt, src + at, (size_t)bpt);
    });
}

uint32_t gfxTexSwizzledBytes(int32_t format, int32_t layout, int32_t morton, int32_t W, int32_t H)
{
    if (!texSidesOk(W, H))
        return 0;
    uint64_t top = 0;
    bool any = false;
    if (morton) {
        int32_t bpt = texMortonTexelBytes(format);
        if (!bpt)
            return 0;
        // Spreading is monotonic, so the last column and row give the largest index.
        TexMortonMasks m = texMortonMasks(W, H, 1);
        uint64_t mu = 0, mv = 0;
        for (int32_t x = 0; x < W - 1; x++)
            mu = (mu - m.u) & m.u;
        for (int32_t y = 0; y < H - 1; y++)
            mv = (mv - m.v) & m.v;
        return (uint32_t)std::min<uint64_t>(((mu | mv) + 1) * (uint64_t)bpt, 0xffffffffu);
    }
    auto keep = [&](uint64_t s, int32_t, int32_t) {
        top = std::max(top, s);
        any = true;
    };
    if (format == TEX_FMT_8 && layout == TEX_LAYOUT_BLOCKS) {
        texWalkBlocks8(W, H, keep);
        return any ? (uint32_t)std::min<uint64_t>(top + 1, 0xffffffffu) : 0;
    }
    if (format == TEX_FMT_4 && layout == TEX_LAYOUT_BLOCKS)
        texWalkPages32(W, H, keep);
    else if (format == TEX_FMT_4 && layout == TEX_LAYOUT_PAGES16)
        texWalkPages16(W, H, keep);
    else
        return 0;
    return any ? (uint32_t)std::min<uint64_t>(top / 2 + 1, 0xffffffffu) : 0;
}
