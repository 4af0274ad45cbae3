// Going for a loose ball (state 27): who stays in the chase, the run speed
// of a point within one frame's run, the end of the planning at the point,
// the run toward a touchline and the lunge's return.
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/state_duel/st_loose_state.h"

namespace {

class LooseState : public ActorTest {
public:
    PlayerObject *p = nullptr;   // side 0, attacks +x
    PlayerObject *o = nullptr;   // the opposing chaser, side 1

protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        actReachPlansReset();
        matchState.touchCount = 100;
        p = actor(7);
        o = actor(18);
        p->tiredness = 0;
        p->topSpeed = 6912;
        p->actState = ACT_ST_LOOSE_BALL;
        p->cpuCapable = 2;
        matchState.padFocusId[0][0] = p->id;
        matchState.padFocusId[1][0] = o->id;
    }
    static void place(PlayerObject *q, float x, float z, uint16_t facing)
    {
        standAt(q, x, z, facing);
        actPerceptionRefresh(q, 1);
    }
    // His own fresh stored plan at (x, z), frame f.
    void ownPlan(float x, float z, uint16_t f)
    {
        ReachPlan *r = actReachPlanOf(p);
        r->claim = 0;
        r->sharedPoint[0] = r->ownPoint[0] = x;
        r->sharedPoint[1] = r->ownPoint[1] = -28.0f;
        r->sharedPoint[2] = r->ownPoint[2] = z;
        r->sharedFrame = r->ownFrame = f;
        r->stamp = static_cast<int32_t>(gameSettings.matchFrame);
    }
    // The player at (1000, 500), last to touch the ball (contact kind k),
    // which rolls from ballX along z 500; his own plan meets it at
    // (x, z) in 30 frames and he enters the planning sub-state.
    void planningAfterOwnTouch(float ballX, uint8_t k, float x, float z)
    {
        place(p, 1000.0f, 500.0f, 0);
        ballTestRoll(ballX, 500.0f, -8.0f);
        ballObject.contactKind = k;
        matchState.lastTouchers[0] = p->id;
        ownPlan(x, z, 30);
        stl::chaseKind(p) = 2;
        stl::enter(p, ACT_ST_LOOSE_BALL, 1);
    }
    // Arrived and re-planning (entered at sub-state 96): standing at
    // (1000, 0) facing back, last to touch the ball, which rolls along -x at
    // z = ballZ from x = 3000; his own plan at (planX, 1000) for frame 60,
    // the kept point (1000, 1000) at height 100, `frames` left, the reach
    // 320 up and the chase variant 1.
    void replanningAfterOwnTouch(float ballZ, float planX, uint8_t frames)
    {
        place(p, 1000.0f, 0.0f, 0x8000);
        p->speed = 0;
        ballTestRoll(3000.0f, ballZ, -4.0f);
        matchState.lastTouchers[0] = p->id;
        ownPlan(planX, 1000.0f, 60);
        stl::keep(p, 1000.0f, 1000.0f);
        stl::keptH(p) = 100;
        stl::subTimer(p) = frames;
        stl::reachHeight(p) = stl::hk(p, 320);
        stl::chaseKind(p) = 1;
        p->stayFrames = 0;
        stl::enter(p, ACT_ST_LOOSE_BALL, 96);
        p->targetFacing = 0x8000;
    }
};

}  // namespace

TEST_F(LooseState, OnlyTheSideChasersStayInTheChase)
{
    ballTestRoll(2000.0f, 0.0f, 4.0f);
    place(p, 1000.0f, 0.0f, 0);
    // Neither his side's nearest, its chaser nor one of the two further
    // players near the ball: back to his run at once, whatever sub-state
    // was asked for; an unlisted sub-state is the entry.
    for (uint16_t sub : {0, 77}) {
        matchState.padFocusId[0][0] = actor(3)->id;
        matchState.padFocusId[0][1] = actor(4)->id;
        stl::enter(p, ACT_ST_LOOSE_BALL, sub);
        p->act.chaseEntry = 40;
        p->actPending = ACT_ST_KICK;
        actStateGoForBall(p);
        EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << sub;
        EXPECT_EQ(p->actSub, 0);
        EXPECT_EQ(p->actPending, ACT_NO_STATE);
        EXPECT_EQ(p->act.chaseEntry, sub == 77 ? 255 : 40);
    }
    // His side's nearest plans the chase in the sub-state asked for.
    matchState.padFocusId[0][0] = p->id;
    matchState.lastTouchers[0] = p->id;
    ballObject.contactKind = 15;   // his own touch: he may react at once
    stl::enter(p, ACT_ST_LOOSE_BALL, 0);
    p->act.chaseEntry = 40;
    actStateGoForBall(p);
    EXPECT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(p->actSub, 40);
    EXPECT_EQ(stl::keptH(p), stl::kNoHeight);
}

