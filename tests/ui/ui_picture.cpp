/*
 * Runs a UI picture test from device start to image comparison. SetUp starts the device before the
 * toolkit and TearDown stops it last. renderFrame fills px, w and h, which at, drawnBounds and
 * expectGolden then read, so it has to come first.
 */
#include "ui_picture.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "prg/ui/core/ui_system.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "ui_fixture.h"

namespace {

// The clear colour of every picture test.
const uint8_t kClear[3] = {16, 24, 32};

}  // namespace

void UiPictureTest::SetUp()
{
    // A failed ASSERT leaves only this function, so a derived SetUp must test HasFatalFailure
    // before going on.
    ASSERT_TRUE(tkGlStart(512, 448, kClear));
    uiTestReset();
    gfxPresentFrame();
    ASSERT_EQ(gfxBackBufferWidth(), 512u);
}

void UiPictureTest::TearDown()
{
    uiTestReset();
    gfxTexRegistryShutdown();
    tkGlStop();
}

void UiPictureTest::renderFrame()
{
    uiUpdateRunAll();
    tkUiFlushQueues();
    gfxPresentFrame();
    ASSERT_TRUE(tkReadBack(&px, &w, &h));
    ASSERT_EQ(w, 512u);
    ASSERT_EQ(h, 448u);
}

UiRgba UiPictureTest::at(uint32_t x, uint32_t y) const
{
    // Needs x < w and y < h. Pixel (2, 1) of a 512-wide picture starts at byte (512 + 2) * 4 =
    // 2056.
    const uint8_t *p = &px[((size_t)y * w + x) * 4];
    return UiRgba{p[0], p[1], p[2], p[3]};
}

void UiPictureTest::drawnBounds(int32_t out[4]) const
{
    // Inverted limits let the first drawn pixel set all four; an empty picture returns them
    // unchanged.
    out[0] = out[1] = INT32_MAX;
    out[2] = out[3] = -1;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            UiRgba c = at(x, y);
            // Alpha is ignored, and a pixel drawn in exactly the clear colour counts as
            // background.
            if (c.r == kClear[0] && c.g == kClear[1] && c.b == kClear[2])
                continue;
            out[0] = std::min(out[0], (int32_t)x);
            out[1] = std::min(out[1], (int32_t)y);
            // A single pixel at (10, 20) gives {10, 20, 11, 21}.
            out[2] = std::max(out[2], (int32_t)x + 1);
            out[3] = std::max(out[3], (int32_t)y + 1);
        }
}

::testing::AssertionResult uiGoldenCompare(const char *name, const std::vector<uint8_t> &rgba, uint32_t w,
                                           uint32_t h, int32_t tolerance)
{
    return tkGoldenCompare("ui", name, rgba, w, h, tolerance);
}

void UiPictureTest::expectGolden(const char *name, int32_t tolerance)
{
    EXPECT_TRUE(uiGoldenCompare(name, px, w, h, tolerance));
}
