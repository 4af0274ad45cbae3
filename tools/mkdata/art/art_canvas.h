// A small RGBA canvas the picture generators draw on (rows top first,
// alpha 0-255), with filled rectangles, discs, rings and a 5 x 7 block
// font of capitals, digits and a few signs.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Draws flat-coloured shapes and block text into a byte buffer in memory. Every shape, and every
// lit dot of a letter through the rectangle fill, ends in the same single-pixel write, which does
// the clipping, so callers may draw partly or wholly off the canvas. Later drawing replaces
// earlier drawing, so the order of calls decides what shows.
struct ArtRgba {
    uint8_t r, g, b, a;
};

struct ArtCanvas {
    int32_t w, h;
    std::vector<uint8_t> px;

    // The buffer starts as zeros, so untouched pixels are fully transparent.
    ArtCanvas(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * size_t(height) * 4, 0) {}

    // Overwrites all four bytes, alpha included, with no blending: a colour with alpha 0 erases.
    void put(int32_t x, int32_t y, ArtRgba c)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        // Four bytes per pixel, row after row: on a canvas 10 wide, (3, 2) starts at byte (2 * 10
        // + 3) * 4 = 92. The size_t casts keep the product out of 32-bit arithmetic.
        uint8_t *p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    // A zero or negative width or height draws nothing.
    void fill(int32_t x, int32_t y, int32_t fw, int32_t fh, ArtRgba c)
    {
        for (int32_t j = y; j < y + fh; j++)
            for (int32_t i = x; i < x + fw; i++)
                put(i, j, c);
    }
    void disc(float cx, float cy, float r, ArtRgba c)
    {
        // The conversion to int cuts towards zero, so one extra pixel on each side keeps the edge
        // inside the scanned box; the distance test decides what is drawn.
        for (int32_t j = int32_t(cy - r) - 1; j <= int32_t(cy + r) + 1; j++)
            for (int32_t i = int32_t(cx - r) - 1; i <= int32_t(cx + r) + 1; i++) {
                // Measures from the pixel's centre, hence the 0.5. With centre (2, 2) and radius
                // 1, pixel (1, 1) gives 0.25 + 0.25 = 0.5 and is drawn, while (0, 1) gives 2.25 +
                // 0.25 = 2.5 and is not.
                float dx = float(i) + 0.5f - cx, dy = float(j) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r)
                    put(i, j, c);
            }
    }
    void ring(float cx, float cy, float r0, float r1, ArtRgba c)
    {
        for (int32_t j = int32_t(cy - r1) - 1; j <= int32_t(cy + r1) + 1; j++)
            for (int32_t i = int32_t(cx - r1) - 1; i <= int32_t(cx + r1) + 1; i++) {
                float dx = float(i) + 0.5f - cx, dy = float(j) + 0.5f - cy, d = dx * dx + dy * dy;
                // Both edges count as inside, and an r0 of 0 gives the same pixels as a disc of
                // radius r1.
                if (d <= r1 * r1 && d >= r0 * r0)
                    put(i, j, c);
            }
    }
};

// The glyph of a character: 7 rows of 5 bits, the leftmost pixel in bit 4
// (lower case reads as upper case; other characters as a space).
inline const uint8_t *artGlyph(char ch)
{
    static const uint8_t letters[26][7] = {
        {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
        {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
        {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
        {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
        {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
        {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
        {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
        {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
        {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
    };
    static const uint8_t digits[10][7] = {
        {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},   {14, 17, 1, 2, 4, 8, 31},
        {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},  {31, 16, 30, 1, 1, 17, 14},
        {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},    {14, 17, 17, 14, 17, 17, 14},
        {14, 17, 17, 15, 1, 2, 12},
    };
    static const uint8_t plus[7] = {0, 4, 4, 31, 4, 4, 0}, minus[7] = {0, 0, 0, 31, 0, 0, 0};
    static const uint8_t dot[7] = {0, 0, 0, 0, 0, 12, 12}, bang[7] = {4, 4, 4, 4, 4, 0, 4};
    static const uint8_t space[7] = {0, 0, 0, 0, 0, 0, 0};
    // Folding the case first lets one table serve both cases. The returned pointer refers to
    // static data and is never null, so callers need no check.
    if (ch >= 'a' && ch <= 'z')
        ch = char(ch - 'a' + 'A');
    if (ch >= 'A' && ch <= 'Z')
        return letters[ch - 'A'];
    if (ch >= '0' && ch <= '9')
        return digits[ch - '0'];
    return ch == '+' ? plus : ch == '-' ? minus : ch == '.' ? dot : ch == '!' ? bang : space;
}

// Width in pixels of a text at `scale` (each glyph 5 wide plus 1 space).
inline int32_t artTextWidth(const char *s, int32_t scale) { return int32_t(std::strlen(s)) * 6 * scale - scale; }

// (x, y) is the top left corner of the first glyph. Unlit dots are skipped, so the background
// shows through, and unknown characters still advance by 6 * scale. There is no line break
// handling.
inline void artText(ArtCanvas &c, const char *s, int32_t x, int32_t y, int32_t scale, ArtRgba col)
{
    for (; *s; s++, x += 6 * scale) {
        const uint8_t *g = artGlyph(*s);
        // The mask 16 >> bit runs from the leftmost column (16) to the rightmost (1); each lit dot
        // becomes a square of scale by scale pixels.
        for (int32_t row = 0; row < 7; row++)
            for (int32_t bit = 0; bit < 5; bit++)
                if (g[row] & (16 >> bit))
                    c.fill(x + bit * scale, y + row * scale, scale, scale, col);
    }
}

inline void artTextCentred(ArtCanvas &c, const char *s, int32_t cx, int32_t y, int32_t scale, ArtRgba col)
{
    // Four characters at scale 2 measure 4 * 12 - 2 = 46 pixels, so with cx 100 the text starts at
    // x 77. Only x is centred; y stays the top edge.
    artText(c, s, cx - artTextWidth(s, scale) / 2, y, scale, col);
}