TEST_F(LooseState, RunSpeedDividesByAtLeastOneFrame)
{
    // A run point within one frame's run has a fresh reach frame of 0: it
    // counts as one frame.
    const struct {
        int32_t dist, frames, same;
    } rows[] = {{300, 0, 1}, {300, -4, 1}, {0, 0, 1}, {31, 0, 1}};
    for (const auto &r : rows)
        EXPECT_EQ(stl::paceOver(r.dist, r.frames), stl::paceOver(r.dist, r.same)) << r.dist << " " << r.frames;
    EXPECT_EQ(stl::paceOver(300, 2), static_cast<int32_t>(300.0f * gameSettings.speedDivisor / 2.0f));

    // The planning run in the attacking half toward a point a few units
    // away, planned for frame 0: a finite speed, no trap under the sanitizer.
    place(p, 3000.0f, 0.0f, 0);
    ballTestRoll(3010.0f, 0.0f, 2.0f);
    ballObject.contactKind = 13;   // reception kind 7 near a penalty area
    matchState.lastTouchers[0] = p->id;
    ownPlan(3040.0f, 0.0f, 0);
    stl::chaseKind(p) = 1;
    stl::enter(p, ACT_ST_LOOSE_BALL, 1);
    actStateGoForBall(p);
    EXPECT_GE(p->speed, 0);
    EXPECT_LT(p->speed, 20000);
}

TEST_F(LooseState, PlanningEndsAtAPointWithin31)
{
    planningAfterOwnTouch(1400.0f, 15, 1020.0f, 510.0f);
    actStateGoForBall(p);
    ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(p->actSub, 3);
    // He faces the ball and keeps the point he stands on.
    EXPECT_EQ(p->targetFacing, mtAngleTo(1000.0f, 500.0f, ballObject.predX[0], ballObject.predZ[0]));
    EXPECT_EQ(stl::keptX(p), 1000);
    EXPECT_EQ(stl::keptZ(p), 500);
}

// A ball dropping fast sends the planner on to the close-in (sub-state 2)
// with the reach height 384 up, and the same frame still runs him toward
// his point.
TEST_F(LooseState, AFastDroppingBallClosesInAfterThisFramesRun)
{
    planningAfterOwnTouch(3000.0f, 2, 2400.0f, 500.0f);
    ballObject.vertSpeed = 6100.0f;
    actStateGoForBall(p);
    ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(p->actSub, 2);
    EXPECT_GT(p->speed, 0);
}

TEST_F(LooseState, RunTowardTheTouchlineForcesAFreshPoint)
{
    // Running toward the touchline (+z) 512 ahead of him: the next frame plans a
    // fresh point (reach height 64); running along it does not.
    for (uint16_t heading : {uint16_t(0xC000), uint16_t(0)}) {
        place(p, 1000.0f, 8400.0f, heading);
        ballTestRoll(1600.0f, 8200.0f, -6.0f);
        ballObject.contactKind = 15;
        matchState.lastTouchers[0] = p->id;
        stl::keptH(p) = stl::kNoHeight;
        stl::reachHeight(p) = stl::hk(p, 320);
        stl::chaseKind(p) = 2;
        stl::enter(p, ACT_ST_LOOSE_BALL, 2);
        actStateGoForBall(p);
        if (p->actState != ACT_ST_LOOSE_BALL)
            continue;
        if (heading == 0xC000) {
            EXPECT_EQ(stl::reachHeight(p), 64);
        } else {
            EXPECT_NE(stl::reachHeight(p), 64);
        }
    }
}

