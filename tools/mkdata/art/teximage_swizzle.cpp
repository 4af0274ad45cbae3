// Reference swizzlers: linear rows into the console's stored layouts.
//
// Written from the storage side: every stored position is decoded into the
// texel it holds, the opposite direction from the game's unswizzle, so a
// round trip through both checks one against the other.
#include "tools/mkdata/art/teximage_write.h"

#include <algorithm>
#include <cstddef>

namespace {

// The column rule: texel q of word w in a column of parity p.
void mkColumn(int32_t w, int32_t q, int32_t p, int32_t *x, int32_t *y)
{
    // Words in the groups of four that disagree with parity p trade places with the neighbouring
    // four texels. Word 5 with q 0 starts from x 1: parity 0 moves it to x 5, parity 1 leaves it.
    int32_t x0 = (w % 4) + 4 * q;
    if ((w / 4) % 2 != p)
        x0 ^= 4;
    *x = x0;
    *y = 2 * (q % 2) + w / 8;
}

// Counts the four-row columns in use: a height of 10 needs 3, and from 16 up all 4 count.
int32_t mkColumns(int32_t h) { return h < 16 ? (h + 3) / 4 : 4; }

uint8_t mkNibble(const uint8_t *lin, int32_t w, int32_t x, int32_t y)
{
    // An odd width pads each row to a whole byte: with w 7 the stride is 4, and x 5 is the high
    // nibble of byte 2.
    return (uint8_t)((lin[(size_t)y * (size_t)((w + 1) / 2) + (size_t)(x / 2)] >> ((x % 2) * 4)) & 15);
}

void mkSetNibble(std::vector<uint8_t> &out, uint64_t nib, uint8_t v)
{
    // ORs the value in, so the target nibble must still be zero; callers start from a zeroed
    // buffer.
    out[nib / 2] |= (uint8_t)(v << ((nib % 2) * 4));
}

// Cuts a result to what was used.
std::vector<uint8_t> mkTrim(std::vector<uint8_t> v, uint64_t used)
{
    v.resize((size_t)used);
    return v;
}

} // namespace

std::vector<uint8_t> mkTexSwizzleBlocks8(const uint8_t *lin, int32_t W, int32_t H)
{
    // A 16 x 16 block takes 32 bytes by 8 stored rows, hence twice the width and half the height.
    uint64_t rowBytes = 2 * (uint64_t)W, rows = 8 * (uint64_t)((H + 15) / 16);
    std::vector<uint8_t> out((size_t)(rows * rowBytes), 0);
    uint64_t used = 0;
    int32_t C = mkColumns(H);
    for (uint64_t s = 0; s < rows * rowBytes; s++) {
        int32_t row = (int32_t)(s / rowBytes), b = (int32_t)(s % rowBytes);
        int32_t j = b / 32, d = row / 8, k = (row % 8) / 2;
        // Two stored rows make one 64-byte column, and m is the byte's place in it. For W 16, s 37
        // gives word 9 and q 1, which is the texel at x 5, y 3.
        int32_t m = (row % 2) * 32 + b % 32;
        if (k >= C)
            continue;
        int32_t x, y;
        mkColumn(m / 4, m % 4, k % 2, &x, &y);
        x += 16 * j;
        y += 16 * d + 4 * k;
        if (x < W && y < H) {
            out[s] = lin[(size_t)y * (size_t)W + (size_t)x];
            used = s + 1;
        }
    }
    return mkTrim(out, used);
}

