// The rush off the line (state 157): the limits on its target, the ball
// going out behind the goal, the end of a rush with nothing left to meet, and
// the movement method of the run.
#include "tests/keeper/keeper_fixture.h"

#include <cmath>

#include "prg/keeper/gk_local.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using KeeperRush = KeeperMatch;

namespace {

// A keeper running out (sub-state 1) to (x, z), far from the ball, with the
// end of the rush held off by his countdown.
void rushingTo(PlayerObject *k, float x, float z)
{
    BallPath p;
    p.x = 0.0f;
    p.z = 3000.0f;
    ballPathSet(p);
    ballPathTouch(40, 5, 0, 14);
    k->keeper.stateWork = 5000;
    k->keeper.stateCountdown = 5;
    k->keeper.standX = x;
    k->keeper.standZ = z;
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
    k->inputHeld = 0;
    gk::enter(k, ACT_ST_GK_RUSH, 1);
}

}  // namespace

// His target is kept within |x| 13337, and within |z| 683 while he stands
// behind his goal line.
TEST_F(KeeperRush, TargetKeptInsideItsLimits)
{
    const struct {
        float keeperX, targetX, targetZ;
        float wantX, wantZ;
    } rows[] = {
        {-13450.0f, -13000.0f, 900.0f, -13000.0f, 683.0f},
        {-13450.0f, -13000.0f, -900.0f, -13000.0f, -683.0f},
        {-13450.0f, -13000.0f, 600.0f, -13000.0f, 600.0f},
        {-13000.0f, -12500.0f, 900.0f, -12500.0f, 900.0f},
        {-13000.0f, -13400.0f, 300.0f, -13337.0f, 300.0f},
    };
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        k->posX = r.keeperX;
        rushingTo(k, r.targetX, r.targetZ);
        gkState157(k);
        ASSERT_EQ(k->actState, ACT_ST_GK_RUSH) << r.keeperX << " " << r.targetZ;
        EXPECT_EQ(k->keeper.standX, r.wantX) << r.keeperX << " " << r.targetX;
        EXPECT_EQ(k->keeper.standZ, r.wantZ) << r.keeperX << " " << r.targetZ;
    }
}

// A chasing keeper stops (state 24) once the ball's 20-frame point lies
// behind his goal line, and only then.
TEST_F(KeeperRush, BallRollingOutBehindTheGoalStopsTheRush)
{
    for (float x20 : {-13466.0f, -13464.0f}) {
        SetUp();
        PlayerObject *k = keeper();
        rushingTo(k, -12500.0f, 0.0f);
        BallPath p;
        p.vx = -10.0f;
        p.x = x20 - p.vx * 21.0f;
        ballPathSet(p);
        k->kickFollowFrames = 10;
        k->keeper.stateCount = 0;
        gkState157(k);
        bool out = x20 < -13465.0f;
        EXPECT_EQ(k->actState == ACT_ST_SETTLE, out) << x20;
        EXPECT_EQ(k->kickFollowFrames, out ? 128 : 10) << x20;
    }
}

// With a reason to end (somebody owns the ball), the rush ends at once when
// the target lies within 0x9000 squared, else only on a frame whose low three
// bits are 0.
TEST_F(KeeperRush, RushWithAReasonEndsNearItsTargetOrEveryEighthFrame)
{
    const struct {
        float offset;   // target ahead of the keeper along x
        uint32_t frame;
        bool ends;
    } rows[] = {{191.0f, 1, true}, {192.0f, 1, false}, {192.0f, 8, true}, {300.0f, 4, false}};
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        rushingTo(k, k->posX + r.offset, 0.0f);
        k->keeper.stateCountdown = 0;
        matchState.ballOwnerId = 14;
        gameSettings.matchFrame = r.frame;
        gkState157(k);
        EXPECT_EQ(k->actState != ACT_ST_GK_RUSH, r.ends) << r.offset << " frame " << r.frame;
    }
}