TEST_F(LooseState, LungeReturnsToTheInterruptedSubState)
{
    place(p, 1000.0f, 0.0f, 0);
    ballTestRoll(3000.0f, 0.0f, 6.0f);
    for (uint8_t from : {uint8_t(2), uint8_t(40)}) {
        motStart(p->motion.get(), MOT_ID_LOOSE_BALL_LUNGE, static_cast<float>(motFrameCount(MOT_ID_LOOSE_BALL_LUNGE)));
        stl::enter(p, ACT_ST_LOOSE_BALL, 160);
        p->act.chaseEntry = from;
        actStateGoForBall(p);
        if (p->actState == ACT_ST_LOOSE_BALL) {
            EXPECT_EQ(p->actSub, from);
        }
    }
    // While the lunge plays he stays in it.
    motStart(p->motion.get(), MOT_ID_LOOSE_BALL_LUNGE, 0.0f);
    stl::enter(p, ACT_ST_LOOSE_BALL, 160);
    p->act.chaseEntry = 2;
    actStateGoForBall(p);
    EXPECT_EQ(p->actSub, 160);
}

// The lunge meets the ball where it is n frames ahead: its predicted point
// of frame n (entry n) beside where his run puts him by then, the point
// one frame earlier 200 units short of it.
TEST_F(LooseState, LungeMeetsTheBallAtItsPointOfFrameN)
{
    int32_t n = actFramesForSpeed(12);
    for (int32_t nearEntry : {n, n - 1}) {
        SCOPED_TRACE(nearEntry);
        place(p, 0.0f, 0.0f, 0);
        p->heading = 0;
        p->speed = 4000;
        p->velX = 20.0f;
        p->velZ = 0.0f;
        float meet = 20.0f * static_cast<float>(n);
        ballTestRoll(meet - 200.0f * static_cast<float>(nearEntry + 1), 0.0f, 200.0f);
        ballObject.speed = 8000;
        stl::enter(p, ACT_ST_LOOSE_BALL, 2);
        EXPECT_EQ(actChaseTryLunge(p, 0x8000), nearEntry == n ? 1 : 0);
    }
}

// The lunge wants his facing within 15/256 of his heading and the ball's
// course within 16/256 of it, both edges included; the ball as in the test
// above.
TEST_F(LooseState, LungeTakesFacingAndCourseUpToTheirLimits)
{
    const struct {
        int32_t facing, course, want;
    } rows[] = {{15, 0, 1}, {-15, 0, 1}, {16, 0, 0}, {-16, 0, 0}, {0, 16, 1}, {0, -16, 1}, {0, 17, 0}, {0, -17, 0}};
    int32_t n = actFramesForSpeed(12);
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.facing << " " << r.course);
        place(p, 0.0f, 0.0f, 0);
        p->heading = 0;
        p->facing = static_cast<uint16_t>(r.facing * 256);
        p->speed = 4000;
        p->velX = 20.0f;
        p->velZ = 0.0f;
        float meet = 20.0f * static_cast<float>(n);
        ballTestRoll(meet - 200.0f * static_cast<float>(n + 1), 0.0f, 200.0f);
        ballObject.speed = 8000;
        ballObject.direction = static_cast<uint16_t>(r.course * 256);
        stl::enter(p, ACT_ST_LOOSE_BALL, 2);
        EXPECT_EQ(actChaseTryLunge(p, 0x8000), r.want);
    }
}

// Near the goal (a cross) a player inside the goal-area width turns to the
// penalty-area chase on a 16th frame; one at 2344 or wider does not.
TEST_F(LooseState, CentralChaseStartsInsideTheGoalAreaWidth)
{
    ballTestRoll(9000.0f, 0.0f, 8.0f);
    ballObject.contactKind = 3;
    matchState.touchCount = 10;
    gameSettings.matchFrame = 32;
    for (float z : {2343.0f, 2344.0f}) {
        place(p, 9000.0f, z, 0);
        stl::chaseKind(p) = 2;
        actChaseModeUpdate(p);
        EXPECT_EQ(stl::chaseKind(p), z < 2344.0f ? 1 : 2) << z;
    }
}

