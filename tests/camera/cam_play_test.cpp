// The cameras of kick-off and restarts, the broadcast kinds and the player
// camera.
#include <cmath>

#include "cam_fixture.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_view_local.h"
#include "prg/data/option_data.h"
#include "prg/match/record/stats.h"

namespace {

class PlayCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        gameSettings.frameRateMode = 0;
        gameSettings.paused = 0;
        matchStats.hdr.inPlayFrames = 0;
        matchState.ballOwnerId = 0;
        camState.countdown = 0;
        camState.variant = CAM_VARIANT_FREE;
        for (PlayerObject &p : motPlayers) {
            p.cpuCapable = 0;
            p.match.kickAim = 0;
            p.match.goalKickStyle = 0;
        }
    }
    // Enters a mode the way the director does.
    static void enter(uint8_t mode) { camSwitchMode(mode); }
    static void frames(int32_t n)
    {
        for (int32_t i = 0; i < n; i++)
            camUpdate();
    }
    static void eye(float e[3]) { camGetEye(e); }
};

TEST_F(PlayCameraTest, OpeningZoomEndsExactlyAtItsGoalWithin190Frames)
{
    struct Case {
        uint8_t kind;
        float goal;
    } cases[] = {{2, 1430.0f}, {7, 1960.0f}};
    for (const Case &c : cases) {
        camUserChoiceSet(c.kind, 0, CAM_FOLLOW_NONE);
        phase(MT_PHASE_KICKOFF, 5);
        enter(MT_CAM_MODE_OPENING_ZOOM);
        camUpdate();   // set-up frame
        EXPECT_EQ(camGetProjectionDistance(), 8800.0f);
        frames(10);    // the wait
        EXPECT_EQ(camState.subState, 2);
        // ((180 - floor(c / 2)) P + c goal / 2) / 180: it first rises a
        // little, then falls (worked by hand for the 1430 goal).
        frames(2);
        if (c.kind == 2) {
            EXPECT_NEAR(camGetProjectionDistance(), 8803.97f, 0.1f);
            camUpdate();
            EXPECT_NEAR(camGetProjectionDistance(), 8763.01f, 0.1f);
        }
        int32_t n = c.kind == 2 ? 13 : 12;
        while (camState.aux == 0 && n < 400) {
            camUpdate();
            n++;
        }
        EXPECT_LE(n, 190) << int(c.kind);
        EXPECT_GT(n, 12) << int(c.kind);
        EXPECT_EQ(camGetProjectionDistance(), c.goal) << int(c.kind);
        EXPECT_EQ(camState.subState, 255);
        // A later entry does not zoom again while the aux state is set.
        camState.subState = 0;
        camUpdate();
        EXPECT_EQ(camState.subState, 3);
        EXPECT_EQ(camGetProjectionDistance(), c.goal);
        camState.aux = 0;
    }
}

TEST_F(PlayCameraTest, GoalKickCameraSettlesOverTheFrameRatesCount)
{
    for (auto [mode, n] : {std::pair{0, 90}, std::pair{1, 75}}) {
        gameSettings.frameRateMode = uint8_t(mode);
        ballObject.posX = 11000.0f;
        ballObject.posZ = 1500.0f;
        matchState.kickerId = 1;
        camSwitchMode(MT_CAM_MODE_STANDARD);
        enter(MT_CAM_MODE_GOAL_KICK);
        EXPECT_FLOAT_EQ(camGetProjectionDistance(), 714.97241f);
        float before[3], after[3];
        frames(n - 1);
        eye(before);
        camUpdate();
        eye(after);
        EXPECT_NE(before[1], after[1]) << n;
        // From the n-th frame on the camera stands at its settled framing.
        EXPECT_FLOAT_EQ(after[1], -360.0f) << n;
        EXPECT_FLOAT_EQ(camGetTargetY(), -364.0f) << n;
        camUpdate();
        eye(before);
        EXPECT_EQ(before[0], after[0]);
        EXPECT_EQ(before[1], after[1]);
    }
}