// The run's movement method: a ball his side claims for him gives the
// approach step (4), and so does a run shorter than 192 or a keeper slower
// than 1024; a longer run at speed against the ball's run goes on with the
// fast run (3).
TEST_F(KeeperRush, MoveMethodByClaimDistanceAndSpeed)
{
    const struct {
        uint8_t claim;
        int32_t D, speed;
        uint16_t method;
    } rows[] = {{3, 400, 5000, 4}, {0, 191, 5000, 4}, {0, 192, 5000, 3}, {0, 400, 1023, 4}, {0, 400, 1024, 3}};
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        BallPath p;
        p.x = -11000.0f;
        p.vx = -20.0f;   // coming at him: its direction lies 128 from his watch angle
        ballPathSet(p);
        ballPathTouch(30, 5, 0, 14);
        ballObject.keeperClaim = r.claim;
        ballObject.scratch.posX = k->posX + static_cast<float>(r.D);
        ballObject.scratch.posZ = 0.0f;
        k->speed = r.speed;
        k->facing = k->heading = 0;
        k->keeper.faceAngle = 0;
        k->kickFollowFrames = 0;
        k->keeper.stateCount = 0;
        k->keeper.approachMode = 0;
        k->runGait = 0;
        gkRushMoveMethod(k, r.D, 0, 0, 0);
        EXPECT_EQ(k->runGait, r.method) << "claim " << int(r.claim) << " D " << r.D << " speed " << r.speed;
    }
}

// With an owner on the ball and no approach mode, the run keeps a method of
// its own only when the keeper is no nearer the ball than the owner and the
// owner lies within 32 of his watch angle; else the ball-point run (0).
// Here the slow keeper's own method is the approach step (4).
TEST_F(KeeperRush, MoveMethodBehindTheOwnerOnlyWithinThirtyTwo)
{
    const struct {
        int32_t off;   // 1/256 turns from faceAngle to the owner
        uint16_t method;
    } rows[] = {{31, 4}, {32, 0}};
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper(), *o = player(14);
        BallPath p;
        p.x = -11000.0f;
        ballPathSet(p);
        ballPathTouch(30, 5, 0, 14);
        matchState.ballOwnerId = o->id;
        float th = static_cast<float>(r.off * 256 + 128) * 6.2831853f / 65536.0f;
        o->posX = k->posX + 2000.0f * std::cos(th);
        o->posZ = k->posZ + 2000.0f * std::sin(th);
        ASSERT_EQ(mtAngleDiff8(mtAngleTo(k->posX, k->posZ, o->posX, o->posZ), 0), r.off);
        k->ballDistSq = 600 * 600;
        o->ballDistSq = 100 * 100;
        ballObject.scratch.posX = k->posX + 400.0f;
        ballObject.scratch.posZ = 0.0f;
        k->speed = 0;
        k->facing = k->heading = 0;
        k->keeper.faceAngle = 0;
        k->kickFollowFrames = 0;
        k->keeper.approachMode = 0;
        k->runGait = 0;
        gkRushMoveMethod(k, 400, 0, 0, 0);
        EXPECT_EQ(k->runGait, r.method) << r.off << " off his watch angle";
    }
}

// He has arrived when the distance left lies inside the stopping distance of
// the motion he is in: 48 standing (motion 0), 80 for most runs; arriving
// turns him to the ball in one of the stance motions.
TEST_F(KeeperRush, ArrivalTakesTheStoppingDistanceOfHisMotion)
{
    const struct {
        uint16_t motion;
        float D;
        bool arrives;
    } rows[] = {{0, 47.0f, true}, {0, 60.0f, false}, {399, 60.0f, true}, {399, 81.0f, false}};
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        rushingTo(k, k->posX + r.D, 0.0f);
        motStart(k->motion.get(), r.motion, 0.0f);
        k->speed = 0;
        k->keeper.stateWork = 2000;
        gkState157(k);
        uint16_t m = k->motion->motionId;
        EXPECT_EQ(m == MOT_ID_KEEPER_STAND || m == MOT_ID_STAND_BRAKING_TARGET, r.arrives) << "motion " << r.motion << " D " << r.D << " now " << m;
    }
}

// The contact mark of a rushing keeper with the hands: lined up with the
// ball he is marked untouched (bumped cleared) while the ball 10 frames
// ahead (entry 9) lies within |z| 5032; beyond it he tries a first-time
// strike instead and stays bumped.
TEST_F(KeeperRush, ContactMarkReadsTheBallTenFramesAhead)
{
    for (float z9 : {5030.0f, 5035.0f}) {
        SetUp();
        PlayerObject *k = keeper();
        rushingTo(k, -12500.0f, 0.0f);
        BallPath p;
        p.x = 0.0f;
        p.vz = 4.0f;
        p.z = z9 - 10.0f * p.vz;   // entry 10 lies 4 farther out
        ballPathSet(p);
        k->keeper.mayUseHands = 1;
        k->facing = k->heading = k->keeper.faceAngle = ballObject.direction;
        k->actSub = 145;
        gkState157(k);
        EXPECT_EQ(k->bumped, z9 <= 5032.0f ? 0 : 1) << z9;
    }
}
