// The ball against the goal frame, the corner flags, the nets' rear posts
// and the boards.
#include <cmath>
#include <cstdlib>

#include "prg/match/ball/goalframe.h"
#include "prg/match/ball/kick.h"
#include "tests/match/ball_fixture.h"

TEST_F(BallTest, GoalFramePointTable)
{
    struct Case {
        const char *name;
        float x, y, z;
        int32_t object;
    };
    const Case cases[] = {
        {"39 from the post at height 300", 13440.0f, -300.0f, 912.0f, 1},
        {"the other post of the other goal", -13440.0f, -300.0f, -990.0f, 1},
        {"over the post top, on the bar", 13440.0f, -660.0f, 912.0f, 2},
        {"over the post top, above the bar", 13440.0f, -700.0f, 912.0f, 0},
        {"bar at |z| 1000", 13440.0f, -640.0f, 1000.0f, 0},
        {"bar in the middle", 13470.0f, -620.0f, 0.0f, 2},
        {"inside the goal", 13440.0f, -300.0f, 0.0f, 0},
        {"41 from the post", 13440.0f, -300.0f, 910.0f, 0},
        {"corner flag", -13450.0f, -100.0f, 8710.0f, 3},
        {"over the corner flag", 13450.0f, -400.0f, 8710.0f, 0},
        {"net rear post", 14200.0f, -500.0f, -1140.0f, 4},
        {"above the rear post", 14200.0f, -710.0f, 1112.0f, 0},
    };
    for (const Case &c : cases) {
        const float p[3] = {c.x, c.y, c.z};
        EXPECT_EQ(ballGoalFrameTest(p), c.object) << c.name;
    }
    const float rear[3] = {14200.0f, -500.0f, 1112.0f};
    ballObject.contactSkip = 1;
    EXPECT_EQ(ballGoalFrameTest(rear), 0);
}

TEST_F(BallTest, ReflectKeepsTheTangentAndSixtyPercentOfTheNormal)
{
    struct Case {
        int32_t normal, reversed, speed;
        int32_t direction, speedOut;
    };
    const Case cases[] = {
        {0x8000, 0x8000, 10000, 0x8000, 6000},    // head on: straight back at 60 %
        {0x8000, 0x8000, 20000, 0x8000, 10611},   // above 12288 the excess loses 30 % first
        {0x8000, 0xa000, 10000, 0x4000 + 0x1604, 8246},   // 45 degrees: tangent kept
        {0x0000, 0x2000, 10000, 0xc000 + 0x1604, 8246},   // the same turned half a turn
        {0xf000, 0x1000, 10000, 0xb000 + 0x1604, 8246},   // normal and motion more than half a turn apart
    };
    for (const Case &c : cases) {
        int32_t s = c.speed, d = c.reversed;
        ballReflect(c.normal, &s, &d, 0);
        EXPECT_LE(mtAngleDiff(d, c.direction), 96) << std::hex << c.reversed;
        EXPECT_NEAR(s, c.speedOut, c.speedOut / 100) << std::hex << c.reversed;
    }
}

