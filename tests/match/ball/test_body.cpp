// The ball against the players' bodies and the reception: the hit test's
// gates, point sets and modes, the bounds of the rebound and the deflection
// lift, the reach of a reception, the cap of a controlled touch and the
// deflection timer of a block.
#include "tests/match/ball_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/ball/receive.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/core_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

namespace {

class BodyTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        motPoseInit();
        mtKeeperServiceSet(nullptr);
        mtActionsServiceSet(nullptr);
    }

    // Player id standing at (x, z) facing `facing` in the rest pose.
    static PlayerObject *stand(int id, float x, float z, uint16_t facing = 0, uint8_t mirror = 0)
    {
        PlayerObject *p = actor(id);
        p->posX = x, p->posY = 0, p->posZ = z;
        p->facing = p->heading = facing;
        p->speed = 0;
        p->motion->mirror = mirror;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        motUpdatePose(p);
        return p;
    }

    // The world position of bone b of the posed player.
    static void bone(PlayerObject *p, int b, float out[3])
    {
        ASSERT_EQ(mtPlayerBonePosition(p, b), 1);
        out[0] = matchState.contactPointX;
        out[1] = matchState.contactPointY;
        out[2] = matchState.contactPointZ;
    }

    // The ball at q during the whole frame (frame start, now and predicted).
    static void ballAt(const float q[3], int32_t speed = 6000, uint16_t direction = 0x8000)
    {
        place(q[0], q[1], q[2]);
        ballObject.predX[0] = q[0];
        ballObject.predY[0] = q[1];
        ballObject.predZ[0] = q[2];
        ballObject.speed = speed;
        ballObject.direction = direction;
        ballObject.state = BALL_FLIGHT;
    }
};

TEST_F(BodyTest, HitGatesSetsAndProbe)
{
    PlayerObject *p = stand(5, 0, 0);
    float chest[3] = {};
    bone(p, 8, chest);

    // Far away: never, whatever the set.
    const float far[3] = {641.0f, chest[1], 0.0f};
    ballAt(far);
    EXPECT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 0);

    // At the chest: the probe reports the point and the angle and moves
    // nothing.
    ballAt(chest, 9000, 0x4000);
    BallObject before = ballObject;
    ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 1);
    EXPECT_EQ(matchState.bodyHitPoint, 11);
    EXPECT_EQ(std::memcmp(&before, &ballObject, sizeof before), 0);

    // The last toucher is left alone while the touch lock runs, unless the
    // ball came back off the frame.
    matchState.lastTouchers[0] = 5;
    ballObject.touchLock = 3;
    ballObject.contactKind = 11;
    EXPECT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 0);
    ballObject.contactKind = 13;
    EXPECT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 1);
}

TEST_F(BodyTest, LegSetFollowsTheMirror)
{
    for (uint8_t mirror : {0, 1}) {
        PlayerObject *p = stand(6, 2000, 1000, 0, mirror);
        float knee[3] = {};
        bone(p, 5, knee);   // point 7, the leg of a mirrored motion
        ballAt(knee);
        int32_t hit = ballBodyHit(p, BODY_SET_LEG, 0, 0, 0, BODY_PROBE);
        if (mirror) {
            ASSERT_EQ(hit, 1);
            EXPECT_EQ(matchState.bodyHitPoint, 7);
        } else if (hit) {
            EXPECT_GE(matchState.bodyHitPoint, 1);
            EXPECT_LE(matchState.bodyHitPoint, 5);
        }
    }
}

