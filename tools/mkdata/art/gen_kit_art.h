// Kit pattern sheets, targets and previews for the data set and for tests,
// drawn by code into the cells the kit code reads (prg/ui/team/kit_kit.h).
//
// Sheet texels use index 1 for seams, 2-4 for the kit's first, second and
// third colour (the kit code writes those palette slots) and logical 20-23
// for the fixed colours of the special styles (stored slots 12-15).
#pragma once

#include <cstdint>
#include <vector>

#include "prg/ui/team/kit_tables.h"

struct KitArtImage {
    const char *name;
    int32_t w, h;
    std::vector<uint8_t> pixels;      // w x h indices
    std::vector<uint32_t> palette;    // 256 logical RGBA, alpha 0-255
};

inline uint32_t kitArtRgb(uint8_t r, uint8_t g, uint8_t b)
{
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | 0xff000000u;
}

inline std::vector<uint32_t> kitArtSheetPalette()
{
    std::vector<uint32_t> p(256, 0);
    p[1] = kitArtRgb(40, 40, 44);
    p[2] = kitArtRgb(235, 235, 235);   // replaced by the kit's colours
    p[3] = kitArtRgb(150, 150, 150);
    p[4] = kitArtRgb(80, 80, 80);
    p[20] = kitArtRgb(230, 185, 40);
    p[21] = kitArtRgb(200, 205, 215);
    p[22] = kitArtRgb(20, 35, 90);
    p[23] = kitArtRgb(190, 25, 35);
    return p;
}

// One texel of a design part cell: part 0 shirts, 1 shorts, 2 socks.
inline uint8_t kitArtTexel(int32_t part, int32_t kind, int32_t style, int32_t x, int32_t y, int32_t w, int32_t h)
{
    bool special = uiKitIsSpecialStyle(part, style);
    uint8_t a = special ? 20 + (uint8_t)(style % 2) * 2 : 2, b = special ? 21 + (uint8_t)(style % 2) * 2 : 3,
            c = special ? 23 : 4;
    if (x == 0 || x == w - 1)
        return 1;
    int32_t width = 2 + (style / 12) % 3;
    bool second = false, third = false;
    if (part == 0) {
        switch (style % 12) {
        case 1: second = (x / (width + 1)) % 2 == 1; break;
        case 2: second = (y / width) % 2 == 1; break;
        case 3: second = x >= w / 2; break;
        case 4: second = x - y > w / 2 - 6 && x - y < w / 2 + 2; break;
        case 5: {
            int32_t d = y - (x < w / 2 ? x : w - 1 - x) / 3;
            second = d > 2 && d < 6;
            break;
        }
        case 6: third = x % 6 == 3; break;
        case 7: second = x < 6 || x >= w - 6; break;
        case 8: second = y < 6; break;
        case 9: second = ((x / 6) + (y / 5)) % 2 == 1; break;
        case 10: second = x >= w / 2 - 5 && x < w / 2 + 5; third = x == w / 2 - 6 || x == w / 2 + 5; break;
        case 11: third = y % 4 == 2; break;
        default: break;
        }
        if (kind == 0 && y < 2)
            return 1;   // keeper kits: a dark collar line
        if (y == 0)
            third = true;
    } else if (part == 1) {
        switch (style % 6) {
        case 1: second = x < 4 || x >= w - 4; break;
        case 2: third = y >= h - 3; break;
        case 3: second = x >= w / 2; break;
        case 4: second = x < 8 || x >= w - 8; third = x == 8 || x == w - 9; break;
        case 5: second = y >= h - 4; third = x == 3 || x == w - 4; break;
        default: break;
        }
    } else {
        switch (style % 6) {
        case 1: second = y >= 8 && y < 12; break;
        case 2: second = (y >= 5 && y < 8) || (y >= 11 && y < 14); break;
        case 3: third = y < 5; break;
        case 4: second = (y / 3) % 2 == 1; break;
        case 5: second = x >= w / 2 - 3 && x < w / 2 + 3; break;
        default: break;
        }
    }
    return third ? c : second ? b : a;
}