// A shot along z = 912 at a post-hit height, a bar-hit height and over both.
TEST_F(BallTest, ShotAtTheGoalFrame)
{
    enum { MISS, POST, BAR_TOP, BAR_UNDER };
    struct Case {
        float y, z;
        int   hit;
    };
    const Case cases[] = {{-300.0f, 912.0f, POST},     {-660.0f, 912.0f, BAR_TOP}, {-615.0f, 0.0f, BAR_UNDER},
                          {-700.0f, 912.0f, MISS},     {-640.0f, 1000.0f, MISS},   {-300.0f, -930.0f, POST}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        ballObject.prevPosX = 13000.0f;   // a fast shot: the post lies between two frames
        ballObject.prevPosY = c.y;
        ballObject.prevPosZ = c.z;
        ballObject.posX = 13700.0f;
        ballObject.posY = c.y;
        ballObject.posZ = c.z;
        motion(BALL_FLIGHT, 40000, 0.0f, 500, 0);
        ballObject.contactKind = 4;
        ballObject.curveCount = 50;
        matchState.ballOwnerId = 9;
        matchState.landingPubX = 100;
        ballGoalFrameCollide();
        if (c.hit == MISS) {
            EXPECT_EQ(ballObject.posX, 13700.0f);
            EXPECT_EQ(ballObject.contactKind, 4);
            continue;
        }
        EXPECT_LT(ballObject.posX, 13480.0f);
        EXPECT_EQ(ballObject.contactKind, 13);
        EXPECT_EQ(ballObject.contactKindHistory[0], 4);
        EXPECT_EQ(matchState.postKind, 4);
        EXPECT_EQ(ballObject.contactSkip, 1);
        EXPECT_EQ(matchState.ballOwnerId, 0);
        EXPECT_EQ(matchState.contactCorrection, 8);
        EXPECT_EQ(matchState.landingPubX, BALL_NO_LANDING);
        EXPECT_LT(ballObject.speed, 40000 * 7 / 10);
        EXPECT_LE(std::abs(ballObject.spin), 10240);
        if (c.hit == POST) {
            // Off the inside of the post toward the middle of the goal.
            int32_t dz = mtSinMul(ballObject.direction, 1000);
            EXPECT_TRUE(c.z > 0 ? dz < 0 : dz > 0) << ballObject.direction;
        } else if (c.hit == BAR_TOP) {
            EXPECT_LT(ballObject.vertSpeed, 0.0f);   // up off the top of the bar
        } else {
            EXPECT_GT(ballObject.vertSpeed, 0.0f);   // down off its underside
        }
    }
}

// Straight at the post along its axis, flat, at 10000: the horizontal
// reflection keeps 60 % of the normal (6000, straight back), the vertical
// one turns the drop raised to 1024 and the speed along the normal into
// 6094 at angle 34656, and the ball leaves at 7/10 of their sum:
// trunc(sqrt(6000^2 + 6094^2)) = 8552, x 7 / 10 = 5986, dropping at 1041.
TEST_F(BallTest, HeadOnPostHitKeepsSevenTenths)
{
    ballObject.prevPosX = 13300.0f;
    ballObject.prevPosY = -300.0f;
    ballObject.prevPosZ = 951.0f;
    ballObject.posX = 13428.0f;
    ballObject.posY = -300.0f;
    ballObject.posZ = 951.0f;
    motion(BALL_FLIGHT, 10000, 0.0f, 0, 0);
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.contactKind, 13);
    EXPECT_EQ(ballObject.direction, 0x8000);
    EXPECT_EQ(ballObject.speed, 5986);
    EXPECT_EQ(ballObject.vertSpeed, 1041.0f);
}

// Flat along +x into the inside of the post 30 units off its axis: the
// normal points back and inward (about 0x5d00), so the ball goes on into
// the goal turned toward the middle (12384, far from straight back): no
// spin, and the swerve of a square contact: with the new speed 6606,
// n = trunc(301 x 6606 x 25 / 32768) / 100 = 15 and the swerve count is
// 96 - 15, turning to the side below the reversed direction.
TEST_F(BallTest, ObliquePostHitSwervesWithoutSpin)
{
    ballObject.prevPosX = 13300.0f;
    ballObject.prevPosY = -300.0f;
    ballObject.prevPosZ = 921.0f;
    ballObject.posX = 13428.0f;
    ballObject.posY = -300.0f;
    ballObject.posZ = 921.0f;
    motion(BALL_FLIGHT, 10000, 0.0f, 0, 0);
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.contactKind, 13);
    EXPECT_EQ(ballObject.spin, 0);
    EXPECT_EQ(ballObject.curveCount, 81);
    EXPECT_EQ(ballObject.curveSide, 0);
    EXPECT_EQ(ballObject.direction, 12384);
    EXPECT_EQ(ballObject.speed, 6606);
}

