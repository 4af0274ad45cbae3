// Flag banks for the data set and for tests: the bank file writer and the
// drawings of its three rows (team emblems, overlays, colour-layer maps).
// Everything is drawn by code in normalised coordinates, so the small and
// the large bank show the same designs at their own cell sizes.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "prg/ui/team/flag_bank.h"

struct FlagBankImage {
    uint16_t id;
    std::vector<uint8_t> pixels;   // cellW x cellH indices
};

struct FlagBankRowSpec {
    std::vector<uint32_t> palette;   // logical order, RGBA (R lowest), alpha 0-255
    std::vector<FlagBankImage> images;   // sorted by id
};

struct FlagBankSpec {
    uint8_t cellW = 0, cellH = 0, texW = 0, texH = 0;
    FlagBankRowSpec rows[FLAG_ROWS];
};

inline void flagPut32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    memcpy(&b[at], &v, 4);
}

inline void flagAlign4(std::vector<uint8_t> &b)
{
    while (b.size() % 4)
        b.push_back(0);
}

// The bank file (offsets from the block start, not relocated).
inline std::vector<uint8_t> flagBankWrite(const FlagBankSpec &s)
{
    std::vector<uint8_t> b(sizeof(FlagBankHeader) + FLAG_ROWS * sizeof(FlagBankRow), 0);
    flagPut32(b, 0, (uint32_t)s.cellW * s.cellH);
    b[4] = s.cellW;
    b[5] = s.cellH;
    b[6] = s.texW;
    b[7] = s.texH;
    flagPut32(b, 8, sizeof(FlagBankHeader));
    for (int32_t r = 0; r < FLAG_ROWS; r++) {
        const FlagBankRowSpec &row = s.rows[r];
        size_t rowAt = sizeof(FlagBankHeader) + r * sizeof(FlagBankRow);
        uint16_t count = (uint16_t)row.images.size();
        memcpy(&b[rowAt], &count, 2);
        if (!count)
            continue;
        // Palette in stored order (logical bits 3 and 4 exchanged), alpha 0-128.
        flagAlign4(b);
        flagPut32(b, rowAt + 4, (uint32_t)b.size());
        size_t palAt = b.size();
        b.resize(palAt + FLAG_PALETTE_BYTES, 0);
        for (uint32_t i = 0; i < 256 && i < row.palette.size(); i++) {
            uint32_t c = row.palette[i], a = c >> 24;
            a = a == 255 ? 128 : a >> 1;
            uint32_t stored = (i & 0xe7) | (i & 8) << 1 | (i & 16) >> 1;
            flagPut32(b, palAt + 4 * stored, (c & 0xffffff) | a << 24);
        }
        flagPut32(b, rowAt + 8, (uint32_t)b.size());
        size_t entAt = b.size();
        b.resize(entAt + count * sizeof(FlagBankEntry), 0);
        for (uint32_t i = 0; i < count; i++) {
            const FlagBankImage &img = row.images[i];
            uLongf zlen = compressBound((uLong)img.pixels.size());
            std::vector<uint8_t> z(zlen);
            compress2(z.data(), &zlen, img.pixels.data(), (uLong)img.pixels.size(), 9);
            flagAlign4(b);
            uint32_t at = (uint32_t)b.size();
            b.insert(b.end(), z.begin(), z.begin() + (long)zlen);
            uint16_t id = img.id, len = (uint16_t)zlen;
            memcpy(&b[entAt + 8 * i], &id, 2);
            memcpy(&b[entAt + 8 * i + 2], &len, 2);
            flagPut32(b, entAt + 8 * i + 4, at);
        }
    }
    flagAlign4(b);
    return b;
}

// --- the drawings ------------------------------------------------------------------------

inline uint32_t flagRgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | (uint32_t)a << 24;
}

// Row 0: sixteen field colours; index 0 is clear.
inline std::vector<uint32_t> flagEmblemPalette()
{
    std::vector<uint32_t> p(256, 0);
    const uint32_t c[16] = {
        flagRgb(0, 0, 0, 0),      flagRgb(250, 250, 250), flagRgb(20, 20, 24),   flagRgb(200, 30, 40),
        flagRgb(30, 140, 60),     flagRgb(30, 70, 180),   flagRgb(245, 205, 40), flagRgb(120, 190, 235),
        flagRgb(20, 30, 80),      flagRgb(240, 130, 30),  flagRgb(110, 40, 140), flagRgb(120, 20, 40),
        flagRgb(150, 150, 155),   flagRgb(10, 80, 40),    flagRgb(30, 150, 150), flagRgb(190, 160, 90),
    };
    for (int32_t i = 0; i < 16; i++)
        p[i] = c[i];
    return p;
}