// A sheet of one part: part 0 with kind and sheet number (30 styles each).
inline KitArtImage kitArtSheet(const char *name, int32_t part, int32_t kind, int32_t sheet)
{
    KitArtImage img{name, 256, 128, std::vector<uint8_t>(256 * 128, 0), kitArtSheetPalette()};
    int32_t first = part == 0 ? sheet * KIT_PART1_PER_SHEET : 0;
    int32_t count = part == 0 ? KIT_PART1_PER_SHEET : part == 1 ? KIT_PART2_STYLES : KIT_PART3_STYLES;
    for (int32_t s = first; s < first + count; s++) {
        KitCell c = uiKitPartCell(part, s);
        for (int32_t y = 0; y < c.h; y++)
            for (int32_t x = 0; x < c.w; x++)
                img.pixels[(size_t)(c.y + y) * img.w + c.x + x] = kitArtTexel(part, kind, s, x, y, c.w, c.h);
    }
    return img;
}

// Preview b: a small kit (shirt with sleeves, shorts, socks) in colours of
// the kit palette chosen from b.  Palette: the 70 kit colours, 70 seams.
inline void kitArtPreview(std::vector<uint8_t> &px, int32_t stride, int32_t x0, int32_t y0, int32_t b)
{
    uint8_t shirt = (uint8_t)((b * 13 + 6) % 70), trim = (uint8_t)((b * 29 + 36) % 70),
            shorts = (uint8_t)(b % 3 == 0 ? 0 : b % 3 == 1 ? 4 : (b * 7 + 15) % 70), pattern = (uint8_t)(b % 4);
    for (int32_t y = 0; y < KIT_PREVIEW_H; y++)
        for (int32_t x = 0; x < KIT_PREVIEW_W; x++) {
            int32_t c = -1, dx = x < 24 ? 23 - x : x - 24;
            if (y >= 2 && y < 22 && (dx < 10 || (y < 10 && dx < 10 + (y - 1))))
                c = pattern == 1 && (x / 4) % 2 ? trim : pattern == 2 && y >= 9 && y < 13 ? trim : shirt;
            else if (y >= 22 && y < 31 && dx < 11 && !(y > 25 && dx < 1))
                c = shorts;
            else if (y >= 31 && y < 39 && dx >= 3 && dx < 8)
                c = pattern == 3 && y < 34 ? trim : shirt;
            if (c >= 0 && y == 2 && dx < 3)
                c = trim;
            if (c >= 0)
                px[(size_t)(y0 + y) * stride + x0 + x] = (uint8_t)c;
        }
}

inline KitArtImage kitArtPreviewSheet(const char *name, int32_t sheet)
{
    KitArtImage img{name, 256, 256, std::vector<uint8_t>(256 * 256, 71), std::vector<uint32_t>(256, 0)};
    for (int32_t i = 0; i < KIT_PALETTE_COLOURS; i++)
        img.palette[i] = kKitPalette[i];
    img.palette[70] = kitArtRgb(40, 40, 44);
    for (int32_t i = 0; i < KIT_PREVIEWS_PER_SHEET; i++) {
        KitCell c;
        uiKitPreviewCell(sheet * KIT_PREVIEWS_PER_SHEET + i, &c);
        kitArtPreview(img.pixels, img.w, c.x, c.y, sheet * KIT_PREVIEWS_PER_SHEET + i);
    }
    return img;
}

// Every image of the kit pack: part sheets, empty targets, previews.
inline std::vector<KitArtImage> kitArtAll()
{
    std::vector<KitArtImage> all = {
        kitArtSheet("uni11", 0, 0, 0), kitArtSheet("uni12", 0, 0, 1), kitArtSheet("uni00", 0, 1, 0),
        kitArtSheet("uni01", 0, 1, 1), kitArtSheet("uni02", 1, 0, 0), kitArtSheet("uni03", 2, 0, 0),
    };
    const struct {
        const char *name;
        int32_t w, h;
    } targets[] = {{"uni04", 64, 32}, {"uni05", 64, 32}, {"uni09", 64, 32},
                   {"uni10", 64, 32}, {"uni06", 64, 16}, {"uni07", 32, 32}};
    for (const auto &t : targets)
        all.push_back({t.name, t.w, t.h, std::vector<uint8_t>((size_t)t.w * t.h, 2), kitArtSheetPalette()});
    static const char *const previews[KIT_PREVIEW_SHEETS] = {"uni_d00", "uni_d01", "uni_d02", "uni_d03", "uni_d04",
                                                             "uni_d05", "uni_d06", "uni_d07", "uni_d08", "uni_d09",
                                                             "uni_d10", "uni_d11", "uni_d12", "uni_d13"};
    for (int32_t i = 0; i < KIT_PREVIEW_SHEETS; i++)
        all.push_back(kitArtPreviewSheet(previews[i], i));
    return all;
}
