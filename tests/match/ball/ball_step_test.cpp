// The ball state step at 60 and 50 Hz: bounces, rolling to rest, swerve,
// the wet pitch, sub-steps, the just-touched state and the held ball.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/frame_rate.h"
#include "tests/match/ball_fixture.h"

INSTANTIATE_TEST_SUITE_P(Rates, BallRateTest, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "Hz50" : "Hz60"); });

// A ball without horizontal speed landing at vertSpeed v: what it rebounds
// at (before this frame's air drag) and which state it ends in.
TEST_P(BallRateTest, LandingRebound)
{
    struct Case {
        float   landing;
        float   rebound;
        uint8_t state;
    };
    const Case cases[] = {
        {3000.0f, -1781.25f, BALL_FLIGHT},   // 3000 x 152 / 256: strong enough to fly on
        {1800.0f, 0.0f, BALL_ROLL},          // -1068.75 is weaker than -1128: rolls
        {9024.0f, -5358.0f, BALL_FLIGHT},    // the upper formula from 9024 on
        {12000.0f, -(12000.0f - 9024.0f) * 184.0f / 256.0f - 5358.0f, BALL_FLIGHT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.landing);
        place(0.0f, -28.0f, 0.0f);
        motion(BALL_FLIGHT, 0, c.landing);
        frame();
        EXPECT_EQ(ballObject.state, c.state);
        EXPECT_EQ(ballObject.posY, -28.0f);
        // Air drag takes a little off the rebound in the same frame, never more than 0.4 %.
        EXPECT_LE(ballObject.vertSpeed, c.rebound * 0.996f);
        EXPECT_GE(ballObject.vertSpeed, c.rebound);
        EXPECT_EQ(matchState.landingX, BALL_NO_LANDING);
    }
}

TEST_P(BallRateTest, SpeedLostAtTheBounceLiftsTheBall)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 0, 3000.0f);
    frame();
    float still = ballObject.vertSpeed;
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 12000, 3000.0f);
    frame();
    EXPECT_LT(ballObject.speed, 12000);
    EXPECT_LT(ballObject.vertSpeed, still);
    // Grip 6 leaves 10407, the spin exchange takes 913 more: 9494. The new
    // spin is the smaller of half of that and 0.8 x 0 + 4747 / 2 + 1024.
    EXPECT_EQ(ballObject.spin, 3397);
}

TEST_P(BallRateTest, RollingBallComesToRest)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 300, 0.0f, 0);
    frame();
    // One step turns the spin up past the speed, which then caps it.
    EXPECT_EQ(ballObject.spin, ballObject.speed);
    int32_t last = ballObject.speed;
    int frames = 1;
    while (ballObject.state == BALL_ROLL && frames < 200) {
        frame();
        EXPECT_LE(ballObject.speed, last);
        last = ballObject.speed;
        frames++;
    }
    EXPECT_EQ(ballObject.state, BALL_REST);
    EXPECT_LT(ballObject.speed, 256);
    EXPECT_GT(ballObject.posX, 0.0f);
    EXPECT_EQ(ballObject.posZ, 0.0f);
    EXPECT_EQ(ballObject.posY, -28.0f);
}

TEST_P(BallRateTest, FastRollingBallHopsOnlyForTheRealBall)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 12000, 0.0f, 12000);
    float lowest = -28.0f;
    for (int i = 0; i < 30; i++) {
        frame();
        EXPECT_LE(ballObject.posY, -28.0f);
        EXPECT_GE(ballObject.posY, -37.0f);
        lowest = std::min(lowest, ballObject.posY);
    }
    EXPECT_LT(lowest, -28.0f);
}

// The hop of a rolling ball starts above 6144: a ball at 6150 hops 0-9
// units on most draws, one at 6144 never.
TEST_P(BallRateTest, RollingHopStartsAbove6144)
{
    for (int32_t speed : {6150, 6144}) {
        int hops = 0;
        for (uint32_t k = 1; k <= 20; k++) {
            mtRandomSeedSet(k * 2654435761u);
            place(0.0f, -28.0f, 0.0f);
            motion(BALL_ROLL, speed, 0.0f, speed);
            frame();
            hops += ballObject.posY < -28.0f;
        }
        if (speed > 6144) {
            EXPECT_GT(hops, 10);
        } else {
            EXPECT_EQ(hops, 0);
        }
    }
}

