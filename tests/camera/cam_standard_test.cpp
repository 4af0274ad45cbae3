// The standard camera: the side framing with the swing word, the flight
// follow's hold and fall-back, the ball owner's drop, the jump to a
// restart before the picture has faded in, the dropped followed
// controller, and the end family.
#include "prg/camera/cam_play.h"
#include "prg/data/option_data.h"
#include "prg/match/present/fade.h"
#include "tests/camera/cam_fixture.h"

namespace {

void step(float pair[6])
{
    camGetEye(pair);
    camGetTarget(pair + 3);
    camFollowStep(pair);
}

}  // namespace

// Re-placed at the kick-off on the ball at x 9000: target x 9000, eye x
// 9000 x 128 / (x divisor + swing word).
TEST_F(CameraTest, SideFramingDividesTheAimByTheKindsDivisorAndTheSwing)
{
    const struct {
        uint8_t kind, swing;
        float eyeX, eyeY, eyeZ, targetY;
    } cases[] = {
        {0, 0, 8000.0f, -2432.0f, 7417.0f, -142.0f},
        {1, 2, 9000.0f * 128.0f / 176.0f, -3835.0f, 9439.0f, -128.0f},
        {4, 2, 9000.0f, -23552.0f, 16512.0f, -224.0f},
        {5, 2, 8000.0f, -3835.0f, 12907.0f, -128.0f},
        {7, 0, 0.0f, -3584.0f, 16640.0f, -196.0f},   // the broadcast eye stands at the main stand
    };
    phase(MT_PHASE_KICKOFF, 0);
    ballObject.posX = 9000.0f;
    for (const auto &c : cases) {
        camUserChoiceSet(c.kind, c.swing, CAM_FOLLOW_NONE);
        camState.variant = CAM_VARIANT_REPLACE;
        camState.distance = 300;
        mtCameraModeSet(MT_CAM_MODE_STANDARD);
        camState.variant = CAM_VARIANT_REPLACE;
        camUpdate();
        EXPECT_EQ(camGetTargetX(), 9000.0f) << int(c.kind);
        EXPECT_FLOAT_EQ(camGetEyeX(), c.eyeX) << int(c.kind);
        EXPECT_EQ(camGetEyeY(), c.eyeY) << int(c.kind);
        EXPECT_EQ(camGetEyeZ(), c.eyeZ) << int(c.kind);
        EXPECT_EQ(camGetTargetY(), c.targetY) << int(c.kind);
        EXPECT_EQ(camState.distance, 0);
        EXPECT_EQ(camState.viewAngle, 0x4000);
        EXPECT_EQ(camState.smoothing, 20.0f);
    }
    // The aim is held within the kind's limits.
    ballObject.posX = 20000.0f;
    ballObject.posZ = -9000.0f;
    camUserChoiceSet(0, 0, CAM_FOLLOW_NONE);
    camUpdate();
    EXPECT_EQ(camGetTargetX(), 13056.0f);
    EXPECT_EQ(camGetTargetZ(), -5376.0f);
}

TEST_F(CameraTest, FlightFollowHoldsDuringTheCountdownThenFallsBack)
{
    camState.variant = CAM_VARIANT_FLIGHT;
    camState.countdown = 3;
    camState.distance = 500;
    matchState.landingPubX = matchState.landingX = 4000;
    matchState.landingZ = 1000;
    ballObject.posX = 2000.0f;
    float pair[6];
    for (int f = 0; f < 2; f++) {
        step(pair);
        EXPECT_EQ(pair[0], 0.0f);
        EXPECT_EQ(pair[2], 5000.0f);
        EXPECT_EQ(camState.distance, 0);
        EXPECT_EQ(camState.variant, CAM_VARIANT_FLIGHT);
    }
    // Countdown over: aim (8 x 2000 + 2 x 4000) / 10 = 2400, z 500, S 15.
    camState.smoothing = 30.0f;
    ballObject.posY = -600.0f;   // flying high: kinds 0 and 1 pull back
    step(pair);
    EXPECT_EQ(camState.countdown, 0u);
    EXPECT_EQ(camState.smoothing, 29.0f);
    EXPECT_EQ(camState.distance, 64);
    EXPECT_FLOAT_EQ(pair[3], (29.0f * 0.0f + 2400.0f) / 30.0f);
    EXPECT_FLOAT_EQ(pair[4], (7.0f * 0.0f - 142.0f) / 8.0f);
    EXPECT_FLOAT_EQ(pair[0], (float(2400 * 128 / 144) + 29.0f * 0.0f) / 30.0f);
    EXPECT_FLOAT_EQ(pair[2], (7417.0f + 500.0f + 64.0f + 29.0f * 5000.0f) / 30.0f);
    // No published landing point: back to the free follow.
    matchState.landingPubX = 0x7fff;
    step(pair);
    EXPECT_EQ(camState.variant, CAM_VARIANT_FREE);
}

