// Clip playback: stepping, frames, phases, loops, synced changes.
#include <gtest/gtest.h>

#include <cmath>

#include "motion_fixture.h"

namespace {

// Plays small made-up clips on one motion instance and compares its time, frame marks and fade
// state with hand counts. The ids below name clips that differ in looping, length, phase window
// and kind, and SetUp installs them before each test. A test starts a clip, may override the rate,
// and then steps it, because time, wrapping, ending and fading move on with the step calls. The
// queries between steps look at the state the last step left.
constexpr uint16_t kLoop = 40;      // 24 frames, loops, window 4..16, key 12
constexpr uint16_t kOnce = 41;      // 30 frames, ends, window 4..16, key 20
constexpr uint16_t kCycA = 19;      // cyclic: window 0..24
constexpr uint16_t kCycB = 24;      // cyclic: window 4..24
constexpr uint16_t kWhole = 42;     // phase of the next clip over the whole clip
constexpr uint16_t kHalf = 1100;    // half-rate band

class Playback : public ::testing::Test {
protected:
    void SetUp() override
    {
        motTableResetForTests();
        // Window and key values are stored in units of two frames: 2, 8 and 6 for kLoop mean the
        // window 4..16 and key frame 12.
        installTestBank(0, {
            {0, 60, true, 0, 15, 0, 0},
            {kLoop, 24, true, 2, 8, 6, 1},
            {kOnce, 30, false, 2, 8, 10, 12, 0, 540},
            {kCycA, 32, true, 0, 12, 0, 2},
            {kCycB, 28, true, 2, 12, 0, 2},
            {kWhole, 20, false, 0, 0, 0, 5},
            {540, 40, true, 0, 10, 0, 0},
        });
        installTestBank(2, {{kHalf, 40, false, 2, 10, 8, 5}});
        motActorsCreate();
        mi = &motInstances[3];
    }
    void TearDown() override { motTableResetForTests(); }
    MotionInstance *mi = nullptr;
};

TEST_F(Playback, StepsWrapOrHoldAtEachRate)
{
    struct Case { float rate; uint16_t id; };
    const Case cases[] = {{0.5f, kLoop}, {1.0f, kLoop}, {1.2f, kLoop}, {0.5f, kOnce}, {1.0f, kOnce}, {1.2f, kOnce}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " clip " << c.id);
        motStart(mi, c.id, 0.0f);
        // Has to follow motStart, which sets a rate of its own.
        mi->rate = c.rate;
        float n = float(motFrameCount(c.id));
        // Enough steps to reach the end and three more, to see what happens after it: 30 frames at
        // rate 0.5 take 60 + 3 steps.
        int steps = int(std::ceil(n / c.rate)) + 3;
        float expect = 0.0f;
        for (int i = 0; i < steps; i++) {
            motStepForward(mi);
            expect += c.rate;
            if (c.id == kLoop) {
                // Repeated adding of 1.2 may stop a hair short of 24, so a small margin counts
                // that as the wrap. Subtracting n keeps any remainder instead of restarting at 0.
                if (expect >= n - 0.001f)
                    expect -= n;
                EXPECT_NEAR(mi->time, expect, 1e-3);
                EXPECT_NE(mi->frameNo, MOT_FRAME_ENDED);
            } else {
                EXPECT_NEAR(mi->time, std::min(expect, n), 1e-3);
            }
        }
        if (c.id == kOnce) {
            EXPECT_EQ(mi->frameNo, MOT_FRAME_ENDED);
        }
    }
}