TEST_P(BallRateTest, SwerveOnlyWithACurveCount)
{
    struct Case {
        uint16_t curveCount;
        uint8_t  curveSide;
        int      sign;   // expected change of direction
    };
    const Case cases[] = {{0, 1, 0}, {0, 0, 0}, {96, 1, 1}, {96, 0, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.curveCount * 10 + c.curveSide);
        place(0.0f, -500.0f, 0.0f);
        motion(BALL_FLIGHT, 20000, -1000.0f, 0, 0x1000);
        ballObject.curveCount = c.curveCount;
        ballObject.curveSide = c.curveSide;
        frame();
        int d = static_cast<int16_t>(ballObject.direction - 0x1000);
        EXPECT_EQ(d > 0 ? 1 : d < 0 ? -1 : 0, c.sign);
    }

    // No swerve kick at a bounce either without a curve count.
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 20000, 3000.0f, 0, 0x1000);
    ballObject.curveCount = 0;
    frame();
    EXPECT_EQ(ballObject.direction, 0x1000);
    EXPECT_EQ(ballObject.curveCount, 0);
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 20000, 3000.0f, 0, 0x1000);
    ballObject.curveCount = 96;
    frame();
    EXPECT_NE(ballObject.direction, 0x1000);
    EXPECT_EQ(ballObject.curveCount, 96 + 64);
}

// A swerving ball's bounce worked by hand on a dry pitch: the flight swerve,
// grip, the swerve kick (below 16384 from 20480 - speed, above from the
// speed's steps of 4096 past 12288, capped at 0xc000), the spin exchange
// either way, the lift from the lost speed and the new spin.  Direction, spin
// and curve count do not depend on the frame rate; the speed after the air
// drag is the 60 Hz one.
TEST_P(BallRateTest, SwervingBounceKicksTheDirectionAndTradesSpin)
{
    struct Case {
        int32_t  speed, spin;
        float    landing;
        uint16_t curveCount;
        uint8_t  curveSide;
        uint16_t direction;
        uint16_t directionAfter;
        int32_t  spinAfter;
        int32_t  speedAfter60;
    };
    const Case cases[] = {
        // swerve 71, grip 6 leaves 6938, kick 13542, spin takes 405: 6533
        {8000, 0, 2000.0f, 8, 1, 0x1000, 17709, 2657, 6523},
        // swerve -35, grip 14 leaves 21563, kick 1024 / 2, spin gives 2499: 24062
        {24000, 20000, 3000.0f, 48, 0, 0x1000, 3549, 12031, 23968},
        // swerve 71, grip 0 leaves 844, kick 157088 capped at 0xc000, spin takes 6: 838
        {1000, 0, 2000.0f, 1, 1, 0, 49223, 419, 837},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        BallFields f{};
        f.state = BALL_FLIGHT;
        f.speed = c.speed;
        f.spin = c.spin;
        f.vertSpeed = c.landing;
        f.curveCount = c.curveCount;
        f.curveSide = c.curveSide;
        f.direction = c.direction;
        f.posY = -28.0f;
        ballStateStep(1, f, nullptr, 1);
        EXPECT_EQ(f.state, BALL_FLIGHT);
        EXPECT_EQ(f.posY, -28.0f);
        EXPECT_EQ(f.direction, c.directionAfter);
        EXPECT_EQ(f.spin, c.spinAfter);
        EXPECT_EQ(f.curveCount, c.curveCount + 64);
        if (!GetParam()) {
            EXPECT_EQ(f.speed, c.speedAfter60);
        }
    }
}

