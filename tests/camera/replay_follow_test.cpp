// The replay follow camera: its slow-down over a clip's last frames and the
// rotation unpacking; and the replay's start, which clears a covered
// picture frame by frame for the kinds that fade in.
#include <algorithm>

#include <gtest/gtest.h>

#include "prg/camera/replay_follow.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/svc_camera.h"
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
    } cases[] = {{82, 0, 8}, {83, 0, 7}, {90, 0, 3}, {91, 0, 2}, {100, 0, 1}, {104, 0, 1}, {105, 1, 1}};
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

namespace {
float s_folLook[4];
float s_folTarget[3];
float s_folProjection;
void folLookAt(float out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = s_folLook[i];
}
float folCurveSame(float b) { return b; }
float folDistanceFar() { return 20000.0f; }
uint16_t folRingAtZero() { return 0; }
void folTargetKeep(float x, float y, float z)
{
    s_folTarget[0] = x;
    s_folTarget[1] = y;
    s_folTarget[2] = z;
}
void folProjectionKeep(float d) { s_folProjection = d; }
// The camera services with the fixed look target, curve, distance and ring
// above; the view target and projection distance are kept for the checks.
void folServicesInstall()
{
    mtCam.followLookTarget = folLookAt;
    mtCam.zoomCurve = folCurveSame;
    mtCam.distance = folDistanceFar;
    mtCam.replayRingStart = folRingAtZero;
    mtCam.setTarget = folTargetKeep;
    mtCam.setProjectionDistance = folProjectionKeep;
}
} // namespace

// The follow camera's view target, zoom and projection distance, frame by
// frame, and the look target pulled onto the clamped ball over the clip's
// last frames.  The camera's own look target and zoom curve are replaced by
// fixed ones (the curve returns the blend) so the follow's arithmetic shows.
TEST_F(Presentation, FollowCameraEasesItsTargetAndZoom)
{
    const MtCameraService saved = mtCam;
    folServicesInstall();
    ballObject.posX = 0.0f;

    rplFollowStart(17);   // no room for the slow ending
    EXPECT_EQ(rplFollow.endOffset, 300);
    EXPECT_EQ(rplFollow.zoomMode, 0);
    rplFollowStart(18);
    EXPECT_EQ(rplFollow.endOffset, 18);
    EXPECT_EQ(rplFollow.zoomMode, 1);

    rplFollowStart(100);   // g = 82
    const float first[4] = {1000.0f, -500.0f, 200.0f, 0.0f};
    std::copy(first, first + 4, s_folLook);
    matchState.replayFrame = 0;
    rplFollowStep();   // stage 0: the target and the zoom at once
    EXPECT_EQ(s_folTarget[0], 1000.0f);
    EXPECT_EQ(rplFollow.zoom, 4.0f);
    EXPECT_EQ(s_folProjection, 20000.0f * 0.2f * 4.0f * 0.08928572f);
    EXPECT_EQ(rplFollow.zoomGoal, 5.0f);
    EXPECT_EQ(rplFollow.stage, 2);

    s_folLook[0] = 2000.0f;
    matchState.replayFrame = 1;
    rplFollowStep();   // eased: a twentieth of the way, the zoom ramp from 0
    EXPECT_EQ(s_folTarget[0], 1000.0f + 1000.0f * 0.05f);
    float w = 8.0f * 0.0000125f;
    float blend = (1.0f - w) * 4.0f + w * 5.0f;
    EXPECT_EQ(rplFollow.zoomBlend, blend);
    float zoom = 0.05f * blend + 0.95f * 4.0f;
    EXPECT_EQ(rplFollow.zoom, zoom);
    EXPECT_EQ(s_folProjection, 20000.0f * 0.2f * zoom * 0.08928572f);

    // The last 18 frames: the third one lies halfway to the ball, held 100
    // above the ground; the zoom goes to 10 with the ramp of the later clips.
    ballObject.posX = 5000.0f;
    ballObject.posY = -50.0f;
    ballObject.posZ = 300.0f;
    for (uint16_t f = 2; f <= 84; f++) {
        matchState.replayFrame = f;
        rplFollowStep();
    }
    EXPECT_EQ(rplFollow.zoomGoal, 10.0f);
    EXPECT_EQ(rplFollow.firstClip, 0);
    EXPECT_EQ(rplFollow.rampFrames, 7u);   // from 0 at the change, by the frame step 7
    float before = rplFollow.zoomBlend;
    uint32_t ramp = rplFollow.rampFrames + rplFollow.frameStep;
    matchState.replayFrame = 85;
    rplFollowStep();
    EXPECT_EQ(rplFollow.lookTarget[0], 0.5f * 2000.0f + 0.5f * 5000.0f);
    EXPECT_EQ(rplFollow.lookTarget[1], 0.5f * -500.0f + 0.5f * -100.0f);
    EXPECT_EQ(rplFollow.lookTarget[2], 0.5f * 200.0f + 0.5f * 300.0f);
    float r = float(rplFollow.rampFrames) / 240.0f;
    EXPECT_EQ(rplFollow.rampFrames, ramp);
    EXPECT_EQ(rplFollow.zoomBlend, (1.0f - r * r) * before + r * r * 10.0f);

    // The ball beyond a goal line while following: the look target stays.
    ballObject.posX = 13500.0f;
    s_folLook[0] = 7000.0f;
    matchState.replayFrame = 86;
    rplFollowStep();
    EXPECT_EQ(rplFollow.stage, 3);
    float held = rplFollow.lookTarget[0];
    matchState.replayFrame = 87;
    rplFollowStep();
    EXPECT_EQ(rplFollow.lookTarget[0], held);
    mtCam = saved;
}

// Past the sixth of the last 18 frames the look target sits on the clamped
// ball itself, never beyond it.
TEST_F(Presentation, FollowCameraLooksAtTheBallItselfAfterSixOfTheLastFrames)
{
    const MtCameraService saved = mtCam;
    folServicesInstall();
    const float look[4] = {1000.0f, -500.0f, 200.0f, 0.0f};
    std::copy(look, look + 4, s_folLook);
    ballObject.posX = 5000.0f;
    ballObject.posY = -300.0f;
    ballObject.posZ = 300.0f;
    rplFollowStart(100);   // g = 82
    for (uint16_t f = 0; f <= 89; f++) {
        matchState.replayFrame = f;
        rplFollowStep();
        if (f >= 88) {
            EXPECT_EQ(rplFollow.lookTarget[0], 5000.0f) << f;
            EXPECT_EQ(rplFollow.lookTarget[1], -300.0f) << f;
        }
    }
    mtCam = saved;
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