TEST_F(PlayCameraTest, EyeSoftLimitEasesBackAndDrops)
{
    struct Case {
        float in[3];
        int32_t tight;
        float out[3];
    } cases[] = {
        {{0.0f, -500.0f, 12000.0f}, 1, {0.0f, -500.0f + 360.875f, 11394.45f}},
        {{0.0f, -500.0f, -12000.0f}, 1, {0.0f, -500.0f + 360.875f, -11394.45f}},
        // Inside the wide limit nothing moves.
        {{15000.0f, -500.0f, 10000.0f}, 0, {15000.0f, -500.0f, 10000.0f}},
        // Far out the weight stops at 1000: the eye goes to the limit + 2048.
        {{30000.0f, -500.0f, 0.0f}, 1, {13849.0f + 2048.0f, 0.0f, 0.0f}},
    };
    for (const Case &c : cases) {
        camSetEye(c.in[0], c.in[1], c.in[2]);
        camEyeSoftLimit(c.tight);
        EXPECT_NEAR(camGetEyeX(), c.out[0], 0.01f);
        EXPECT_NEAR(camGetEyeY(), c.out[1], 0.01f);
        EXPECT_NEAR(camGetEyeZ(), c.out[2], 0.01f);
    }
}

TEST_F(PlayCameraTest, TakerCameraHandsOverToTheEasedFramingInTheSameFrame)
{
    matchState.kickerId = 4;
    motPlayers[4].posX = 2000.0f;
    motPlayers[4].posZ = -1000.0f;
    ballObject.posX = 2000.0f;
    ballObject.posZ = -1000.0f;
    camSetEye(0.0f, -5800.0f, 12426.0f);
    camSetTarget(0.0f, -100.0f, 0.0f);
    enter(MT_CAM_MODE_TAKER);
    camUpdate();
    // Steered by a pad: the taker camera frames him from behind.
    EXPECT_EQ(camState.mode, MT_CAM_MODE_TAKER);
    EXPECT_EQ(camGetTargetY(), -512.0f);
    EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
    EXPECT_EQ(camState.aux, 1);
    // In set-up (control byte 1) the same frame shows mode 6's framing.
    motPlayers[4].cpuCapable = 1;
    float t0[3];
    camGetTarget(t0);
    camUpdate();
    EXPECT_EQ(camState.mode, MT_CAM_MODE_EASED_STANDARD);
    EXPECT_NE(camGetTargetY(), -512.0f);
}

TEST_F(PlayCameraTest, CornerAndGoalKickCamerasEndForAComputerTaker)
{
    matchState.kickerId = 15;
    motPlayers[15].cpuCapable = 2;
    for (uint8_t mode : {MT_CAM_MODE_CORNER, MT_CAM_MODE_GOAL_KICK}) {
        camSwitchMode(MT_CAM_MODE_STANDARD);
        enter(mode);
        camUpdate();
        EXPECT_EQ(camState.mode, MT_CAM_MODE_STANDARD_REPLACED) << int(mode);
    }
}

// Kind 7 with one player on the ball after enough play.
class BroadcastTest : public PlayCameraTest {
protected:
    void SetUp() override
    {
        PlayCameraTest::SetUp();
        camUserChoiceSet(7, 0, CAM_FOLLOW_NONE);
        enter(MT_CAM_MODE_STANDARD);
        matchStats.hdr.inPlayFrames = 500;
        matchState.ballOwnerId = 5;
    }
    static void ballAt(float x, float z)
    {
        ballObject.posX = motPlayers[5].posX = x;
        ballObject.posY = -28.0f;
        ballObject.posZ = motPlayers[5].posZ = z;
    }
};

TEST_F(BroadcastTest, CornerShotCutsAtOnceAndHolds)
{
    ballAt(10000.0f, 6000.0f);
    camUpdate();
    EXPECT_EQ(camBroadcastShot(), 7);
    EXPECT_EQ(camGetEyeX(), float(camPresetTable[7][0]));
    EXPECT_EQ(camGetEyeZ(), float(camPresetTable[7][2]));
    EXPECT_FLOAT_EQ(camGetTargetX(), 10000.0f);
    EXPECT_FLOAT_EQ(camGetTargetY(), -196.0f);
    EXPECT_FLOAT_EQ(camGetTargetZ(), 6000.0f);
    // The ball leaves the corner at once: the shot still holds 91 frames.
    ballAt(0.0f, 0.0f);
    int32_t held = 1;
    while (camBroadcastShot() == 7 && held < 300) {
        camUpdate();
        held++;
    }
    EXPECT_GE(held, 91);
    EXPECT_LT(held, 100);
    EXPECT_EQ(camGetEyeZ(), 16640.0f);
}