std::vector<uint8_t> mkTexSwizzlePages32(const uint8_t *lin, int32_t W, int32_t H)
{
    // A page of 128 x 128 texels is 32 rows of 256 bytes. A 64 x 64 picture allocates 4096 bytes
    // here and is trimmed to 2048.
    uint64_t rowBytes = 2 * (uint64_t)W, rows = 32 * (uint64_t)((H + 127) / 128);
    std::vector<uint8_t> out((size_t)(rows * rowBytes), 0);
    uint64_t used = 0;
    for (uint64_t nib = 0; nib < rows * rowBytes * 2; nib++) {
        uint64_t byte = nib / 2;
        int32_t row = (int32_t)(byte / rowBytes), b = (int32_t)(byte % rowBytes);
        int32_t i = row / 32, r = row % 32, kHigh = r / 8, l = (r % 8) / 2, nHigh = r % 2;
        int32_t j = b / 256, kLow = (b % 256) / 32;
        int32_t n = nHigh * 64 + (b % 32) * 2 + (int32_t)(nib % 2);
        // Blocks that follow each other along a stored row go down the picture: k 1 lies at y 16,
        // k 8 at x 32.
        int32_t k = kHigh * 8 + kLow, x, y;
        mkColumn(n / 8, n % 8, l % 2, &x, &y);
        x += 128 * j + 32 * (k / 8);
        y += 128 * i + 16 * (k % 8) + 4 * l;
        if (x < W && y < H) {
            mkSetNibble(out, nib, mkNibble(lin, W, x, y));
            used = byte + 1;
        }
    }
    return mkTrim(out, used);
}

std::vector<uint8_t> mkTexSwizzlePages16(const uint8_t *lin, int32_t W, int32_t H)
{
    uint64_t units = (uint64_t)(W / 2), rows = 8 * (uint64_t)((H + 15) / 16);
    std::vector<uint8_t> out((size_t)(rows * units * 2), 0);
    uint64_t used = 0;
    int32_t C = mkColumns(H);
    for (uint64_t u = 0; u < rows * units; u++) {
        int32_t row = (int32_t)(u / units), col = (int32_t)(u % units);
        int32_t g = row / 8, j = (row % 8) / 2, i = col / 16;
        int32_t ch = (row % 2) * 16 + col % 16;
        if (j >= C)
            continue;
        for (int32_t sh = 0; sh < 4; sh++) {
            int32_t S = sh % 2, B = sh / 2;
            // F swaps neighbouring fours, depending on the nibble and the column's parity. Unit 8,
            // nibble 1 in column 0 has A 1, F 1 and c 1, so n is 84: x 20, y 2.
            int32_t A = ch / 8, t = ch % 4, F = S == 1 - j % 2 ? 1 : 0;
            int32_t c = ((ch / 4) % 2) ^ F;
            int32_t n = 4 * (16 * S + 4 * A + 2 * B + c) + t;
            int32_t x = 32 * i + n % 32, y = 16 * g + 4 * j + n / 32;
            if (x < W && y < H) {
                // Nibble sh of the little-endian 16-bit unit u.
                mkSetNibble(out, u * 4 + (uint64_t)sh, mkNibble(lin, W, x, y));
                used = 2 * u + 2;
            }
        }
    }
    return mkTrim(out, used);
}

std::vector<uint8_t> mkTexSwizzleMorton(const uint8_t *lin, int32_t W, int32_t H, int32_t bpt)
{
    // Bits alternate between the sides while both still need them.
    uint64_t mu = 0, mv = 0, bit = 1;
    // The longer side takes all remaining bits once the shorter has enough. For 8 x 2, mu is
    // binary 1101, mv is 0010 and bit ends at 16; other sides round up to powers of two.
    for (int64_t s = 1; s < W || s < H; s <<= 1) {
        if (s < W)
            mu |= bit, bit <<= 1;
        if (s < H)
            mv |= bit, bit <<= 1;
    }
    std::vector<uint8_t> out((size_t)(bit * (uint64_t)bpt), 0);
    uint64_t used = 0;
    for (uint64_t s = 0; s < bit; s++) {
        uint64_t x = 0, y = 0, xo = 0, yo = 0;
        // xo and yo advance on clear bits too, or later bits would land too low. For 8 x 2, s 6
        // gives x 2, y 1.
        for (uint64_t b = 1; b < bit; b <<= 1) {
            if (mu & b)
                x |= (s & b) ? 1ull << xo : 0, xo++;
            if (mv & b)
                y |= (s & b) ? 1ull << yo : 0, yo++;
        }
        if (x < (uint64_t)W && y < (uint64_t)H) {
            std::copy_n(lin + (y * (uint64_t)W + x) * (uint64_t)bpt, bpt,
                        out.begin() + (std::ptrdiff_t)(s * (uint64_t)bpt));
            used = (s + 1) * (uint64_t)bpt;
        }
    }
    return mkTrim(out, used);
}