TEST_F(BodyTest, TheGoalFrameShieldsAKeeperBehindIt)
{
    // The frame itself and the side netting between a point and the ball.
    struct Case {
        float x, y, z, ballX, ballZ;
        int32_t shielded;
    } cases[] = {
        {13440, -100, 951, 0, 0, 1},         // inside a post
        {-13440, -640, -500, 0, 0, 1},       // inside the bar
        {13390, -100, 1200, 13560, 700, 0},  // in front of the frame
        {13560, -100, 1100, 13560, 700, 1},  // the netting between them
        {13560, -100, 1100, 13560, 1300, 0}, // both outside the goal
        {13410, -100, 1100, 13200, 700, 0},  // the join crosses in front of the line
    };
    for (const Case &c : cases) {
        ballObject.posX = c.ballX;
        ballObject.posZ = c.ballZ;
        EXPECT_EQ(ballPointShieldedByFrame(c.x, c.y, c.z), c.shielded) << c.x << " " << c.z;
    }

    // A keeper behind the post: the ball in the post never reaches him; the
    // same ball against a player out on the pitch does.
    const float post[3] = {13440.0f, -100.0f, 951.0f};
    PlayerObject *k = stand(12, 13470, 951 + 40);
    ballAt(post);
    EXPECT_EQ(ballBodyHit(k, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 0);
    PlayerObject *p = stand(7, 1000, 0);
    float hip[3] = {};
    bone(p, 0, hip);
    ballAt(hip);
    EXPECT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), 1);
}

TEST_F(BodyTest, DeflectionPlaysTheBallOffTheBody)
{
    PlayerObject *p = stand(8, 0, 0);
    float chest[3] = {};
    bone(p, 8, chest);
    ballAt(chest, 12000, 0x8000);
    ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0x8000, 3000, 0, BODY_DEFLECT), 1);
    EXPECT_EQ(ballObject.contactKind, 11);
    EXPECT_EQ(matchState.lastTouchers[0], 8);
    EXPECT_EQ(matchState.sideDefending[p->team & 1], 1);
    EXPECT_LE(ballObject.speed, 18432);
    // Placed against the body: out of the point's reach, no kick.
    ballAt(chest, 4000, 0x8000);
    matchState.lastTouchers[0] = MT_NO_ACTOR;
    ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0x8000, 0, 0, BODY_PLACE), 1);
    EXPECT_EQ(ballObject.state, BALL_TOUCHED);
    EXPECT_EQ(ballObject.speed, 4000);
    EXPECT_EQ(ballObject.predX[0], ballObject.posX);
}

// A wall member holding his place is knocked down by a ball that hits him
// from 112/256 of a turn or more off his facing; one from further round in
// front only bounces off him.
TEST_F(BodyTest, AWallMemberIsKnockedOnlyByABallFromBehind)
{
    for (int32_t off : {104, 120}) {
        PlayerObject *p = stand(8, 0, 0);
        p->actState = ACT_ST_WALL;
        p->actSub = 4;
        p->keeper.standX = p->posX;
        p->keeper.standZ = p->posZ;
        float chest[3] = {};
        bone(p, 8, chest);
        uint16_t a = uint16_t(off * 256);
        float q[3] = {chest[0] + float(mtCosMul(a, 12)), chest[1], chest[2] + float(mtSinMul(a, 12))};
        ballAt(q, 12000, uint16_t(a + 0x8000));
        matchState.lastTouchers[0] = MT_NO_ACTOR;
        int32_t d = mtAngleDiff8(p->facing, mtAngleTo(p->posX, p->posZ, q[0], q[2]));
        ASSERT_TRUE(off < 112 ? d >= 96 && d < 112 : d >= 112) << off << " " << d;
        actStateWall(p);
        ASSERT_EQ(matchState.lastTouchers[0], 8) << off;   // the ball hit him
        EXPECT_EQ(p->actState == ACT_ST_KNOCKED, off >= 112) << off << " " << d;
    }
}