// Leaving the close-in slowly: 640 or more from the ball he goes back to
// the run, nearer he waits for the ball.
TEST_F(LooseState, CloseInExitBackToTheRunFrom640AndWaitInside384)
{
    for (int32_t ballDist : {639, 640}) {
        place(p, 1000.0f, 0.0f, 0);
        ballTestRoll(1700.0f, 0.0f, -8.0f);
        stl::enter(p, ACT_ST_LOOSE_BALL, 32);
        EXPECT_EQ(actCloseInExit(p, 0, 0, 1000, 500, ballDist), 1);
        EXPECT_EQ(p->actSub, ballDist >= 640 ? 2 : 40) << ballDist;
    }
    // Quicker, far from his point: he waits for the ball only inside 384.
    for (int32_t ballDist : {383, 384}) {
        place(p, 1000.0f, 0.0f, 0);
        ballTestRoll(1700.0f, 0.0f, -8.0f);
        stl::enter(p, ACT_ST_LOOSE_BALL, 32);
        EXPECT_EQ(actCloseInExit(p, 0, 0, 4500, 1000, ballDist), ballDist < 384 ? 1 : 0) << ballDist;
        EXPECT_EQ(p->actSub, ballDist < 384 ? 40 : 32) << ballDist;
    }
}

TEST_F(LooseState, ReplanningOffTheLineGoesBackToTheRun)
{
    // Arrived, re-planning: the point lies across the ball's line, far and
    // with frames to spare, so he goes back to the run at a lower reach, with
    // the retarget wait and the plain chase variant.
    replanningAfterOwnTouch(2000.0f, 1000.0f, 60);
    actStateGoForBall(p);
    ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(p->actSub, 2);
    EXPECT_EQ(stl::reachHeight(p), stl::hk(p, 240));
    EXPECT_EQ(p->stayFrames, 2 * gameSettings.frameRate);
    EXPECT_EQ(stl::chaseKind(p), 0);
}

TEST_F(LooseState, FollowingAKickHeWaitsWhileHeMayNotReact)
{
    // A fresh loose ball he may not react to yet: he keeps following it in
    // his own half, though a team-mate is his side's nearest, and does not
    // give it up; standing deep in the attacking end he goes back to his
    // controlled run.
    matchState.padFocusId[0][0] = actor(3)->id;
    for (float x : {-3000.0f, 13300.0f}) {
        place(p, x, 0.0f, 0);
        ballTestRoll(x + 1000.0f, 0.0f, 4.0f);
        matchState.touchCount = 0;
        matchState.lastTouchers[0] = o->id;
        stl::enter(p, ACT_ST_LOOSE_BALL, 49);
        actStateGoForBall(p);
        if (x < 0.0f) {
            EXPECT_EQ(p->actState, ACT_ST_LOOSE_BALL) << x;
            EXPECT_EQ(p->actSub, 49);
        } else {
            EXPECT_EQ(p->actState, ACT_ST_FREE_RUN) << x;
        }
    }
}

TEST_F(LooseState, FollowingOwnKickTheNearestGoesToSettleUnlessAHitCannotReachHim)
{
    // Following his own side's kick in the attacking half, near the point
    // and nearer the ball than his side's nearest player: that player goes
    // to settle when a ball hit would reach him (a stoppage walk does), and
    // keeps his state when it would not (knocked off balance).
    struct Case {
        uint8_t state;
        uint8_t after;
    };
    const Case cases[] = {{ACT_ST_SCENE_WALK, ACT_ST_SETTLE}, {ACT_ST_KNOCKED, ACT_ST_KNOCKED}};
    PlayerObject *n = actor(3);
    for (const Case &c : cases) {
        place(p, 3000.0f, 0.0f, 0);
        place(n, -3000.0f, 2000.0f, 0);
        ballTestRoll(3400.0f, 0.0f, 4.0f);
        actPerceptionRefresh(p, 1);
        actPerceptionRefresh(n, 1);
        matchState.padFocusId[0][0] = n->id;
        matchState.touchCount = 40;
        matchState.landingPubX = 0x7fff;
        matchState.lastTouchers[0] = actor(5)->id;
        ownPlan(3300.0f, 0.0f, 20);
        n->cpuCapable = 2;
        n->actState = c.state;
        n->actSub = 0;
        stl::enter(p, ACT_ST_LOOSE_BALL, 49);
        actStateGoForBall(p);
        EXPECT_EQ(n->actState, c.after) << int(c.state);
    }
}

