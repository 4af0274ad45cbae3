// Platform layer: a text rasteriser for the network chat's lines.
//
// Lines of UTF-16 units are measured and drawn in one bold face whose
// character cell is a given number of pixels high, into an 8-bit image
// (non-zero where there is ink).  The fake back end (the default) gives
// every unit a fixed width and draws boxes; textraster_ft.h installs the
// FreeType and fontconfig one.
#pragma once

#include <cstdint>

struct PlatTextRasterOps {
    const char *name;
    bool (*open)(const char *face, int32_t cellHeight);   // false: no usable face
    void (*close)();
    int32_t (*measure)(const char16_t *text, int32_t n);  // width in pixels
    // Draws n units with the cell's top-left corner at (x, y), clipped to
    // the w x h image of rows top-down.
    void (*draw)(const char16_t *text, int32_t n, uint8_t *pixels, int32_t w, int32_t h, int32_t x, int32_t y);
};

void platTextRasterSetOps(const PlatTextRasterOps *ops);   // null: the fake
const PlatTextRasterOps *platTextRasterGetOps();

// The fake: every unit is unitWidth pixels wide except wideUnit, which is
// wideWidth wide; a unit draws as a filled box one pixel narrower than it.
struct PlatTextRasterFake {
    int32_t  unitWidth;
    char16_t wideUnit;
    int32_t  wideWidth;
    int32_t  opens, closes;
    char     face[64];
    int32_t  cellHeight;
};
PlatTextRasterFake *platTextRasterFakeReset();   // unit width 10, installs the fake
PlatTextRasterFake *platTextRasterFake();