// A member knocked from behind falls backwards when he is moving fast;
// at walking pace the fall is a coin toss between backwards and forwards.
TEST_F(BodyTest, AFastWallMemberKnockedFromBehindAlwaysFallsBackwards)
{
    for (int32_t speed : {1664, 1665}) {
        int back = 0, front = 0;
        for (uint32_t k = 1; k <= 40; k++) {
            mtRandomSeedSet(k * 2654435761u);
            PlayerObject *p = stand(8, 0, 0);
            p->actState = ACT_ST_WALL;
            p->actSub = 4;
            p->speed = speed;
            p->keeper.standX = p->posX;
            p->keeper.standZ = p->posZ;
            float chest[3] = {};
            bone(p, 8, chest);
            uint16_t a = uint16_t(120 * 256);
            float q[3] = {chest[0] + float(mtCosMul(a, 12)), chest[1], chest[2] + float(mtSinMul(a, 12))};
            ballAt(q, 12000, uint16_t(a + 0x8000));
            matchState.lastTouchers[0] = MT_NO_ACTOR;
            actStateWall(p);
            ASSERT_EQ(matchState.lastTouchers[0], 8) << speed << " " << k;
            ASSERT_EQ(p->actState, ACT_ST_KNOCKED) << speed << " " << k;
            back += p->actSub == 129;
            front += p->actSub == 128;
        }
        EXPECT_EQ(back + front, 40) << speed;
        if (speed > 1664)
            EXPECT_EQ(front, 0);
        else
            EXPECT_TRUE(front > 0 && back > 0) << front << " " << back;
    }
}