TEST_F(LooseState, FollowingOwnKickHeWaitsAtHisPointOnlyWhileTheBallIsAway)
{
    // Following his own side's kick and arrived at his point (within 80):
    // with the ball's next point more than 256 away he waits there (sub-state
    // 3 at that point, plain chase variant, turned to the ball); with the
    // ball already within 256 he keeps following it.
    struct Case {
        float   ballX;
        uint8_t sub;
    };
    const Case cases[] = {{4000.0f, 3}, {3150.0f, 49}};
    for (const Case &c : cases) {
        place(p, 3000.0f, 0.0f, 0);
        ballTestRoll(c.ballX, 0.0f, 4.0f);
        actPerceptionRefresh(p, 1);
        matchState.touchCount = 40;
        matchState.lastTouchers[0] = actor(5)->id;
        ownPlan(3040.0f, 0.0f, 20);
        stl::chaseKind(p) = 1;
        stl::enter(p, ACT_ST_LOOSE_BALL, 49);
        actStateGoForBall(p);
        ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL) << c.ballX;
        EXPECT_EQ(p->actSub, c.sub) << c.ballX;
        if (c.sub == 3) {
            EXPECT_EQ(stl::keptX(p), 3040) << c.ballX;
            EXPECT_EQ(stl::keptZ(p), 0) << c.ballX;
            EXPECT_EQ(stl::chaseKind(p), 0) << c.ballX;
        }
    }
}

TEST_F(LooseState, ReplanningKeepsTheOldPointUnlessTheFreshOneMovedFarEnough)
{
    // Arrived, re-planning with the old point O = (1000, 1000): the fresh
    // point replaces it when more than 96 away, or more than 32 with more
    // than 31 frames left.  A ball coming at him (more than 111/256 off the
    // line to it) whose vertical value at frame 10 exceeds its speed there
    // first moves O 192 along its line; the point he runs back to shows
    // which one was kept.
    struct Case {
        float ballZ;     // the ball rolls along -x at z = ballZ from x = 3000
        int32_t vert;    // its predicted vertical value at frame 10 (speed 2048)
        int32_t frames;  // frames left
        float freshX;    // the fresh point (freshX, 1000)
        int32_t keptX;
    } cases[] = {
        {2000.0f, 0, 60, 1030.0f, 1000},   {2000.0f, 0, 60, 1040.0f, 1040},
        {2000.0f, 0, 20, 1090.0f, 1000},   {2000.0f, 0, 20, 1100.0f, 1100},
        {2000.0f, 0, 20, 1096.0f, 1000},   {2000.0f, 0, 20, 1097.0f, 1097},
        {2000.0f, 0, 60, 1032.0f, 1000},   {2000.0f, 0, 60, 1033.0f, 1033},
        {200.0f, 3000, 20, 828.0f, 808},   // O moved to (808, 1000): 20 from the fresh point
        {2000.0f, 3000, 20, 828.0f, 828},  // the ball's line only 96/256 off the line to it
        {200.0f, 2048, 20, 828.0f, 828},   // vertical value not above the speed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballZ << " " << c.vert << " " << c.frames << " " << c.freshX);
        replanningAfterOwnTouch(c.ballZ, c.freshX, static_cast<uint8_t>(c.frames));
        ballObject.predVert[10] = c.vert;
        actStateGoForBall(p);
        ASSERT_EQ(p->actSub, 2);
        EXPECT_EQ(stl::keptX(p), c.keptX);
        EXPECT_EQ(stl::keptZ(p), 1000);
    }
}

