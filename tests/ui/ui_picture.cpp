#include "ui_picture.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "gd/gl.h"
#include "prg/ui/ui_system.h"
#include "qvlib/gfx.h"
#include "qvlib/tex.h"
#include "ui_fixture.h"

namespace {

int64_t g_now;
GdDevice *createDevice(void *window) { return gdGlCreate(window); }

// The clear colour of every picture test.
const uint8_t kClear[3] = {16, 24, 32};

}  // namespace

void UiPictureTest::SetUp()
{
    gfxSetDeviceFactory(createDevice, gdGlDestroy);
    gfxSettingsInit();
    gfxLayersReset();
    gfxFadeReset();
    gfxOverlayInit();
    GfxClock fast = {[]() -> int64_t { return g_now; }, 1000, []() -> uint32_t { return (uint32_t)g_now; },
                     [](uint32_t ms) { g_now += ms ? ms : 1; }};
    gfxSetClock(&fast);
    gfxSetFrameTargetSize(512, 448);
    DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
    ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
    ASSERT_EQ(gfxDeviceStart(), 0) << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
    gfxSetResolution(512, 448);
    gfxSetClearColor(kClear[0], kClear[1], kClear[2], 0);
    uiTestReset();
    gfxPresentFrame();
    ASSERT_EQ(gfxBackBufferWidth(), 512u);
}

void UiPictureTest::TearDown()
{
    uiTestReset();
    gfxTexRegistryShutdown();
    gfxDeviceEnd();
    gfxSetDeviceFactory(nullptr, nullptr);
    gfxSetClock(nullptr);
}

void UiPictureTest::renderFrame()
{
    uiUpdateRunAll();
    uiDrawQueueFlush2();
    uiDrawQueueFlush0();
    uiDrawQueueFlush3();
    uiDrawQueueFlush1();
    gfxPresentFrame();
    ASSERT_EQ(gfxGetDevice()->readPixels(nullptr, &px, &w, &h), GD_OK);
    ASSERT_EQ(w, 512u);
    ASSERT_EQ(h, 448u);
}

UiRgba UiPictureTest::at(uint32_t x, uint32_t y) const
{
    const uint8_t *p = &px[((size_t)y * w + x) * 4];
    return UiRgba{p[0], p[1], p[2], p[3]};
}

void UiPictureTest::drawnBounds(int32_t out[4]) const
{
    out[0] = out[1] = INT32_MAX;
    out[2] = out[3] = -1;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            UiRgba c = at(x, y);
            if (c.r == kClear[0] && c.g == kClear[1] && c.b == kClear[2])
                continue;
            out[0] = std::min(out[0], (int32_t)x);
            out[1] = std::min(out[1], (int32_t)y);
            out[2] = std::max(out[2], (int32_t)x + 1);
            out[3] = std::max(out[3], (int32_t)y + 1);
        }
}

::testing::AssertionResult uiGoldenCompare(const char *name, const std::vector<uint8_t> &rgba, uint32_t w,
                                           uint32_t h, int32_t tolerance)
{
    const char *src = getenv("TL_SOURCE_DIR");
    std::string base = std::string(src ? src : ".") + "/tests/golden/ui/" + name;
    std::string golden = base + ".png", actual = base + ".actual.png";
    if (getenv("TL_UPDATE_GOLDEN")) {
        if (gfxPngWrite(golden.c_str(), rgba.data(), w, h) != 0)
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "golden written: " << golden;
    }
    std::vector<uint8_t> want;
    uint32_t gw = 0, gh = 0;
    std::string why;
    if (gfxPngRead(golden.c_str(), &want, &gw, &gh) != 0) {
        why = "no golden picture " + golden;
    } else if (gw != w || gh != h) {
        why = "golden picture is " + std::to_string(gw) + " x " + std::to_string(gh);
    } else {
        size_t off = 0, first = 0;
        for (size_t i = 0; i < rgba.size(); i++)
            if (std::abs((int)rgba[i] - (int)want[i]) > tolerance && off++ == 0)
                first = i / 4;
        if (off)
            why = std::to_string(off) + " channels differ by more than " + std::to_string(tolerance) +
                  ", first at (" + std::to_string(first % w) + ", " + std::to_string(first / w) + ")";
    }
    if (why.empty()) {
        std::remove(actual.c_str());
        return ::testing::AssertionSuccess();
    }
    gfxPngWrite(actual.c_str(), rgba.data(), w, h);
    return ::testing::AssertionFailure() << why << "; actual picture: " << actual;
}

void UiPictureTest::expectGolden(const char *name, int32_t tolerance)
{
    EXPECT_TRUE(uiGoldenCompare(name, px, w, h, tolerance));
}
