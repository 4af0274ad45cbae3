// The goal nets: side tracking, the net forces per net type, the spin
// change, mirroring, the replay inputs, the cloth and random shots.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/record/replay_ring.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_camera.h"
#include "tests/match/ball_fixture.h"

namespace {

// Depth of the net ball into the back net (inside) at its position.
float backDepth(const NetBall &b) { return b.x - (13935.0f + 0.0453125f * b.y) + 28.0f; }

struct Snapshot {
    float pos[GOAL_NET_NODES][3];
};

Snapshot clothNow()
{
    Snapshot s;
    for (int i = 0; i < GOAL_NET_NODES; i++)
        std::memcpy(s.pos[i], ballNetNodes[i].vertex, sizeof s.pos[i]);
    return s;
}

float offset(int node)
{
    const NetNode &n = ballNetNodes[node];
    float d[3] = {n.vertex[0] - n.restX, n.vertex[1] - n.restY, n.vertex[2] - n.restZ};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

bool clothAtRest()
{
    for (const NetNode &n : ballNetNodes)
        if (n.vertex[0] != n.restX || n.vertex[1] != n.restY || n.vertex[2] != n.restZ)
            return false;
    return true;
}

class GoalNetTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        std::memset(&ballNetState, 0, sizeof ballNetState);
        ballInNet = 0;
        mtCameraServiceSet(nullptr);
        // The quiet camera reads the replay ring's pose: one a whole match
        // of an earlier test left posed would step the net as a replay.
        rplCursor = ReplayCursor{};
    }
    void TearDown() override
    {
        mtCameraServiceSet(nullptr);
        BallTest::TearDown();
    }

    // Builds the cloth and picks the net type.
    static void build(int type)
    {
        ballNetClothUpdate();
        ballNetState.netType = static_cast<uint8_t>(type);
    }
    static void withoutResources()
    {
        objReset();
        objVenueDataRelease();
    }
    // One match frame of the ball: its step, then the net's.
    static void step()
    {
        frame();
        ballNetClothUpdate();
    }
    // A ball in flight from (x, y, z) heading for (tx, tz) at perFrame units a frame.
    static void shoot(float x, float y, float z, float tx, float tz, float perFrame, float vert)
    {
        place(x, y, z);
        int32_t dir = mtAtan2(static_cast<int32_t>(-(tz - z)), static_cast<int32_t>(tx - x));
        motion(BALL_FLIGHT, static_cast<int32_t>(perFrame * 256.0f), vert, 0, static_cast<uint16_t>(dir));
        ballObject.curveCount = 0;
    }
    static NetBall netBall(float x, float y, float z, float vx, float vy, float vz)
    {
        NetBall b{};
        b.x = b.px = x;
        b.y = b.py = y;
        b.z = b.pz = z;
        b.vx = vx;
        b.vy = vy;
        b.vz = vz;
        return b;
    }
    static void ballAway()
    {
        place(0.0f, -28.0f, 0.0f);
        motion(BALL_REST, 0, 0.0f);
    }
    static int32_t drawWord(int goal) { return objGoalNetCloth(goal)->drawCloth; }
};

class GoalNetTypeTest : public GoalNetTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// ---------------------------------------------------------------------------
// The net-type table and where the frame step lives.

TEST_F(GoalNetTest, NetTypeRowsAsTabled)
{
    const float rows[4][8] = {
        {42, 112, 1.0f, 0.8f, 1.0f, 1.0f, 0.95f, 0.85f},
        {28, 75.6f, 2.0f, 0.8f, 1.0f, 1.0f, 0.93f, 0.83f},
        {14, 42, 4.0f, 0.8f, 1.0f, 1.0f, 0.90f, 0.80f},
        {70, 196, 0.5f, 0.8f, 1.0f, 1.0f, 0.95f, 0.85f},
    };
    static_assert(sizeof(NetTypeParams) == sizeof rows[0]);
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(std::memcmp(&ballNetTypes[t], rows[t], sizeof rows[t]), 0) << "row " << t;

    // The cloth takes the venue's net type when it is built.
    objVenueEnvSet([] { VenueEnv e = *objVenueEnv(); e.bytes[15] = 2; return e; }());
    ballNetClothUpdate();
    EXPECT_EQ(ballNetParams(), &ballNetTypes[2]);
}

TEST_F(GoalNetTest, TheMatchFrameTailRunsTheNet)
{
    standinResetAll();
    setRate(false);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IDLE);
    place(13700.0f, -28.0f, 0.0f);            // came in through the mouth since the last look
    mtMatchFrame();
    EXPECT_EQ(ballNetState.built, 1u);
    EXPECT_EQ(ballNetState.side, 1);
    EXPECT_EQ(ballNetState.packed, 2);
}

// A ball that stops exactly on the crossing plane x = 13465 and then moves
// on has crossed it on the second move (the crossing lies at its start);
// in both goals, through the mouth and beside the post, and back out.
TEST_F(GoalNetTest, CrossingThatStartsOnThePlaneCounts)
{
    build(0);
    struct Case {
        float sign, z, x2;
        int side;
    } cases[] = {{1, 0, 13480, 1},  {-1, 0, 13480, 1},  {1, 960, 13480, -1}, {-1, -960, 13480, -1},
                 {1, 939, 13480, 1}, {-1, 939, 13480, 1}, {1, 940, 13480, -1}, {-1, -940, 13480, -1}};
    for (const Case &c : cases) {
        ballNetState.side = 0;
        ballAway();
        ballNetClothUpdate();
        for (float x : {13400.0f, 13465.0f}) {
            place(c.sign * x, -100.0f, c.sign * c.z);
            ballNetClothUpdate();
            EXPECT_EQ(ballNetState.side, 0) << c.sign << " " << c.z << " " << x;
        }
        place(c.sign * c.x2, -100.0f, c.sign * c.z);
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, c.side) << c.sign << " " << c.z;
        // Back toward the field over the plane: out of the net.
        place(c.sign * 13465.0f, -100.0f, c.sign * c.z);
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, c.side);
        place(c.sign * 13450.0f, -100.0f, c.sign * c.z);
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, 0);
    }
}