TEST_F(LooseState, RunPointKeptWithin128AndRenewedMoreThan255Apart)
{
    // The kept point O = (1000, 1000), the fresh one (1000 + gap, 1000); the
    // ball rolls away from him along +x, so the chase direction matches the
    // ball's.  A young touch takes the fresh point unless the two lie closer
    // than 128; an older one with the heading 64/256 off the ball's line keeps O
    // unless they are more than 255 apart.  A run nearly over (subTimer below
    // 16) keeps O only while the ball comes back at him, not here.  A young
    // touch with the ball's line more than 95/256 off his chase keeps O while
    // the fresh height is no nearer the one he wants.
    struct Case {
        float gap;
        int32_t touch;
        int32_t keptX;
        uint8_t run = 40;
        int32_t across = 0;   // the ball's line off his chase, 1/256 turns
    } cases[] = {
        {127.5f, 20, 1000}, {128.0f, 20, 1128}, {128.5f, 20, 1128},
        {255.0f, 100, 1000}, {255.5f, 100, 1255}, {200.0f, 20, 1200, 10},
        {200.0f, 20, 1200, 40, 95}, {200.0f, 20, 1000, 40, 96},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap << " " << c.touch << " " << c.across);
        place(p, 1000.0f, 0.0f, 0x4000);
        p->heading = 0x4000;
        ballTestRoll(3000.0f, 0.0f, 4.0f);
        ballObject.direction = static_cast<uint16_t>(c.across * 256);
        for (int32_t f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predDirection[f] = ballObject.direction;
        matchState.touchCount = static_cast<int16_t>(c.touch);
        matchState.lastTouchers[0] = p->id;
        ownPlan(1000.0f + c.gap, 1000.0f, 20);
        stl::keep(p, 1000.0f, 1000.0f);
        stl::keptH(p) = 100;
        stl::subTimer(p) = c.run;
        stl::reachHeight(p) = stl::hk(p, 320);
        stl::chaseKind(p) = 1;
        stl::enter(p, ACT_ST_LOOSE_BALL, 2);
        actStateGoForBall(p);
        ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL);
        EXPECT_EQ(stl::keptX(p), c.keptX);
    }
}