TEST_F(BodyTest, ReboundAndLiftStayInBoundsOverRandomFixtures)
{
    std::mt19937 gen(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    PlayerObject *p = stand(9, 0, 0);
    for (int i = 0; i < 10000; i++) {
        ballObject.speed = i % 4 == 0 ? pick(0, 191) : pick(0, 40000);
        ballObject.vertSpeed = static_cast<float>(pick(-20000, 20000));
        ballObject.direction = static_cast<uint16_t>(pick(0, 65535));
        ballObject.posY = static_cast<float>(pick(-700, -28));
        p->speed = pick(0, 9000);
        p->outfield = static_cast<uint8_t>(pick(0, 3));
        matchState.contactCorrection = static_cast<uint16_t>(pick(-16, 100));

        int32_t lift = ballDeflectLift(p, pick(0, 65535));
        ASSERT_GE(lift, -64);
        ASSERT_LE(lift, 64);

        int32_t in = ballObject.speed;
        ballRebound(p, pick(0, 65535), pick(-200, 200), pick(-4000, 20000));
        ASSERT_LE(ballObject.speed, 18432) << i;
        if (in < 192) {
            ASSERT_GE(ballObject.speed, in / 2) << i;
        }
        ASSERT_FALSE(std::isnan(ballObject.vertSpeed)) << i;
        ASSERT_FALSE(std::isnan(ballObject.posX)) << i;
    }
}

// The rebound's speed: the proposal plus 50-67 % of the ball's pace, less
// for a ball turned further (t), plus the change of vertical speed (u).
// The two draws of the formula are replayed from the same seed.
TEST_F(BodyTest, ReboundSpeedByTurnAndLift)
{
    const struct {
        int32_t speed;
        float vert;
        int32_t turn, lift, proposal;
        int16_t correction;
    } cases[] = {
        {12000, 0.0f, 0, 10, 500, 20},          // straight on, a lift that raises it (u = -7/10 of -1880)
        {12000, -3000.0f, 0x2000, 5, 500, 20},  // turned 32/256 of a turn; lift below the ball's rise
        {12000, 0.0f, 0x2000, 0, 500, 0},       // a small correction halves t
        {6000, 2000.0f, 0x4000, -20, 0, 20},    // a slow ball halves t; a downward lift
        {30000, 0.0f, 0, 90, 9000, 20},         // capped at 18432; lift clamped to 80
    };
    PlayerObject *p = stand(9, 0, 0);
    p->outfield = 5;
    for (const auto &c : cases) {
        mtRandomSeedSet(77);
        int32_t r = mtRandom(18), k = mtRandom(6);
        mtRandomSeedSet(77);
        place(0.0f, -400.0f, 0.0f);
        ballObject.speed = c.speed;
        ballObject.vertSpeed = c.vert;
        ballObject.direction = 0x1000;
        matchState.contactCorrection = static_cast<uint16_t>(c.correction);
        ballRebound(p, 0x1000 + c.turn, c.lift, c.proposal);

        int32_t b = std::max(-80, std::min(80, c.lift));
        int32_t t = c.turn / 256 * (k + 5) / 10;
        if (c.speed <= 8192 || c.correction < 9)
            t /= 2;
        float v = static_cast<float>(b * -188);
        int32_t u = v < c.vert ? static_cast<int32_t>(v - c.vert) * -7 / 10 : static_cast<int32_t>(v - c.vert) * 4 / 10;
        int32_t want = std::min(18432, c.proposal + (r + 50) * c.speed / 100 * 128 / (t + 128) + u);
        EXPECT_EQ(ballObject.speed, std::max(192, want)) << c.speed << " turn " << c.turn;
        EXPECT_EQ(ballObject.direction, 0x1000 + c.turn);
        EXPECT_EQ(ballObject.vertSpeed, static_cast<float>(b * -188));
    }
}

TEST_F(BodyTest, ReceptionReachByMotionAndHeight)
{
    PlayerObject *p = stand(10, 0, 0);
    float head = static_cast<float>(ballPlayerLevel(p, 464));
    float top = static_cast<float>(ballPlayerLevel(p, 528));
    struct Case {
        uint16_t motion;
        float y;
        int32_t speed;
        int32_t reach;
    } cases[] = {
        {0, head - 10, 6000, 0},            // above the head: never
        {763, head - 10, 6000, 30976},      // a jump reaches it below its level
        {763, top - 10, 6000, 0},           // ...but not above
        {53, -100, 6000, 30976},            // a header motion: 176 units
        {114, -28, 6000, 30976},
        {0, -28, 6000, 4096},               // a normal motion: the pass's reach
        {0, static_cast<float>(ballPlayerLevel(p, 400)), 6000, 5184},
        {0, static_cast<float>(ballPlayerLevel(p, 100)), 6000, 12544},
        {0, static_cast<float>(ballPlayerLevel(p, 100)), 30000, 16384},
    };
    for (const Case &c : cases) {
        p->motion->motionId = c.motion;
        ballObject.posY = c.y;
        ballObject.speed = c.speed;
        EXPECT_EQ(ballReceiveReach(p, 4096), c.reach) << c.motion << " " << c.y;
    }
    // A ball above his head is not received, nothing changes.
    p->motion->motionId = 0;
    const float high[3] = {30, head - 10, 0};
    ballAt(high);
    BallObject before = ballObject;
    EXPECT_EQ(ballReceive(p, 9216), 0);
    EXPECT_EQ(std::memcmp(&before, &ballObject, sizeof before), 0);
}

TEST_F(BodyTest, ControlledTouchNeverExceedsItsCap)
{
    std::mt19937 gen(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    PlayerObject *p = stand(11, 0, 0);
    for (int i = 0; i < 2000; i++) {
        const float q[3] = {static_cast<float>(pick(-60, 60)), static_cast<float>(pick(-500, -28)),
                            static_cast<float>(pick(-60, 60))};
        ballAt(q, pick(0, 30000), static_cast<uint16_t>(pick(0, 65535)));
        ballObject.vertSpeed = static_cast<float>(pick(-8000, 8000));
        ballObject.contactKind = static_cast<uint16_t>(pick(0, 13));
        p->speed = pick(0, 9000);
        p->tiredness = static_cast<uint8_t>(pick(0, 255));
        matchState.lastTouchers[0] = pick(0, 1) ? 11 : 3;
        ballControlTouch(p, pick(0, 65535), pick(0, 65535), pick(0, 20000));
        ASSERT_LE(ballObject.speed, RECV_TOUCH_MAX) << i;
        ASSERT_EQ(matchState.ballOwnerId, 11);
    }
}

TEST_F(BodyTest, AHighFastBallOffTheBodyTurnsTowardTheBearing)
{
    // A fast ball from another player passes high beside him: it turns from
    // its reverse toward the side he stands on, not straight back.
    PlayerObject *p = stand(12, 0, 0);
    const float q[3] = {0.0f, static_cast<float>(ballPlayerLevel(p, 420)), 60.0f};
    for (int i = 0; i < 20; i++) {
        ballAt(q, 20000, 0);
        matchState.lastTouchers[0] = 3;
        int32_t bearing = mtAngleTo(p->posX, p->posZ, q[0], q[2]);
        ballBodyRebound(p, bearing);
        EXPECT_LE(mtAngleDiff(ballObject.direction, 0), 16384) << i;
        EXPECT_EQ(ballObject.touchLock, 1);
        EXPECT_EQ(ballObject.contactKind, 11);
    }
}

TEST_F(BodyTest, BlockOfACrossStartsTheDeflectionTimer)
{
    PlayerObject *d = stand(15, 0, 0, 0x8000);
    float chest[3] = {};
    bone(d, 8, chest);
    struct Case {
        uint16_t kind;
        int16_t correction;
        bool timer;
    } cases[] = {{10, 0, true}, {15, 2, true}, {10, 3, false}, {1, 0, false}};
    for (const Case &c : cases) {
        matchState.deflectTimer = 0;
        matchState.deflectId = 0;
        matchState.lastTouchers[0] = 9;   // the crosser
        ballObject.contactKind = c.kind;
        ballObject.touchLock = 0;
        ballObject.contactSkip = 0;
        matchState.contactCorrection = static_cast<uint16_t>(c.correction);
        ballAt(chest, 12000, 0x8000);
        ASSERT_EQ(ballBodyBlock(d), 1) << c.kind;
        EXPECT_EQ(matchState.lastTouchers[0], 15);
        EXPECT_EQ(matchState.deflectTimer, c.timer ? 2 * gameSettings.frameRate : 0) << c.kind;
        EXPECT_EQ(matchState.deflectId, c.timer ? 15 : 0);
    }
}

class BodyRateTest : public BodyTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        setRate(GetParam());
    }
};

}  // namespace

