// Fonts made in code: the font file format built from a list of glyph
// boxes, and the standard test fonts.  Free of the test framework, so the
// benchmarks build their fonts with it too.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/heap.h"
#include "prg/ui/text/font_table.h"

namespace textfix {

// One glyph: advance, a filled box of w x h pixels (index `level`), rows
// of the bitmap = h.
struct Glyph {
    uint32_t key;
    uint8_t advance;
    uint8_t w, h;
    uint8_t level = 7;
};

inline void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }
inline void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }

inline std::vector<uint8_t> deflate(const std::vector<uint8_t> &in)
{
    uLongf n = compressBound(uLong(in.size()));
    std::vector<uint8_t> out(n);
    compress2(out.data(), &n, in.data(), uLong(in.size()), 9);
    out.resize(n);
    return out;
}

// A 4-bit (or 8-bit) font file: pages[i] are the glyphs of page i (sorted
// here), cell width = widest glyph box, palette i = (255, 255, 255, i * 128 / 7).
inline std::vector<uint8_t> makeFont(const std::vector<std::vector<Glyph>> &pages, uint8_t lineHeight,
                                     bool eightBit = false)
{
    uint16_t palSize = eightBit ? 256 : 16;
    uint8_t cell = 1;
    for (auto &p : pages)
        for (auto &g : p)
            cell = g.w > cell ? g.w : cell;
    std::vector<uint8_t> f(16 + palSize * 4 + UI_FONT_PAGES * 8, 0);
    f[2] = cell;
    f[3] = lineHeight;
    put32(f, 8, 16);
    put16(f, 12, palSize);
    for (int i = 0; i < palSize; i++) {
        int a = i < 8 ? (i * 128 + 3) / 7 : 128;
        f[16 + i * 4 + 0] = f[16 + i * 4 + 1] = f[16 + i * 4 + 2] = 255;
        f[16 + i * 4 + 3] = uint8_t(a > 128 ? 128 : a);
    }
    uint32_t pageTable = 16 + palSize * 4;
    put32(f, 4, pageTable);
    for (size_t pi = 0; pi < pages.size() && pi < UI_FONT_PAGES; pi++) {
        auto glyphs = pages[pi];
        std::sort(glyphs.begin(), glyphs.end(), [](const Glyph &a, const Glyph &b) { return a.key < b.key; });
        if (glyphs.empty())
            continue;
        uint32_t entries = uint32_t(f.size());
        f.resize(f.size() + glyphs.size() * 16, 0);
        put16(f, pageTable + pi * 8, uint16_t(glyphs.size()));
        put32(f, pageTable + pi * 8 + 4, entries);
        for (size_t k = 0; k < glyphs.size(); k++) {
            const Glyph &g = glyphs[k];
            uint8_t bpr = eightBit ? g.w : uint8_t((g.w + 1) / 2);
            std::vector<uint8_t> bm(size_t(bpr) * g.h, 0);
            for (int y = 0; y < g.h; y++)
                for (int x = 0; x < g.w; x++) {
                    if (eightBit)
                        bm[y * bpr + x] = g.level;
                    else
                        bm[y * bpr + x / 2] |= uint8_t(x & 1 ? g.level : g.level << 4);
                }
            size_t e = entries + k * 16;
            put32(f, e, g.key);
            f[e + 6] = g.advance;
            f[e + 7] = g.h;
            f[e + 8] = bpr;
            f[e + 9] = g.h;
            f[e + 10] = bpr;
            f[e + 11] = g.h;
            if (!bm.empty()) {
                auto z = deflate(bm);
                while (f.size() % 4)
                    f.push_back(0);
                put16(f, e + 4, uint16_t(z.size()));
                put32(f, e + 12, uint32_t(f.size()));
                f.insert(f.end(), z.begin(), z.end());
            }
        }
        while (f.size() % 4)
            f.push_back(0);
    }
    return f;
}

// Keys of characters of one to three UTF-8 bytes.
inline uint32_t key(const char *utf8)
{
    uint32_t k = 0;
    for (const char *p = utf8; *p; p++)
        k = k << 8 | uint8_t(*p);
    return k;
}

// The standard test fonts: every ASCII letter and digit 8 wide (box 6 x 10,
// advance 8), the space 4, "W" 12 (box 11), "ö", "あ" and "。" 16, and a
// replacement box (key 0x7F) first.  Font 25 holds the button picture U+E000.
inline std::vector<uint8_t> font23(bool eightBit = false)
{
    std::vector<Glyph> ascii;
    for (uint32_t c = 0x21; c < 0x7F; c++)
        ascii.push_back(c == 'W' ? Glyph{c, 12, 11, 10} : Glyph{c, 8, 6, 10});
    ascii.push_back(Glyph{0x20, 4, 0, 0});
    std::vector<Glyph> wide = {{key("ö"), 8, 6, 10}, {key("あ"), 16, 14, 14}, {key("。"), 16, 6, 6},
                               {key("い"), 16, 14, 14}};
    return makeFont({{{0x7F, 8, 7, 12}}, ascii, wide}, 16, eightBit);
}

inline std::vector<uint8_t> font25()
{
    return makeFont({{{key("\xEE\x80\x80"), 16, 14, 14}}, {{'A', 8, 6, 10}}}, 16);
}

// Copies a file into heap memory (4-aligned) and gives it to a font slot.
inline int32_t attachFont(int32_t font, const std::vector<uint8_t> &file)
{
    void *block = memAlloc(uint32_t(file.size()));
    std::memcpy(block, file.data(), file.size());
    return uiFontAttach(font, block, uint32_t(file.size()));
}

}  // namespace textfix