// Flat into the front of the bar at y = -636, where its normal angle is
// exactly 0x8000: both reflections are head-on, so the ball comes straight
// back at 60 % (6000) with no vertical speed, 4 units out in front of the
// bar; the square rebound keeps no swerve side (count 144) and, with no
// vertical speed, no spin.
TEST_F(BallTest, HeadOnBarHitComesStraightBack)
{
    ballObject.prevPosX = 13300.0f;
    ballObject.prevPosY = -636.0f;
    ballObject.prevPosZ = 0.0f;
    ballObject.posX = 13428.0f;
    ballObject.posY = -636.0f;
    ballObject.posZ = 0.0f;
    motion(BALL_FLIGHT, 10000, 0.0f, 0, 0);
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.contactKind, 13);
    EXPECT_EQ(ballObject.direction, 0x8000);
    EXPECT_EQ(ballObject.speed, 6000);
    EXPECT_EQ(ballObject.vertSpeed, 0.0f);
    EXPECT_EQ(ballObject.posX, 13397.0f);
    EXPECT_EQ(ballObject.posY, -636.0f);
    EXPECT_EQ(ballObject.curveCount, 144);
    EXPECT_EQ(ballObject.spin, 0);
}

TEST_F(BallTest, KeeperHoldingTheBallIsNotTested)
{
    ballObject.prevPosX = 13000.0f;
    ballObject.posX = 13700.0f;
    ballObject.prevPosY = ballObject.posY = -300.0f;
    ballObject.prevPosZ = ballObject.posZ = 912.0f;
    motion(BALL_HANDS, 40000, 0.0f);
    matchState.ballHolderId = 1;
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.posX, 13700.0f);
    EXPECT_EQ(ballObject.contactSkip, 0);
}

TEST_F(BallTest, CornerFlagAndRearPostTurnTheBall)
{
    // Along the goal line into the corner flag.
    ballObject.prevPosX = ballObject.posX = 13460.0f;
    ballObject.prevPosZ = 8600.0f;
    ballObject.posZ = 8760.0f;
    ballObject.prevPosY = ballObject.posY = -28.0f;
    motion(BALL_ROLL, 12000, 0.0f, 0, 0xc000);
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.contactKind, 13);
    EXPECT_NE(ballObject.direction, 0xc000);
    EXPECT_LE(ballObject.speed, 12000);
    EXPECT_EQ(ballObject.contactSkip, 0);

    // Behind the goal into a net's rear post.
    SetUp();
    ballObject.prevPosX = 13900.0f;
    ballObject.posX = 14400.0f;
    ballObject.prevPosZ = ballObject.posZ = 1100.0f;
    ballObject.prevPosY = ballObject.posY = -200.0f;
    motion(BALL_FLIGHT, 30000, 0.0f, 0, 0);
    ballGoalFrameCollide();
    EXPECT_EQ(ballObject.contactKind, 13);
    EXPECT_EQ(ballObject.contactSkip, 2);
    EXPECT_GE(ballObject.curveCount, 144 - 103);
    EXPECT_LE(ballObject.curveCount, 144 - 24);
    EXPECT_LT(ballObject.speed, 30000);
}

// A corner flag takes speed x turn / 28672 off the ball. A near head-on hit
// turns it by 28672 or more, which would leave a negative speed (the ball
// rolling on along its old heading); the speed stops at 0 there, and every
// other hit loses exactly the written share.
TEST_F(BallTest, CornerFlagSpeedLossNeverGoesBelowZero)
{
    int32_t stopped = 0, slowed = 0;
    for (float z : {8729.0f, 8700.0f, 8745.0f}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(static_cast<int32_t>(z) * 100 + static_cast<int32_t>(seed));
            SetUp();
            mtRandomSeedSet(seed);
            ballObject.prevPosX = 13380.0f;
            ballObject.posX = 13500.0f;
            ballObject.prevPosZ = ballObject.posZ = z;
            ballObject.prevPosY = ballObject.posY = -28.0f;
            motion(BALL_ROLL, 9000, 0.0f, 0, 0);
            ballGoalFrameCollide();
            ASSERT_EQ(ballObject.contactKind, 13);
            int32_t turn = mtAngleDiff(0, ballObject.direction);
            int32_t left = 9000 - static_cast<int32_t>(9000LL * turn / 28672);
            EXPECT_EQ(ballObject.speed, left < 0 ? 0 : left);
            (left <= 0 ? stopped : slowed)++;
        }
    }
    // The table holds both kinds of hit.
    EXPECT_GT(stopped, 0);
    EXPECT_GT(slowed, 0);
}