// An owner waiting to kick his own still ball (touch mode 4) walks onto it:
// in play it is held against his body and keeps no speed; the taker of a
// free kick, corner or goal kick plays the dead ball on instead (held, it
// would be carried off the spot at no speed while the restart waits for a
// kick that cannot find it), and so does nobody but the taker; so does a
// player of the first-time states, whose wait a held ball would never end.
TEST_F(BodyTest, AnOwnerHoldsHisStillBallButATakerPlaysTheDeadBallOn)
{
    struct Case {
        uint8_t phase;
        uint8_t state;
        int     kicker;
        bool    rolls;
    };
    const Case cases[] = {{MT_PHASE_IN_PLAY, 5, 12, false},   {MT_PHASE_GOAL_KICK, 5, 12, true},
                          {MT_PHASE_CORNER, 5, 12, true},     {MT_PHASE_FREE_KICK, 6, 12, true},
                          {MT_PHASE_GOAL_KICK, 5, 13, false}, {MT_PHASE_IN_PLAY, 10, 12, true},
                          {MT_PHASE_IN_PLAY, 65, 12, true}};
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        PlayerObject *p = stand(12, 0, 0);
        p->actState = c.state;
        p->speed = 2264;
        p->ballTouchState = 4;
        matchState.ballOwnerId = 12;
        matchState.lastTouchers[0] = 12;
        matchState.kickerId = static_cast<uint8_t>(c.kicker);
        const float q[3] = {45, -28, 0};
        ballAt(q, 0, 0);
        ballObject.state = BALL_REST;
        ASSERT_EQ(ballReceive(p, 4096), 1) << int(c.phase) << " " << int(c.state) << " " << c.kicker;
        EXPECT_EQ(ballObject.speed != 0, c.rolls) << int(c.phase) << " " << int(c.state) << " " << c.kicker;
    }
}

