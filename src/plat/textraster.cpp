// The text rasteriser in use, and the fake one.
#include "plat/textraster.h"

#include <cstdio>

// Text goes through whichever operations table is current, and that starts as the fake, so
// measuring and drawing work before a back end is installed. The fake keeps its widths and its
// record of calls in one shared structure, so a width changed there affects measuring and drawing
// alike.
static PlatTextRasterFake s_fake = {10, 0, 0, 0, 0, {}, 0};

static int32_t unitWidth(char16_t u)
{
    // A wideUnit of 0 means there is no wide unit, so even unit 0 gets the ordinary width.
    return s_fake.wideUnit && u == s_fake.wideUnit ? s_fake.wideWidth : s_fake.unitWidth;
}

static bool fakeOpen(const char *face, int32_t cellHeight)
{
    s_fake.opens++;
    std::snprintf(s_fake.face, sizeof s_fake.face, "%s", face ? face : "");
    s_fake.cellHeight = cellHeight;
    return true;
}

static void fakeClose() { s_fake.closes++; }

static int32_t fakeMeasure(const char16_t *text, int32_t n)
{
    int32_t w = 0;
    for (int32_t i = 0; i < n; i++)
        w += unitWidth(text[i]);
    return w;
}

static void fakeDraw(const char16_t *text, int32_t n, uint8_t *pixels, int32_t w, int32_t h, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < n; i++) {
        int32_t uw = unitWidth(text[i]);
        // The box spans rows y + 4 to y + 19 whatever cell height was asked; a 10-pixel unit at x
        // = 0 inks columns 0 to 8.
        for (int32_t py = y + 4; py < y + 20 && py < h; py++)
            for (int32_t px = x; px < x + uw - 1 && px < w; px++)
                if (px >= 0 && py >= 0 && text[i] != u' ')
                    pixels[py * w + px] = 255;
        x += uw;
    }
}

static const PlatTextRasterOps s_fakeOps = {"fake", fakeOpen, fakeClose, fakeMeasure, fakeDraw};
static const PlatTextRasterOps *s_ops = &s_fakeOps;

void platTextRasterSetOps(const PlatTextRasterOps *ops) { s_ops = ops ? ops : &s_fakeOps; }
const PlatTextRasterOps *platTextRasterGetOps() { return s_ops; }

PlatTextRasterFake *platTextRasterFakeReset()
{
    s_fake = PlatTextRasterFake{10, 0, 0, 0, 0, {}, 0};
    s_ops = &s_fakeOps;
    return &s_fake;
}

PlatTextRasterFake *platTextRasterFake() { return &s_fake; }
