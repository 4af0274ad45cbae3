// Path prediction: the predicted path equals the stepped ball, and the
// searches of ballPredictUntil.
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "tests/match/ball_fixture.h"

namespace {

struct Launch {
    const char *name;
    uint8_t  state;
    int32_t  speed;
    float    vertSpeed;
    int32_t  spin;
    uint16_t direction;
    uint16_t curveCount;
    uint8_t  curveSide;
    float    y;
};

const Launch kLaunches[] = {
    {"ground pass", BALL_ROLL, 20000, 0.0f, 2000, 0x1000, 0, 0, -28.0f},
    {"curled lob", BALL_FLIGHT, 26000, -6000.0f, 4000, 0x3000, 110, 1, -28.0f},
    {"driven shot", BALL_FLIGHT, 40000, -1500.0f, -6000, 0xf000, 70, 0, -60.0f},
    {"high ball", BALL_FLIGHT, 4000, -12000.0f, 0, 0x8000, 0, 0, -28.0f},
    {"dropping", BALL_FLIGHT, 9000, 2500.0f, 1500, 0xc000, 200, 1, -900.0f},
    {"touched", BALL_TOUCHED, 15000, 0.0f, 0, 0x2000, 0, 0, -28.0f},
};

}  // namespace

TEST_P(BallRateTest, PredictionEqualsStepping)
{
    for (const Launch &l : kLaunches) {
        SCOPED_TRACE(l.name);
        place(-3000.0f, l.y, 1000.0f);
        motion(l.state, l.speed, l.vertSpeed, l.spin, l.direction);
        ballObject.curveCount = l.curveCount;
        ballObject.curveSide = l.curveSide;
        ballPredictPath(BALL_PRED_FRAMES);
        BallObject predicted = ballObject;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            frame();
            ASSERT_EQ(ballObject.posX, predicted.predX[k]) << k;
            ASSERT_EQ(ballObject.posZ, predicted.predZ[k]) << k;
            ASSERT_EQ(ballObject.speed, predicted.predSpeed[k]) << k;
            ASSERT_EQ(ballObject.direction, predicted.predDirection[k]) << k;
            if (ballObject.state == BALL_ROLL) {
                // The real ball's rolling hop: 0-9 units.
                ASSERT_LE(predicted.predY[k] - ballObject.posY, 9.0f) << k;
                ASSERT_GE(predicted.predY[k] - ballObject.posY, 0.0f) << k;
            } else {
                ASSERT_EQ(ballObject.posY, predicted.predY[k]) << k;
            }
        }
    }
}

// The path each call gives against the ball stepped afresh from the real one:
// all six arrays and the scratch ball left at the last entry.
static void expectFreshPath(int32_t n, const char *what)
{
    BallFields f;
    ballFieldsLoad(f);
    for (int32_t k = 0; k < n; k++) {
        ballStep(1, f, nullptr, 1);
        ASSERT_EQ(ballObject.predX[k], f.posX) << what << " entry " << k;
        ASSERT_EQ(ballObject.predY[k], f.posY) << what << " entry " << k;
        ASSERT_EQ(ballObject.predZ[k], f.posZ) << what << " entry " << k;
        ASSERT_EQ(ballObject.predSpeed[k], f.speed) << what << " entry " << k;
        ASSERT_EQ(ballObject.predDirection[k], f.direction) << what << " entry " << k;
        ASSERT_EQ(ballObject.predVert[k], static_cast<int32_t>(f.vertSpeed)) << what << " entry " << k;
    }
    ASSERT_EQ(std::memcmp(&ballObject.scratch, &f, sizeof f), 0) << what;
}