// An owner standing in the ground kick's wait has his own ball coming down
// beside his legs: each frame the reception only puts it against his body (it is
// above 64 units) and plays nothing (he touched it last and may control it).
// The ball must still come down below his knee, where his wait ends; held at
// its height by the placement it would hang there for good.  At both rates,
// from a few heights between 64 units and his control height.
TEST_P(BodyRateTest, AnOwnersBallHeldAgainstHisBodyStillFalls)
{
    for (float y : {-68.0f, -72.0f, -76.0f}) {
        PlayerObject *p = stand(5, 0, 0);
        p->actState = ACT_ST_KICK;
        p->ballTouchState = 4;
        matchState.ballOwnerId = 5;
        matchState.lastTouchers[0] = 5;
        ASSERT_GT(y, static_cast<float>(ballPlayerLevel(p, 96)));
        // Against the bone nearest that height.
        float q[3] = {}, best = 1e9f;
        for (int b = 0; b <= 18; b++) {
            float at[3];
            if (mtPlayerBonePosition(p, b) == 1) {
                bone(p, b, at);
                if (std::fabs(at[1] - y) < best)
                    best = std::fabs(at[1] - y), q[0] = at[0], q[2] = at[2];
            }
        }
        q[1] = y;
        ballAt(q, 0, 0);
        ballObject.vertSpeed = 0.0f;   // at the top of its flight
        ballObject.touchLock = 0;
        ballPredictPath(224);
        bool placed = false, down = false;
        for (int f = 0; f < 40 && !down; f++) {
            frame();
            ASSERT_EQ(ballReceive(p, 4096), 1) << y << " frame " << f;
            placed |= matchState.bodyHitPoint != 255;
            ballPredictPath(224);
            down = ballObject.predY[0] > static_cast<float>(ballPlayerLevel(p, 64));
        }
        EXPECT_TRUE(down) << y << ": held at " << ballObject.posY;
        EXPECT_TRUE(placed) << y;
        EXPECT_EQ(matchState.ballOwnerId, 5) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, BodyRateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return std::string(i.param ? "Hz50" : "Hz60"); });

// The too-fast test: with little correction left (16 or less) or a ball of
// 17408 or more the ball is too fast; past that the side in possession
// controls anything once 32 of correction are left.
TEST_F(BodyTest, TooFastToControlByCorrectionAndPace)
{
    PlayerObject *p = stand(6, 0.0f, 0.0f, 0x8000);   // facing away from the ball
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
    struct Case {
        uint8_t defending;
        int16_t correction;
        int32_t speed, expected;
    };
    const Case cases[] = {{0, 40, 17408, 1}, {0, 40, 17407, 0}, {0, 16, 5000, 1}, {0, 17, 5000, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "correction " << c.correction << " speed " << c.speed);
        place(200.0f, -28.0f, 0.0f);
        motion(BALL_ROLL, c.speed, 0.0f, 0, 0x8000);
        ballObject.contactKind = 0;
        matchState.sideDefending[p->team & 1] = c.defending;
        matchState.contactCorrection = static_cast<uint16_t>(c.correction);
        EXPECT_EQ(ballTooFastToControl(p, 64), c.expected);
    }
}

// Defending (no exemptions), the ball behind him: the threshold
// (correction + 112) x 64 - 2 d w / 128 - |vertSpeed / 2|, 4096 more for d
// within 32, with a correction of 64 or more held at 64.
TEST_F(BodyTest, TooFastToControlThresholdByTurnAndCorrection)
{
    PlayerObject *p = stand(6, 0.0f, 0.0f, 0x8000);
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
    struct Case {
        int16_t correction;
        int32_t turn8, speed, expected;
    };
    const Case cases[] = {{40, 0, 13824, 1},  {40, 0, 13823, 0},  {40, 32, 13792, 1}, {40, 32, 13791, 0},
                          {40, 33, 9695, 1},  {40, 33, 9694, 0},  {70, 0, 15360, 1},  {70, 0, 15359, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "correction " << c.correction << " turn " << c.turn8 << " speed " << c.speed);
        place(200.0f, -28.0f, 0.0f);
        motion(BALL_ROLL, c.speed, 0.0f, 0, static_cast<uint16_t>(0x8000 + c.turn8 * 256));
        ballObject.contactKind = 0;
        matchState.sideDefending[p->team & 1] = 1;
        matchState.contactCorrection = static_cast<uint16_t>(c.correction);
        EXPECT_EQ(ballTooFastToControl(p, 64), c.expected);
        EXPECT_EQ(static_cast<int16_t>(matchState.contactCorrection), c.correction >= 64 ? 64 : c.correction);
    }
}