// At a net's rear post the speed loses (turn x speed / 32768) x 0.7692308,
// the quotient an integer one: worked from the turn the ball took, over a
// table of speeds and random draws.
TEST_F(BallTest, RearPostSpeedLoss)
{
    for (int32_t speed : {30000, 23457, 17001, 29999, 12345}) {
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SCOPED_TRACE(speed * 100 + static_cast<int32_t>(seed));
            SetUp();
            mtRandomSeedSet(seed);
            ballObject.prevPosX = 13900.0f;
            ballObject.posX = 14400.0f;
            ballObject.prevPosZ = ballObject.posZ = 1100.0f;
            ballObject.prevPosY = ballObject.posY = -200.0f;
            motion(BALL_FLIGHT, speed, 0.0f, 0, 0);
            ballGoalFrameCollide();
            ASSERT_EQ(ballObject.contactSkip, 2);
            int32_t turn = mtAngleDiff(0, ballObject.direction);
            int32_t lost = turn * speed / 32768;
            float left = static_cast<float>(speed) - static_cast<float>(lost) * 0.7692308f;
            EXPECT_EQ(ballObject.speed, static_cast<int32_t>(left));
        }
    }
}

// ---------------------------------------------------------------------------
// Boards: the venue data of our content.  A ball centre meets the end boards
// at |x| = 14572 and the side boards at |z| = 9872, up to y = -284; the
// stand behind them at |x| = 15372 and |z| = 10672, and each stand belongs
// to the set of the boards in front of it (1 ends, 2 sides).

static int s_hitTests;
static int32_t countingHitTest(const float p[3], const float d[3], float c[3], float n[3])
{
    s_hitTests++;
    return objBoardsHitTest(p, d, c, n);
}

static int s_lastSlot;
static void recordSlot(int32_t slot) { s_lastSlot = slot; }

TEST_F(BallTest, BoardsFirstTestedCoordinate)
{
    MtBallService svc{};
    svc.boardsHitTest = countingHitTest;
    mtBallServiceSet(&svc);
    struct Case {
        float x, z;
        int   tested;
    };
    const Case cases[] = {{13464.9f, 0.0f, 0}, {13465.0f, 0.0f, 1}, {-13465.0f, 0.0f, 1}, {0.0f, 8728.5f, 0},
                          {0.0f, -8729.0f, 1}, {13464.0f, 8728.0f, 0}};
    for (const Case &c : cases) {
        s_hitTests = 0;
        place(c.x, -28.0f, c.z);
        ballBoardsCollide();
        EXPECT_EQ(s_hitTests, c.tested) << c.x << " " << c.z;
    }
}

TEST_F(BallTest, BoardsGentleBallComesBack)
{
    MtSoundService snd{};
    snd.matchSlotPlay = recordSlot;
    mtSoundServiceSet(&snd);
    s_lastSlot = -1;
    // 1.5 units this frame, 1 of them up to the board: 0.5 come back.
    place(14571.0f, -28.0f, 500.0f);
    ballObject.posX = 14572.5f;
    motion(BALL_ROLL, 384, 0.0f, 300, 0);
    ballBoardsCollide();
    EXPECT_EQ(ballObject.speed, 1792);
    EXPECT_EQ(ballObject.direction, 0x8000);
    EXPECT_EQ(ballObject.spin, 0);
    EXPECT_FLOAT_EQ(ballObject.posX, 14571.5f);
    EXPECT_EQ(ballObject.posY, -28.0f);
    EXPECT_EQ(ballObject.vertSpeed, 0.0f);
    EXPECT_EQ(s_lastSlot, -1);
}

