// The frame meter (F11): its reading over about half a second of presented
// frames, against the wall and CPU clocks the test reads around each
// present, and the text drawn for a reading.
#include "prg/game/frame_meter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

double nowMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

// Burns this thread's CPU for ms, so each frame costs the process at least that.
void burn(double ms)
{
    double until = nowMs(CLOCK_THREAD_CPUTIME_ID) + ms;
    while (nowMs(CLOCK_THREAD_CPUTIME_ID) < until) {
    }
}

// The clocks read just before and just after one present.
struct Around {
    double wallBefore, wallAfter, cpuBefore, cpuAfter;
};

Around present()
{
    Around a;
    a.wallBefore = nowMs(CLOCK_MONOTONIC);
    a.cpuBefore = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    gameFrameMeterPresented();
    a.wallAfter = nowMs(CLOCK_MONOTONIC);
    a.cpuAfter = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    return a;
}

bool same(const FrameMeterReading &a, const FrameMeterReading &b) { return a.fps == b.fps && a.cpuMs == b.cpuMs; }

}  // namespace

// A reading comes on the first present at least 500 ms after the window's
// start, no sooner and no later, and gives the frames per second and the
// process's CPU per frame over that window.
TEST(FrameMeter, ReadingCoversHalfASecondOfFrames)
{
    const double WINDOW_MS = 500.0, FRAME_CPU_MS = 4.0, GIVE_UP_MS = 10000.0;
    // The game's earlier runs in this process may have left a window open,
    // or none is open yet: frames are presented until a reading comes, and
    // the present that gives it starts the window measured here.
    FrameMeterReading before = gameFrameMeterReading();
    Around start = present();
    for (double t0 = start.wallBefore; same(gameFrameMeterReading(), before); start = present()) {
        burn(FRAME_CPU_MS);
        ASSERT_LT(start.wallAfter - t0, GIVE_UP_MS) << "no first reading came";
    }
    before = gameFrameMeterReading();
    std::vector<Around> frames;
    while (frames.size() < 100000) {
        burn(FRAME_CPU_MS);
        frames.push_back(present());
        if (!same(gameFrameMeterReading(), before))
            break;
        ASSERT_LT(frames.back().wallAfter - start.wallBefore, GIVE_UP_MS) << "no reading came";
    }
    ASSERT_FALSE(same(gameFrameMeterReading(), before));
    const size_t n = frames.size();
    ASSERT_GE(n, 2u);
    const Around &last = frames[n - 1], &prev = frames[n - 2];
    // Not before the window was full, and not a frame after it was.
    EXPECT_GE(last.wallAfter - start.wallBefore, WINDOW_MS);
    EXPECT_LT(prev.wallBefore - start.wallAfter, WINDOW_MS);

    FrameMeterReading r = gameFrameMeterReading();
    double spanLo = last.wallBefore - start.wallAfter, spanHi = last.wallAfter - start.wallBefore;
    EXPECT_GE(r.fps, float(double(n) * 1000.0 / spanHi) * 0.999f);
    EXPECT_LE(r.fps, float(double(n) * 1000.0 / spanLo) * 1.001f);
    double cpuLo = (last.cpuBefore - start.cpuAfter) / double(n), cpuHi = (last.cpuAfter - start.cpuBefore) / double(n);
    EXPECT_GE(r.cpuMs, float(cpuLo) * 0.999f);
    EXPECT_LE(r.cpuMs, float(cpuHi) * 1.001f);
    EXPECT_GE(r.cpuMs, float(FRAME_CPU_MS) * 0.999f);
}

TEST(FrameMeter, TextShowsWholeFramesAndTenthsOfAMillisecond)
{
    const struct {
        FrameMeterReading reading;
        const char *text;
    } cases[] = {
        {{60.2f, 7.94f}, "60 fps  7.9 ms"},
        {{57.6f, 16.66f}, "58 fps  16.7 ms"},
        {{0.0f, 0.0f}, "0 fps  0.0 ms"},
        {{144.4f, 123.46f}, "144 fps  123.5 ms"},
    };
    for (const auto &c : cases) {
        char text[64];
        gameFrameMeterText(c.reading, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}
