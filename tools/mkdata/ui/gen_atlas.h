// Our own art for the shared frame texture "wind" (resource 20000): frame
// styles, window styles and scroll-bar parts painted by code at the cells
// of prg/ui/widget/ui_atlas_cells.h.  The art is white and grey so the widget's
// colour (the texture factor) tints it.  Header-only so the UI picture
// tests draw with exactly the atlas the data set holds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "prg/ui/widget/ui_atlas_cells.h"

namespace atlas {

struct Look {
    uint8_t rim;        // grey of the rim band
    uint8_t fill;       // grey of the inside
    uint8_t fillAlpha;
    int band;           // rim thickness in texels
};

inline void put(std::vector<uint8_t> &px, int x, int y, uint8_t grey, uint8_t alpha)
{
    if (x < 0 || y < 0 || x >= UI_ATLAS_WIND_SIZE || y >= UI_ATLAS_WIND_SIZE)
        return;
    uint8_t *p = &px[((size_t)y * UI_ATLAS_WIND_SIZE + x) * 4];
    p[0] = p[1] = p[2] = grey;
    p[3] = alpha;
}

// A rounded box of w x h texels at (x0, y0): corner radius r, a rim band
// and a fill.  Along the middle of each side every row or column is the
// same, so the stretched edge and centre pieces stay clean.
inline void roundedBox(std::vector<uint8_t> &px, int x0, int y0, int w, int h, int r, const Look &look)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Depth inside the outline: the distance to the nearest side,
            // or to the rounded corner's arc in the corner squares.
            int cx = std::clamp(x, r, w - 1 - r), cy = std::clamp(y, r, h - 1 - r);
            float dx = (float)(x - cx), dy = (float)(y - cy);
            float inside;
            if (dx != 0.0f && dy != 0.0f)
                inside = (float)r - std::sqrt(dx * dx + dy * dy);
            else
                inside = (float)std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (inside < 0.0f)
                continue;
            if (inside < (float)look.band)
                put(px, x0 + x, y0 + y, look.rim, 255);
            else
                put(px, x0 + x, y0 + y, look.fill, look.fillAlpha);
        }
}

inline std::vector<uint8_t> windPixels()
{
    std::vector<uint8_t> px((size_t)UI_ATLAS_WIND_SIZE * UI_ATLAS_WIND_SIZE * 4, 0);
    // Style 0 carries black text, so its panel is light; the others carry
    // white text, so theirs are dark and nearly opaque.  Either way the text
    // keeps a contrast of at least 4.5:1 over any background: style 0's
    // panel over black reads about 211, a dark panel over white at most
    // 89.
    static const Look kFrames[UI_FRAME_STYLES] = {
        {112, 224, 240, 4}, {240, 64, 232, 3}, {255, 48, 240, 5}, {224, 72, 232, 2},
        {255, 64, 232, 2},  {240, 72, 232, 1}, {255, 56, 236, 3}, {232, 72, 232, 2},
    };
    for (int s = 0; s < UI_FRAME_STYLES; s++) {
        const UiAtlasRegion &r = kUiFrameRegions[s];
        roundedBox(px, r.x, r.y, 3 * r.border, 3 * r.border, r.border * 3 / 5, kFrames[s]);
    }
    for (int s = 0; s < UI_WINDOW_STYLES - 1; s++) {
        const UiAtlasRegion &r = kUiWindowRegions[s];
        Look look{255, (uint8_t)(200 - 16 * s), (uint8_t)(160 + 12 * s), 1 + (s & 1)};
        roundedBox(px, r.x, r.y, 3 * r.border, 3 * r.border, 5, look);
    }
    // The boot rectangle: the panel of the first screens' window (language
    // choice, loading), a plain blue fill lit white along its top and left.
    for (int y = 0; y < UI_ATLAS_BOOT_RECT.h; y++)
        for (int x = 0; x < UI_ATLAS_BOOT_RECT.w; x++) {
            uint8_t *p = &px[((size_t)(UI_ATLAS_BOOT_RECT.y + y) * UI_ATLAS_WIND_SIZE + UI_ATLAS_BOOT_RECT.x + x) * 4];
            bool lit = x < 2 || y < 2;
            p[0] = lit ? 245 : 60;
            p[1] = lit ? 245 : 80;
            p[2] = lit ? 245 : 140;
            p[3] = 255;
        }
    // The rating bars: solid, bright at the top and warmer below.
    for (int y = 0; y < UI_ATLAS_RATING_BAR.h; y++)
        for (int x = 0; x < UI_ATLAS_RATING_BAR.w; x++) {
            uint8_t *p = &px[((size_t)(UI_ATLAS_RATING_BAR.y + y) * UI_ATLAS_WIND_SIZE + UI_ATLAS_RATING_BAR.x + x) * 4];
            p[0] = 255;
            p[1] = (uint8_t)(230 - 4 * y);
            p[2] = (uint8_t)(90 - 2 * y);
            p[3] = 255;
        }
    // Scroll bars: a dim track and a bright thumb with 2-texel round caps.
    for (int o = 0; o < 2; o++) {
        const UiAtlasRect &track = kUiScrollCells[o][0], &thumb = kUiScrollCells[o][1];
        roundedBox(px, track.x, track.y, track.w, track.h, UI_SCROLL_CAP, Look{200, 72, 192, 1});
        roundedBox(px, thumb.x, thumb.y, thumb.w, thumb.h, UI_SCROLL_CAP, Look{255, 232, 255, 1});
    }
    return px;
}

}  // namespace atlas