// A player who did not touch it last: fast enough (5888 less 12 per point of
// tiredness), or fast and running with the ball (4352 less the same), or
// else moving at 2304 or more and running where he faces (within 32).
TEST_F(BodyTest, TrapAllowedBySpeedTirednessAndTurns)
{
    PlayerObject *p = stand(6, 0.0f, 0.0f, 0);
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
    matchState.lastTouchers[0] = 7;
    struct Case {
        int32_t speed, ballTurn8, headingTurn8, expected;
    };
    // Tiredness 10 lowers both speed limits by 120.
    const Case cases[] = {{5768, 128, 40, 1}, {5767, 128, 40, 0}, {4233, 64, 40, 1}, {4233, 65, 40, 0},
                          {4232, 0, 40, 0},   {3000, 128, 32, 1}, {3000, 128, 33, 0}, {2304, 128, 0, 1},
                          {2303, 128, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " ball " << c.ballTurn8 << " heading " << c.headingTurn8);
        p->tiredness = 10;
        p->speed = c.speed;
        p->heading = static_cast<uint16_t>(c.headingTurn8 * 256);
        place(200.0f, -28.0f, 0.0f);
        motion(BALL_ROLL, 3000, 0.0f, 0, static_cast<uint16_t>(c.ballTurn8 * 256));
        ballObject.contactKind = 0;
        EXPECT_EQ(ballTrapAllowed(p), c.expected);
    }
}

// A fast ball rising faster than 1504 above the player's level 288 keeps
// part of its rise: (12..19) x (rise / 188) x 0.1 - 4, so 6..12 at a rise of
// 1600; a slower rise takes the signed draw of the other branch, which
// leaves that band on some draws.
TEST_F(BodyTest, DeflectionLiftOfAFastRisingBall)
{
    PlayerObject *p = stand(6, 0.0f, 0.0f);
    for (float rise : {-1600.0f, -1500.0f}) {
        int outside = 0;
        for (uint32_t k = 1; k <= 40; k++) {
            mtRandomSeedSet(k * 2654435761u);
            place(100.0f, -700.0f, 0.0f);
            motion(BALL_FLIGHT, 20000, rise, 0, 0x8000);
            int32_t lift = ballDeflectLift(p, 0x8000);
            EXPECT_GE(lift, -64);
            EXPECT_LE(lift, 64);
            outside += lift < 6 || lift > 12;
        }
        EXPECT_EQ(outside == 0, rise < -1504.0f) << rise;
    }
}

// A ball rising faster than 6016 that meets the upper body and would be
// turned back flies on instead: the knock-on's touch lock 8 and swerve.
TEST_F(BodyTest, KnockOnOfABallRisingFasterThan6016)
{
    PlayerObject *p = stand(8, 0, 0);
    float chest[3] = {};
    bone(p, 8, chest);
    for (float rise : {-6017.0f, -6016.0f}) {
        SCOPED_TRACE(rise);
        const float q[3] = {chest[0] + 20.0f, chest[1], chest[2]};
        ballAt(q, 9000, 0x8000);   // coming in along -x
        ballObject.vertSpeed = rise;
        ballObject.touchLock = 0;
        ballObject.curveCount = 0;
        matchState.lastTouchers[0] = MT_NO_ACTOR;
        matchState.contactCorrection = 0;
        ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 3000, 0, BODY_DEFLECT), 1);
        bool knockOn = rise < -6016.0f;
        EXPECT_EQ(ballObject.touchLock == 8, knockOn);
        EXPECT_EQ(matchState.contactCorrection == 0xfffe, knockOn);
        EXPECT_EQ(ballObject.curveCount >= 34 && ballObject.curveCount < 50, knockOn);
    }
}

