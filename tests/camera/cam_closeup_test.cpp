// The camera point utilities and the close-up camera of modes 12 and 13.
#include <cmath>

#include "prg/camera/cam_closeup.h"
#include "prg/camera/cam_points.h"
#include "prg/match/record/replay_ring.h"
#include "tests/camera/cam_fixture.h"

namespace {

using CloseUpTest = CameraTest;

TEST_F(CloseUpTest, GoalLineClampAndLookAtPoints)
{
    const struct {
        float x;
        int32_t beyond;
    } lines[] = {{13465.0f, 0}, {13465.5f, 1}, {-13465.0f, 0}, {-13466.0f, 1}};
    for (const auto &c : lines) {
        ballObject.posX = c.x;
        EXPECT_EQ(camBallBeyondGoalLine(), c.beyond) << c.x;
    }
    float p[3] = {20000.0f, 0.0f, -9000.0f};
    camClampPoint(p);
    EXPECT_EQ(p[0], 13465.0f);
    EXPECT_EQ(p[1], -500.0f);
    EXPECT_EQ(p[2], -8729.0f);

    const struct {
        float eyeY, lookY;
    } looks[] = {{-1000.0f, -250.0f}, {-320.0f, -280.0f}, {-200.0f, -300.0f}, {-300.0f, -300.0f}};
    for (const auto &c : looks) {
        float out[3];
        camBallAbovePoint(c.eyeY, out);
        EXPECT_EQ(out[1], c.lookY) << c.eyeY;
        camActorAbovePoint(255, c.eyeY, out);   // 255 names actor 1
        EXPECT_EQ(out[1], c.lookY) << c.eyeY;
    }
}

// A cut's focus leads toward x = +-8000 on its own half and z = 4000; the
// zoom factor then bends toward 9 at the halfway line near the positive
// touchline, and passes through on the long axis.
TEST_F(CloseUpTest, CutFocusAndZoomFactor)
{
    float out[3];
    ballObject.posX = 0.0f;
    ballObject.posY = -800.0f;
    ballObject.posZ = 0.0f;
    camCutFocusPoint(out, 0, 1, 0.0f);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], -400.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0f + (0.1f + 0.5f * 0.5f) * 4000.0f);
    EXPECT_EQ(camZoomFactorAt(4.0f), 4.0f);
    ballObject.posZ = 9000.0f;   // clamped to 8729
    camCutFocusPoint(out, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(camZoomFactorAt(4.0f), 9.0f);
    ballObject.posX = 10000.0f;
    camCutFocusPoint(out, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 10000.0f + 0.4f * (8000.0f - 10000.0f));
}

TEST_F(CloseUpTest, ZoomForDistance)
{
    camSetTarget(0.0f, 0.0f, 0.0f);
    camSetEye(0.0f, 0.0f, 10000.0f);
    camZoomForDistance(11.2f);
    EXPECT_FLOAT_EQ(camGetProjectionDistance(), 2000.0f);
    EXPECT_FLOAT_EQ(camGetEyeZ(), 10000.0f);
    camSetEye(0.0f, 0.0f, 20000.0f);
    camZoomForDistance(11.2f);
    EXPECT_FLOAT_EQ(camGetProjectionDistance(), 3000.0f);
    EXPECT_NEAR(camGetDistance(), 15000.0f, 0.5f);
    EXPECT_FLOAT_EQ(camViewLive()->nearClip, 100.0f);
    EXPECT_FLOAT_EQ(camViewLive()->farClip, 15000.0f);
}

// Variant 3 holds the target inside limits that narrow as the camera backs
// off; an inactive focus actor frames the ball; variant 6 becomes 7 after a
// frame, and 7 only eases the target toward the actor.
TEST_F(CloseUpTest, VariantsFrameTheFocusActor)
{
    PlayerObject &p = motPlayers[4];
    p.motion->live = 1;
    p.posX = 30000.0f;
    p.posZ = 20000.0f;
    rplCursor.focus = 4;
    camState.variant = 3;
    const struct {
        int16_t distance;
        float x, z;
    } limits[] = {{0, 15456.0f, 7638.0f}, {31488, 7728.0f, 3819.0f}};
    for (const auto &c : limits) {
        camState.distance = c.distance;
        camCloseUp(12);
        EXPECT_NEAR(camGetTargetX(), c.x, 0.5f) << c.distance;
        EXPECT_NEAR(camGetTargetZ(), c.z, 0.5f) << c.distance;
    }

    p.motion->live = 0;
    ballObject.posX = 1234.0f;
    ballObject.posZ = -567.0f;
    camState.variant = 0;
    camState.distance = 2000;
    camCloseUp(12);
    EXPECT_EQ(camGetTargetX(), 1234.0f);
    EXPECT_EQ(camGetTargetZ(), -567.0f);

    p.motion->live = 1;
    p.posX = 1000.0f;
    p.posZ = 500.0f;
    camState.variant = 6;
    camCloseUp(12);
    EXPECT_EQ(camState.variant, 7);
    EXPECT_EQ(camGetTargetX(), 1000.0f);
    EXPECT_EQ(camGetEyeZ(), 500.0f - 5632.0f);
    p.posX = 2000.0f;
    camCloseUp(12);
    EXPECT_FLOAT_EQ(camGetTargetX(), (9.0f * 1000.0f + 2000.0f) / 10.0f);
    EXPECT_EQ(camGetEyeZ(), 500.0f - 5632.0f);
    rplCursor = ReplayCursor{};
}

TEST_F(CloseUpTest, EyeInsideBoxSlidesTowardTheTarget)
{
    camSetTarget(15000.0f, 0.0f, 0.0f);
    camSetEye(18000.0f, -1000.0f, 0.0f);
    camEyeInsideBox(1);
    // The target is held 256 inside the box and the eye moved with it,
    // then slid back along the line onto the box's edge.
    EXPECT_FLOAT_EQ(camGetTargetX(), 13965.0f - 256.0f);
    EXPECT_FLOAT_EQ(camGetEyeX(), 13965.0f);
}

}  // namespace