TEST_P(BallRateTest, WetPitchKeepsMoreSpeedAtTheBounce)
{
    auto bounceSpeed = [&](int32_t effect) {
        MtBallService svc{};
        static int32_t s_effect;
        s_effect = effect;
        svc.venueEffectOn = [] { return s_effect; };
        mtBallServiceSet(&svc);
        ballPitchWetLatch();
        place(0.0f, -28.0f, 0.0f);
        motion(BALL_FLIGHT, 10000, 3000.0f, 0);
        frame();
        return ballObject.speed;
    };
    int32_t dry = bounceSpeed(0);
    EXPECT_EQ(ballPitchWet(), 0);
    int32_t wet = bounceSpeed(1);
    EXPECT_EQ(ballPitchWet(), 1);
    // 2/256 of the speed at the grip, and a little less lost to the spin.
    EXPECT_GT(wet - dry, 10000 * 2 / 256);
    EXPECT_LE(wet - dry, 10000 * 2 / 256 + 16);
}

TEST_P(BallRateTest, SubStepsZeroCountsAsOne)
{
    const uint8_t states[] = {BALL_FLIGHT, BALL_ROLL};
    for (uint8_t state : states) {
        BallFields a{}, b{};
        a.state = state;
        a.speed = 18000;
        a.spin = 3000;
        a.vertSpeed = state == BALL_FLIGHT ? -2500.0f : 0.0f;
        a.curveCount = 120;
        a.posX = 100.0f;
        a.posY = state == BALL_FLIGHT ? -300.0f : -28.0f;
        a.direction = 0x2345;
        b = a;
        ballStep(1, a, nullptr, 0);
        ballStep(1, b, nullptr, 1);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << int(state);
    }
}

TEST_P(BallRateTest, JustTouchedPicksFlightOrRollWithoutMoving)
{
    struct Case {
        float   y, vertSpeed;
        uint8_t state;
    };
    const Case cases[] = {
        {-28.0f, 0.0f, BALL_ROLL},
        {-36.0f, 0.0f, BALL_ROLL},
        {-37.0f, 0.0f, BALL_FLIGHT},
        {-28.0f, -10.0f, BALL_FLIGHT},
    };
    for (const Case &c : cases) {
        place(50.0f, c.y, 60.0f);
        motion(BALL_TOUCHED, 9000, c.vertSpeed);
        frame();
        EXPECT_EQ(ballObject.state, c.state) << c.y;
        EXPECT_EQ(ballObject.posX, 50.0f);
        EXPECT_EQ(ballObject.posY, c.y);
    }
    // Any state above 4 is at rest.
    place(0.0f, -80.0f, 0.0f);
    motion(9, 5000, 100.0f);
    frame();
    EXPECT_EQ(ballObject.speed, 0);
    EXPECT_EQ(ballObject.posY, -28.0f);
}

// The keeper's hands: the ball glides in over seven frames and then sits at
// the hand point; the keeper's side becomes the side with the ball.
TEST_P(BallRateTest, HeldBallGlidesIntoTheHands)
{
    PlayerObject *keeper = actor(12);
    keeper->posX = -12000.0f;
    keeper->posZ = 300.0f;
    keeper->facing = 0x4000;
    keeper->speed = 700;
    keeper->motion->motionId = 429;
    matchState.ballHolderId = 12;
    mtMotionHandPoint(keeper, keeper->motion->motionId, keeper->motion->time, keeper->facing, keeper->motion->mirror);
    const float hand[3] = {matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ};

    place(-11000.0f, -28.0f, 0.0f);
    motion(BALL_HANDS, 0, 500.0f, 300);
    ballObject.contactKind = 5;
    const float shares[] = {1.0f / 8, 1.0f / 7, 1.0f / 6, 1.0f / 5, 1.0f / 4, 1.0f / 3, 1.0f / 2, 1.0f};
    for (int hf = 0; hf < 8; hf++) {
        float bx = ballObject.posX;
        ballStepReal(keeper, 1);
        EXPECT_NEAR(ballObject.posX, bx + (hand[0] - bx) * shares[hf], 0.01f) << hf;
        EXPECT_EQ(ballObject.handFrames, hf + 1);
    }
    EXPECT_EQ(ballObject.posX, hand[0]);
    EXPECT_EQ(ballObject.posY, hand[1]);
    EXPECT_EQ(ballObject.posZ, hand[2]);
    EXPECT_EQ(ballObject.direction, 0x4000);
    EXPECT_EQ(ballObject.speed, 700);
    EXPECT_EQ(ballObject.vertSpeed, 0.0f);
    EXPECT_EQ(ballObject.spin, 0);
    EXPECT_EQ(ballObject.contactKind, 0);
    EXPECT_EQ(matchState.ballOwnerId, 12);
    EXPECT_EQ(matchState.ballRefPlayerId, 12);
    EXPECT_EQ(matchState.sideDefending[1], 0);
    EXPECT_EQ(matchState.sideDefending[0], 1);

    // handFrames stops at 32; in a resting motion the ball stays on the ground.
    ballObject.handFrames = 32;
    ballStepReal(keeper, 1);
    EXPECT_EQ(ballObject.handFrames, 32);
    keeper->motion->motionId = 114;
    ballStepReal(keeper, 1);
    EXPECT_EQ(ballObject.posX, hand[0]);
    EXPECT_EQ(ballObject.posY, -28.0f);
}