// Called frame after frame, the prediction carries on the path it stepped
// before: it must give what a fresh stepping gives while the real ball
// follows the path (with its rolling hop and swerve count, which the
// predicted roll does not keep), after short calls, after a kick, and when
// the pitch, the venue's rolling resistance or the frame rate changes the
// step.  A ball one frame on that differs from the path only in its height
// or its swerve count must be stepped afresh unless it rolls.
TEST_F(BallTest, PredictionCarriedOnFrameToFrameEqualsAFreshOne)
{
    Launch curledRoll = {"fast curled roll", BALL_ROLL, 24000, 0.0f, 3000, 0x5000, 90, 1, -28.0f};
    std::vector<Launch> launches(std::begin(kLaunches), std::end(kLaunches));
    launches.push_back(curledRoll);
    for (const Launch &l : launches) {
        SCOPED_TRACE(l.name);
        setRate(false);
        ballPitchFlags = 0;
        place(-3000.0f, l.y, 1000.0f);
        motion(l.state, l.speed, l.vertSpeed, l.spin, l.direction);
        ballObject.curveCount = l.curveCount;
        ballObject.curveSide = l.curveSide;
        for (int frameNo = 0; frameNo < 300; frameNo++) {
            if (frameNo == 4)
                ballObject.posY -= 1.0f;
            if (frameNo == 6)
                ballObject.curveCount += 1;
            int32_t n = frameNo % 7 == 3 ? 24 : BALL_PRED_FRAMES;
            ballPredictPath(n);
            expectFreshPath(n, "frame");
            if (HasFatalFailure())
                return;
            if (frameNo == 80)
                ballObject.rollDivisor *= 1.25f;   // another venue's grass
            if (frameNo == 100)
                ballPitchFlags = 1;   // the rain comes
            if (frameNo == 150)
                setRate(true);
            if (frameNo == 200) {
                motion(BALL_ROLL, 18000, 0.0f, 0, uint16_t(l.direction + 0x4000));   // a touch turns it
                ballPredictPath(BALL_PRED_FRAMES);
                expectFreshPath(BALL_PRED_FRAMES, "touch");
            }
            frame();
        }
    }
}

TEST_F(BallTest, PredictPathOfABallAtRestAndItsBounds)
{
    place(500.0f, -28.0f, -700.0f);
    motion(BALL_REST, 0, 0.0f);
    ballObject.predX[5] = 1.0f;
    ballPredictPath(BALL_PRED_FRAMES);
    for (int k = 0; k < BALL_PRED_FRAMES; k++) {
        ASSERT_EQ(ballObject.predX[k], 500.0f);
        ASSERT_EQ(ballObject.predY[k], -28.0f);
        ASSERT_EQ(ballObject.predZ[k], -700.0f);
        ASSERT_EQ(ballObject.predSpeed[k], 0);
    }
    // n <= 0 writes nothing; n beyond the arrays is held to 224.
    ballObject.predX[0] = 7.0f;
    ballPredictPath(0);
    ballPredictPath(-3);
    EXPECT_EQ(ballObject.predX[0], 7.0f);
    BallObject before = ballObject;
    ballPredictPath(100000);
    EXPECT_EQ(ballObject.predX[0], 500.0f);
    EXPECT_EQ(ballObject.outSpeed, before.outSpeed);
    EXPECT_EQ(ballPredIndex(-1), 0);
    EXPECT_EQ(ballPredIndex(223), 223);
    EXPECT_EQ(ballPredIndex(512), 223);
}

TEST_F(BallTest, PredictFramesAdvancesTheScratchOnly)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 10000, 0.0f, 10000);
    ballFieldsLoad(ballObject.scratch);
    ballObject.predX[0] = 3.0f;
    ballPredictFrames(0);
    float one = ballObject.scratch.posX;
    EXPECT_GT(one, 0.0f);
    ballPredictFrames(5);
    EXPECT_GT(ballObject.scratch.posX, one);
    EXPECT_EQ(ballObject.posX, 0.0f);
    EXPECT_EQ(ballObject.predX[0], 3.0f);
}