// A ball inside the goal that reaches the far limits of the net (beyond
// x 14372, above y -960 or beyond |z| 1902) sends the cloth home the fast
// way; in both goals.
TEST_F(GoalNetTest, BallEscapingTheNetSettlesTheClothFast)
{
    build(0);
    struct Case {
        float sign, x, y, z;
        uint8_t settle;
    } cases[] = {{1, 14372, -100, 0, 0},  {1, 14373, -100, 0, 1},  {-1, 14373, -100, 0, 1},
                 {1, 14000, -960, 0, 0},  {1, 14000, -961, 0, 1},  {1, 14000, -100, 1902, 0},
                 {1, 14000, -100, 1903, 1}, {-1, 14000, -100, 1903, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sign << " " << c.x << " " << c.y << " " << c.z);
        place(c.sign * c.x, c.y, c.sign * c.z);
        ballNetState.ball = netBall(c.x, c.y, c.z, 0.0f, 0.0f, 0.0f);
        ballNetState.side = 1;
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, 1);
        EXPECT_EQ(ballNetState.settleMode, c.settle);
    }
}

// A string pulls only once its squared length is 8 or more above its rest
// length squared.
TEST_F(GoalNetTest, StringsPullFromEightOverTheirRestLengthSquared)
{
    build(0);
    for (float over : {7.0f, 7.5f, 8.5f, 12.0f}) {
        SCOPED_TRACE(over);
        ballNetClothReset();
        const NetString &s = ballNetStrings[0];
        NetNode &a = ballNetNodes[s.a], &b = ballNetNodes[s.b];
        float d[3] = {b.restX - a.restX, b.restY - a.restY, b.restZ - a.restZ};
        float grow = std::sqrt(s.restLengthSq + over) / s.restLength;
        for (int k = 0; k < 3; k++)
            b.vertex[k] = a.vertex[k] + d[k] * grow;
        EXPECT_EQ(ballNetClothStep(0, ballNetNodes, 0.0f), over >= 8.0f ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Check 1: the forces per net type.

TEST_P(GoalNetTypeTest, TopCornerShotIsCaughtInsideBrakedAndThrownBack)
{
    const NetTypeParams &p = ballNetTypes[GetParam()];
    build(GetParam());
    shoot(13300.0f, -560.0f, 600.0f, 13900.0f, 960.0f, 30.0f, -1200.0f);
    bool crossed = false, backAndSide = false, braked = false;
    float deepest = 0.0f;
    for (int f = 0; f < 240; f++) {
        float before = ballNetState.ball.vx;
        step();
        const NetBall &b = ballNetState.ball;
        if (!crossed && b.x >= 13465.0f) {
            crossed = true;
            EXPECT_EQ(ballNetState.side, 1) << "frame " << f;
        }
        uint8_t m = ballNetState.contactMask;
        if ((m & GOAL_NET_BACK) && (m & (GOAL_NET_SIDE_NEG | GOAL_NET_SIDE_POS)))
            backAndSide = true;
        float d = backDepth(b);
        // The first touch of the back net brakes the ball.
        if (!braked && (m & GOAL_NET_BACK)) {
            braked = true;
            EXPECT_GT(before, 0.0f);
            EXPECT_LT(b.vx, before);
        }
        deepest = std::max(deepest, d);
        EXPECT_LE(b.y, -28.0f + 1e-3f);
    }
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(backAndSide);
    EXPECT_TRUE(braked);
    // Thrown back beyond the reversal depth at the latest: one frame's travel more.
    EXPECT_LT(deepest, p.reverseDepth + 30.0f);
    EXPECT_EQ(ballNetState.side, 1);
    EXPECT_LT(ballNetState.ball.x, 13935.0f + 28.0f);
}

TEST_P(GoalNetTypeTest, HardZoneCupsTheBallTowardTheMiddleOfTheNet)
{
    build(GetParam());
    const NetTypeParams &p = ballNetTypes[GetParam()];
    // A resting ball 20 beyond the soft depth of the back net, high and to
    // the +z side: pulled up toward y -576 and across toward z 0, in
    // proportion to the net's stiffness.
    float y = -100.0f, z = 500.0f;
    float x = 13935.0f + 0.0453125f * y - 28.0f + p.softDepth + 20.0f;
    NetBall b = netBall(x, y, z, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(ballNetContactStep(&b, 1, GOAL_NET_BACK), GOAL_NET_BACK);
    EXPECT_LT(b.fy, 0.0f);
    EXPECT_LT(b.fz, 0.0f);
    EXPECT_LT(b.fx, 0.0f);                      // and back toward the field
    NetBall low = netBall(x, -28.0f, -500.0f, 0.0f, 0.0f, 0.0f);
    ballNetContactStep(&low, 1, GOAL_NET_BACK);
    EXPECT_GT(low.fz, 0.0f);
    // Stiffer nets cup harder: the cupping term scales with k.
    NetBall ref = netBall(13935.0f + 0.0453125f * y - 28.0f + ballNetTypes[0].softDepth + 20.0f, y, z, 0, 0, 0);
    ballNetState.netType = 0;
    ballNetContactStep(&ref, 1, GOAL_NET_BACK);
    EXPECT_FLOAT_EQ(b.fz / ref.fz, p.stiffness);
}

TEST_P(GoalNetTypeTest, ShotPastThePostIsOutsideAndMeetsOneSurface)
{
    build(GetParam());
    shoot(13300.0f, -200.0f, 1150.0f, 13800.0f, 700.0f, 20.0f, -400.0f);
    bool crossed = false, touched = false;
    uint8_t held = 0;
    for (int f = 0; f < 120; f++) {
        step();
        const NetBall &b = ballNetState.ball;
        uint8_t m = ballNetState.contactMask;
        if (!crossed && b.x >= 13465.0f) {
            crossed = true;
            EXPECT_EQ(ballNetState.side, -1);
        }
        EXPECT_LE(std::popcount(m), 1) << "frame " << f;
        if (m)
            touched = true;
        // Once on the side net it stays on it while in contact.
        if (held && m) {
            EXPECT_EQ(m, held);
        }
        if (m & (GOAL_NET_SIDE_NEG | GOAL_NET_SIDE_POS))
            held = m;
        // Never through the side net into the goal.
        if (ballNetState.side == -1) {
            EXPECT_GT(std::fabs(b.z), 760.8f) << "frame " << f;
        }
    }
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(touched);
    EXPECT_EQ(held, GOAL_NET_SIDE_POS);
    EXPECT_EQ(ballNetContactStep(&ballNetState.ball, -1, GOAL_NET_SIDE_POS) & ~GOAL_NET_SIDE_POS, 0);
}

TEST_P(GoalNetTypeTest, BallLeavingBesideThePostLosesItsXSpeed)
{
    build(GetParam());
    // Inside the goal beyond the +z side net near the goal line, heading
    // back toward the field.
    place(13480.0f, -100.0f, 990.0f);
    NetBall b = netBall(13480.0f, -100.0f, 990.0f, -20.0f, 0.0f, 0.0f);
    int32_t m = ballNetContactStep(&b, 1, GOAL_NET_SIDE_POS);
    EXPECT_TRUE(m & GOAL_NET_SIDE_POS);
    EXPECT_EQ(b.vx, b.fx);                     // its own x speed is gone
    EXPECT_GT(b.vx, -1.0f);
    EXPECT_GT(mtCosMul(ballObject.direction, ballObject.speed), -256);
}

// Outside the net, a ball that has come round to the field side of the
// surface it leans on, and moves on toward the field, bounces off that wall
// at three tenths of its speed, its force on that axis dropped.
TEST_F(GoalNetTest, OutsideWallsTurnTheBallBackAtThreeTenths)
{
    build(0);
    struct Row {
        int32_t bit;
        float x, y, z, vx, vy, vz;
        int axis;
    };
    const Row rows[] = {
        {GOAL_NET_BACK, 13600.0f, -100.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0},
        {GOAL_NET_ROOF, 13600.0f, -415.0f, 0.0f, 0.0f, 0.5f, 0.0f, 1},
        {GOAL_NET_SIDE_NEG, 13600.0f, -100.0f, -700.0f, 0.0f, 0.0f, 0.5f, 2},
        {GOAL_NET_SIDE_POS, 13600.0f, -100.0f, 700.0f, 0.0f, 0.0f, -0.5f, 2},
    };
    for (const Row &r : rows) {
        place(r.x, r.y, r.z);
        NetBall b = netBall(r.x, r.y, r.z, r.vx, r.vy, r.vz);
        const float v0[3] = {r.vx, r.vy, r.vz};
        EXPECT_EQ(ballNetContactStep(&b, -1, r.bit), r.bit) << r.bit;
        const float v[3] = {b.vx, b.vy, b.vz};
        const float f[3] = {b.fx, b.fy, b.fz};
        EXPECT_EQ(f[r.axis], 0.0f) << r.bit;
        EXPECT_EQ(v[r.axis], v0[r.axis] * -0.3f) << r.bit;
    }
}

// The back net leans toward the goal line with height: a ball meets it
// from x = 13935 + 0.0453125 y - 28, 29 units nearer at the crossbar.
TEST_F(GoalNetTest, BackNetContactFollowsItsLean)
{
    build(0);
    const struct {
        float y, x;
        bool contact;
    } cases[] = {{0.0f, 13907.0f, true},     {0.0f, 13906.9375f, false}, {-320.0f, 13892.5f, true},
                 {-320.0f, 13892.4375f, false}, {-640.0f, 13878.0f, true}, {-640.0f, 13877.9375f, false}};
    for (const auto &c : cases) {
        NetBall b = netBall(c.x, c.y, 0.0f, 0.0f, 0.0f, 0.0f);
        int32_t mask = ballNetContactStep(&b, 1, 0);
        EXPECT_EQ((mask & GOAL_NET_BACK) != 0, c.contact) << c.y << " " << c.x;
    }
}

// A fade that starts with none running the frame before puts the cloth back
// to rest, unless the fade that finished last was a fade-in.
TEST_F(GoalNetTest, AFadeStartingAfterACoveredScreenResetsTheCloth)
{
    const struct {
        int32_t finished, starting;
        bool reset;
    } cases[] = {{1, 0, true}, {0, 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "after a fade " << (c.finished ? "out" : "in"));
        mtFadeReset();
        build(0);
        ballAway();
        while (!mtFadeStep(c.finished, 64)) {
        }
        ballNetClothUpdate();   // no fade runs: remembered for the next frame
        ballNetState.clothActive = 1;
        ballNetState.frozen = 1;   // the cloth itself does not step
        ballNetNodes[5].vertex[0] += 40.0f;
        mtFadeStep(c.starting, 8);
        ASSERT_FALSE(mtFadeIsDone());
        ballNetClothUpdate();
        EXPECT_EQ(ballNetNodes[5].vertex[0] == ballNetNodes[5].restX, c.reset);
    }
}

TEST_P(GoalNetTypeTest, BallAtRestInTheNetIsZeroedAndKeepsItsSpin)
{
    build(GetParam());
    place(13915.0f, -28.0f, 0.0f);
    float x = 13935.0f + 0.0453125f * -28.0f - 28.0f + 10.0f;   // 10 into the soft zone
    NetBall b = netBall(x, -28.0f, 0.0f, 0.05f, 0.05f, -0.05f);
    int32_t mask = ballNetContactStep(&b, 1, 0);
    ASSERT_TRUE(mask & GOAL_NET_BACK);
    for (int f = 0; f < 30; f++) {
        ballObject.curveCount = 77;            // a value the spin change never writes
        ballObject.spin = 1234;
        b.x = x;                               // it lies still
        mask = ballNetContactStep(&b, 1, mask);
        EXPECT_EQ(ballObject.curveCount, 77) << "frame " << f;
        EXPECT_EQ(ballObject.spin, 1234);
        EXPECT_EQ(b.vy, b.fy);
        EXPECT_EQ(b.vz, b.fz);
    }
}

// A still ball halfway into the soft zone of each surface gets only that
// surface's gentle push, scaled by the force factor: off the back net and
// the side nets toward the middle of the goal inside, away from the goal
// outside.
TEST_P(GoalNetTypeTest, StillBallInASoftZoneGetsTheGentlePush)
{
    build(GetParam());
    const NetTypeParams &p = ballNetTypes[GetParam()];
    const float y = -100.0f, x = 13700.0f;
    const float back = 13935.0f + 0.0453125f * y, half = p.softDepth / 2.0f;
    const float sideHalf = p.softDepth * ((x - 13440.0f) * 0.002020202f) / 2.0f;
    const struct {
        const char *name;
        int side, mask;
        float x, z, vx, vz;
    } cases[] = {
        {"inside back", 1, GOAL_NET_BACK, back - 28.0f + half, 0.0f, -0.06f, 0.0f},
        {"inside side -z", 1, GOAL_NET_SIDE_NEG, x, -923.0f - sideHalf, 0.0f, 0.08f},
        {"inside side +z", 1, GOAL_NET_SIDE_POS, x, 923.0f + sideHalf, 0.0f, -0.08f},
        {"outside back", -1, GOAL_NET_BACK, back + 28.0f - half, 0.0f, 0.04f, 0.0f},
        {"outside side -z", -1, GOAL_NET_SIDE_NEG, x, -979.0f + sideHalf, 0.0f, -0.08f},
        {"outside side +z", -1, GOAL_NET_SIDE_POS, x, 979.0f - sideHalf, 0.0f, 0.08f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        place(c.x, y, c.z);
        NetBall b = netBall(c.x, y, c.z, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(ballNetContactStep(&b, c.side, c.mask), c.mask);
        EXPECT_FLOAT_EQ(b.vx, c.vx * p.forceFactor);
        EXPECT_EQ(b.vy, 0.0f);
        EXPECT_FLOAT_EQ(b.vz, c.vz * p.forceFactor);
    }
}

INSTANTIATE_TEST_SUITE_P(GoalNetTypes, GoalNetTypeTest, ::testing::Values(0, 1, 2, 3));

// ---------------------------------------------------------------------------
// Check 2: one simulation, mirrored for the goal at negative x.

TEST_F(GoalNetTest, MirroredShotGivesTheNegatedForcesAndSwappedDrawWords)
{
    // A shot into the top corner of the goal at positive x, frame by frame.
    build(0);
    shoot(13300.0f, -560.0f, 600.0f, 13900.0f, 880.0f, 30.0f, -1200.0f);
    ballObject.spin = 3000;
    struct Seen {
        BallObject ball;       // before the net's step
        BallNetState net;      // after it
        uint8_t word0, word1;
    };
    std::vector<Seen> seen;
    for (int f = 0; f < 90; f++) {
        frame();
        Seen s;
        s.ball = ballObject;
        ballNetClothUpdate();
        s.net = ballNetState;
        s.word0 = static_cast<uint8_t>(drawWord(0));
        s.word1 = static_cast<uint8_t>(drawWord(1));
        seen.push_back(s);
    }

    // The same ball at negative x: the net ball, its forces and what the
    // ball gets back are the same bits in the net's frame.  (Not the spin:
    // the spin change's terms M and N flip sign at negative x by rule.)
    int contacts = 0;
    for (const Seen &s : seen) {
        if (!s.net.side)
            continue;
        for (int32_t prev : {0, static_cast<int32_t>(s.net.contactMask)}) {
            BallObject pos = s.ball, neg = s.ball;
            neg.posX = -neg.posX;
            neg.posZ = -neg.posZ;
            neg.direction = static_cast<uint16_t>(neg.direction + 0x8000);
            NetBall a = s.net.ball, b = s.net.ball;
            ballObject = pos;
            int32_t ma = ballNetContactStep(&a, s.net.side, prev);
            pos = ballObject;
            ballObject = neg;
            int32_t mb = ballNetContactStep(&b, s.net.side, prev);
            neg = ballObject;
            contacts += ma != 0;
            EXPECT_EQ(ma, mb);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            EXPECT_EQ(pos.vertSpeed, neg.vertSpeed);
            EXPECT_EQ(pos.speed, neg.speed);
            // A net ball slower than one unit a frame on both axes points
            // along +x in either goal.
            if (std::fabs(a.vx) >= 1.0f || std::fabs(a.vz) >= 1.0f) {
                EXPECT_EQ(static_cast<uint16_t>(pos.direction + 0x8000), neg.direction);
            }
            EXPECT_EQ(pos.curveCount, neg.curveCount);
            EXPECT_EQ(pos.curveSide, neg.curveSide);
        }
    }
    EXPECT_GT(contacts, 20);

    // Through the frame step: the ball's positions mirrored give the same
    // side, mask and packed byte, and the other goal's draw word.
    std::memset(&ballNetState, 0, sizeof ballNetState);
    ballResetToCentre();
    build(0);
    bool drawn = false;
    for (const Seen &s : seen) {
        ballObject = s.ball;
        ballObject.posX = -ballObject.posX;
        ballObject.posZ = -ballObject.posZ;
        ballObject.direction = static_cast<uint16_t>(ballObject.direction + 0x8000);
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, s.net.side);
        EXPECT_EQ(ballNetState.packed, s.net.packed);
        EXPECT_EQ(drawWord(0), s.word1);
        EXPECT_EQ(drawWord(1), s.word0);
        drawn |= s.word1 == 1;
    }
    EXPECT_TRUE(drawn);
}

// ---------------------------------------------------------------------------
// Check 3: contact kinds and the spin change.

TEST_F(GoalNetTest, ContactKindByFirstSurfaceFound)
{
    struct Case {
        int side, bits, kind;
    } cases[] = {
        {1, GOAL_NET_BACK, 5},  {-1, GOAL_NET_BACK, 6},  {1, GOAL_NET_SIDE_POS, 3}, {-1, GOAL_NET_SIDE_POS, 4},
        {1, GOAL_NET_SIDE_NEG, 4}, {-1, GOAL_NET_SIDE_NEG, 3}, {1, GOAL_NET_ROOF, 2}, {-1, GOAL_NET_ROOF, 1},
        {1, 0, 0}, {-1, 0, 0},
        {1, 15, 5}, {1, GOAL_NET_ROOF | GOAL_NET_SIDE_NEG, 4},
        {-1, GOAL_NET_ROOF | GOAL_NET_SIDE_POS | GOAL_NET_SIDE_NEG, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ballNetContactKind(c.side, c.bits), c.kind) << c.side << " " << c.bits;
}

TEST_F(GoalNetTest, SpinChangeBandsTheCurveAndTakesItsSide)
{
    build(0);
    place(13700.0f, -200.0f, 0.0f);
    // Kinds 3 and 4 take O = -+div vx / 4 = -+64 vx; n = 10000 / |O|.
    struct Case {
        int kind;
        float vx;
        uint16_t curveCount;
        uint8_t curveSide;
    } cases[] = {
        {4, 3.0f, 64, 1},    // n 52
        {4, 1.5f, 96, 1},    // n 104
        {4, 1.25f, 96, 1},   // n 125
        {4, 0.5f, 128, 1},   // n 312
        {4, 2.5f, 64, 1},            // n 62
        {4, 2.44140625f, 96, 1},     // n 64
        {4, 1.220703125f, 96, 1},    // n 128
        {4, 1.2f, 128, 1},           // n 130
        {3, 3.0f, 64, 0},
        {3, -3.0f, 64, 1},
        {4, 0.0f, 0, 1},     // O = 0
    };
    for (const Case &c : cases) {
        ballObject.curveCount = 55;
        ballObject.curveSide = 7;
        NetBall b = netBall(13700.0f, -200.0f, 0.0f, c.vx, 0.0f, 0.0f);
        ballNetSpinChange(c.kind, &b);
        EXPECT_EQ(ballObject.curveCount, c.curveCount) << c.kind << " " << c.vx;
        EXPECT_EQ(ballObject.curveSide, c.curveSide) << c.kind << " " << c.vx;
    }
    // Kind 0 keeps the curve: c = 10000 / P with the ball's own side.
    ballObject.curveCount = 100;
    ballObject.curveSide = 0;
    NetBall b = netBall(13700.0f, -200.0f, 0.0f, 5.0f, 0.0f, 0.0f);
    ballNetSpinChange(0, &b);
    EXPECT_EQ(ballObject.curveCount, 96);
    EXPECT_EQ(ballObject.curveSide, 0);
    // A roof kind with the ball stopped drops the curve.
    ballObject.curveCount = 100;
    b = netBall(13700.0f, -200.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ballNetSpinChange(2, &b);
    EXPECT_EQ(ballObject.curveCount, 0);
}

// ---------------------------------------------------------------------------
// Replay: side and mask follow the recorded frames, no force acts.

TEST_F(GoalNetTest, ReplayFramesDriveSideAndMask)
{
    standinResetAll();
    setRate(false);
    ballResetToCentre();
    build(0);
    place(13800.0f, -100.0f, 0.0f);
    motion(BALL_FLIGHT, 20 * 256, 0.0f);
    standin.replayPlayback = 1;
    standin.replayFirst = 290;
    standin.replayLast = 5;                    // the clip wraps the 300-frame ring
    standin.replayGoalNetBytes[2] = (GOAL_NET_BACK | GOAL_NET_SIDE_POS) << 4 | 2;
    standin.replayGoalNetBytes[100] = GOAL_NET_ROOF << 4 | 0;
    struct Case {
        uint16_t frame;
        int side, mask;
    } cases[] = {{2, 1, 9}, {290, 0, 0}, {6, 0, 0}, {100, 0, 0}, {295, 0, 0}};
    for (const Case &c : cases) {
        matchState.replayFrame = c.frame;
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.side, c.side) << c.frame;
        EXPECT_EQ(ballNetState.contactMask, c.mask) << c.frame;
        EXPECT_EQ(ballObject.speed, 20 * 256);  // no force on the ball
    }
    // A damaged byte's side 14 is cleared before use.
    standin.replayGoalNetBytes[3] = 0x0f;
    matchState.replayFrame = 3;
    ballNetClothUpdate();
    EXPECT_EQ(ballNetState.side, 0);

    // Playback step: eighth-frames; fast or backward settles the cloth.
    struct Step {
        int32_t m;
        float scale;
        uint8_t settle;
    } steps[] = {{8, 1.0f, 0}, {4, 0.5f, 0}, {24, 1.0f, 1}, {0, 0.0f, 1}, {-8, -1.0f, 1}};
    for (const Step &s : steps) {
        standin.replayStep = s.m;
        ballNetClothUpdate();
        EXPECT_EQ(ballNetState.stepScale, s.scale) << s.m;
        EXPECT_EQ(ballNetState.settleMode, s.settle) << s.m;
    }
    // Back to live play: the live side returns.
    standin.replayPlayback = 0;
    ballNetState.liveSide = -1;
    ballNetState.ball.x = 13800.0f;            // no crossing since the net's last look
    ballNetState.ball.y = -100.0f;
    ballNetState.ball.z = 0.0f;
    place(13800.0f, -100.0f, 0.0f);
    ballNetClothUpdate();
    EXPECT_EQ(ballNetState.side, -1);
}

// ---------------------------------------------------------------------------
// Check 4: the cloth.

TEST_F(GoalNetTest, ClothTablesAsBuilt)
{
    build(0);
    // Column tops and back depths of the rest shape.
    const float tops[17] = {-640, -608, -592, -592, -608, -640, -600, -576, -568,
                            -576, -600, -640, -608, -592, -592, -608, -640};
    for (int c = 0; c < 17; c++) {
        EXPECT_EQ(ballNetNodes[7 * c].restY, tops[c]) << c;
        EXPECT_EQ(ballNetNodes[7 * c + 6].restX, 13935.0f);
        EXPECT_EQ(ballNetNodes[7 * c + 6].free, 0);
        EXPECT_EQ(ballNetNodes[119 + 4 * c].free, 0);
    }
    EXPECT_EQ(ballNetNodes[7 * 8 + 5].restX, 13922.994f);
    EXPECT_EQ(ballNetNodes[119 + 4 * 8 + 3].restX, 13789.5f);
    EXPECT_EQ(ballNetNodes[187 + 4 * 3 + 2].restX, 13440.0f + 2 * (13908.001f - 13440.0f) / 4);
    // Strings: each group's first and last, the ropes and the hangers.
    struct S {
        int i, a, b;
        float k;
    } strings[] = {
        {0, 0, 1, 0.2f},     {1, 0, 7, 0.2f},     {197, 117, 118, 0.2f}, {198, 119, 120, 0.2f},
        {203, 122, 0, 0.2f}, {313, 186, 112, 0.2f}, {314, 188, 192, 0.2f}, {315, 189, 193, 0.2f},
        {350, 210, 1, 0.2f}, {351, 210, 122, 0.2f}, {352, 212, 216, 0.2f}, {389, 234, 186, 0.2f},
        {390, 235, 0, 0.02f},
        {396, 238, 112, 0.02f}, {397, 239, 0, 0.02f}, {400, 242, 112, 0.02f},
    };
    for (const S &s : strings) {
        EXPECT_EQ(ballNetStrings[s.i].a, s.a) << s.i;
        EXPECT_EQ(ballNetStrings[s.i].b, s.b) << s.i;
        EXPECT_EQ(ballNetStrings[s.i].k, s.k) << s.i;
    }
    for (const NetString &s : ballNetStrings)
        EXPECT_GT(s.restLength, 0.0f);
    // Quads: first of each surface.
    struct Q {
        int i, c0, c1, c2, c3;
    } quads[] = {{0, 7, 8, 0, 1}, {96, 123, 124, 119, 120}, {160, 192, 188, 191, 187},
                 {184, 215, 211, 216, 212}, {207, 186, 234, 112, 113}};
    for (const Q &q : quads) {
        EXPECT_EQ(ballNetQuads[q.i][0].vertex, q.c0) << q.i;
        EXPECT_EQ(ballNetQuads[q.i][1].vertex, q.c1) << q.i;
        EXPECT_EQ(ballNetQuads[q.i][2].vertex, q.c2) << q.i;
        EXPECT_EQ(ballNetQuads[q.i][3].vertex, q.c3) << q.i;
        EXPECT_EQ(ballNetQuads[q.i][1].u, 1);
        EXPECT_EQ(ballNetQuads[q.i][2].v, 1);
    }
    // Rope strips: node A, A 12 down, node B, B 12 down, with their texture.
    ballNetRopeStripsUpdate();
    EXPECT_EQ(ballNetStrips[0][0].x, 13906.0f);
    EXPECT_EQ(ballNetStrips[0][1].y, -640.0f + 12.0f);
    EXPECT_EQ(ballNetStrips[0][2].x, 14200.0f);
    EXPECT_EQ(ballNetStrips[6][3].y, -730.0f + 12.0f);
    EXPECT_EQ(ballNetStrips[3][1].v, 0.06f);
    EXPECT_EQ(ballNetStrips[4][1].v, 0.12f);
}

TEST_F(GoalNetTest, PressIntoTheBackNetMovesOneCellThenSpreadsAndResets)
{
    build(0);
    Snapshot rest = clothNow();
    // Inside, 10 short of the middle of the back net: the press reaches
    // through the net to 42 beyond the ball.
    const float p[3] = {13900.0f, -300.0f, 59.4f};
    ASSERT_EQ(ballNetDent(p, ballNetNodes, 1, 15), 1);
    const int corners[4] = {65, 66, 58, 59};   // column 8, row 2
    float hitX = (-300.0f + 272933.78668785095f) / 19.586206f;
    float press = 13900.0f + 42.0f - hitX;
    // Each corner's factor: 1 + 0.2 x the cosine, at the cell centre, of the
    // angle between the corner's rest position and the hit point.
    double centre[3] = {0, 0, 0};
    for (int c : corners) {
        centre[0] += ballNetNodes[c].restX / 4.0;
        centre[1] += ballNetNodes[c].restY / 4.0;
        centre[2] += ballNetNodes[c].restZ / 4.0;
    }
    const double hit[3] = {hitX, -300.0, 59.4};
    for (int i = 0; i < GOAL_NET_NODES; i++) {
        bool corner = std::find(corners, corners + 4, i) != corners + 4;
        if (corner) {
            EXPECT_GE(offset(i), 0.8f * press) << i;
            EXPECT_LE(offset(i), 1.2f * press) << i;
            const NetNode &n = ballNetNodes[i];
            double u[3] = {n.restX - centre[0], n.restY - centre[1], n.restZ - centre[2]};
            double w[3] = {hit[0] - centre[0], hit[1] - centre[1], hit[2] - centre[2]};
            double cosine = (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) /
                            std::sqrt((u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) * (w[0] * w[0] + w[1] * w[1] + w[2] * w[2]));
            EXPECT_NEAR(offset(i), (1.0 + 0.2 * cosine) * press, 0.002 * press) << i;
        } else {
            EXPECT_EQ(std::memcmp(ballNetNodes[i].vertex, rest.pos[i], 12), 0) << i;
        }
    }
    // The neighbours follow over the next frames.
    ballNetState.clothActive = 1;
    ballAway();
    for (int f = 0; f < 5; f++)
        ballNetClothUpdate();
    EXPECT_GT(offset(57), 0.01f);
    EXPECT_GT(offset(72), 0.01f);
    // Left alone it comes to rest, and the cloth is reset exactly.
    int frames = 0;
    while (ballNetState.clothActive && frames < 1000) {
        ballNetClothUpdate();
        frames++;
    }
    EXPECT_EQ(ballNetState.clothActive, 0);
    EXPECT_LT(frames, 2 * 60 + 200);
    EXPECT_TRUE(clothAtRest());
}

TEST_F(GoalNetTest, ClothStaysAboveTheGroundAndStepScaleZeroMovesNothing)
{
    build(0);
    // Presses low on the side nets from inside push corners downward.
    uint32_t seed = 7;
    auto rnd = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int n = 0; n < 40; n++) {
        const float p[3] = {rnd(13500, 13900), rnd(-60, -2), rnd(0, 1) < 0.5f ? -930.0f : 930.0f};
        ballNetDent(p, ballNetNodes, 1, 15);
        ballNetClothStep(0, ballNetNodes, 1.0f);
        for (const NetNode &node : ballNetNodes)
            ASSERT_LE(node.vertex[1], 0.0f);
    }
    const float p[3] = {13900.0f, -300.0f, 59.4f};
    ballNetDent(p, ballNetNodes, 1, 15);
    Snapshot before = clothNow();
    uint8_t flags[GOAL_NET_NODES];
    for (int i = 0; i < GOAL_NET_NODES; i++)
        flags[i] = ballNetNodes[i].integrate;
    EXPECT_GT(ballNetClothStep(0, ballNetNodes, 0.0f), 0);
    Snapshot after = clothNow();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    for (int i = 0; i < GOAL_NET_NODES; i++)
        EXPECT_EQ(ballNetNodes[i].integrate, flags[i]);
}

// One cloth step on a net moved bodily off its rest shape, so no string is
// stretched: each node's velocity follows the damping and the pull back
// toward rest, and only free nodes not held this frame move by it.
// A ball that has gone through the back net beyond the 42 of reach still
// dents it from the side it came from: beyond the cell from inside, short of
// it from outside.  From the other side the same point is out of reach.
TEST_F(GoalNetTest, DentReachesABallBeyondTheNetOnlyFromItsOwnSide)
{
    build(0);
    struct Case {
        float x;
        int side, cells;
    } cases[] = {{13990.0f, 1, 1}, {13800.0f, -1, 1}, {13990.0f, -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.side);
        ballNetClothReset();
        const float p[3] = {c.x, -300.0f, 59.4f};
        EXPECT_EQ(ballNetDent(p, ballNetNodes, c.side, GOAL_NET_BACK), c.cells);
    }
}

TEST_F(GoalNetTest, ClothStepDampsPullsBackAndMovesOnlyFreeIntegratingNodes)
{
    build(3);
    const NetTypeParams *p = ballNetParams();
    const float shift[3] = {0.5f, 0.125f, -0.25f};
    const float vel[3] = {1.0f, 2.0f, -1.5f};
    const int held = 60;   // a free back node placed by a dent this frame
    for (int settle : {0, 1}) {
        SCOPED_TRACE(settle);
        ballNetClothReset();
        for (NetNode &n : ballNetNodes) {
            for (int k = 0; k < 3; k++)
                n.vertex[k] += shift[k];
            n.velX = vel[0], n.velY = vel[1], n.velZ = vel[2];
        }
        ballNetNodes[held].integrate = 0;
        Snapshot before = clothNow();
        ASSERT_EQ(ballNetClothStep(settle, ballNetNodes, 0.5f), 0);
        for (int i = 0; i < GOAL_NET_NODES; i++) {
            const NetNode &n = ballNetNodes[i];
            const float rest[3] = {n.restX, n.restY, n.restZ};
            const float got[3] = {n.velX, n.velY, n.velZ};
            bool rope = i >= GOAL_NET_ROPE_FIRST && i < GOAL_NET_ANCHOR_FIRST;
            bool anchor = i >= GOAL_NET_ANCHOR_FIRST;
            bool moves = n.free && i != held;
            for (int k = 0; k < 3; k++) {
                float off = before.pos[i][k] - rest[k];
                float v = settle ? -0.07f * off
                          : anchor ? vel[k]
                                   : (rope ? vel[k] * p->ropeDamping : vel[k]) * p->nodeDamping - 0.0005f * off;
                ASSERT_EQ(got[k], v) << i << " " << k;
                float x = moves ? before.pos[i][k] + 0.5f * v : before.pos[i][k];
                if (k == 1 && x > 0.0f)
                    x = 0.0f;
                ASSERT_EQ(n.vertex[k], x) << i << " " << k;
            }
            ASSERT_EQ(n.integrate, 1) << i;
        }
    }
}

// The replay camera's eye holds the nodes near it: with few nodes in reach
// each takes the next slot; with more than the 16 slots a node takes the
// first slot from the count onward whose value it beats.
TEST_F(GoalNetTest, FreezeNearHoldsTheNodesItsSlotsCollect)
{
    build(0);
    struct Case {
        float x;
        std::vector<int> held;
    } cases[] = {
        {22590.0f, {48, 55, 62, 69, 76, 235, 236, 237, 238, 240, 241}},
        {22580.0f, {239, 240, 241, 242, 55, 61, 62, 68, 69, 76, 83, 90, 235, 236, 237, 238}},
        {25000.0f, {}},
    };
    for (float sign : {1.0f, -1.0f})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << sign * c.x);
            place(sign * 100.0f, -28.0f, 0.0f);   // the ball's side mirrors the point
            ballNetClothReset();
            for (NetNode &n : ballNetNodes)
                n.velX = n.velY = n.velZ = 1.0f;
            const float eye[3] = {sign * c.x, 0.0f, 0.0f};
            EXPECT_EQ(ballNetFreezeNear(eye), c.held.empty() ? 0 : 1);
            std::vector<int> got;
            for (int i = 0; i < GOAL_NET_NODES; i++)
                if (ballNetNodes[i].integrate == 0) {
                    got.push_back(i);
                    EXPECT_EQ(ballNetNodes[i].velY, 0.0f) << i;
                } else {
                    EXPECT_EQ(ballNetNodes[i].velY, 1.0f) << i;
                }
            std::vector<int> want = c.held;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want);
            // The same point holds the same nodes again on the next call.
            ballNetClothReset();
            EXPECT_EQ(ballNetFreezeNear(eye), c.held.empty() ? 0 : 1);
            int again = 0;
            for (const NetNode &n : ballNetNodes)
                again += n.integrate == 0;
            EXPECT_EQ(again, static_cast<int>(c.held.size()));
        }
}

TEST_F(GoalNetTest, DentAtTheCellCentreUsesFactorOne)
{
    build(0);
    // Cell of the -z side net at row 2, step 2; a ball inside presses it
    // straight through the centre when its hit point lands there.
    const int c[4] = {187 + 4 * 3 + 3, 187 + 4 * 2 + 3, 187 + 4 * 3 + 2, 187 + 4 * 2 + 2};
    float cx = 0, cy = 0;
    for (int n : c) {
        cx += ballNetNodes[n].restX;
        cy += ballNetNodes[n].restY;
    }
    cx *= 0.25f;
    cy *= 0.25f;
    float t = (-951.0f - -570.60004f) / (-972.0f - -570.60004f);
    float x0 = 13673.0f + (cx - 13673.0f) / t;
    bool factorOne = false;
    float x = x0;
    for (int k = 0; k < 16; k++)
        x = std::nextafter(x, 0.0f);
    for (int k = 0; k < 33; k++, x = std::nextafter(x, 20000.0f)) {
        ballNetState.built = 1;
        ballNetClothReset();
        const float p[3] = {x, cy, -930.0f};
        ASSERT_EQ(ballNetDent(p, ballNetNodes, 1, GOAL_NET_SIDE_NEG), 1);
        float d[4][3];
        for (int i = 0; i < 4; i++) {
            const NetNode &n = ballNetNodes[c[i]];
            d[i][0] = n.vertex[0] - n.restX;
            d[i][1] = n.vertex[1] - n.restY;
            d[i][2] = n.vertex[2] - n.restZ;
            for (float v : d[i])
                ASSERT_TRUE(std::isfinite(v));
        }
        bool same = true;
        for (int i = 1; i < 4; i++)
            same &= std::fabs(d[i][2] - d[0][2]) < 1e-3f;
        factorOne |= same;
    }
    EXPECT_TRUE(factorOne);
}

TEST_F(GoalNetTest, RoofHeightIsContinuousAcrossEveryColumnGap)
{
    for (float x : {13440.0f, 13673.0f, 13906.0f}) {
        float last = ballNetRoofHeight(x, -960.0f);
        for (float z = -960.0f; z <= 960.0f; z += 0.25f) {
            float h = ballNetRoofHeight(x, z);
            EXPECT_LE(std::fabs(h - last), 0.1f) << x << " " << z;
            EXPECT_LE(std::fabs(ballNetRoofSlope(x, z)), 0.5f) << x << " " << z;
            last = h;
        }
    }
    // The column tops at the back, the crossbar at the goal line.
    EXPECT_EQ(ballNetRoofHeight(13906.0f, 8 * 118.875f - 951.0f), -568.0f);
    EXPECT_EQ(ballNetRoofHeight(13906.0f, 15 * 118.875f - 951.0f), -608.0f);
    EXPECT_EQ(ballNetRoofHeight(13440.0f, 100.0f), -640.0f);
    EXPECT_EQ(ballNetRoofHeight(13906.0f, 952.0f), -640.0f);
}

// ---------------------------------------------------------------------------
// Without the drawing resources the net works the same; the hand-over alone
// waits for them, and it is made again when they are replaced.

TEST_F(GoalNetTest, NetWorksHeadlessAndHandsOverOnlyWithResources)
{
    auto shot = [] {
        std::vector<float> trace;
        shoot(13300.0f, -540.0f, 600.0f, 13900.0f, 900.0f, 30.0f, -300.0f);
        for (int f = 0; f < 100; f++) {
            step();
            trace.push_back(ballObject.posX);
            trace.push_back(ballObject.posY);
            trace.push_back(ballObject.posZ);
        }
        return trace;
    };
    withoutResources();
    std::vector<float> headless = shot();
    EXPECT_EQ(ballNetState.side, 1);           // caught: the record survived the frames
    EXPECT_EQ(ballNetInNet(), 1);
    EXPECT_EQ(objGoalNetCloth(1)->clothSet, 0);
    EXPECT_EQ(objGoalNetCloth(1)->drawCloth, 0);
    EXPECT_LT(ballObject.posX, 13935.0f);

    std::memset(&ballNetState, 0, sizeof ballNetState);
    venueSetUp();
    ballResetToCentre();
    std::vector<float> drawn = shot();
    EXPECT_EQ(headless, drawn);
    EXPECT_EQ(ballNetHandedOver(), 1);
    EXPECT_EQ(objGoalNetCloth(1)->drawCloth, 1);
    EXPECT_EQ(objGoalNetCloth(1)->vertexCount, 235u);
    EXPECT_EQ(objGoalNetCloth(0)->stripCount, 7u);

    // The scene layer dropped the draw records (resources replaced): the
    // cloth is built and handed over again.
    objResetMatchSet();
    ballNetClothUpdate();
    EXPECT_EQ(ballNetHandedOver(), 1);
}

// ---------------------------------------------------------------------------
// Check 5: random shots at playing speeds at the mouth, past the posts and
// onto the roof, with and without resources.
//
// The net forces never read the cloth, so most shots run with the cloth
// held (ballNetFreezeSet, as the presentation does); every 100th runs it and
// then leaves it to come to rest.

TEST_F(GoalNetTest, RandomShotsAreCaughtAndNeverPassThroughTheNet)
{
    uint32_t seed = 20260330;
    auto rnd = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    int caught = 0, outside = 0, lying = 0;
    for (int shot = 0; shot < 10000; shot++) {
        if (shot == 0 || shot == 5000) {
            std::memset(&ballNetState, 0, sizeof ballNetState);
            if (shot == 0)
                withoutResources();
            else
                venueSetUp();
            build(0);
        }
        ballNetState.netType = static_cast<uint8_t>(shot & 3);
        float sign = (shot & 4) ? -1.0f : 1.0f;
        int kind = (shot >> 3) % 3;
        float speed = rnd(8.0f, 45.0f);
        float x = rnd(13250.0f, 13440.0f), y, z, tz, vert;
        if (kind == 0) {                       // at the mouth
            y = rnd(-600.0f, -28.0f), z = rnd(-900.0f, 900.0f), tz = rnd(-1000.0f, 1000.0f);
            vert = rnd(-2500.0f, 800.0f);
        } else if (kind == 1) {                // past the outside of a post
            float s = rnd(0, 1) < 0.5f ? -1.0f : 1.0f;
            y = rnd(-500.0f, -28.0f), z = s * rnd(990.0f, 1500.0f), tz = s * rnd(700.0f, 1300.0f);
            vert = rnd(-1500.0f, 500.0f);
        } else {                               // onto the roof
            y = rnd(-1100.0f, -700.0f), z = rnd(-900.0f, 900.0f), tz = rnd(-900.0f, 900.0f);
            vert = rnd(0.0f, 3000.0f);
        }
        bool runCloth = shot % 100 == 0;
        ballNetClothReset();                   // the restart before the shot
        ballNetState.clothActive = 0;
        ballNetState.side = 0;
        ballNetState.contactMask = 0;
        ballNetFreezeSet(runCloth ? 0 : 1);
        shoot(sign * x, y, sign * z, sign * 13900.0f, sign * tz, speed, vert);
        const NetTypeParams &p = ballNetTypes[shot & 3];
        bool wasInside = false;
        int still = 0, clear = 0;
        for (int f = 0; f < 60; f++) {
            step();
            const NetBall &b = ballNetState.ball;
            ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z) && std::isfinite(b.vx) &&
                        std::isfinite(b.vy) && std::isfinite(b.vz))
                << "shot " << shot << " frame " << f;
            ASSERT_TRUE(std::isfinite(ballObject.vertSpeed));
            if (ballNetState.side == 1) {
                wasInside = true;
                // No further than the reversal depth and one frame's travel
                // into the back or the side nets, never out through them.
                ASSERT_LT(backDepth(b), p.reverseDepth + speed + 1.0f) << "shot " << shot << " frame " << f;
                ASSERT_LT(std::fabs(b.z), 923.0f + p.reverseDepth + speed) << "shot " << shot << " frame " << f;
                ASSERT_GT(b.y, -960.0f);
            } else if (ballNetState.side == -1) {
                // From outside the net gives way up to its outer walls
                // (x 13626.4, |z| 760.8, y -448), never into the goal.
                ASSERT_FALSE(b.x > 13493.0f && b.x < 13600.0f && std::fabs(b.z) < 735.0f && b.y > -420.0f)
                    << "shot " << shot << " frame " << f;
            }
            // Done once the ball is back in the field, gone past the goal,
            // or still.
            if (ballNetState.side == 0 && f > 5 && b.x < 13437.0f && b.vx < 0.0f)
                break;
            if (b.x > 14500.0f || std::fabs(b.z) > 2000.0f)
                break;
            clear = ballNetState.side == -1 && ballNetState.contactMask == 0 ? clear + 1 : 0;
            if (clear > 8)
                break;
            still = ballObject.speed < 256 && std::fabs(ballObject.vertSpeed) < 256.0f ? still + 1 : 0;
            if (still > 4 && !runCloth)
                break;
            if (runCloth) {
                for (const NetNode &n : ballNetNodes)
                    ASSERT_TRUE(std::isfinite(n.vertex[0]) && std::isfinite(n.vertex[1]) && n.vertex[1] <= 0.0f)
                        << "shot " << shot;
            }
        }
        caught += wasInside;
        outside += ballNetState.side == -1;
        // A slow ball lying in the net.
        if (ballNetState.side == 1 && ballNetState.contactMask && ballObject.speed < 256 &&
            std::fabs(ballObject.vertSpeed) < 256.0f) {
            lying++;
            step();
            EXPECT_EQ(ballNetInNet(), 1) << "shot " << shot;
        }
        if (runCloth) {
            // Play goes on elsewhere: the cloth comes to rest by itself.
            ballAway();
            int frames = 0;
            while (ballNetState.clothActive && frames < 600) {
                step();
                frames++;
            }
            ASSERT_EQ(ballNetState.clothActive, 0) << "shot " << shot;
            ASSERT_TRUE(clothAtRest());
        } else {
            // The restart resets the cloth; the next frame finds it at rest.
            ballAway();
            ballNetClothReset();
            ballNetFreezeSet(0);
            step();
            ASSERT_EQ(ballNetState.clothActive, 0) << "shot " << shot;
        }
    }
    EXPECT_GT(caught, 2000);
    EXPECT_GT(outside, 1000);
    EXPECT_GT(lying, 20);
}
