// Frame limiter arithmetic on a fake clock and its sleep on the real one,
// skipped presents, the overlay.
#include "gfx_fixture.h"

#include <ctime>

namespace {

// Runs the limiter as the present does after a frame that took `took` counts.
uint32_t frameTook(int64_t took)
{
    FakeClock::now += took;
    FrameLimiter();
    return gfxGetElapsedTicks();
}

double clockSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

// The machine's own floor, the limiter aside: 300 bare sleeps on absolute
// deadlines at 60 Hz, their CPU seconds and how many woke a tick or more
// late (the thread waited that long for a core).
struct BareWaits {
    double cpu;
    int late;
};

BareWaits bareWaits()
{
    const int64_t tick = 1000000000 / 60;
    BareWaits b{clockSeconds(CLOCK_PROCESS_CPUTIME_ID), 0};
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    int64_t deadline = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
    for (int i = 0; i < 300; i++) {
        deadline += tick;
        t = {(time_t)(deadline / 1000000000), (long)(deadline % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
        b.late += clockSeconds(CLOCK_MONOTONIC) * 1e9 >= (double)(deadline + tick);
    }
    b.cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - b.cpu;
    return b;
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

// On the real clock the limiter sleeps on its deadlines: 300 frames at 60 Hz
// last five seconds, and its waits cost next to no CPU.  A machine under load
// (CI runs the tests side by side) can preempt one frame past its tick, so a
// run that misses is tried again, up to three times; only when every run
// misses while bare waits alone keep their ticks is the limiter at fault.  A
// machine so busy that bare waits too wake late or take half that CPU cannot
// show it: the test then says so and skips rather than blame the limiter.
struct LimiterRun {
    double wall, cpu;
    uint32_t ticks;
};

static LimiterRun limiterRun()
{
    gfxLimiterInit();
    gfxSetRefreshRate(60);
    const double wall0 = clockSeconds(CLOCK_MONOTONIC), cpu0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    uint32_t ticks = 0;
    for (int frame = 0; frame < 300; frame++) {
        gfxSetLimiterInterval(1);
        FrameLimiter();
        ticks += gfxGetElapsedTicks();
    }
    return {clockSeconds(CLOCK_MONOTONIC) - wall0, clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, ticks};
}

TEST_F(GfxTest, LimiterOnTheRealClockSleeps)
{
    const int kAttempts = 3;
    start();
    gfxSetClock(nullptr);
    LimiterRun run{};
    bool busy = false;
    for (int attempt = 0; attempt < kAttempts; attempt++) {
        run = limiterRun();
        if (run.cpu < 0.1 && run.ticks == 300)
            break;
        const BareWaits bare = bareWaits();
        busy = bare.cpu >= 0.05 || bare.late > 0;
    }
    if (busy && (run.cpu >= 0.1 || run.ticks != 300))
        GTEST_SKIP() << "the machine is too busy to measure: bare waits woke late or cost 0.05 s of CPU; the "
                     << "limiter's last 300 frames took " << run.cpu << " s, " << run.ticks << " ticks";
    EXPECT_EQ(run.ticks, 300u) << "a frame missed its tick in each of " << kAttempts << " runs";
    EXPECT_NEAR(run.wall, 5.0, 5.0 * 0.02);
    EXPECT_LT(run.cpu, 0.1) << "CPU seconds of the limiter's waits";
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