// Closing in, a fresh plan gives way to the old run point O = (5000, 0) when
// O lies on the ball's line (seen from the ball) and strictly within 128 of
// the fresh point, or strictly within 384 of it and nearer the ball.  The
// fresh point lies gap before O (nearer the ball) or gap beyond it.
TEST_F(LooseState, ClosingInKeepsTheOldPointStrictlyWithin128Or384)
{
    struct Case {
        float gap;
        bool beyond;   // the fresh point beyond O, so O is the nearer to the ball
        bool keepsO;
    } cases[] = {
        {127.0f, false, true}, {128.0f, false, false},
        {383.0f, true, true}, {384.0f, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap << " " << c.beyond);
        place(p, 4800.0f, 1200.0f, 0x4000);
        p->heading = 0x4000;
        ballTestRoll(3000.0f, 0.0f, 40.0f);
        ballObject.direction = 0;
        for (int32_t f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predDirection[f] = ballObject.direction;
        stl::chaseKind(p) = 1;
        stl::enter(p, ACT_ST_LOOSE_BALL, 32);
        const float fx = c.beyond ? 5000.0f + c.gap : 5000.0f - c.gap;
        ownPlan(fx, 0.0f, 20);
        stl::keep(p, 5000.0f, 0.0f);
        stl::keptH(p) = 100;
        stl::subTimer(p) = 20;
        stl::reachHeight(p) = stl::hk(p, 320);
        actStateGoForBall(p);
        EXPECT_EQ(actReachPlanOf(p)->ownPoint[0], c.keepsO ? 5000.0f : fx);   // the point he stores and runs for
        EXPECT_EQ(p->targetX, c.keepsO ? 5000.0f : fx);
    }
}

// Meeting the ball on its line with his run 1024 (a 64th of a turn) off the
// ball's course: only a falling ball (vertical speed above 0) bends it by
// two thirds of the gap and marks the close-in phase 2; a rolling or rising
// ball low ahead of him turns the run onto the ball's course instead.
TEST_F(LooseState, OnTheLineOnlyAFallingBallBendsTheRunByTwoThirds)
{
    const uint16_t runOff = 0xFC00;   // 1024 right of the ball's course (0)
    const struct {
        float vert;
        uint16_t wantT, wantPhase;
    } rows[] = {
        {500.0f, static_cast<uint16_t>(runOff + 1024 * 2 / 3), 2},
        {0.0f, 0, 0},
        {-500.0f, 0, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.vert);
        place(p, 1000.0f, 100.0f, 0);
        ballTestRoll(2000.0f, 0.0f, 40.0f);
        ballObject.vertSpeed = r.vert;
        stl::closePhase(p) = 0;
        int32_t s = 100, T = runOff;
        stl::aimAlongBallLine(p, runOff, 0, true, 0, 0, s, T);
        EXPECT_EQ(s, 148);   // a low ball slower than he runs: +48
        EXPECT_EQ(static_cast<uint16_t>(T), r.wantT);
        EXPECT_EQ(stl::closePhase(p), r.wantPhase);
    }
}

// Meeting a rolling ball on its line, facing well off its course and near
// the line: the run takes the ball's direction two frames ahead, prediction
// entry 1.
TEST_F(LooseState, OnTheLineTheRunTakesTheBallsDirectionTwoFramesAhead)
{
    place(p, 1000.0f, 100.0f, 0x4000);
    p->heading = 0x4000;
    ballTestRoll(2000.0f, 0.0f, 40.0f);
    ballObject.vertSpeed = 0.0f;
    ballObject.predDirection[0] = 0x0800;
    ballObject.predDirection[1] = 0x1100;
    ballObject.predDirection[2] = 0x2200;
    ballObject.predDirection[3] = 0x3300;
    stl::closePhase(p) = 0;
    int32_t s = 100, T = 0xFC00;
    stl::aimAlongBallLine(p, 0x4000, 0, true, 0, 0, s, T);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(static_cast<uint16_t>(T), 0x1100);
}

// Waiting at his point (sub-state 3) 500 short of it: with the opposing
// chaser beyond 224 he takes the run step toward the point, within 224 the
// turning (side-on) run step, each as the step itself plays it from the
// same start.
TEST_F(LooseState, WaitingAtThePointRunsSideOnOnlyWithTheChaserClose)
{
    for (float oppAway : {1000.0f, 200.0f}) {
        SCOPED_TRACE(oppAway);
        PlayerObject *q = actor(6);
        for (PlayerObject *who : {q, p}) {
            place(who, 1000.0f, 0.0f, 0);
            who->speed = 0;
            who->tiredness = 0;
            motStart(who->motion.get(), MOT_ID_REST, 0.0f);
        }
        place(o, 1000.0f, -oppAway, 0);
        ballTestRoll(1000.0f, 3000.0f, -8.0f);
        actPerceptionRefresh(p, 1);
        int32_t A = mtAngleTo(1000.0f, 0.0f, ballObject.predX[0], ballObject.predZ[0]) & 0xffff;
        int32_t v = stl::paceOver(500, 1);
        if (oppAway > 224.0f)
            actRunStep(q, 0, A, v, 500);
        else
            actTurningRunStep(q, 0, A, v, 500);
        stl::enter(p, ACT_ST_LOOSE_BALL, 3);
        stl::keep(p, 1500.0f, 0.0f);
        stl::subTimer(p) = 100;
        actStateGoForBall(p);
        EXPECT_EQ(p->motion->motionId, q->motion->motionId);
        EXPECT_EQ(p->heading, q->heading);
    }
}

// A chaser near the ball gives it up to go out when its point 16 frames on
// lies beyond the goal line and an opponent touched it last from farther
// away.  The point a frame later does not decide.
TEST_F(LooseState, TheBallLeavingThePitchIsJudgedSixteenFramesOn)
{
    for (float dx : {10.0f, 9.5f}) {   // 16 frames on at 13600 or 13592, both beyond a frame later
        ballTestRoll(13440.0f, 0.0f, dx);
        place(p, 13000.0f, 0.0f, 0);
        place(o, 12000.0f, 0.0f, 0);
        matchState.lastTouchers[0] = o->id;
        stl::enter(p, ACT_ST_LOOSE_BALL, 2);
        actChaseArrivalStep(p, 0, 0, 0, 1000, 0);
        EXPECT_EQ(p->actState == ACT_ST_SETTLE, dx == 10.0f) << dx;
    }
}

// The automatic run is kept off only for a slow ball whose point is strictly
// within 384 of him, with the opposing chaser far away.
TEST_F(LooseState, AutoRunOffOnlyStrictlyWithin384OfThePoint)
{
    ballTestRoll(2000.0f, 0.0f, 1.0f);
    ballObject.speed = 2048;
    place(p, 1000.0f, 0.0f, 0);
    place(o, -8000.0f, 0.0f, 0);
    for (float off : {383.0f, 384.0f}) {
        actReachPointSet(1000.0f + off, -28.0f, 0.0f);
        EXPECT_EQ(actChaseKeepAutoRun(p), off < 384.0f ? 0 : 1) << off;
    }
}

// With no direction pressed the aim offset fades by 9/10 a frame, and an
// offset strictly within 64 either way is dropped first.
TEST_F(LooseState, TheAimOffsetFadesAndDropsStrictlyWithin64)
{
    place(p, 1000.0f, 0.0f, 0);
    matchState.curDirBits = 0;
    const struct {
        int32_t in, out;
    } rows[] = {{63, 0}, {-63, 0}, {64, 57}, {-64, -57}, {100, 90}};
    for (const auto &r : rows) {
        actAimOffsetX(p) = r.in;
        actAimOffsetZ(p) = -r.in;
        actChaseAimOffset(p);
        EXPECT_EQ(actAimOffsetX(p), r.out) << r.in;
        EXPECT_EQ(actAimOffsetZ(p), -r.out) << r.in;
    }
}

// With a direction pressed the aim turns from the pressed octant to the
// ball's course when that lies within 8/256 of it (the edge included), and to
// the reversed course more than 111/256 away; the held button aims 512 ahead
// and the offset moves a tenth of the way there.
TEST_F(LooseState, TheAimTakesTheBallsCourseWithin8OfThePressedDirection)
{
    place(p, 1000.0f, 0.0f, 0);
    matchState.curDirBits = 1;
    p->inputHeld = 0x4000;
    const int32_t pad = mtPadDirAngle(matchState.curDirBits);
    const struct {
        int32_t off, turn;   // ball course from the pad direction; aim from the course
    } rows[] = {{8, 0}, {-8, 0}, {9, -9}, {111, -111}, {112, 0x80}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.off);
        ballObject.direction = static_cast<uint16_t>(pad + r.off * 256);
        int32_t a = static_cast<uint16_t>(ballObject.direction + r.turn * 256);
        actAimOffsetX(p) = 0;
        actAimOffsetZ(p) = 0;
        actChaseAimOffset(p);
        EXPECT_EQ(actAimOffsetX(p), mtCosMul(a, 512) / 10);
        EXPECT_EQ(actAimOffsetZ(p), mtSinMul(a, 512) / 10);
    }
}