// The knock-on is judged by the height of the ball, not of the point it
// meets: a chest point just below height 256 with the ball just above it
// knocks on, the point just above with the ball just below does not.
TEST_F(BodyTest, KnockOnAsksForTheBallAboveHeight256)
{
    struct Case {
        float pointY, ballY;
        bool knockOn;
    } cases[] = {
        {-248.0f, -264.0f, true},
        {-264.0f, -248.0f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pointY);
        PlayerObject *p = stand(8, 0, 0);
        float chest[3] = {};
        bone(p, 8, chest);
        p->posY = c.pointY - chest[1];
        motUpdatePose(p);
        bone(p, 8, chest);
        ASSERT_NEAR(chest[1], c.pointY, 0.5f);
        const float q[3] = {chest[0] + 20.0f, c.ballY, chest[2]};
        ballAt(q, 9000, 0x8000);   // coming in along -x, turned back by the body
        ballObject.vertSpeed = -7000.0f;
        ballObject.touchLock = 0;
        matchState.lastTouchers[0] = MT_NO_ACTOR;
        matchState.contactCorrection = 0;
        ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 3000, 0, BODY_DEFLECT), 1);
        EXPECT_EQ(matchState.bodyHitPoint, 11);
        EXPECT_EQ(ballObject.touchLock == 8, c.knockOn);
    }
}

// The touch lock of a deflection: 1 for a glancing touch (the ball keeps
// within 64/256 of its line) once the correction count passes 8, unless the
// player touched it last and the count is 24 or below; 1 when the ball
// leaves far off his heading; else the played touch, 4 for a ball above
// 8192.
TEST_F(BodyTest, DeflectionTouchLockByTouchLineAndCorrection)
{
    struct Case {
        bool last;
        uint16_t correction, heading;
        uint8_t touchLock;
    } cases[] = {
        {false, 9, 0x8000, 1}, {false, 8, 0x8000, 4}, {true, 9, 0x8000, 4},
        {true, 25, 0x8000, 1}, {false, 8, 0x0000, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " " << c.correction << " " << c.heading);
        PlayerObject *p = stand(8, 0, 0, 0x8000);
        p->heading = c.heading;
        float chest[3] = {};
        bone(p, 8, chest);
        const float q[3] = {chest[0] + 20.0f, chest[1], chest[2]};
        ballAt(q, 9000, 0x8000);   // along -x: the proposal keeps that line
        ballObject.vertSpeed = 0.0f;
        ballObject.touchLock = 0;
        ballObject.contactSkip = 0;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = c.last ? 8 : MT_NO_ACTOR;
        matchState.contactCorrection = c.correction;
        ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0x8000, 3000, 0, BODY_DEFLECT), 1);
        EXPECT_EQ(ballObject.touchLock, c.touchLock);
    }
}

// The frame's path is tried at its thirds, from the frame-start position to
// the predicted one: a ball that passes through the chest a third of the way
// along hits it, though neither end of the path comes near him.
TEST_F(BodyTest, TheFramesPathIsTriedAtItsThirds)
{
    PlayerObject *p = stand(8, 0, 0);
    float chest[3] = {};
    bone(p, 8, chest);
    struct Case {
        float startDx, endDx;
        int32_t hit;
    } cases[] = {
        {150.0f, -300.0f, 1},   // the first third on the chest
        {300.0f, -150.0f, 1},   // the second third
        {450.0f, -450.0f, 0},   // the thirds 150 either side
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startDx);
        const float end[3] = {chest[0] + c.endDx, chest[1], chest[2]};
        ballAt(end, 9000, 0x8000);
        ballObject.prevPosX = chest[0] + c.startDx;
        ASSERT_EQ(ballBodyHit(p, BODY_SET_ALL, 0, 0, 0, BODY_PROBE), c.hit);
        if (c.hit) {
            EXPECT_EQ(matchState.bodyHitPoint, 11);
        }
    }
}
