// Frame limiter arithmetic on a fake clock, skipped presents, the overlay.
#include "gfx_fixture.h"

namespace {

// Runs the limiter as the present does after a frame that took `took` counts.
uint32_t frameTook(int64_t took)
{
    FakeClock::now += took;
    FrameLimiter();
    return gfxGetElapsedTicks();
}

}  // namespace

TEST_F(GfxTest, LimiterLandsOnDisplayTicks)
{
    start();
    const int64_t tick = FakeClock::freq / 60;
    struct { uint32_t interval; int64_t took; uint32_t ticks; int64_t endsAt; } cases[] = {
        {1, tick / 2, 1, tick},           // early: waits for the tick
        {2, tick * 3 / 2, 2, 2 * tick},   // 1.5 ticks at interval 2: end of the second
        {2, tick * 5 / 2, 3, 3 * tick},   // 2.5 ticks: passed ticks skipped, waits for the third
        {1, tick * 3, 4, 4 * tick},       // very late, strict: the first tick still ahead
    };
    for (const auto &c : cases) {
        FakeClock::now = 0;
        gfxLimiterInit();
        gfxSetRefreshRate(60);
        gfxSetLimiterInterval(c.interval);
        EXPECT_EQ(frameTook(c.took), c.ticks) << c.interval << " " << c.took;
        EXPECT_EQ(FakeClock::now, c.endsAt) << c.interval << " " << c.took;
    }
}

TEST_F(GfxTest, LimiterWithoutIntervalRestartsWhenLate)
{
    start();
    const int64_t tick = FakeClock::freq / 60;
    FakeClock::now = 0;
    gfxLimiterInit();
    gfxSetRefreshRate(60);
    gfxSetLimiterInterval(0);
    EXPECT_EQ(frameTook(tick * 3 / 2), 1u);
    EXPECT_EQ(FakeClock::now, tick * 3 / 2) << "a late frame does not wait";
    // The clock restarted at 1.5 ticks, so the next tick is at 2.5, not 2.
    frameTook(tick / 4);
    EXPECT_EQ(FakeClock::now, tick * 5 / 2);
    gfxChooseFullScreen(1);
    gfxPresentFrame();   // now full screen: interval 0 does no pacing at all
    gfxSetLimiterInterval(0);
    int64_t before = FakeClock::now;
    FrameLimiter();
    EXPECT_EQ(FakeClock::now, before);
}

TEST_F(GfxTest, LimiterCarriesTheRemainder)
{
    start();
    for (int64_t freq : {1000003, 0}) {   // an odd counter, then the millisecond fallback
        FakeClock::freq = freq ? freq : 600000;
        GfxClock c = FakeClock::clock();
        c.frequency = freq;
        gfxSetClock(&c);
        FakeClock::now = 0;
        gfxLimiterInit();
        gfxSetRefreshRate(60);
        gfxSetLimiterInterval(1);
        for (int i = 0; i < 60; i++)
            frameTook(1);
        if (freq) {
            EXPECT_EQ(FakeClock::now, freq) << "60 ticks are exactly one second";
        } else {
            EXPECT_EQ(FakeClock::ms(), 1000u);
        }
    }
}

TEST_F(GfxTest, SkippedPresentNeitherWaitsNorPresents)
{
    start();
    gfxPresentFrame();
    uint32_t presents = dev->presents;
    int64_t before = FakeClock::now;
    gfxSkipPresent();
    EXPECT_EQ(gfxModelDrawOff(), 1);
    gfxPresentFrame();
    EXPECT_EQ(dev->presents, presents);
    EXPECT_EQ(FakeClock::now, before);
    EXPECT_EQ(gfxModelDrawOff(), 0);
    EXPECT_EQ(gfxPresentSkipped(), 0);
    gfxPresentFrame();
    EXPECT_EQ(dev->presents, presents + 1);
    EXPECT_EQ(gfxGetRefreshRate(), 0u) << "the limiter paces at 60 Hz from here on";
}

TEST_F(GfxTest, ScreenOverlaySwitchesItsLayer)
{
    gfxSetScreenOverlay(0.003f);
    EXPECT_EQ(gfxLayerTable[1]->wanted, 0);
    gfxSetScreenOverlay(0.5f);
    EXPECT_EQ(gfxLayerTable[1]->wanted, 1);
    EXPECT_EQ(gfxLayerTable[1]->now, 1);
    EXPECT_FLOAT_EQ(gfxGetScreenOverlay(), 0.5f);
    gfxSetScreenOverlay(0);
    EXPECT_EQ(gfxLayerTable[1]->now, 0);
}
