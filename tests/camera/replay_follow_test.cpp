// The replay follow camera: its slow-down over a clip's last frames and the
// rotation unpacking; and the replay's start, which clears a covered
// picture frame by frame for the kinds that fade in.
#include <gtest/gtest.h>

#include "prg/camera/replay_follow.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/fade.h"
#include "tests/match/present/presentation_fixture.h"

TEST_F(Presentation, FollowCameraSlowsOverTheLastFramesOfAClip)
{
    rplFollowStart(300);
    for (int f = 0; f < 400; f++) {
        matchState.replayFrame = uint16_t(f % 300);
        EXPECT_EQ(rplFollowStep(), 0);
        EXPECT_EQ(rplFollowFrameStep(), 8);
    }
    rplFollowStart(10);   // ends 10 frames after the ring's start
    EXPECT_EQ(rplFollow.endOffset, 300);
    EXPECT_EQ(rplFollow.zoomMode, 0);

    rplFollowStart(100);   // g = 82
    const struct {
        uint16_t frame;
        int32_t  result;
        uint8_t  step;
    } cases[] = {{82, 0, 8}, {83, 0, 7}, {100, 0, 1}, {104, 0, 1}, {105, 1, 1}};
    for (const auto &c : cases) {
        matchState.replayFrame = c.frame;
        EXPECT_EQ(rplFollowStep(), c.result) << c.frame;
        EXPECT_EQ(rplFollowFrameStep(), c.step) << c.frame;
    }
    const int16_t packed[4] = {32767, 0, -32768, 16384};
    float r[4];
    rplUnpackRotation(packed, r);
    EXPECT_NEAR(r[0], 1.0f, 1e-4f);
    EXPECT_EQ(r[1], 0.0f);
    EXPECT_EQ(r[2], -1.0f);
    EXPECT_EQ(r[3], 0.5f);
}

// The replay's start clears a covered picture for the kinds that fade in:
// started once, the fade runs on by itself a step a frame until the picture
// is clear; a fade the caller steps itself takes over from it.
TEST_F(Presentation, ReplayStartClearsThePictureFrameByFrame)
{
    for (uint8_t kind : {0, 4, 5, 1}) {
        standinResetAll();
        mtFadeStep(1, 255);
        rplKindSet(kind);
        rplPhaseStep1();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 2);
        bool fades = kind != 1;
        EXPECT_EQ(mtFadeLevel(), fades ? 255 - 16 : 255) << int(kind);
        for (int f = 1; f < 16; f++)
            mtFadeFrame();
        EXPECT_EQ(mtFadeLevel(), fades ? 0 : 255) << int(kind);
        EXPECT_EQ(mtFadeInDone(), fades ? 1 : 0) << int(kind);
    }
    rplKindSet(0);
    mtFadeStep(1, 255);
    rplPhaseStep1();
    mtFadeStep(1, 16);                // a fade-out starts from the clear picture
    mtFadeFrame();
    EXPECT_EQ(mtFadeLevel(), 16) << "the caller's fade-out is not undone";
}
