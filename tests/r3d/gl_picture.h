// Pictures through the OpenGL device, headless, against golden PNGs.
#pragma once

#include "gd/gl.h"
#include "qvlib/gfx.h"
#include "qvlib/r3d.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline int64_t glNow;

class GlPicture : public ::testing::Test {
protected:
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    uint32_t pw = 96, ph = 72;   // picture size; a derived fixture may change it in its constructor

    static GdDevice *create(void *window) { return gdGlCreate(window); }

    void SetUp() override
    {
        gfxSetDeviceFactory(create, gdGlDestroy);
        gfxSettingsInit();
        gfxLayersReset();
        gfxFadeReset();
        gfxOverlayInit();
        GfxClock fast = {[]() -> int64_t { return glNow; }, 1000, []() -> uint32_t { return (uint32_t)glNow; },
                         [](uint32_t ms) { glNow += ms ? ms : 1; }};
        gfxSetClock(&fast);
        gfxSetFrameTargetSize(pw, ph);
        DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
        ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
        ASSERT_EQ(gfxDeviceStart(), 0) << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
        gfxSetResolution(pw, ph);
        gfxSetClearColor(20, 30, 40, 0);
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
        gfxDeviceEnd();
        gfxSetDeviceFactory(nullptr, nullptr);
        gfxSetClock(nullptr);
    }

    // Presents, reads the back buffer and compares with tests/golden/r3d/<name>.png
    // (per channel within 2, at most 0.5% of the pixels off).  With
    // TL_UPDATE_GOLDEN set the picture becomes the golden one; on a mismatch
    // the picture is written beside it as <name>.actual.png.
    void compare(const char *name)
    {
        gfxPresentFrame();
        ASSERT_EQ(gfxGetDevice()->readPixels(nullptr, &px, &w, &h), GD_OK);
        const char *src = getenv("TL_SOURCE_DIR");
        std::string base = std::string(src ? src : ".") + "/tests/golden/r3d/" + name;
        if (getenv("TL_UPDATE_GOLDEN")) {
            ASSERT_EQ(gfxPngWrite((base + ".png").c_str(), px.data(), w, h), 0);
            GTEST_SKIP() << "golden written: " << base << ".png";
        }
        std::vector<uint8_t> want;
        uint32_t gw = 0, gh = 0;
        ASSERT_EQ(gfxPngRead((base + ".png").c_str(), &want, &gw, &gh), 0) << base;
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
        uint32_t off = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            for (int k = 0; k < 4; k++)
                if (std::abs((int)px[i + k] - (int)want[i + k]) > 2) {
                    off++;
                    break;
                }
        if (off > w * h / 200) {
            gfxPngWrite((base + ".actual.png").c_str(), px.data(), w, h);
            FAIL() << off << " pixels differ; the picture is in " << base << ".actual.png";
        }
    }
};