// Bouncing at vertSpeed -1 divides by |vertSpeed + 1| = 0 as written: a
// moving ball takes the full grip and the step stays finite.
TEST_P(BallRateTest, BounceAtVertSpeedMinusOneStaysFinite)
{
    place(0.0f, -27.0f, 0.0f);
    motion(BALL_FLIGHT, 5000, -1.0f, 100);
    ballObject.posY = -20.0f;   // below the ground: the y > -28 bounce branch
    frame();
    EXPECT_EQ(ballObject.posY, -28.0f);
    EXPECT_GT(ballObject.speed, 0);
    EXPECT_TRUE(std::isfinite(ballObject.vertSpeed));
}

// Two kicks worked frame by frame from the ball's formulas (60 Hz, dry,
// standard pitch), every operation rounded to single precision: direction
// 0x1000 (cos x 4096 = 2896, -sin x 4096 = -1567 in the sine table).  Lift 4
// climbs, lands in frame 6 and rolls; lift 8 at speed 16000 stays in the air
// with the fast-ball drag.  The gravity factor 0.005319149 gives g = 3 at
// lift 4 and 7 at lift 8 where a true division by 188 gives 4 and 8.
TEST_F(BallTest, GoldenFlightLift4And8)
{
    struct Frame {
        int     n;
        float   x, y, z;
        uint8_t state;
    };
    struct Kick {
        int32_t speed, lift, spin;
        Frame   frames[10];
    };
    const Kick kicks[] = {
        {6000, 4, 1500, {
            {1, 21.6484375f, -30.9375f, -8.96875f, 1},
            {2, 43.2695312f, -32.7999954f, -17.9257812f, 1},
            {3, 64.8632812f, -33.2339325f, -26.8710938f, 1},
            {4, 86.4257812f, -32.2412033f, -35.8046875f, 1},
            {5, 107.960938f, -29.8237114f, -44.7265625f, 1},
            {6, 129.46875f, -28.0f, -53.6367188f, 2},
            {7, 148.355469f, -28.0f, -61.4609375f, 2},
            {8, 167.019531f, -28.0f, -69.1953125f, 2},
            {9, 185.496094f, -28.0f, -76.8515625f, 2},
            {10, 203.820312f, -28.0f, -84.4414062f, 2},
        }},
        {16000, 8, 3000, {
            {1, 57.7382812f, -33.875f, -23.9140625f, 1},
            {2, 115.285156f, -38.8171921f, -47.7460938f, 1},
            {3, 172.640625f, -42.807148f, -71.5f, 1},
            {4, 229.808594f, -45.8137932f, -95.1757812f, 1},
            {5, 286.789062f, -47.7827682f, -118.773438f, 1},
            {6, 343.582031f, -48.2433434f, -142.292969f, 1},
            {7, 400.1875f, -47.2012978f, -165.734375f, 1},
            {8, 456.609375f, -44.6623611f, -189.101562f, 1},
            {9, 512.84375f, -40.986454f, -212.390625f, 1},
            {10, 568.894531f, -36.3570633f, -235.605469f, 1},
        }},
    };
    for (const Kick &k : kicks) {
        SCOPED_TRACE(k.lift);
        ballResetToCentre();
        ballObject.spin = k.spin;
        ballObject.curveCount = 0;
        ballKick(actor(2), 0x1000, k.speed, k.lift, 0);
        ASSERT_EQ(ballObject.state, BALL_FLIGHT);
        for (const Frame &fr : k.frames) {
            SCOPED_TRACE(fr.n);
            frame();
            EXPECT_EQ(ballObject.posX, fr.x);
            EXPECT_EQ(ballObject.posY, fr.y);
            EXPECT_EQ(ballObject.posZ, fr.z);
            EXPECT_EQ(ballObject.state, fr.state);
        }
    }
}