// Built-in emblem `id`: a field, a second colour in one of eight simple
// patterns (stripes, bands, cross, saltire, diagonal, quarters, border,
// chevron) and a thin dark rim.
inline std::vector<uint8_t> flagDrawEmblem(uint32_t id, int32_t w, int32_t h)
{
    uint32_t a = 1 + (id * 7) % 15, b = 1 + (id * 11 + 5) % 15;
    if (b == a)
        b = a % 15 + 1;
    uint32_t pattern = (id / 3) % 8;
    std::vector<uint8_t> px((size_t)w * h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            bool second = false;
            switch (pattern) {
            case 0: second = (int32_t)(u * 5) % 2 == 1; break;
            case 1: second = v > 0.33f && v < 0.67f; break;
            case 2: second = (u > 0.4f && u < 0.6f) || (v > 0.4f && v < 0.6f); break;
            case 3: second = (u - v) * (u - v) < 0.012f || (u + v - 1) * (u + v - 1) < 0.012f; break;
            case 4: second = u + v > 0.8f && u + v < 1.2f; break;
            case 5: second = (u < 0.5f) != (v < 0.5f); break;
            case 6: second = u < 0.15f || u > 0.85f || v < 0.15f || v > 0.85f; break;
            default: {
                float d = v - (u < 0.5f ? u : 1 - u);
                second = d > 0.05f && d < 0.35f;
                break;
            }
            }
            bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            px[(size_t)y * w + x] = (uint8_t)(rim ? 2 : second ? b : a);
        }
    return px;
}

// Row 1: overlay colours: 0 clear, 1 dark rim, 2 white, 3 gold, 4 shade and
// 5 light (both half transparent).
inline std::vector<uint32_t> flagOverlayPalette()
{
    std::vector<uint32_t> p(256, 0);
    p[1] = flagRgb(16, 16, 20);
    p[2] = flagRgb(250, 250, 250);
    p[3] = flagRgb(230, 190, 50);
    p[4] = flagRgb(0, 0, 0, 128);
    p[5] = flagRgb(255, 255, 255, 128);
    return p;
}

// Overlay `id`: a rim, one mark (disc, diamond, bar, ring, square or none)
// in white or gold, and a half-transparent shade or light band.
inline std::vector<uint8_t> flagDrawOverlay(uint32_t id, int32_t w, int32_t h)
{
    uint32_t mark = id % 6, ink = 2 + (id / 6) % 2, band = (id / 12) % 3;
    std::vector<uint8_t> px((size_t)w * h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            float u = (x + 0.5f) / w - 0.5f, v = (y + 0.5f) / h - 0.5f;
            float ax = u < 0 ? -u : u, ay = v < 0 ? -v : v, r2 = u * u + v * v;
            uint8_t c = 0;
            if (band == 1 && v > 0.2f)
                c = 4;
            else if (band == 2 && v < -0.2f)
                c = 5;
            bool inMark = false;
            switch (mark) {
            case 0: inMark = r2 < 0.04f; break;
            case 1: inMark = ax + ay < 0.22f; break;
            case 2: inMark = ax < 0.07f; break;
            case 3: inMark = r2 < 0.06f && r2 > 0.025f; break;
            case 4: inMark = ax < 0.15f && ay < 0.15f; break;
            default: break;
            }
            if (inMark)
                c = (uint8_t)ink;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                c = 1;
            px[(size_t)y * w + x] = c;
        }
    return px;
}

// Row 2: colour-layer map `id` (0-15): which texels take colour 1 and which
// colour 2: halves, bands, stripes, hoops, quarters, crosses, diagonals.
inline std::vector<uint8_t> flagDrawLayers(uint32_t id, int32_t w, int32_t h)
{
    std::vector<uint8_t> px((size_t)w * h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            bool two = false;
            switch (id % 16) {
            case 0: two = false; break;
            case 1: two = u >= 0.5f; break;
            case 2: two = v >= 0.5f; break;
            case 3: two = (int32_t)(u * 6) % 2 == 1; break;
            case 4: two = (int32_t)(v * 6) % 2 == 1; break;
            case 5: two = (u < 0.5f) != (v < 0.5f); break;
            case 6: two = (u > 0.4f && u < 0.6f) || (v > 0.4f && v < 0.6f); break;
            case 7: two = u > v; break;
            case 8: two = u + v > 1.0f; break;
            case 9: two = v > 0.33f && v < 0.67f; break;
            case 10: two = u > 0.33f && u < 0.67f; break;
            case 11: two = u < 0.2f || u > 0.8f || v < 0.2f || v > 0.8f; break;
            case 12: two = (u - v) * (u - v) < 0.015f || (u + v - 1) * (u + v - 1) < 0.015f; break;
            case 13: two = u < 0.33f; break;
            case 14: two = v < 0.33f; break;
            default: two = ((int32_t)(u * 4) + (int32_t)(v * 3)) % 2 == 1; break;
            }
            px[(size_t)y * w + x] = (uint8_t)(two ? 2 : 1);
        }
    return px;
}

// The data set's bank at one cell and texture size: 282 emblems, 138
// overlays and 16 layer maps.
inline FlagBankSpec flagBankDataSet(uint8_t cellW, uint8_t cellH, uint8_t texW, uint8_t texH)
{
    FlagBankSpec s;
    s.cellW = cellW;
    s.cellH = cellH;
    s.texW = texW;
    s.texH = texH;
    s.rows[0].palette = flagEmblemPalette();
    for (uint16_t i = 0; i < 282; i++)
        s.rows[0].images.push_back({i, flagDrawEmblem(i, cellW, cellH)});
    s.rows[1].palette = flagOverlayPalette();
    for (uint16_t i = 0; i < 138; i++)
        s.rows[1].images.push_back({i, flagDrawOverlay(i, cellW, cellH)});
    s.rows[2].palette = flagEmblemPalette();
    for (uint16_t i = 0; i < 16; i++)
        s.rows[2].images.push_back({i, flagDrawLayers(i, cellW, cellH)});
    return s;
}