// An owner whose run has taken him 700 from a ball in state 5 is no longer
// followed: S becomes 100 (99 after the step's own easing of S) and the
// owner is cleared; nearer, or another ball state, keeps him.
TEST_F(CameraTest, OwnerFarFromALooseBallIsDropped)
{
    const struct {
        float ownerX;
        uint8_t ballState;
        float s;
        uint8_t owner;
    } cases[] = {{700.0f, 5, 99.0f, 0}, {600.0f, 5, 29.0f, 5}, {700.0f, 2, 29.0f, 5}, {1500.0f, 5, 99.0f, 0}};
    for (const auto &c : cases) {
        camState.variant = CAM_VARIANT_FREE;
        camState.smoothing = 30.0f;
        motPlayers[5].posX = c.ownerX;
        ballObject.state = c.ballState;
        matchState.ballOwnerId = 5;
        float pair[6];
        step(pair);
        EXPECT_EQ(camState.smoothing, c.s) << c.ownerX << " " << int(c.ballState);
        EXPECT_EQ(matchState.ballOwnerId, c.owner) << c.ownerX << " " << int(c.ballState);
    }
    // Within 512 the camera aims at the owner himself.
    camState.smoothing = 0.0f;
    motPlayers[5].posX = 400.0f;
    matchState.ballOwnerId = 5;
    camState.sideOffset = -256;
    float pair[6];
    step(pair);
    EXPECT_EQ(pair[3], 400.0f - 256.0f);
    // 505 away is still within 512.
    camState.smoothing = 0.0f;
    motPlayers[5].posX = 505.0f;
    matchState.ballOwnerId = 5;
    step(pair);
    EXPECT_EQ(pair[3], 505.0f - 256.0f);
}

// At a throw-in's restart moment the camera jumps to the restart framing
// while the picture has not faded in, and eases once it has.
TEST_F(CameraTest, ThrowInBeforeTheFadeInIsPlacedAtOnce)
{
    phase(MT_PHASE_THROW_IN, 9);
    matchState.stoppageX = 3000.0f;
    matchState.stoppageZ = -100.0f;
    matchState.kickerId = 14;   // side 1: the lead points to -x
    camState.variant = CAM_VARIANT_FREE;
    camState.smoothing = 30.0f;
    mtFadeReset();
    ASSERT_EQ(mtFadeInDone(), 0);
    float pair[6];
    step(pair);
    EXPECT_EQ(camState.sideOffset, -256);
    EXPECT_EQ(pair[3], 3000.0f - 256.0f);
    EXPECT_EQ(pair[5], -5376.0f);   // the touchline at -9113, held at the kind's limit
    EXPECT_FLOAT_EQ(pair[0], (3000.0f - 256.0f) * 128.0f / 144.0f);
    mtFadeStep(0, 255);
    ASSERT_EQ(mtFadeInDone(), 1);
    camResetView();
    step(pair);
    EXPECT_GT(pair[3], 0.0f);
    EXPECT_LT(pair[3], 3000.0f - 256.0f);
}