// The search modes over the path of a lob that bounces twice.
TEST_F(BallTest, SearchModes)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 12000, -7000.0f, 0, 0);
    ballPredictPath(BALL_PRED_FRAMES);
    const BallObject path = ballObject;

    int32_t first = ballPredictUntil(0, 0);
    ASSERT_GT(first, 1);
    ASSERT_LT(first, BALL_PRED_FRAMES);
    EXPECT_EQ(path.predY[first], -28.0f);
    for (int i = 1; i < first; i++)
        EXPECT_NE(path.predY[i], -28.0f);
    EXPECT_EQ(ballObject.scratch.posX, path.predX[first]);
    EXPECT_EQ(ballObject.scratch.vertSpeed, static_cast<float>(path.predVert[first]));
    EXPECT_EQ(ballPredictUntil(0, 2), first);

    int32_t second = ballPredictUntil(0, 3);
    EXPECT_GT(second, first + 1);
    EXPECT_EQ(path.predY[second], -28.0f);

    // Mode 1 steps the ball itself and finds the same landing.
    EXPECT_EQ(ballPredictUntil(0, 1), first);
    EXPECT_EQ(ballObject.scratch.posX, path.predX[first]);

    // A height while the ball rises: mode 0 waits for the fall, mode 3 does
    // not, mode 2 reports nothing before the 49th frame.
    int32_t falling = ballPredictUntil(-200, 0);
    EXPECT_GE(path.predVert[falling - 1], 0);
    EXPECT_GE(path.predY[falling - 1], -200.0f);
    EXPECT_LT(path.predY[falling - 2], -200.0f);
    EXPECT_EQ(ballPredictUntil(-200, 3), 1);
    EXPECT_GE(ballPredictUntil(-200, 2), 49);
    EXPECT_EQ(ballPredictUntil(-200, 1), falling);

    // No landing within the arrays: 224 and the kick's landing point.
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predY[i] = -500.0f;
        ballObject.predVert[i] = 10;
    }
    matchState.landingX = 4321;
    matchState.landingZ = -876;
    EXPECT_EQ(ballPredictUntil(0, 0), BALL_PRED_FRAMES);
    EXPECT_EQ(ballObject.scratch.posX, 4321.0f);
    EXPECT_EQ(ballObject.scratch.posY, -500.0f);
    EXPECT_EQ(ballObject.scratch.posZ, -876.0f);
    matchState.landingX = matchState.landingZ = BALL_NO_LANDING;
    EXPECT_EQ(ballPredictUntil(0, 3), BALL_PRED_FRAMES);
    EXPECT_EQ(ballObject.scratch.posX, 32767.0f);
}

// A fast shot and a slow ball a few units a frame, which pins the plane.
TEST_F(BallTest, SearchStopsAtTheGoalLinePlane)
{
    const struct {
        float x;
        int32_t speed;
    } cases[] = {{12000.0f, 30000}, {13440.0f, 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        place(c.x, -400.0f, 0.0f);
        motion(BALL_FLIGHT, c.speed, 0.0f, 0, 0);
        ballPredictPath(BALL_PRED_FRAMES);
        int32_t f = ballPredictUntil(-100, 0);
        ASSERT_GE(f, 2);
        EXPECT_GE(std::abs(static_cast<int32_t>(ballObject.predX[f - 1])), 13465);
        EXPECT_LT(std::abs(static_cast<int32_t>(ballObject.predX[f - 2])), 13465);
        EXPECT_LT(ballObject.predY[f - 1], -100.0f);   // found by the plane, not the height
    }
}

TEST_F(BallTest, SteppingSearchOfARollingBallReturnsOne)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_ROLL, 8000, 0.0f, 8000);
    EXPECT_EQ(ballPredictUntil(0, 1), 1);
    // So does a ball at rest.
    motion(BALL_REST, 0, 0.0f);
    EXPECT_EQ(ballPredictUntil(0, 1), 1);
}