TEST_F(Playback, AtFrameOnceForEveryFrame)
{
    for (float rate : {0.5f, 1.0f, 1.2f}) {
        for (uint16_t id : {kLoop, kOnce}) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << " clip " << id);
            motStart(mi, id, 0.0f);
            mi->rate = rate;
            // Makes the start look like a step that arrived at 0, so that frame 0 is counted once
            // before the first real step.
            mi->prevTime = -rate;
            int n = int(motFrameCount(id));
            // A looping clip goes from n - 1 back to 0 and has no frame n, while a clip that ends
            // comes to rest on n.
            int last = id == kLoop ? n - 1 : n;
            std::vector<int> hits(n + 1, 0);
            auto count = [&] {
                // At rate 0.5 two steps share a frame, and at 1.2 one step can pass two, as 4.8 to
                // 6.0 passes 5 and 6. Each frame must still be reported exactly once.
                for (int f = 0; f <= last; f++)
                    hits[f] += motIsAtFrame(mi, float(f));
            };
            count();
            // One play: until the clip ends or wraps.
            for (int i = 0; i < 1000 && mi->frameNo != MOT_FRAME_ENDED; i++) {
                motStepForward(mi);
                // Leaves before counting, since frame 0 of the next round would be a second hit.
                if (mi->wrapped)
                    break;
                count();
            }
            // Holding on the last frame must not report it again.
            if (id == kOnce)
                for (int i = 0; i < 5; i++) {
                    motStepForward(mi);
                    count();
                }
            for (int f = 0; f <= last; f++)
                EXPECT_EQ(hits[f], 1) << "frame " << f;
        }
    }
}

TEST_F(Playback, FinishedAfterWrapNotBefore)
{
    motStart(mi, kLoop, 0.0f);
    EXPECT_FALSE(motIsFinished(mi));
    // A loop counts as finished just on the step that wraps, so the 23 steps before it and the one
    // after it report false.
    for (int i = 0; i < 23; i++) {
        motStepForward(mi);
        EXPECT_FALSE(motIsFinished(mi)) << i;
    }
    motStepForward(mi);   // 24: wraps to 0
    EXPECT_TRUE(motIsFinished(mi));
    motStepForward(mi);
    EXPECT_FALSE(motIsFinished(mi));

    motStart(mi, kOnce, 0.0f);
    for (int i = 0; i < 29; i++)
        motStepForward(mi);
    EXPECT_FALSE(motIsFinished(mi));
    motStepForward(mi);
    EXPECT_TRUE(motIsFinished(mi));
    motStepForward(mi);
    EXPECT_TRUE(motIsFinished(mi));   // ended clips stay finished
}

TEST_F(Playback, StartAtPhase)
{
    // kLoop's window is 4..16.
    const struct { int phase; float frame; } cases[] = {{0, 4}, {5000, 10}, {10000, 16}, {15000, 10}};
    for (const auto &c : cases) {
        motStart(mi, MOT_ID_REST, 0.0f);
        EXPECT_FLOAT_EQ(motStartAtPhase(mi, kLoop, c.phase), c.frame) << c.phase;
        EXPECT_FLOAT_EQ(mi->time, c.frame);
        EXPECT_TRUE(motIsAtFrame(mi, c.frame));
    }
    // After a clip flagged for whole-clip phases, the phase spans the clip.
    motStart(mi, kWhole, 0.0f);
    // The flag is set on the instance's record after the start, because TestClip has no column for
    // it. Half of all 24 frames is 12, where half the window would give 10.
    mi->record.flags |= MOT_FLAG_PHASE_WHOLE;
    EXPECT_FLOAT_EQ(motStartAtPhase(mi, kLoop, 5000), 12.0f);
}