// The gentle bounce is for a ball that moved at most 1.8666667 units this
// frame: just under it the ball comes back with half its speed, just over
// it stops at the board with a third.
TEST_F(BallTest, BoardsGentleMoveLimit)
{
    MtSoundService snd{};
    snd.matchSlotPlay = recordSlot;
    mtSoundServiceSet(&snd);
    struct Case {
        float move;
        int32_t speed;
        bool atTheBoard;
    };
    const Case cases[] = {{1.85f, 15000, false}, {1.88f, 10000, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        place(14571.0f, -28.0f, 500.0f);
        ballObject.posX = 14571.0f + c.move;
        motion(BALL_ROLL, 30000, 0.0f, 0, 0);
        ballBoardsCollide();
        EXPECT_EQ(ballObject.speed, c.speed);
        if (c.atTheBoard)
            EXPECT_EQ(ballObject.posX, 14572.0f);
        else
            EXPECT_LT(ballObject.posX, 14572.0f);
    }
}

// A gentle ball comes back by the rest of its move along the normal and
// keeps its height, but never ends below the ground (y -28, up is negative).
static float s_contact[3], s_normal[3];
static int32_t fixedHitTest(const float *, const float *, float c[3], float n[3])
{
    for (int i = 0; i < 3; ++i) {
        c[i] = s_contact[i];
        n[i] = s_normal[i];
    }
    return 2;
}

TEST_F(BallTest, BoardsGentleBallStaysAboveTheGround)
{
    MtBallService svc{};
    svc.boardsHitTest = fixedHitTest;
    mtBallServiceSet(&svc);
    struct Case {
        const char *name;
        float y, ny, x, endY, vertSpeed;
    };
    const Case cases[] = {
        {"in the air keeps its height", -100.0f, 0.0f, 14571.5f, -100.0f, 0.0f},
        {"pushed into the ground is raised", -28.0f, 0.8f, 14571.7f, -28.0f, 0.4f},
        {"lifted off a sloped board", -28.0f, -0.8f, 14571.7f, -28.4f, -0.4f},
    };
    for (const Case &c : cases) {
        // 1.5 units this frame, 1 of them up to the board: 0.5 come back.
        place(14571.0f, c.y, 500.0f);
        ballObject.posX = 14572.5f;
        motion(BALL_ROLL, 384, 0.0f, 300, 0);
        s_contact[0] = 14572.0f;
        s_contact[1] = c.y;
        s_contact[2] = 500.0f;
        s_normal[0] = c.ny == 0.0f ? -1.0f : -0.6f;
        s_normal[1] = c.ny;
        s_normal[2] = 0.0f;
        ballBoardsCollide();
        EXPECT_FLOAT_EQ(ballObject.posX, c.x) << c.name;
        EXPECT_FLOAT_EQ(ballObject.posY, c.endY) << c.name;
        EXPECT_FLOAT_EQ(ballObject.vertSpeed, c.vertSpeed) << c.name;
        EXPECT_EQ(ballObject.speed, 1792) << c.name;
    }
}

// The knock is heard only while no fade covers any of the screen.
TEST_F(BallTest, BoardsKnockOnlyOnAClearScreen)
{
    MtSoundService snd{};
    snd.matchSlotPlay = recordSlot;
    mtSoundServiceSet(&snd);
    const struct {
        uint8_t level;
        int slot;
    } cases[] = {{0, 7}, {1, -1}, {255, -1}};
    for (const auto &c : cases) {
        place(14472.0f, -100.0f, 0.0f);
        ballObject.posX = 14672.0f;
        motion(BALL_FLIGHT, 30000, 0.0f, 0, 0);
        matchFade.level = c.level;
        s_lastSlot = -1;
        ballBoardsCollide();
        EXPECT_EQ(s_lastSlot, c.slot) << int(c.level);
    }
}

// Fast balls stop at the contact with a third of their speed, leave along
// the normal without spin, and knock only on set 1 (the ends).
TEST_F(BallTest, BoardsHardHits)
{
    MtSoundService snd{};
    snd.matchSlotPlay = recordSlot;
    mtSoundServiceSet(&snd);
    struct Case {
        const char *name;
        float    from[3], to[3];
        int32_t  speed;
        float    stopX, stopZ;
        uint16_t direction;
        int      slot;
    };
    const Case cases[] = {
        {"end boards, loud", {14472, -100, 3000}, {14672, -100, 3000}, 30000, 14572, 3000, 0x8000, 7},
        {"far end boards, soft", {-14472, -100, 0}, {-14672, -100, 0}, 9000, -14572, 0, 0, 8},
        {"side boards are silent", {3000, -100, 9772}, {3000, -100, 9972}, 30000, 3000, 9872, 0x4000, -1},
        {"far side boards", {-3000, -28, -9772}, {-3000, -28, -9972}, 30000, -3000, -9872, 0xc000, -1},
        {"end stand over the boards", {-15272, -900, 0}, {-15472, -900, 0}, 30000, -15372, 0, 0, 7},
        {"side stand over the boards", {0, -900, 10572}, {0, -900, 10772}, 30000, 0, 10672, 0x4000, -1},
        {"back of the boards from the stand", {14768, -28, 0}, {14568, -28, 0}, 9000, 14668, 0, 0, 8},
        {"loud from 4864 after the cut", {14472, -100, 0}, {14672, -100, 0}, 14592, 14572, 0, 0x8000, 7},
        {"soft just below it", {14472, -100, 0}, {14672, -100, 0}, 14591, 14572, 0, 0x8000, 8},
    };
    for (const Case &c : cases) {
        place(c.from[0], c.from[1], c.from[2]);
        ballObject.posX = c.to[0];
        ballObject.posY = c.to[1];
        ballObject.posZ = c.to[2];
        motion(BALL_FLIGHT, c.speed, 0.0f, 5000, 0x2000);
        s_lastSlot = -1;
        ballBoardsCollide();
        EXPECT_EQ(ballObject.speed, c.speed / 3) << c.name;
        EXPECT_EQ(ballObject.direction, c.direction) << c.name;
        EXPECT_EQ(ballObject.spin, 0) << c.name;
        EXPECT_FLOAT_EQ(ballObject.posX, c.stopX) << c.name;
        EXPECT_EQ(ballObject.posY, c.from[1]) << c.name;
        EXPECT_FLOAT_EQ(ballObject.posZ, c.stopZ) << c.name;
        EXPECT_EQ(ballObject.vertSpeed, 0.0f) << c.name;
        EXPECT_EQ(s_lastSlot, c.slot) << c.name;
    }
}

// Moves that meet no board: back in from the board, over the boards short
// of the stand, and out of a board the ball already lies in.
TEST_F(BallTest, BoardsMisses)
{
    struct Case {
        const char *name;
        float from[3], to[3];
    };
    const Case cases[] = {
        {"back in from the board", {14572, -28, 0}, {14472, -28, 0}},
        {"over the end boards", {-14472, -900, 0}, {-14872, -900, 0}},
        {"over the side boards", {500, -300, 9772}, {500, -300, 10172}},
        {"out of a board", {14600, -28, 0}, {14700, -28, 0}},
    };
    for (const Case &c : cases) {
        place(c.from[0], c.from[1], c.from[2]);
        ballObject.posX = c.to[0];
        ballObject.posY = c.to[1];
        ballObject.posZ = c.to[2];
        motion(BALL_FLIGHT, 5000, 0.0f, 0, 0x8000);
        ballBoardsCollide();
        EXPECT_EQ(ballObject.posX, c.to[0]) << c.name;
        EXPECT_EQ(ballObject.posZ, c.to[2]) << c.name;
        EXPECT_EQ(ballObject.speed, 5000) << c.name;
    }
}

// The top of a board faces up: a ball landing on it goes up again with a
// third of its speed and keeps its heading (the normal gives none).
TEST_F(BallTest, BoardsTopKeepsTheHeading)
{
    place(14600.0f, -484.0f, 0.0f);
    ballObject.posY = -84.0f;
    motion(BALL_FLIGHT, 30000, 400.0f, 5000, 0x2000);
    ballBoardsCollide();
    EXPECT_EQ(ballObject.direction, 0x2000);
    EXPECT_EQ(ballObject.spin, 0);
    EXPECT_EQ(ballObject.speed, 10000);
    EXPECT_EQ(ballObject.vertSpeed, -10000.0f);
    EXPECT_FLOAT_EQ(ballObject.posY, -284.0f);
    EXPECT_EQ(ballObject.posX, 14600.0f);
}