TEST_F(BroadcastTest, FarTouchlineUsesTheLongLensThenReturns)
{
    ballAt(0.0f, -6000.0f);
    camUpdate();
    EXPECT_EQ(camBroadcastShot(), 2);
    camUpdate();
    EXPECT_EQ(camView.nearClip, 512.0f);
    EXPECT_EQ(camGetProjectionDistance(), 6050.0f);
    ballAt(0.0f, 0.0f);
    for (int32_t i = 0; i < 100 && camPlay.broadcast.state != 0; i++)
        camUpdate();
    EXPECT_EQ(camPlay.broadcast.state, 0);
    EXPECT_EQ(camGetProjectionDistance(), 1960.0f);
    camUpdate();
    EXPECT_EQ(camView.nearClip, 50.0f);
}

TEST_F(BroadcastTest, KindSixNeverLeavesTheMainStand)
{
    camUserChoiceSet(6, 0, CAM_FOLLOW_NONE);
    for (auto [x, z] : {std::pair{10000.0f, 6000.0f}, std::pair{0.0f, 6000.0f}, std::pair{0.0f, -6000.0f}}) {
        ballAt(x, z);
        frames(3);
        EXPECT_EQ(camBroadcastShot(), 0);
        EXPECT_EQ(camGetEyeX(), 0.0f);
        EXPECT_EQ(camGetEyeY(), -3584.0f);
        EXPECT_EQ(camGetEyeZ(), 16640.0f);
    }
}

TEST_F(BroadcastTest, FlightFallsBackToFreeFollowWithoutALandingPoint)
{
    camState.variant = CAM_VARIANT_FLIGHT;
    ballAt(0.0f, 0.0f);
    camUpdate();
    EXPECT_EQ(camState.variant, CAM_VARIANT_FREE);
}

// One human on port 0 driving actor 6.
class PlayerCameraTest : public PlayCameraTest {
protected:
    void SetUp() override
    {
        PlayCameraTest::SetUp();
        camUserChoiceSet(CAM_KIND_PLAYER, 0, CAM_FOLLOW_NONE);
        enter(MT_CAM_MODE_STANDARD);
        mtPadSlots[0].port = 0;
        mtPadSlots[0].actor = 6;
        motPlayers[6].posX = 1000.0f;
        motPlayers[6].posZ = 500.0f;
        ballObject.posX = 3000.0f;
        ballObject.posZ = 500.0f;
    }
};

TEST_F(PlayerCameraTest, TwoHumansFallBackToKindTwoInTheFirstFrame)
{
    OptionData data{};
    optDataBind(&data);
    data.s.displayOptions[5] = CAM_KIND_PLAYER;
    mtPadSlots[1].port = 1;
    mtPadSlots[1].actor = 15;
    camUpdate();
    EXPECT_EQ(camState.kind, 2);
    EXPECT_EQ(data.s.displayOptions[5], 2);
    EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
    optDataBind(nullptr);
}

TEST_F(PlayerCameraTest, ChasesBehindThePlayerAndFreezesOutsideThePitch)
{
    camUpdate();
    // Placed at once for a newly followed player: behind him, away from
    // the ball (which lies toward +x), at the chase height, looking 2304
    // from the eye toward the ball.
    EXPECT_EQ(camGetProjectionDistance(), 600.0f);
    EXPECT_NEAR(camGetEyeX(), 1000.0f - 2384.0f, 2.0f);
    EXPECT_EQ(camGetEyeY(), -900.0f);
    EXPECT_NEAR(camGetTargetX(), 1000.0f - 2384.0f + 2304.0f, 2.0f);
    EXPECT_EQ(camGetTargetY(), -155.0f);
    float e[3], t[3];
    camGetEye(e);
    camGetTarget(t);
    motPlayers[6].posZ = 9000.0f;
    frames(5);
    EXPECT_EQ(camGetEyeX(), e[0]);
    EXPECT_EQ(camGetEyeZ(), e[2]);
    EXPECT_EQ(camGetTargetX(), t[0]);
    // Back on the pitch it eases, and a switch of player places at once.
    motPlayers[6].posZ = 500.0f;
    motPlayers[6].posX = 1500.0f;
    camUpdate();
    EXPECT_GT(camGetEyeX(), e[0]);
    EXPECT_LT(camGetEyeX(), 1500.0f - 2384.0f);
    mtPadSlots[0].actor = 7;
    motPlayers[7].posX = -4000.0f;
    motPlayers[7].posZ = 500.0f;
    camUpdate();
    EXPECT_NEAR(camGetEyeX(), -4000.0f - 2384.0f, 2.0f);
}

}  // namespace
