// Kit tables shared by the kit code and the content tool that draws the
// sheets: the 70-colour kit palette and the design part cells.  Plain
// constants and small inline functions, no library code.
#pragma once

#include <cstdint>

enum : int32_t {
    KIT_PALETTE_COLOURS = 70,
    KIT_PARTS = 3,
    KIT_PART1_STYLES = 60,      // 0-59, specials 57-59
    KIT_PART2_STYLES = 39,      // 0-38, specials 36-38
    KIT_PART3_STYLES = 33,      // 0-32, specials 30-32
    KIT_PART1_PER_SHEET = 30,
    KIT_PREVIEW_SHEETS = 14,
    KIT_PREVIEWS_PER_SHEET = 30,
    KIT_PREVIEW_W = 48,
    KIT_PREVIEW_H = 40,
    // Stored palette slots the kit colours go to, and the four stored slots
    // that special styles copy from their sheet (logical 20-23).
    KIT_COLOUR_SLOT = 2,
    KIT_SPECIAL_SLOT = 12,
    KIT_SPECIAL_INDEX = 20,
};

// The texture pack of sheets, targets and previews (common data archive).
enum : uint32_t { KIT_FILE_PACK = 0x10720 };

struct KitCell {
    int16_t x, y, w, h;
};

#define KIT_C(r, g, b) ((uint32_t)(r) | (uint32_t)(g) << 8 | (uint32_t)(b) << 16 | 0xff000000u)
inline constexpr uint32_t kKitPalette[KIT_PALETTE_COLOURS] = {
    KIT_C(255, 255, 255), KIT_C(190, 190, 190), KIT_C(140, 140, 140), KIT_C(90, 90, 90), KIT_C(0, 0, 0),
    KIT_C(146, 229, 247), KIT_C(48, 201, 233), KIT_C(0, 145, 178), KIT_C(0, 89, 111), KIT_C(0, 46, 56),
    KIT_C(146, 211, 248), KIT_C(48, 164, 234), KIT_C(17, 127, 194), KIT_C(0, 67, 111), KIT_C(0, 33, 56),
    KIT_C(144, 185, 245), KIT_C(47, 118, 231), KIT_C(0, 66, 176), KIT_C(0, 40, 108), KIT_C(0, 21, 53),
    KIT_C(193, 145, 246), KIT_C(131, 47, 232), KIT_C(79, 0, 175), KIT_C(49, 0, 109), KIT_C(24, 0, 53),
    KIT_C(230, 134, 234), KIT_C(245, 80, 250), KIT_C(171, 2, 178), KIT_C(119, 0, 124), KIT_C(64, 0, 67),
    KIT_C(246, 145, 177), KIT_C(232, 47, 104), KIT_C(193, 16, 71), KIT_C(144, 0, 45), KIT_C(77, 0, 23),
    KIT_C(253, 90, 90), KIT_C(233, 19, 19), KIT_C(190, 0, 0), KIT_C(131, 0, 0), KIT_C(70, 0, 0),
    KIT_C(253, 144, 89), KIT_C(233, 91, 17), KIT_C(190, 64, 0), KIT_C(131, 44, 0), KIT_C(49, 17, 0),
    KIT_C(247, 189, 131), KIT_C(233, 131, 20), KIT_C(190, 98, 0), KIT_C(133, 69, 1), KIT_C(70, 37, 1),
    KIT_C(246, 229, 130), KIT_C(233, 205, 19), KIT_C(192, 165, 0), KIT_C(132, 112, 0), KIT_C(70, 61, 0),
    KIT_C(212, 248, 130), KIT_C(172, 233, 20), KIT_C(134, 191, 0), KIT_C(94, 132, 1), KIT_C(52, 72, 0),
    KIT_C(168, 246, 129), KIT_C(91, 234, 17), KIT_C(54, 160, 0), KIT_C(33, 98, 0), KIT_C(17, 50, 0),
    KIT_C(90, 253, 197), KIT_C(6, 218, 145), KIT_C(0, 160, 104), KIT_C(0, 98, 65), KIT_C(0, 49, 33),
};
#undef KIT_C

// Per part: style count, first special style, cell size, cells per row.
struct KitPartGeometry {
    int32_t styles, special, w, h, perRow;
};
inline constexpr KitPartGeometry kKitParts[KIT_PARTS] = {
    {KIT_PART1_STYLES, 57, 48, 20, 5},
    {KIT_PART2_STYLES, 36, 48, 16, 5},
    {KIT_PART3_STYLES, 30, 32, 20, 8},
};

// The style a part draws: the stored one when in range, else 0.
inline int32_t uiKitClampStyle(int32_t part, int32_t style)
{
    if (part < 0 || part >= KIT_PARTS)
        return 0;
    return style >= 0 && style < kKitParts[part].styles ? style : 0;
}

inline int32_t uiKitIsSpecialStyle(int32_t part, int32_t style)
{
    if (part < 0 || part >= KIT_PARTS)
        return 0;
    return style >= kKitParts[part].special && style < kKitParts[part].styles;
}

// Sheet cell of a part (0-2) style (clamped); part-1 sheets hold 30 styles.
inline KitCell uiKitPartCell(int32_t part, int32_t style)
{
    if (part < 0 || part >= KIT_PARTS)
        return KitCell{0, 0, 0, 0};
    const KitPartGeometry &p = kKitParts[part];
    int32_t s = uiKitClampStyle(part, style);
    int32_t row = part == 0 ? (s / 5) % 6 : s / p.perRow;
    return KitCell{(int16_t)(p.w * (s % p.perRow)), (int16_t)(p.h * row), (int16_t)p.w, (int16_t)p.h};
}

// Preview number b (out of range: 0): its sheet number and cell.
inline int32_t uiKitPreviewCell(int32_t b, KitCell *cell)
{
    if (b < 0 || b >= KIT_PREVIEW_SHEETS * KIT_PREVIEWS_PER_SHEET)
        b = 0;
    if (cell)
        *cell = KitCell{(int16_t)(KIT_PREVIEW_W * (b % 5)), (int16_t)(KIT_PREVIEW_H * ((b / 5) % 6)), KIT_PREVIEW_W,
                        KIT_PREVIEW_H};
    return b / KIT_PREVIEWS_PER_SHEET;
}