TEST_F(CameraTest, FollowedControllerWithoutASlotIsDropped)
{
    uint8_t *opt = optDisplayOptions();
    if (opt)
        opt[7] = 3;
    mtPadSlots[2].port = 1;
    mtPadSlots[2].actor = 7;
    camUserChoiceSet(0, 0, 3);
    float pair[6];
    step(pair);
    EXPECT_EQ(camState.followed, uint32_t(CAM_FOLLOW_NONE));
    if (opt) {
        EXPECT_EQ(opt[7], 8);
    }
    // A followed controller that drives a player frames that player.
    camUserChoiceSet(0, 0, 1);
    motPlayers[7].posX = -2000.0f;
    motPlayers[7].posZ = 1500.0f;
    step(pair);
    EXPECT_EQ(camState.followed, 1u);
    EXPECT_EQ(pair[3], -2000.0f);
    EXPECT_EQ(pair[5], 1500.0f);
    EXPECT_FLOAT_EQ(pair[0], -2000.0f * 128.0f / 144.0f);
    EXPECT_EQ(pair[2], 7417.0f + 1500.0f);
    // The end family frames him on the ground, the eye behind by the offset.
    camUserChoiceSet(10, 0, 1);
    step(pair);
    EXPECT_EQ(pair[3], -2000.0f);
    EXPECT_EQ(pair[4], 0.0f);
    EXPECT_EQ(pair[0], -2000.0f - 10017.0f);
    EXPECT_EQ(camState.viewAngle, 0);
    // Dropped during the opening zoom (mode 1): the director runs again in
    // the frame only when no slot had the port (the zoom then takes its
    // first step).
    camUserChoiceSet(0, 0, 1);
    for (uint8_t actor : {uint8_t(255), uint8_t(7)}) {
        mtPadSlots[2].actor = actor;
        camUserChoiceSet(0, 0, actor == 255 ? 1 : 5);
        camState.mode = MT_CAM_MODE_OPENING_ZOOM;
        camState.aux = 0;
        camState.subState = 0;
        step(pair);
        EXPECT_EQ(camState.followed, uint32_t(CAM_FOLLOW_NONE));
        EXPECT_EQ(camState.subState, actor == 255 ? 0 : 1) << int(actor);
    }
}

// The end family looks along the pitch: view angle 0, the eye behind the
// aim by the kind's x offset.
TEST_F(CameraTest, EndFamilyLooksAlongThePitch)
{
    phase(MT_PHASE_KICKOFF, 0);
    ballObject.posX = 1000.0f;
    ballObject.posY = -50.0f;
    ballObject.posZ = 9000.0f;
    camUserChoiceSet(10, 0, CAM_FOLLOW_NONE);
    camState.variant = CAM_VARIANT_REPLACE;
    camState.viewAngle = 0x4000;
    float pair[6];
    step(pair);
    EXPECT_EQ(camState.viewAngle, 0);
    EXPECT_EQ(pair[0], 1000.0f - 10017.0f);
    EXPECT_EQ(pair[1], -2642.0f);
    EXPECT_EQ(pair[2], 7936.0f);
    EXPECT_EQ(pair[3], 1000.0f);
    EXPECT_EQ(pair[4], 100.0f - 50.0f);
    // The free follow eases by (8 x old + new) / 9.
    camState.variant = CAM_VARIANT_FREE;
    camSetEyeVec(pair);
    camSetTargetVec(pair + 3);
    ballObject.posX = 1900.0f;
    step(pair);
    EXPECT_FLOAT_EQ(pair[3], (8.0f * 1000.0f + 1900.0f) / 9.0f);
    EXPECT_FLOAT_EQ(pair[4], (8.0f * 50.0f + 100.0f) / 9.0f);
}

// At a restart moment the wide broadcast kind (7) drops its cut after the
// settle: it starts again from the main stand.
TEST_F(CameraTest, RestartMomentSendsTheWideBroadcastKindBackToTheMainStand)
{
    for (uint8_t kind : {uint8_t(7), uint8_t(6)}) {
        camUserChoiceSet(kind, 0, CAM_FOLLOW_NONE);
        phase(MT_PHASE_THROW_IN, 9);
        camState.variant = 9;   // a replay variant: the follow itself moves nothing
        camPlay.broadcast.state = 1;
        camPlay.broadcast.shot = 7;
        camPlay.broadcast.counter = 3;
        camStandardStep();
        EXPECT_EQ(camBroadcastShot(), kind == 7 ? 0 : 7) << int(kind);
        EXPECT_EQ(camPlay.broadcast.counter, kind == 7 ? 0 : 3) << int(kind);
    }
}