// The end of the meet on the line for a controller-driven player, the ball
// rolling on along +x at a pace he does not outrun: he goes back to the free
// run standing on the ball's line, behind the ball within 24/256 of its course
// or in front of it within 12/256 of the way back.
TEST_F(LooseState, MeetingTheLineHandsBackOnTheBallsLineEitherWay)
{
    const struct {
        uint16_t A;
        bool handBack;
    } rows[] = {
        {24 * 256, true},
        {static_cast<uint16_t>(-25 * 256), false},
        {0x8000, true},
        {0x8000 + 12 * 256, true},
        {0x8000 - 12 * 256, true},
        {0x8000 + 13 * 256, false},
        {0x8000 - 13 * 256, false},
        {0x4000, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.A);
        place(p, 4000.0f, 0.0f, 0x8000);
        p->speed = 0;
        p->cpuCapable = 0;
        p->actPending = ACT_NO_STATE;
        ballTestRoll(1000.0f, 0.0f, 40.0f);
        ballObject.speed = 5000;
        stl::enter(p, ACT_ST_LOOSE_BALL, 40);
        stl::afterMeetingBallLine(p, r.A, 0, 0, 0, 0x8000);
        EXPECT_EQ(p->actState, r.handBack ? ACT_ST_FREE_RUN : ACT_ST_LOOSE_BALL);
        EXPECT_EQ(p->actSub, r.handBack ? 18 : 40);
    }
}
