/*
 * Lends the engine a device that the test can inspect. handOut gives the engine the object in
 * s_device, which setUp creates and tkRecordingStop deletes, so a test must not use the pointer
 * after the stop.
 */
#include "testkit.h"

#include "gd/recording.h"
#include "gfx/gfx.h"

namespace {

RecordingDevice *s_device;
int64_t s_now;
GdDevice *handOut(void *) { return s_device; }

bool setUp()
{
    s_device = new RecordingDevice;
    // No destroy function is registered, since tkRecordingStop deletes the device itself.
    gfxSetDeviceFactory(handOut, nullptr);
    gfxSetWindowOps(nullptr);
    DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
    return gfxDeviceSetup(&cfg) == 0;
}

RecordingDevice *orRelease(bool ok)
{
    if (ok)
        return s_device;
    // A failed start goes through the full stop, so the next test begins without a device, factory
    // or clock.
    tkRecordingStop();
    return nullptr;
}

}  // namespace

RecordingDevice *tkRecordingCreate() { return orRelease(setUp() && gfxCreateDevice() == 0); }

RecordingDevice *tkRecordingStart(uint32_t w, uint32_t h)
{
    static const GfxClock fast = {[]() -> int64_t { return s_now; }, 1000,
                                  []() -> uint32_t { return uint32_t(s_now); },
                                  [](uint32_t ms) { s_now += ms ? ms : 1; }, nullptr};
    gfxSetClock(&fast);
    gfxSettingsInit();
    gfxLayersReset();
    gfxSetFrameTargetSize(w, h);
    if (!setUp() || gfxDeviceStart() != 0)
        return orRelease(false);
    gfxSetResolution(w, h);
    return s_device;
}

void tkRecordingStop()
{
    gfxDeviceEnd();
    gfxSetDeviceFactory(nullptr, nullptr);
    gfxSetClock(nullptr);
    delete s_device;
    s_device = nullptr;
}
