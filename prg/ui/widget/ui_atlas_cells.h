// Cells of the shared frame texture "wind" (resource 20000, 256 x 256) that
// frames, windows and scroll bars are drawn from.  The content tool paints
// the atlas to these coordinates and the widget code maps its pieces from
// them, so both read this one header.
//
// Frame style 0 lies at the origin with its grid at 0, 20, 40 and 60 texels;
// the places of the other cells fixed elsewhere (help-bar icons at y 62-143,
// list-menu cells at x 0-17, y 216-232, busy-indicator cells at (69, 147)
// and (69, 194), the boot rectangle at (236, 234)) are kept free.
#pragma once

#include <cstdint>

enum : int32_t {
    UI_ATLAS_WIND_ID = 20000,
    UI_ATLAS_WIND_SIZE = 256,
    UI_FRAME_STYLES = 8,
    UI_WINDOW_STYLES = 8,        // style 7 is never drawn
    UI_WINDOW_BORDER = 8,
    UI_SCROLL_THICKNESS = 10,
    UI_SCROLL_CAP = 2,
};

// A frame or window region: three border widths square, split in a 3 x 3
// grid of border-sized cells (the centre cell is stretched).
struct UiAtlasRegion {
    int16_t x, y;                // top-left texel
    int16_t border;              // texels of each grid step
};

// Frame styles 0-7: border 20 for styles 0-3, 8 for 4-5, 16 for 6-7.
constexpr UiAtlasRegion kUiFrameRegions[UI_FRAME_STYLES] = {
    {0, 0, 20},    {60, 0, 20},   {120, 0, 20},  {180, 0, 20},
    {0, 144, 8},   {24, 144, 8},  {120, 144, 16}, {168, 144, 16},
};

// Window styles 0-6 (border 8, 24 x 24 each); style 7 has no cell.
constexpr UiAtlasRegion kUiWindowRegions[UI_WINDOW_STYLES] = {
    {120, 192, 8}, {144, 192, 8}, {168, 192, 8}, {192, 192, 8},
    {216, 192, 8}, {0, 176, 8},   {24, 176, 8},  {0, 0, 0},
};

// Scroll-bar parts: [orientation 0 vertical, 1 horizontal][part 0 track,
// 1 thumb] as {x, y, w, h}; along its length each has a 2-texel cap, a
// stretched middle and a 2-texel cap.
struct UiAtlasRect {
    int16_t x, y, w, h;
};
constexpr UiAtlasRect kUiScrollCells[2][2] = {
    {{48, 144, 10, 12}, {58, 144, 10, 12}},
    {{48, 158, 12, 10}, {48, 168, 12, 10}},
};

// The boot rectangle the first screens' window is drawn from.
constexpr UiAtlasRect UI_ATLAS_BOOT_RECT = {236, 234, 20, 22};
// The team rating bars' cell (u 0.903-0.913, v 0.586-0.672 of the texture),
// with a texel of margin round it.
constexpr UiAtlasRect UI_ATLAS_RATING_BAR = {229, 148, 7, 26};

// Grid point k (0-15, row by row) of a region in texels.
constexpr int32_t uiAtlasGridU(const UiAtlasRegion &r, int32_t k) { return r.x + (k & 3) * r.border; }
constexpr int32_t uiAtlasGridV(const UiAtlasRegion &r, int32_t k) { return r.y + (k >> 2) * r.border; }

// Texel point k (0-7) of a scroll-bar cell in the vertex order the bar
// builds: pairs across the bar at the four stops along it.
constexpr int32_t uiScrollStop(int32_t length, int32_t stop)
{
    return stop == 0 ? 0 : stop == 1 ? UI_SCROLL_CAP : stop == 2 ? length - UI_SCROLL_CAP : length;
}
constexpr int32_t uiAtlasScrollU(int32_t orientation, const UiAtlasRect &c, int32_t k)
{
    return orientation == 0 ? c.x + (k & 1) * c.w : c.x + uiScrollStop(c.w, k & 3);
}
constexpr int32_t uiAtlasScrollV(int32_t orientation, const UiAtlasRect &c, int32_t k)
{
    return orientation == 0 ? c.y + uiScrollStop(c.h, k >> 1) : c.y + (k >> 2) * c.h;
}