// A stepping search may run 512 frames; it rewrites entries 1-223 of the
// position arrays only, never past them into the neighbouring arrays.
TEST_F(BallTest, SteppingSearchStaysInsideTheArrays)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 0, -60000.0f);   // straight up, down again after 224 frames
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = ballObject.predY[i] = ballObject.predZ[i] = 1.0f;
        ballObject.predVert[i] = 2;
        ballObject.predSpeed[i] = 3;
        ballObject.predDirection[i] = 4;
    }
    int32_t found = ballPredictUntil(0, 1);
    EXPECT_GT(found, BALL_PRED_FRAMES);
    EXPECT_LT(found, 512);
    EXPECT_EQ(ballObject.predX[0], 1.0f);   // entry 0 is left as it was
    EXPECT_EQ(ballObject.predY[0], 1.0f);
    EXPECT_EQ(ballObject.predVert[0], 2);
    EXPECT_NE(ballObject.predY[223], 1.0f);
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ASSERT_EQ(ballObject.predSpeed[i], 3);
        ASSERT_EQ(ballObject.predDirection[i], 4);
    }
    EXPECT_EQ(ballObject.scratch.posY, -28.0f);
    EXPECT_EQ(ballPredIndex(found), 223);
}

namespace {
int s_cueCalls, s_rotations;
uint8_t s_rotatedModel;
void countCue(uint8_t) { s_cueCalls++; }
void countRotate(uint8_t model, const float q[4])
{
    s_rotations++;
    s_rotatedModel = model;
    float n = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    EXPECT_NEAR(n, 1.0f, 1e-4f);
}
}  // namespace

// The prediction touches nothing but the scratch ball and the arrays: no
// random draw (the rolling hop), no landing point, camera cue or model turn.
TEST_F(BallTest, PredictionLeavesTheMatchAlone)
{
    MtBallService svc{};
    svc.cameraCueSet = countCue;
    svc.modelRotate = countRotate;
    mtBallServiceSet(&svc);
    s_cueCalls = s_rotations = 0;
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 30000, -3000.0f, 6000, 0x1000);
    ballObject.curveCount = 100;
    matchState.landingX = 1234;
    matchState.landingPubX = 4321;
    uint32_t seed = mtRandomSeedGet();
    ballPredictPath(BALL_PRED_FRAMES);
    EXPECT_EQ(mtRandomSeedGet(), seed);
    EXPECT_EQ(matchState.landingX, 1234);
    EXPECT_EQ(matchState.landingPubX, 4321);
    EXPECT_EQ(s_cueCalls, 0);
    EXPECT_EQ(s_rotations, 0);

    // The real ball over the same frames does all of that.
    for (int k = 0; k < BALL_PRED_FRAMES; k++)
        frame();
    EXPECT_NE(mtRandomSeedGet(), seed);
    EXPECT_EQ(matchState.landingX, BALL_NO_LANDING);
    EXPECT_EQ(matchState.landingPubX, BALL_NO_LANDING);
    EXPECT_GT(s_cueCalls, 0);
    EXPECT_GT(s_rotations, 100);

    // The spin turns the model it is given; the ball step gives the ball's.
    EXPECT_EQ(s_rotatedModel, ballObject.model);
    ballModelSpin(7, 0, 0, 1024);
    EXPECT_EQ(s_rotatedModel, 7);
}

// A flat ball below the height in every recorded frame: mode 0 and mode 3
// take the first frame, mode 2 only the 49th.
TEST_F(BallTest, SearchModeTwoSkipsTheFirst48Frames)
{
    place(0.0f, -28.0f, 0.0f);
    motion(BALL_FLIGHT, 8000, 0.0f, 0, 0);
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = float(i);
        ballObject.predY[i] = -100.0f;
        ballObject.predZ[i] = 0.0f;
        ballObject.predVert[i] = 0;
    }
    EXPECT_EQ(ballPredictUntil(-200, 0), 1);
    EXPECT_EQ(ballPredictUntil(-200, 3), 1);
    EXPECT_EQ(ballPredictUntil(-200, 2), 49);
    EXPECT_EQ(ballObject.scratch.posX, 48.0f);
}
