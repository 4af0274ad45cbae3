/*
 * Runs the engine on a real OpenGL device without real time passing. tkGlStart registers the
 * device functions and the clock first, then sets up and starts the device, and reports the first
 * step that fails. tkReadBack reads from that device until tkGlStop ends it.
 */
#include "tests/support/testkit.h"

#include "gd/gl.h"
#include "gfx/gfx.h"

namespace {

int64_t s_now;
GdDevice *createGl(void *window) { return gdGlCreate(window); }

}  // namespace

::testing::AssertionResult tkGlStart(uint32_t w, uint32_t h, const uint8_t clear[3])
{
    gfxSetDeviceFactory(createGl, gdGlDestroy);
    gfxSettingsInit();
    gfxLayersReset();
    gfxFadeReset();
    gfxOverlayInit();
    // The engine gets the table's address, so the table is static. A wait of 0 ms still moves the
    // time by 1, so a loop that waits for the time to change makes progress.
    static const GfxClock fast = {[]() -> int64_t { return s_now; }, 1000,
                                  []() -> uint32_t { return uint32_t(s_now); },
                                  [](uint32_t ms) { s_now += ms ? ms : 1; }, nullptr};
    gfxSetClock(&fast);
    gfxSetFrameTargetSize(w, h);
    DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
    if (gfxDeviceSetup(&cfg) != 0)
        return ::testing::AssertionFailure() << "device set-up failed";
    if (gfxDeviceStart() != 0)
        return ::testing::AssertionFailure() << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
    gfxSetResolution(w, h);
    if (clear)
        gfxSetClearColor(clear[0], clear[1], clear[2], 0);
    return ::testing::AssertionSuccess();
}

void tkGlStop()
{
    gfxDeviceEnd();
    gfxSetDeviceFactory(nullptr, nullptr);
    gfxSetClock(nullptr);
}

::testing::AssertionResult tkReadBack(std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h)
{
    if (!gfxGetDevice() || gfxGetDevice()->readPixels(nullptr, rgba, w, h) != GD_OK)
        return ::testing::AssertionFailure() << "back buffer not readable";
    return ::testing::AssertionSuccess();
}
