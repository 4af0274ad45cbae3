// Shared set-up of the graphics engine tests: a recording device behind the
// engine's device factory, a fake clock, and a clean engine before each test.
#pragma once

#include "gd/recording.h"
#include "gfx/gfx.h"

#include <gtest/gtest.h>

// Clock of the limiter tests: sleeping advances it; a yield advances it by one count.
struct FakeClock {
    static inline int64_t now = 0;
    static inline int64_t freq = 600000;
    static int64_t counter() { return now; }
    static uint32_t ms() { return (uint32_t)(now * 1000 / freq); }
    static void sleep(uint32_t ms) { now += ms ? (int64_t)ms * freq / 1000 : 1; }
    static GfxClock clock() { return GfxClock{counter, freq, ms, sleep, nullptr}; }
};

class GfxTest : public ::testing::Test {
protected:
    static inline RecordingDevice *current = nullptr;
    RecordingDevice *dev = nullptr;

    static GdDevice *create(void *) { return current; }

    void SetUp() override
    {
        current = dev = new RecordingDevice;
        gfxSetDeviceFactory(create, nullptr);
        gfxSetWindowOps(nullptr);
        FakeClock::now = 0;
        FakeClock::freq = 600000;
        GfxClock c = FakeClock::clock();
        gfxSetClock(&c);
        gfxSettingsInit();
        gfxLayersReset();
        gfxFadeReset();
        gfxOverlayInit();
        gfxSetScreenOverlay(0);
        gfxSetFrameTargetSize(1024, 512);
    }

    void TearDown() override
    {
        gfxDeviceEnd();
        gfxSetDeviceFactory(nullptr, nullptr);
        gfxSetClock(nullptr);
        delete dev;
        current = nullptr;
    }

    // Set-up and start as the shell does, windowed unless asked.
    void start(uint32_t flags = 1)
    {
        DeviceConfig cfg{nullptr, 0, {0, 0}, flags};
        ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
        ASSERT_EQ(gfxDeviceStart(), 0);
    }
};