// The frame-rate set: mode 1 is the 50 Hz column, every other mode the 60 Hz
// column (a mode of 2 is still stored as given); applying twice changes
// nothing; the start-up reduces the system mode to 0 or 1 and stores the
// frames per second.
TEST_F(BallTest, FrameRateSets)
{
    struct Case {
        int32_t mode;
        float   speed, drag, lift, roll;
    };
    const Case cases[] = {
        {0, 256.0f, 4551266.0f, 1400000.0f, 160.0f},
        {1, 213.0f, 2654905.25f, 1100000.0f, 120.0f},
        {2, 256.0f, 4551266.0f, 1400000.0f, 160.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        for (int twice = 0; twice < 2; twice++) {
            mtFrameRateModeSet(c.mode);
            EXPECT_EQ(gameSettings.frameRateMode, c.mode);
            EXPECT_EQ(gameSettings.speedDivisor, c.speed);
            EXPECT_EQ(gameSettings.ballDragDivisor, c.drag);
            EXPECT_EQ(gameSettings.ballLiftDivisor, c.lift);
            EXPECT_EQ(gameSettings.rollDivisorBase, c.roll);
        }
    }
    mtFrameRateStart(1);
    EXPECT_EQ(gameSettings.frameRate, 50);
    EXPECT_EQ(gameSettings.frameRateMode, 1);
    mtFrameRateStart(5);
    EXPECT_EQ(gameSettings.frameRate, 60);
    EXPECT_EQ(gameSettings.frameRateMode, 0);
}

// A ball rolling at 20000 before any pitch set-up gave the roll divisor a
// value (or after a venue scaled it to nothing) rolls as on a standard pitch
// of the current frame rate and comes to rest, instead of dividing by zero.
TEST_P(BallRateTest, RollWithoutAPitchDivisorComesToRest)
{
    auto rollToRest = [](float divisor, int32_t *frames) {
        ballResetToCentre();
        ballObject.rollDivisor = divisor;
        motion(BALL_ROLL, 20000, 0.0f);
        for (*frames = 1; *frames < 2000; ++*frames) {
            ballStepReal(nullptr, 1);
            EXPECT_GE(ballObject.speed, 0);
            if (ballObject.state == BALL_REST)
                break;
        }
        return ballObject.posX;
    };
    mtRandomSeedSet(1);
    int32_t standardFrames = 0;
    float standardX = rollToRest(gameSettings.rollDivisorBase, &standardFrames);
    EXPECT_GT(standardFrames, 60);
    EXPECT_LT(standardFrames, 2000);
    for (float divisor : {0.0f, -40.0f, 0.5f, std::nanf("")}) {
        SCOPED_TRACE(divisor);
        mtRandomSeedSet(1);
        int32_t frames = 0;
        float x = rollToRest(divisor, &frames);
        EXPECT_EQ(frames, standardFrames);
        EXPECT_EQ(x, standardX);
    }
}

// The grip quotient speed / |vertSpeed + 1| below 1 divides as written: at
// vertSpeed -0.5 a ball of speed 13 has the quotient 26 and the full grip
// 28, so the spin exchange adds (68 - 28) / 2 x 249^2 / 512 / 28 = 86 (with
// the quotient taken as 13 it would be grip 26 and 90).  Speed 99, then the
// air drag: 98; the rebound is weak, the ball rolls.
TEST_F(BallTest, GripQuotientBelowOne)
{
    place(0.0f, -20.0f, 0.0f);
    motion(BALL_FLIGHT, 13, -0.5f, 2000);
    frame();
    EXPECT_EQ(ballObject.speed, 98);
    EXPECT_EQ(ballObject.state, BALL_ROLL);
}

// The predicted ball leaves the hands along the heading of the owner: actor
// 0 is an owner like any other, only 255 (nobody) reads as actor 1.
TEST_F(BallTest, PredictedBallLeavesTheOwnersHands)
{
    actor(0)->heading = 0x3000;
    actor(1)->heading = 0x1000;
    actor(5)->heading = 0x5000;
    const struct {
        uint8_t  owner;
        uint16_t direction;
    } cases[] = {{0, 0x3000}, {255, 0x1000}, {5, 0x5000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.owner);
        place(0.0f, -28.0f, 0.0f);
        motion(BALL_HANDS, 3000, 0.0f);
        matchState.ballOwnerId = c.owner;
        ballPredictPath(1);
        EXPECT_EQ(ballObject.predDirection[0], c.direction);
    }
}

TEST_F(BallTest, ResetToCentre)
{
    place(5000.0f, -300.0f, 2000.0f);
    motion(BALL_FLIGHT, 20000, -900.0f);
    ballObject.velX = 3.0f;
    ballObject.scratch.posX = 77.0f;
    ballObject.predX[100] = 9.0f;
    ballResetToCentre();
    EXPECT_EQ(ballObject.active, 1);
    EXPECT_EQ(ballObject.state, BALL_REST);
    EXPECT_EQ(ballObject.speed, 0);
    EXPECT_EQ(ballObject.velX, 0.0f);
    EXPECT_EQ(ballObject.vertSpeed, 0.0f);
    EXPECT_EQ(ballObject.posY, -28.0f);
    EXPECT_EQ(ballObject.scratch.posX, 0.0f);
    EXPECT_EQ(ballObject.predX[100], 0.0f);
    EXPECT_EQ(ballObject.predY[223], -28.0f);
}

namespace {
int32_t netYes() { return 1; }
int32_t netNo() { return 0; }
float   pace125() { return 1.25f; }
}  // namespace

// On a network client the ball moves by the network pace (gravity does not),
// and a held ball without a holder follows the newest toucher.
TEST_F(BallTest, NetworkClientPace)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 25600, 0.0f, 25600, 0);
    frame();
    float host = ballObject.posX;

    MtNetService net{};
    net.isActive = netYes;
    net.isHost = netNo;
    mtNetServiceSet(&net);
    MtBallService svc{};
    svc.netPaceFactor = pace125;
    mtBallServiceSet(&svc);
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 25600, 0.0f, 25600, 0);
    frame();
    EXPECT_FLOAT_EQ(ballObject.posX, host / 1.25f);

    // Paused: no scaling.
    svc.netPaused = netYes;
    mtBallServiceSet(&svc);
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 25600, 0.0f, 25600, 0);
    frame();
    EXPECT_EQ(ballObject.posX, host);
    svc.netPaused = netNo;
    mtBallServiceSet(&svc);

    // In the hands with no holder: the newest toucher holds it; the
    // prediction names him the owner when there is none.
    matchState.lastTouchers[0] = 12;
    actor(12)->facing = 0x2000;
    actor(12)->heading = 0x2000;
    actor(12)->motion->motionId = 429;
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_HANDS, 0, 0.0f);
    frame();
    EXPECT_EQ(ballObject.direction, 0x2000);
    EXPECT_EQ(ballObject.handFrames, 1);
    matchState.ballOwnerId = 0;
    ballPredictPath(1);
    EXPECT_EQ(matchState.ballOwnerId, 12);
    // Nobody touched it yet: actor 1 holds it and becomes the owner.
    matchState.lastTouchers[0] = MT_NO_ACTOR;
    matchState.ballOwnerId = 0;
    motion(BALL_HANDS, 0, 0.0f);
    ballPredictPath(1);
    EXPECT_EQ(matchState.ballOwnerId, 1);
    mtNetServiceSet(nullptr);
}
