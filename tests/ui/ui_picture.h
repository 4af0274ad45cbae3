// Headless picture tests of the UI: the graphics engine on the OpenGL
// device with a 512 x 448 back buffer and frame target, so one unit of the
// virtual screen is one pixel.  A test draws one frame through the UI's
// update pass and draw-queue flushes, reads the picture back and compares
// it with a golden PNG under tests/golden/ui/.  On a mismatch the actual
// picture is written beside the golden one as <name>.actual.png; with
// TL_UPDATE_GOLDEN set the golden picture is (re)written instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct UiRgba {
    uint8_t r, g, b, a;
};

class UiPictureTest : public ::testing::Test {
protected:
    std::vector<uint8_t> px;   // RGBA rows, top first
    uint32_t w = 0, h = 0;

    void SetUp() override;
    void TearDown() override;

    // One frame: the UI update pass, the four queue flushes in frame-job
    // order (2, 0, 3, 1), the present; then the picture is read back.
    void renderFrame();
    UiRgba at(uint32_t x, uint32_t y) const;
    // The smallest rectangle {x0, y0, x1, y1} (x1, y1 exclusive) of pixels
    // that differ from the clear colour.
    void drawnBounds(int32_t out[4]) const;
    // Compares with tests/golden/ui/<name>.png: channels may differ by at
    // most `tolerance`.
    void expectGolden(const char *name, int32_t tolerance = 2);
};

// The same comparison for any picture (later UI tests may use it alone).
::testing::AssertionResult uiGoldenCompare(const char *name, const std::vector<uint8_t> &rgba, uint32_t w,
                                           uint32_t h, int32_t tolerance);