TEST_F(Playback, SyncedChangeKeepsPhase)
{
    motStart(mi, kCycA, 0.0f);
    motStepForward(mi);
    for (int i = 0; i < 5; i++)
        motStepForward(mi);   // time 6 of window 0..24: phase 2500
    // 6 of 24 frames is a quarter, 2500. In the next clip a quarter of its 20-frame window is 5,
    // and 4 + 5 = 9.
    EXPECT_EQ(motGetPhase(mi), 2500);
    motChangeSynced(mi, kCycB, 0.0f);
    EXPECT_EQ(mi->motionId, kCycB);
    EXPECT_FLOAT_EQ(mi->time, 9.0f);   // window 4..24
    EXPECT_EQ(motGetPhase(mi), 2500);
    EXPECT_TRUE(mi->fading);
    EXPECT_EQ(mi->fadeMotionId, kCycA);
    for (int i = 0; i < 4; i++)
        motStepForward(mi);
    EXPECT_FALSE(mi->fading);
    EXPECT_FLOAT_EQ(mi->fadeWeight, 1.0f);
    // The same clip again changes nothing; a non-cyclic clip starts at its window.
    motChangeSynced(mi, kCycB, 0.0f);
    EXPECT_FALSE(mi->fading);
    motChangeSynced(mi, kOnce, 0.0f);
    EXPECT_FLOAT_EQ(mi->time, 4.0f);
}

TEST_F(Playback, LoopCycleKeepsTheWindow)
{
    motStart(mi, kOnce, 0.0f);   // window 4..16, ends at 30
    for (int i = 0; i < 16; i++)
        motStepForward(mi);
    // The time is exactly on the window's end, 16, and that is already enough to go back to its
    // start.
    motLoopCycle(mi);
    EXPECT_FLOAT_EQ(mi->time, 4.0f);
    // A finished non-looping clip restarts at the window start.
    for (int i = 0; i < 40; i++)
        motStepForward(mi);
    ASSERT_TRUE(motIsFinished(mi));
    motLoopCycle(mi);
    EXPECT_FLOAT_EQ(mi->time, 4.0f);
    EXPECT_FALSE(motIsFinished(mi));
}

TEST_F(Playback, StartRateKeyFrameAndChain)
{
    motStart(mi, kHalf, 0.0f);
    EXPECT_FLOAT_EQ(mi->rate, 0.5f);
    // The percentage is added to the clip's own rate: 0.5 * 1.2 = 0.6.
    motSetSpeedPercent(mi, 20);
    EXPECT_FLOAT_EQ(mi->rate, 0.6f);
    motStart(mi, kOnce, 99.0f);   // outside the clip: starts at 0
    EXPECT_FLOAT_EQ(mi->time, 0.0f);
    EXPECT_EQ(mi->changeMark, 1);
    int keyHits = 0;
    // Runs past the end at 30, so a key frame reported again while the clip holds would be
    // counted.
    for (int i = 0; i < 40; i++) {
        motStepForward(mi);
        if (motIsAtKeyFrame(mi)) {
            keyHits++;
            EXPECT_FLOAT_EQ(mi->time, 20.0f);
        }
    }
    EXPECT_EQ(keyHits, 1);
    // Moves to the follow-up id in kOnce's record, 540.
    motChainNext(mi);
    EXPECT_EQ(mi->motionId, 540);
    // An unloaded generic id keeps the frame asked for.
    motStart(mi, 1440, 17.0f);
    EXPECT_FLOAT_EQ(mi->time, 17.0f);
    EXPECT_EQ(mi->record.flags, 0);
}

TEST_F(Playback, StepBackwardHoldsAtZero)
{
    motStart(mi, kOnce, 3.0f);
    for (int i = 0; i < 3; i++)
        motStepBackward(mi);
    // Three steps back from 3 reach 0 without ending; it takes a fourth, with nowhere left to go,
    // to set the ended mark.
    EXPECT_FLOAT_EQ(mi->time, 0.0f);
    EXPECT_NE(mi->frameNo, MOT_FRAME_ENDED);
    motStepBackward(mi);
    EXPECT_EQ(mi->frameNo, MOT_FRAME_ENDED);
    motStart(mi, kLoop, 1.0f);
    motStepBackward(mi);
    motStepBackward(mi);
    // From 1 the steps go to 0 and then round to 23, and wrapping backward counts as finished too.
    EXPECT_FLOAT_EQ(mi->time, 23.0f);
    EXPECT_TRUE(motIsFinished(mi));
}

}  // namespace
