// The standard camera's follow step in detail: every kind's row and limits,
// the restart moments and when easing is allowed, the re-place by phase,
// the flight follow's push-back and soft limit, the free follow's lead, owner
// framing and divisor, the end family's variants and mode 10's re-place.
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "tests/camera/cam_fixture.h"

#include <cmath>

namespace {

void step(float pair[6])
{
    camGetEye(pair);
    camGetTarget(pair + 3);
    camFollowStep(pair);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Re-placed at the kick-off, each kind frames the ball held within its
// limits: side kinds from the eye depth and height across the pitch, end
// kinds from the eye's x offset along it; the projection is 1430.
TEST_F(CameraTest, EveryKindFramesTheAimWithinItsLimits)
{
    struct Side {
        uint8_t kind;
        float lead, targetY, eyeY, depth, zMin, zMax, xLimit, divisor;
    };
    const Side sides[] = {
        {0, 256, -142, -2432, 7417, -5376, 7168, 13056, 144},  {1, 496, -128, -3835, 9439, -5888, 7168, 12544, 144},
        {2, 656, -100, -5800, 12426, -5888, 6656, 12544, 132}, {3, 656, -100, -6735, 15894, -5888, 5632, 11776, 132},
        {4, 656, -224, -23552, 16512, -5888, 6656, 11008, 128}, {5, 656, -128, -3835, 12907, -6144, 5632, 12288, 144},
        {8, 416, -228, -2151, 7417, -5376, 8192, 13056, 144},
    };
    struct End {
        uint8_t kind;
        float targetY, eyeXOffset, eyeY, zMin, zMax, xLimit;
    };
    const End ends[] = {
        {9, 0, -7320, -1894, -8192, 8292, 10831},
        {10, 100, -10017, -2642, -7936, 7936, 9954},
        {11, 100, -13485, -4069, -7408, 7408, 8885},
    };
    const float far[2] = {20000.0f, -20000.0f};
    float pair[6];
    for (const Side &k : sides)
        for (float f : far) {
            phase(MT_PHASE_KICKOFF, 0);
            camUserChoiceSet(k.kind, 0, CAM_FOLLOW_NONE);
            camState.variant = CAM_VARIANT_REPLACE;
            camSetProjectionDistance(1000.0f);
            ballObject.posX = ballObject.posZ = f;
            step(pair);
            float x = f > 0 ? k.xLimit : -k.xLimit, z = f > 0 ? k.zMax : k.zMin;
            EXPECT_EQ(pair[3], x) << int(k.kind);
            EXPECT_EQ(pair[4], k.targetY) << int(k.kind);
            EXPECT_EQ(pair[5], z) << int(k.kind);
            EXPECT_FLOAT_EQ(pair[0], x * 128.0f / k.divisor) << int(k.kind);
            EXPECT_EQ(pair[1], k.eyeY) << int(k.kind);
            EXPECT_EQ(pair[2], k.depth + z) << int(k.kind);
            EXPECT_EQ(camGetProjectionDistance(), 1430.0f) << int(k.kind);
            // Elsewhere than at the kick-off the aim leads by the kind's lead
            // toward the taker's attacking side (paused: placed at once).
            phase(MT_PHASE_CORNER, 0);
            gameSettings.paused = 1;
            matchState.kickerId = f > 0 ? 3 : 14;
            ballObject.posX = 1000.0f;
            ballObject.posZ = 500.0f;
            step(pair);
            float lead = f > 0 ? k.lead : -k.lead;
            EXPECT_EQ(camState.sideOffset, int16_t(lead)) << int(k.kind);
            EXPECT_EQ(pair[3], 1000.0f + lead) << int(k.kind);
            gameSettings.paused = 0;
            matchState.kickerId = 255;
        }
    for (const End &k : ends)
        for (float f : far) {
            phase(MT_PHASE_KICKOFF, 0);
            camUserChoiceSet(k.kind, 0, CAM_FOLLOW_NONE);
            camState.variant = CAM_VARIANT_REPLACE;
            camSetProjectionDistance(1000.0f);
            ballObject.posX = ballObject.posZ = f;
            step(pair);
            float x = f > 0 ? k.xLimit : -k.xLimit, z = f > 0 ? k.zMax : k.zMin;
            EXPECT_EQ(pair[3], x) << int(k.kind);
            EXPECT_EQ(pair[4], k.targetY) << int(k.kind);
            EXPECT_EQ(pair[5], z) << int(k.kind);
            EXPECT_EQ(pair[0], x + k.eyeXOffset) << int(k.kind);
            EXPECT_EQ(pair[1], k.eyeY) << int(k.kind);
            EXPECT_EQ(pair[2], z) << int(k.kind);
            EXPECT_EQ(camGetProjectionDistance(), 1430.0f) << int(k.kind);
        }
}

// Easing is refused while paused, and at the four restart moments until the
// fade-in has finished (kind 12 excepted); a network client never settles
// at a restart moment.
TEST_F(CameraTest, RestartMomentsHoldTheEasingUntilTheFadeIn)
{
    const struct {
        uint8_t phase, step, paused, fadedIn, kind;
        int32_t smooth;
    } cases[] = {
        {MT_PHASE_FREE_KICK, 1, 0, 0, 0, 0}, {MT_PHASE_THROW_IN, 9, 0, 0, 0, 0}, {MT_PHASE_CORNER, 9, 0, 0, 0, 0},
        {MT_PHASE_GOAL_KICK, 2, 0, 0, 0, 0}, {MT_PHASE_FREE_KICK, 2, 0, 0, 0, 1}, {MT_PHASE_THROW_IN, 8, 0, 0, 0, 1},
        {MT_PHASE_CORNER, 8, 0, 0, 0, 1},    {MT_PHASE_GOAL_KICK, 1, 0, 0, 0, 1}, {MT_PHASE_THROW_IN, 9, 0, 1, 0, 1},
        {MT_PHASE_THROW_IN, 9, 0, 0, 12, 1}, {MT_PHASE_IN_PLAY, 0, 1, 1, 0, 0},
    };
    for (const auto &c : cases) {
        phase(c.phase, c.step);
        gameSettings.paused = c.paused;
        mtFadeReset();
        if (c.fadedIn)
            mtFadeStep(0, 255);
        camUserChoiceSet(c.kind, 0, CAM_FOLLOW_NONE);
        EXPECT_EQ(camSmoothAllowed(), c.smooth) << int(c.phase) << "," << int(c.step);
    }
    gameSettings.paused = 0;
    // Faded in at a throw-in: the host settles onto the restart framing, a
    // network client takes one eased step.
    camUserChoiceSet(0, 0, CAM_FOLLOW_NONE);
    phase(MT_PHASE_THROW_IN, 9);
    matchState.kickerId = 3;
    float spotX, spotZ;
    mtRestartSpot(&spotX, &spotZ, 3);
    for (int32_t client = 0; client < 2; client++) {
        standin.netActive = client;
        standin.netHost = 0;
        camResetView();
        mtCameraModeSet(MT_CAM_MODE_STANDARD);
        camState.smoothing = 30.0f;
        camUpdate();
        EXPECT_EQ(std::fabs(camGetTargetX() - (spotX + 256.0f)) < 1.0f, client == 0) << client;
    }
    standin.netActive = 0;
}

// The re-place: the kick-off frames the ball, a throw-in and a goal kick the
// taker's spot plus his lead, all at once with the push-back gone; elsewhere
// it eases by (5 x old + new) / 6.
TEST_F(CameraTest, RePlaceByPhase)
{
    float pair[6];
    ballObject.posX = 100.0f;
    ballObject.posZ = 200.0f;
    matchState.kickerId = 14;   // side 1: the lead points to -x
    for (uint8_t p : {MT_PHASE_THROW_IN, MT_PHASE_GOAL_KICK}) {
        phase(p, 0);
        camState.variant = CAM_VARIANT_REPLACE;
        camState.distance = 300;
        float spotX, spotZ;
        mtRestartSpot(&spotX, &spotZ, 14);
        step(pair);
        EXPECT_EQ(pair[3], clampf(spotX - 256.0f, -13056.0f, 13056.0f)) << int(p);
        EXPECT_EQ(pair[5], clampf(spotZ, -5376.0f, 7168.0f)) << int(p);
        EXPECT_EQ(camState.distance, 0) << int(p);
    }
    phase(MT_PHASE_CORNER, 0);
    camResetView();
    camState.variant = CAM_VARIANT_REPLACE;
    camState.distance = 300;
    step(pair);
    EXPECT_FLOAT_EQ(pair[3], (5.0f * 0.0f + 100.0f - 256.0f) / 6.0f);
    EXPECT_FLOAT_EQ(pair[5], (5.0f * 0.0f + 200.0f) / 6.0f);
    EXPECT_EQ(camState.distance, 300);
}

// Following a flight, kinds 0 and 1 pull back 64 a frame up to 2048 while
// the ball rolls (height below 128) or flies high (above 512), and their eye
// depth is softened beyond 18944; other kinds keep their distance.
TEST_F(CameraTest, FlightFollowPushBackAndSoftLimit)
{
    const struct {
        uint8_t kind;
        float height;
        int16_t from, to;
        float eyeY;
    } cases[] = {
        {0, 110, 0, 64, -2432},   {1, 110, 0, 64, -3835},     {0, 300, 500, 0, -2432},
        {1, 600, 0, 64, -3835},   {0, 600, 2016, 2048, -2432}, {2, 110, 300, 300, -5800},
    };
    matchState.landingPubX = matchState.landingX = 1000;
    matchState.landingZ = 0;
    ballObject.posX = 1000.0f;
    float pair[6];
    for (const auto &c : cases) {
        camUserChoiceSet(c.kind, 0, CAM_FOLLOW_NONE);
        camState.variant = CAM_VARIANT_FLIGHT;
        camState.smoothing = 15.0f;
        camState.distance = c.from;
        ballObject.posY = -c.height;
        camResetView();
        step(pair);
        EXPECT_EQ(camState.distance, c.to) << int(c.kind) << " " << c.height;
        EXPECT_FLOAT_EQ(pair[1], (13.0f * -10000.0f + c.eyeY) / 14.0f);
    }
    // An eye far back comes in by (5 x z + 18944) / 6 once eased.
    camUserChoiceSet(1, 0, CAM_FOLLOW_NONE);
    camState.variant = CAM_VARIANT_FLIGHT;
    camState.smoothing = 15.0f;
    camState.distance = 0;
    ballObject.posY = -300.0f;
    camSetEye(0.0f, -3835.0f, 30000.0f);
    step(pair);
    float eased = (9439.0f + 0.0f + 0.0f + 15.0f * 30000.0f) / 16.0f;
    EXPECT_FLOAT_EQ(pair[2], (5.0f * eased + 18944.0f) / 6.0f);
}

// The free follow: the lead moves 24 a frame toward the attacking side of
// the last toucher as the ball step copies him (not the touch record's
// own entry, which a deflection or a keeper's hold overrides) up to the bound; an owner is framed with the weight
// (1280 - d) / 76.8 where d is measured to where he will be in 8 frames;
// S eases to 18 while the countdown runs; at a corner's and a goal kick's
// early steps the aim keeps the present depth, in their other steps S is
// 14; at the goal kick's restart moment the aim is the taker's spot.
TEST_F(CameraTest, FreeFollowLeadOwnerAndDivisor)
{
    float pair[6];
    camState.variant = CAM_VARIANT_FREE;
    const struct {
        uint8_t toucher;
        int16_t from, to;
    } leads[] = {{3, 0, 24}, {14, 24, 0}, {3, 250, 256}, {255, -250, -256}};
    for (const auto &l : leads) {
        matchState.ballRefPlayerId = l.toucher;
        matchState.lastTouchers[0] = l.toucher == 3 ? 14 : 3;
        camState.sideOffset = l.from;
        step(pair);
        EXPECT_EQ(camState.sideOffset, l.to) << int(l.toucher) << " " << l.from;
    }
    // The owner 1000 away, then 400 away but running 100 a frame away.
    const struct {
        float x, velX;
    } owners[] = {{1000.0f, 0.0f}, {400.0f, 100.0f}};
    for (const auto &o : owners) {
        matchState.ballOwnerId = 5;
        motPlayers[5].posX = o.x;
        motPlayers[5].velX = o.velX;
        camState.smoothing = 0.0f;
        camState.sideOffset = -256;
        step(pair);
        float d = o.x + 8.0f * o.velX, w = (1280.0f - d) / 76.8f;
        EXPECT_FLOAT_EQ(pair[3], 0.1f * (0.0f * (10.0f - w) + o.x * w) - 256.0f) << o.x;
    }
    matchState.ballOwnerId = 0;
    camState.countdown = 5;
    camState.smoothing = 19.0f;
    step(pair);
    step(pair);
    EXPECT_EQ(camState.smoothing, 18.0f);
    camState.countdown = 0;
    // Goal kick step 3 keeps the depth; step 1 sets S to 14.
    ballObject.posZ = 3000.0f;
    for (uint8_t s : {3, 1}) {
        phase(MT_PHASE_GOAL_KICK, s);
        camState.smoothing = 30.0f;
        camSetTarget(0.0f, -142.0f, 700.0f);
        step(pair);
        EXPECT_EQ(camState.smoothing, s == 3 ? 29.0f : 14.0f) << int(s);
        if (s == 3) {
            EXPECT_FLOAT_EQ(pair[5], 700.0f);
        }
    }
    // Its restart moment, not faded in: the taker's spot at once.
    phase(MT_PHASE_GOAL_KICK, 2);
    mtFadeReset();
    matchState.kickerId = 3;
    float spotX, spotZ;
    mtRestartSpot(&spotX, &spotZ, 3);
    step(pair);
    EXPECT_EQ(pair[3], clampf(spotX + 256.0f, -13056.0f, 13056.0f));
}

// The end family: a throw-in's re-place is immediate, the flight aims at
// the midpoint of landing point and ball, and in the goal phase the owner is
// framed with his x beyond the limits.
TEST_F(CameraTest, EndFamilyVariants)
{
    camUserChoiceSet(10, 0, CAM_FOLLOW_NONE);
    float pair[6];
    phase(MT_PHASE_THROW_IN, 0);
    camState.variant = CAM_VARIANT_REPLACE;
    ballObject.posX = 1000.0f;
    ballObject.posZ = 500.0f;
    step(pair);
    EXPECT_EQ(pair[3], 1000.0f);
    EXPECT_EQ(pair[5], 500.0f);
    gameSettings.paused = 1;   // placed at once from here on
    phase(MT_PHASE_IN_PLAY, 0);
    camState.variant = CAM_VARIANT_FLIGHT;
    matchState.landingX = 2000;
    matchState.landingZ = 1000;
    ballObject.posX = ballObject.posZ = 0.0f;
    step(pair);
    EXPECT_EQ(pair[3], 1000.0f);
    EXPECT_EQ(pair[5], 500.0f);
    phase(MT_PHASE_GOAL, 0);
    camState.variant = CAM_VARIANT_FREE;
    matchState.ballOwnerId = 5;
    motPlayers[5].posX = 12000.0f;
    motPlayers[5].posZ = 9000.0f;
    step(pair);
    EXPECT_EQ(pair[3], 12000.0f);
    EXPECT_EQ(pair[5], 7936.0f);
    gameSettings.paused = 0;
}

// Mode 10 re-places the standard camera: variant 3, settled, one step, and
// the view kept as the saved eye and target.
TEST_F(CameraTest, ModeTenSettlesAndKeepsTheView)
{
    phase(MT_PHASE_CORNER, 0);
    ballObject.posX = 3000.0f;
    ballObject.posZ = 1000.0f;
    mtCameraModeSet(MT_CAM_MODE_STANDARD_REPLACED);
    camUpdate();
    EXPECT_EQ(camState.variant, CAM_VARIANT_REPLACE);
    EXPECT_NEAR(camGetTargetX(), 3000.0f + 256.0f, 1.0f);
    EXPECT_NEAR(camGetTargetZ(), 1000.0f, 1.0f);
    EXPECT_EQ(camState.savedEye[0], camGetEyeX());
    EXPECT_EQ(camState.savedEye[2], camGetEyeZ());
    EXPECT_EQ(camState.savedTarget[0], camGetTargetX());
}

// A settle is a hundred follow steps, each with its side effects.
TEST_F(CameraTest, SettleRunsAHundredFollowSteps)
{
    camState.countdown = 150;
    camSettle();
    EXPECT_EQ(camState.countdown, 50u);
}

// While the game is paused the lead stays where it is and kinds 0 and 1 do
// not pull back in flight.
TEST_F(CameraTest, PausedFollowKeepsTheLeadAndThePushBack)
{
    gameSettings.paused = 1;
    matchState.ballRefPlayerId = 3;   // side 0: the lead would move to +256
    camState.sideOffset = 100;
    float pair[6];
    camGetEye(pair);
    camGetTarget(pair + 3);
    camFollowStep(pair);
    EXPECT_EQ(camState.sideOffset, 100);
    camState.variant = CAM_VARIANT_FLIGHT;
    camState.distance = 640;
    matchState.landingPubX = matchState.landingX = 4000;
    matchState.landingZ = 0;
    ballObject.posY = -600.0f;   // flying high
    camFollowStep(pair);
    EXPECT_EQ(camState.distance, 0);
    gameSettings.paused = 0;
}

// Eased moves of the re-place and of the corner's walk-up: the end family
// re-places at (5 x old + new) / 6 outside phases 0 and 3; at a corner's
// steps 0-1 the side family keeps its depth (the target z stays).
TEST_F(CameraTest, EasedRePlaceAndTheCornersKeptDepth)
{
    camUserChoiceSet(10, 0, CAM_FOLLOW_NONE);
    phase(MT_PHASE_FREE_KICK, 0);
    camState.variant = CAM_VARIANT_REPLACE;
    ballObject.posX = 3000.0f;
    float pair[6];
    step(pair);
    EXPECT_EQ(pair[3], 3000.0f / 6.0f);
    camUserChoiceSet(0, 0, CAM_FOLLOW_NONE);
    camState.variant = CAM_VARIANT_FREE;
    ballObject.posZ = 3000.0f;
    for (uint8_t s : {uint8_t(0), uint8_t(1)}) {
        phase(MT_PHASE_CORNER, s);
        camSetTarget(0.0f, -142.0f, 777.0f);
        step(pair);
        EXPECT_EQ(pair[5], 777.0f) << int(s);
    }
}

// The free follow eases S back by 1 a frame: to 18 while the countdown runs,
// to 14 without it.
TEST_F(CameraTest, FreeFollowEasesTheDivisorBackToItsFloor)
{
    const struct {
        uint32_t countdown;
        float from, floor;
    } cases[] = {{0, 16.0f, 14.0f}, {10, 20.0f, 18.0f}};
    for (const auto &c : cases) {
        camState.variant = CAM_VARIANT_FREE;
        camState.smoothing = c.from;
        camState.countdown = c.countdown;
        float pair[6];
        for (int f = 0; f < 3; f++)
            step(pair);
        EXPECT_EQ(camState.smoothing, c.floor) << c.countdown;
    }
}
