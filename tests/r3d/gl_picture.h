// Pictures through the OpenGL device, headless, against golden PNGs.
#pragma once

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "tests/support/testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class GlPicture : public ::testing::Test {
protected:
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    uint32_t pw = 96, ph = 72;   // picture size; a derived fixture may change it in its constructor

    void SetUp() override
    {
        const uint8_t clear[3] = {20, 30, 40};
        ASSERT_TRUE(tkGlStart(pw, ph, clear));
        gfxPresentFrame();
        // Camera at the origin looking along +z, 90 degrees across.
        GdMatrix view, proj{};
        gfxMatrixIdentity(&view);
        gfxSetViewMatrix(&view);
        float n = 1, f = 100;
        proj.m[0][0] = 0.75f;
        proj.m[1][1] = 1;
        proj.m[2][2] = f / (f - n);
        proj.m[2][3] = 1;
        proj.m[3][2] = -n * f / (f - n);
        gfxSetCustomProjection(&proj);
        primResetState();
        primFogOff();
        primApplyState();
    }
    void TearDown() override
    {
        gfxSetCustomProjection(nullptr);
        tkGlStop();
    }

    // Presents, reads the back buffer and compares with tests/golden/r3d/<name>.png
    // (per channel within 2, at most 0.5% of the pixels off).  With
    // TL_UPDATE_GOLDEN set the picture becomes the golden one; on a mismatch
    // the picture is written beside it as <name>.actual.png.
    void compare(const char *name)
    {
        gfxPresentFrame();
        ASSERT_TRUE(tkReadBack(&px, &w, &h));
        EXPECT_TRUE(tkGoldenCompare("r3d", name, px, w, h, 2, w * h / 200));
    }
};

