// The running states' own routines on hand-placed players: the clamp that
// keeps a steered run on the pitch, the side-on test's ends, the reaction
// waits of a steered and a computer player and the ball's zone.
#include <utility>

#include "tests/match/actor_fixture.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/boards.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"
#include "prg/match/state/st_free.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_trick.h"

namespace {

// Balance (word 1, bits 18-24) of the raw value in s_balance, nothing else.
uint32_t s_balance;
uint32_t testBalance(const PlayerObject *, int32_t w) { return w == 1 ? s_balance << 18 : 0u; }
// Feint skill 90 (word 9, bits 17-23), nothing else.
uint32_t testFeinter(const PlayerObject *, int32_t w) { return w == 10 ? 90u << 17 : 0u; }
// Run style (word 8, bits 0-1) of the raw value in s_style, nothing else.
uint32_t s_style;
uint32_t testRunStyle(const PlayerObject *, int32_t w) { return w == 9 ? s_style : 0u; }

class StateRun : public ActorTest {
protected:
    // A player on the ball at (-3000, 3000) in dash sub-state 3 on
    // controller slot 0, running toward the controller's direction 0x2.
    static void dasherOnTheBall(PlayerObject *p)
    {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = static_cast<uint16_t>(mtPadDirAngle(0x2));
        ballTestPlace(-2900.0f, 3000.0f);
        matchState.ballOwnerId = p->id;
        matchState.ballHolderId = 0;
        matchState.aimStickBest = 4;
        p->actState = ACT_ST_DASH;
        p->actSub = 3;
        p->padSlot = 0;
    }

    // A still dribbler at (-3000, 3000) facing 0 in dribble sub-state sub,
    // nothing pending or pressed, with clip 67 stepped to its touch frame 8
    // and the contact point there written to the match state.
    static void dribblerAtTouch(PlayerObject *p, uint16_t sub)
    {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->act.dribbleDir = p->act.dribbleDirAlt = 0;
        p->speed = 0;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = sub;
        p->actPending = ACT_NO_STATE;
        p->act.touchFrame = 8;
        p->act.touchPresses = 0;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 8; f++)
            motStepForward(mi);
        mtMotionContactPoint(p, 67, static_cast<int32_t>(mi->time), p->facing, mi->mirror);
    }

    // The run touch (dribble sub-state 0) of a still player at (-3000, 3000)
    // facing 0, stick toward 0x2, seed 7, with the ball where clip 67's foot
    // meets it at touch frame 8 and the clip one frame short of it: the
    // given bonus, presses and buttons, then one dribble frame.
    static void runTouchOnItsFrame(PlayerObject *p, int32_t bonus, uint8_t presses, uint32_t held,
                                   uint32_t pressed)
    {
        MotionInstance *mi = p->motion.get();
        mtRandomSeedSet(7);
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = 0;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        p->act.kickBonus = bonus;
        p->act.touchFrame = 8;
        p->act.touchPresses = presses;
        p->inputHeld = held;
        p->inputPressed = pressed;
        matchState.curDirBits = 2;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 8; f++)
            motStepForward(mi);
        mtMotionContactPoint(p, 67, static_cast<int32_t>(mi->time), p->facing, mi->mirror);
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ);
        matchState.ballOwnerId = p->id;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 7; f++)
            motStepForward(mi);
        actStateDribble(p);
    }
};

TEST_F(StateRun, HeadingClampKeepsASteeredRunOnThePitch)
{
    // Directions relative to c, the way straight back onto the pitch (to
    // the long centre line over a touchline, to the halfway line over a goal
    // line): 0x8000 points straight off.
    struct Case {
        float   x, z;
        int32_t stick;      // relative to c
        int32_t want;       // relative to c
        bool    cleared;    // the stick word is cleared
    };
    const Case cases[] = {
        {0.0f, 9000.0f, 0x8000, 0x0000, true},       // straight off: straight back, word cleared
        {0.0f, 9000.0f, 0x6000, 0x4000, false},      // at an angle: along the line the way it leans
        {0.0f, 9000.0f, 0xA000, 0xC000, false},      // the other way along the line
        {0.0f, 9000.0f, 0x2000, 0x0000, false},      // within a quarter turn of back: straight back
        {0.0f, 9000.0f, 0x4000, 0x0000, false},      // exactly a quarter turn: still straight back
        {0.0f, -8841.0f, 0x6000, 0x4000, false},     // the far touchline, at its limit
        {14000.0f, 0.0f, 0x8000, 0x0000, true},      // straight off over the goal line
        {14000.0f, 0.0f, 0x6000, 0x4000, false},     // along the goal line
        {-13577.0f, 100.0f, 0xA000, 0xC000, false},  // the other goal line, at its limit
        {-13577.0f, 100.0f, 0x1000, 0x0000, false},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        p->posX = c.x;
        p->posZ = c.z;
        bool wide = c.z >= 8841.0f || c.z <= -8841.0f;
        int32_t back = wide ? mtAngleTo(c.x, c.z, c.x, 0.0f) : mtAngleTo(c.x, c.z, 0.0f, c.z);
        matchState.curDirBits = 1;
        EXPECT_EQ(actRunHeadingClamp(p, (back + c.stick) & 0xffff) & 0xffff, (back + c.want) & 0xffff)
            << c.x << " " << c.z << " " << c.stick;
        EXPECT_EQ(matchState.curDirBits, c.cleared ? 0u : 1u) << c.x << " " << c.z << " " << c.stick;
    }
    // On the pitch the steered direction stands.
    p->posX = 0.0f;
    p->posZ = 8840.0f;
    EXPECT_EQ(actRunHeadingClamp(p, 0x1234), 0x1234);
}

TEST_F(StateRun, SideStepTestNeverForTheOwnerElseTheDistanceDecides)
{
    PlayerObject *p = actor(5), *o = actor(16);
    matchState.padFocusId[1][0] = o->id;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->facing = p->heading = 0x4000;
    p->speed = 0;
    o->speed = 0;
    o->facing = 0;
    ballObject.direction = 0xC000;
    p->ballAngle = 0x4000;
    // Close in front, none of the early ends: the plain distance test,
    // 384 units and nearer.
    o->posZ = 0.0f;
    matchState.ballOwnerId = 0;
    for (float x : {300.0f, 384.0f, 385.0f, 400.0f}) {
        o->posX = x;
        EXPECT_EQ(actSideStepTest(p, 0, 0, 200), x <= 384.0f ? 1 : 0) << x;
    }
    o->posX = 300.0f;
    matchState.ballOwnerId = p->id;
    EXPECT_EQ(actSideStepTest(p, 0, 0, 200), 0) << "never for the owner";
}

// Overtaking a slow opponent between him and the ball coming at him: the
// opponent must be nearer than the ball itself, whatever distance the
// player last kept to it; then only the speeds decide.
TEST_F(StateRun, SideStepPastASlowOpponentMeasuresToTheBallItself)
{
    PlayerObject *p = actor(5), *o = actor(16);
    matchState.padFocusId[1][0] = o->id;
    matchState.ballOwnerId = 0;
    standAt(p, 0.0f, 0.0f, 0);
    standAt(o, 300.0f, 0.0f, 0x8000);
    o->speed = 0;
    ballPointAt(500.0f, 0.0f);
    ballObject.direction = 0x8000;
    p->ballAngle = 0;
    p->ballDistSq = 200u * 200u;   // kept from an earlier frame
    for (int32_t speed : {6000, 1700}) {
        p->speed = speed;
        EXPECT_EQ(actSideStepTest(p, 0, 0, 200), speed > 1800 ? 1 : 0) << speed;
    }
}

TEST_F(StateRun, ASteeredPlayersReactionWaitDoesNotDependOnTheLevel)
{
    PlayerObject *p = actor(5);
    p->cpuCapable = 0;
    p->speed = 0;
    p->facing = 0;
    p->ballAngle = 0x8000;
    p->ballDistSq = 1000u * 1000u;
    matchState.ballOwnerId = 0;
    for (uint8_t level : {0, 6}) {
        matchSetup.cpuLevel = level;
        matchState.touchCount = 7;
        EXPECT_EQ(actReactionReady(p), 0) << int(level);
        matchState.touchCount = 8;
        EXPECT_EQ(actReactionReady(p), 0) << "ball behind: four frames more";
        matchState.touchCount = 12;
        EXPECT_EQ(actReactionReady(p), 1) << int(level);
    }
}

// A computer player's reaction wait follows the level: 16, 12, 10, then 8
// frames from level 3 on (scaled to the frame rate), with the ball well
// in front of him.
TEST_F(StateRun, AComputerPlayersReactionWaitFollowsTheLevel)
{
    const int32_t wait[7] = {16, 12, 10, 8, 8, 8, 8};
    PlayerObject *p = actor(5);
    p->cpuCapable = 2;
    p->speed = 0;
    p->facing = 0;
    p->ballAngle = 0;
    p->ballDistSq = 1000u * 1000u;
    matchState.ballOwnerId = 0;
    for (uint8_t level = 0; level < 7; level++) {
        matchSetup.cpuLevel = level;
        int32_t n = actFramesForSpeed(wait[level]);
        matchState.touchCount = static_cast<uint16_t>(n - 1);
        EXPECT_EQ(actReactionReady(p), 0) << int(level);
        matchState.touchCount = static_cast<uint16_t>(n);
        EXPECT_EQ(actReactionReady(p), 1) << int(level);
    }
}

// A ball already under 256 of him, like one behind him, waits four frames
// more before he reacts; at 256 it does not.
TEST_F(StateRun, ABallRightAtHisFeetWaitsFourFramesMore)
{
    PlayerObject *p = actor(5);
    p->cpuCapable = 0;
    p->speed = 0;
    p->facing = 0;
    p->ballAngle = 0;
    matchState.ballOwnerId = 0;
    matchSetup.cpuLevel = 2;
    struct Row {
        uint32_t distSq;
        uint16_t age;
        int32_t want;
    } rows[] = {
        {255u * 255u, 8, 0}, {255u * 255u, 11, 0}, {255u * 255u, 12, 1},
        {256u * 256u, 7, 0}, {256u * 256u, 8, 1},
    };
    for (const Row &r : rows) {
        p->ballDistSq = r.distSq;
        matchState.touchCount = r.age;
        EXPECT_EQ(actReactionReady(p), r.want) << r.distSq << " at " << r.age;
    }
}

// The ball's zone is read at a pass's target while the pass is more than a
// frame from its receiver, else at the ball's point 10, and counts 1024
// nearer the own goal while the other side breaks away.
int32_t s_breakawaySide = -1;
int32_t testBreakaway(int32_t side) { return side == s_breakawaySide ? 1 : 0; }

TEST_F(StateRun, BallZoneReadsAPassStillOnItsWayAndShiftsOnABreakaway)
{
    struct Row {
        int      id;          // the player (5 side 0, 16 side 1)
        uint16_t kind, countdown;
        int32_t  target;      // the pass target x
        float    x10;         // the ball's point 10
        int32_t  breakaway;   // the side breaking away, -1 none
        int32_t  zone;
    };
    const Row rows[] = {
        {5, 1, 2, -10000, 0.0f, -1, 4},      {5, 1, 1, -10000, 0.0f, -1, 0},
        {5, 2, 5, -10000, 0.0f, -1, 0},      {5, 0, 0, 0, -3500.0f, -1, 1},
        {5, 0, 0, 0, -3500.0f, 1, 2},        {5, 0, 0, 0, -3500.0f, 0, 1},
        {16, 0, 0, 0, 3500.0f, 0, 2},        {16, 1, 3, 8300, 0.0f, 0, 4},
        // A fraction of a unit past a line counts past it.
        {5, 0, 0, 0, -0.5f, -1, 1},          {5, 0, 0, 0, -4096.5f, -1, 2},
        {16, 0, 0, 0, 9241.5f, -1, 4},       {16, 0, 0, 0, 0.5f, -1, 1},
    };
    mtCpuAi.sideFlag = testBreakaway;
    for (const Row &r : rows) {
        ballPointAt(0.0f, 0.0f);
        ballObject.predX[10] = r.x10;
        ballObject.contactKind = r.kind;
        ballObject.kindCountdown = r.countdown;
        matchState.passTargetX = r.target;
        s_breakawaySide = r.breakaway;
        EXPECT_EQ(actBallZone(actor(r.id)), r.zone) << r.id << " " << r.kind << " " << r.countdown << " " << r.x10
                                                    << " " << r.breakaway;
    }
}

// A dribbler whose motion ends without the ball, an opponent chasing it
// within 288 units, stumbles (state 16) unless a balance draw succeeds: over
// 200 seeds about 1 - 0.9 x (balance + 20) / 100 of the time.
TEST_F(StateRun, ADribblerLeftWithoutTheBallStumblesByHisBalance)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testBalance;
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5), *o = actor(16);
    matchState.padFocusId[1][0] = o->id;
    o->posX = p->posX + 200.0f;
    o->posZ = p->posZ;
    for (uint32_t raw : {50u, 65u, 80u}) {
        s_balance = raw;
        int32_t balance = mtAbilityScale(static_cast<int32_t>(raw), 50);
        int stumbles = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            mtRandomSeedSet(seed);
            p->actState = ACT_ST_DRIBBLE;
            p->actSub = 8;
            p->actPending = ACT_NO_STATE;
            motStart(p->motion.get(), 67, 0.0f);
            while (!motIsFinished(p->motion.get()))
                motStepForward(p->motion.get());
            matchState.ballOwnerId = 0;
            actChooseNextAction(p, 3);
            stumbles += p->actState == ACT_ST_KNOCKED;
        }
        double want = 200.0 * (1.0 - 0.9 * (balance + 20) / 100.0);
        EXPECT_NEAR(stumbles, want, 30.0) << "balance " << balance;
    }
}

// The stumble asks an opponent chasing within 288 units, that is less than
// 288 away: one exactly 288 away leaves the dribbler running without a draw.
// Nearer, the balance draw passes below balance + 20 (and the one in ten
// draw then stumbles him on 0): on a first draw exactly at balance + 20 he
// stumbles, one below it he keeps running.
TEST_F(StateRun, TheStumbleWantsAChaserWithin288AndDrawsBalancePlusTwenty)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testBalance;
    mtFlowServiceSet(&flow);
    s_balance = 65;
    const int32_t pass = mtAbilityScale(65, 50) + 20;
    PlayerObject *p = actor(5), *o = actor(16);
    matchState.padFocusId[1][0] = o->id;
    // The first seed whose two draws are v == want (of 100) and a non-zero
    // one of ten.
    auto seedWith = [](int32_t want) {
        for (uint32_t seed = 1; seed < 100000; seed++) {
            mtRandomSeedSet(seed);
            int32_t v = mtRandom(100), k = mtRandom(10);
            if (v == want && k != 0)
                return seed;
        }
        return 0u;
    };
    struct Row {
        float gap;          // the chaser's distance
        uint32_t seed;
        uint8_t state;      // after the call
        bool drew;
    } rows[] = {
        {288.0f, 1, ACT_ST_FREE_RUN, false},
        {287.0f, seedWith(pass), ACT_ST_KNOCKED, true},
        {287.0f, seedWith(pass - 1), ACT_ST_FREE_RUN, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.gap << " seed " << r.seed);
        ASSERT_NE(r.seed, 0u);
        o->posX = p->posX + r.gap;
        o->posZ = p->posZ;
        mtRandomSeedSet(r.seed);
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = 8;
        p->actPending = ACT_NO_STATE;
        motStart(p->motion.get(), 67, 0.0f);
        while (!motIsFinished(p->motion.get()))
            motStepForward(p->motion.get());
        matchState.ballOwnerId = 0;
        EXPECT_EQ(actChooseNextAction(p, 3), 1);
        EXPECT_EQ(p->actState, r.state);
        EXPECT_EQ(mtRandomSeedGet() != r.seed, r.drew);
    }
}

// A dribble motion that ends fast after button presses goes over into the
// dash with the ball (motion 55, state 3 sub-state 2), its mirror flipped
// when the motion had passed half its window, kept before.
TEST_F(StateRun, ADribbleMotionEndingFastAfterPressesGoesIntoTheDash)
{
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "past half its window" : "before half its window");
        dribblerAtTouch(p, 8);
        p->speed = p->runSpeed;
        p->act.touchPresses = 2;
        mi->mirror = 0;
        motStart(mi, 67, 0.0f);
        while ((motGetPhase(mi) > 5000) != late)
            motStepForward(mi);
        ASSERT_FALSE(motIsFinished(mi));
        actDribbleMotionEnd(p);
        EXPECT_EQ(p->actState, ACT_ST_DASH);
        EXPECT_EQ(p->actSub, 2);
        EXPECT_EQ(mi->motionId, MOT_ID_STRIKE_END);
        EXPECT_EQ(mi->mirror, late ? 1 : 0);
    }
}

// The late turn-back (1 to 6 frames past the touch, a turn requested) meets
// the ball only while the speed its contact needs, the distance x 256 /
// (15 - d), stays below both limits; the distance counts to its fraction:
// at d = 1 with a run speed of 4488 (limit 5000) a ball 273 units off
// (4992) is met, one 273.7 off (5004.8) is not.
TEST_F(StateRun, TheLateTurnBackNeedsItsSpeedWithTheDistancesFraction)
{
    PlayerObject *p = actor(5);
    for (float dist : {273.0f, 273.7f}) {
        SCOPED_TRACE(testing::Message() << "ball " << dist << " from the turn's contact");
        dribblerAtTouch(p, 8);   // this frame's step puts him one frame past the touch
        p->act.turnRequest = 1;
        p->act.dribbleDirAlt = 0x8000;
        p->turnStep = 0;
        p->runSpeed = 4488;
        p->speed = p->motionSpeed = 6000;
        matchState.ballOwnerId = p->id;
        matchState.touchCount = 0;
        MotionInstance *mi = p->motion.get();
        mi->mirror = 0;   // s = +1: the turn's contact lies toward dribbleDirAlt - 8192
        mtMotionContactPoint(p, 66, 0, static_cast<uint16_t>(0x8000 - 8192), 1);
        ballTestPlace(matchState.contactPointX + dist, matchState.contactPointZ);
        actStateDribble(p);
        EXPECT_EQ(p->actSub, dist < 273.5f ? 160 : 8);
    }
}

// A turn-back of the run touch, started at the touch itself or late, does
// not end the frame: the action check after it still runs (it points the
// steering at his facing).
TEST_F(StateRun, ATurnBackOfTheRunTouchLetsTheFrameRunOn)
{
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "late turn" : "turn at the touch");
        dribblerAtTouch(p, 8);
        p->act.turnRequest = 1;
        p->act.dribbleDirAlt = 0x8000;
        p->turnStep = 0;
        p->runSpeed = 4488;
        p->speed = p->motionSpeed = 6000;
        p->act.steerDir = 0x1234;
        matchState.ballOwnerId = p->id;
        matchState.touchCount = 0;
        mi->mirror = 0;
        if (late) {
            // One frame past the touch, the ball where the turn's contact meets it.
            mtMotionContactPoint(p, 66, 0, static_cast<uint16_t>(0x8000 - 8192), 1);
            ballTestPlace(matchState.contactPointX + 200.0f, matchState.contactPointZ);
        } else {
            // One frame before the touch, the ball at the foot.
            ballTestPlace(matchState.contactPointX, matchState.contactPointZ);
            motStart(mi, 67, 0.0f);
            for (int f = 0; f < 7; f++)
                motStepForward(mi);
        }
        actStateDribble(p);
        ASSERT_EQ(p->actSub, 160);
        EXPECT_EQ(mi->motionId, 66);
        EXPECT_EQ(p->act.steerDir, p->facing);
    }
}

// Past its contact, late in the clip, sub-state 16 enters a pending state by
// the same rule as sub-state 8: only its owner, with the ball slower than his
// top speed and running within 22.5 degrees of his angle to it.
TEST_F(StateRun, TheRunTouchOfSixteenEntersAPendingStateOnlyAsOwnerOfABallAlongHisWay)
{
    struct Row {
        const char *name;
        bool owner;
        int32_t ballSpeed;
        uint16_t ballDir;
        bool entered;
    } rows[] = {
        {"owner, slow ball along his way", true, 2000, 0, true},
        {"ball loose", false, 2000, 0, false},
        {"ball faster than his top speed", true, 7000, 0, false},
        {"ball running across him", true, 2000, 0x4000, false},
    };
    PlayerObject *p = actor(5);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        dribblerAtTouch(p, 16);
        MotionInstance *mi = p->motion.get();
        const int32_t late = 2 * static_cast<int32_t>(mi->record.keyFrame) + 8;
        while (static_cast<int32_t>(mi->time) <= late && !motIsFinished(mi))
            motStepForward(mi);
        ASSERT_FALSE(motIsFinished(mi));
        p->actPending = ACT_ST_KICK;
        p->topSpeed = 6400;
        p->ballAngle = 0;
        ballTestPlace(-2700.0f, 3000.0f);
        ballObject.speed = r.ballSpeed;
        ballObject.direction = r.ballDir;
        matchState.ballOwnerId = r.owner ? p->id : 0;
        matchState.touchCount = 40;
        actStateDribble(p);
        EXPECT_EQ(p->actState != ACT_ST_DRIBBLE, r.entered) << int(p->actState);
    }
}

// A run touch (sub-state 0) at its contact frame: every counted press before
// it adds 512 to the touch and one frame less to the touch age; the count
// stops at 8, so a ninth press changes nothing.
TEST_F(StateRun, CountedPressesLengthenTheRunTouchUpToEight)
{
    struct Case {
        int  presses;   // counted before this frame
        bool press;     // a dash press in this frame
        int  counted;   // presses the touch uses
    };
    const Case cases[] = {{0, false, 0}, {7, true, 8}, {8, false, 8}, {8, true, 8}};
    PlayerObject *p = actor(5);
    int32_t plain = 0;
    for (const Case &c : cases) {
        runTouchOnItsFrame(p, 0, static_cast<uint8_t>(c.presses), c.press ? uint32_t{ACT_IN_DASH} : 0u,
                           c.press ? uint32_t{ACT_IN_DASH} : 0u);
        ASSERT_EQ(ballObject.state, 4) << "the touch came, presses " << c.presses;
        if (c.counted == 0) {
            plain = ballObject.speed;
            // The plain run touch: 5 (D - C) + half his run speed + 1408.
            EXPECT_EQ(plain, 5 * (stb::drb(p) - stb::ctl(p)) + p->runSpeed / 2 + 1408);
        }
        EXPECT_EQ(ballObject.speed - plain, 512 * c.counted) << "presses " << c.presses << " press " << c.press;
        EXPECT_EQ(matchState.touchCount, -c.counted) << "presses " << c.presses << " press " << c.press;
        EXPECT_EQ(p->act.touchPresses, c.counted);
    }
}

// A run touch (sub-state 0) with the second dash button held is 2048 faster,
// but only while no kick bonus is charged and the block bit is not held with
// it; a charged bonus adds itself instead.
TEST_F(StateRun, HoldingTheSecondDashLengthensTheRunTouchUnlessBlockedOrCharged)
{
    struct Row {
        const char *name;
        uint32_t held;
        int32_t bonus;
        int32_t extra;   // over the plain touch
    } rows[] = {
        {"nothing held", 0u, 0, 0},
        {"second dash held", ACT_IN_MOD_B, 0, 2048},
        {"second dash held with the block bit", ACT_IN_MOD_B | ACT_IN_BLOCK, 0, 0},
        {"second dash held with a bonus charged", ACT_IN_MOD_B, 1000, 1000},
    };
    PlayerObject *p = actor(5);
    int32_t plain = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        runTouchOnItsFrame(p, r.bonus, 0, r.held, 0);
        ASSERT_EQ(ballObject.state, 4) << "the touch came";
        if (r.held == 0)
            plain = ballObject.speed;
        EXPECT_EQ(ballObject.speed - plain, r.extra);
    }
}

// The kick-bonus charge of the drags and flicks 48, 49, 50 and 60: a frame
// with the dash button held below the cap adds 256, and 1536 more while the
// sum is below 1536; one held frame gives 1792, two or more the cap 2048,
// and a released button keeps what was reached.
TEST_F(StateRun, KickBonusChargeGives1792ThenTheCap)
{
    struct Case {
        uint16_t sub;
        uint8_t stick;
        bool held[4];
        int32_t bonus[4];
    } cases[] = {
        {49, 2, {true, true, true, false}, {1792, 2048, 2048, 2048}},
        {60, 2, {true, false, false, true}, {1792, 1792, 1792, 2048}},
        {48, 2, {false, true, true, false}, {0, 1792, 2048, 2048}},
        {50, 0, {true, true, false, false}, {1792, 2048, 2048, 2048}},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        dribblerAtTouch(p, c.sub);
        matchState.curDirBits = c.stick;
        p->act.kickBonus = 0;
        p->act.touchFrame = 40;
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        matchState.ballOwnerId = p->id;
        motStart(p->motion.get(), 67, 0.0f);
        for (int f = 0; f < 4; f++) {
            p->inputHeld = c.held[f] ? uint32_t{ACT_IN_DASH} : 0u;
            actStateDribble(p);
            ASSERT_EQ(p->actState, ACT_ST_DRIBBLE) << "sub-state " << c.sub << " frame " << f;
            ASSERT_EQ(p->actSub, c.sub) << "frame " << f;
            EXPECT_EQ(p->act.kickBonus, c.bonus[f]) << "sub-state " << c.sub << " frame " << f;
        }
    }
    p->inputHeld = 0;
    matchState.curDirBits = 0;
}

// Balance 0 for the dribbler (id 5), 100 for everybody else: the nearest
// opponent's challenge never loses its balance draw.
uint32_t testWeakDribbler(const PlayerObject *p, int32_t w) { return w == 1 && p->id != 5 ? 100u << 18 : 0u; }

// A challenge that ends a move's frame comes before the rest of its step:
// the drag 50 takes its motion speed only after the challenge before its
// touch, so a knocked dribbler keeps the speed he had; the flick 176 tests
// it before its touch, so a knocked dribbler does not play the ball on.
// Motion 9 reacts to any contact with a spin, a fast opponent 100 units away
// gives it.
TEST_F(StateRun, AChallengeEndingAMovesFrameComesBeforeTheRestOfIt)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testWeakDribbler;
    mtFlowServiceSet(&flow);
    struct Case {
        uint16_t sub;
        uint8_t touchFrame;
        int steps;          // motion 9 stepped from frame 0 (the frame steps once more)
        bool applied;       // the motion speed replaced the dribbler's 3000
    } cases[] = {
        {50, 40, 1, false},
        // 176 past its contact, the ball on his foot at frame 9: the speed
        // is applied before the challenge, which keeps the ball from the kick.
        {176, 4, 8, true},
    };
    PlayerObject *p = actor(5), *o = actor(16);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub);
        dribblerAtTouch(p, c.sub);
        p->act.touchFrame = c.touchFrame;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 9, 0.0f);
        for (int f = 0; f < c.steps; f++)
            motStepForward(mi);
        p->speed = 3000;
        p->motionSpeed = 1000;
        o->posX = p->posX + 100.0f;
        o->posZ = p->posZ;
        o->speed = 5000;
        matchState.sideChasers[1][0] = o->id;
        ballTestPlace(p->posX + 60.0f, p->posZ);
        ballObject.speed = 0;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = p->id;
        ballObject.state = 3;
        actStateDribble(p);
        EXPECT_EQ(p->actState, ACT_ST_KNOCKED);
        EXPECT_EQ(p->speed != 3000, c.applied) << "speed " << p->speed;
        EXPECT_EQ(ballObject.speed, 0) << "the ball was played on";
    }
}

// The moves' windows on "the motion time" read the time itself, not the
// truncated t: at 50 Hz a step is 1.2 half-frames, so 4.8 is past the "at
// most 4" of 89 and 216, 58.8 past the "above 58" of the knock-on 24, and
// 48.8 past the "above 48" of the knock-on 25.
// An owner with a state pending takes it up only inside the window.
TEST_F(StateRun, AMovesWindowOnTheMotionTimeReadsItsFraction)
{
    struct Case {
        uint16_t sub, motion;
        float time;         // the motion time the frame reaches
        bool resumes;       // into state 1: the pending state, or the break-off
        bool chase = false; // after a loose ball with nothing pending
        bool fromEnd = false; // time counted from the motion's length
    } cases[] = {
        {89, 67, 4.0f, true},
        {89, 67, 4.8f, false},
        {216, 67, 4.8f, false},
        {24, 36, 58.0f, false},
        {24, 36, 58.8f, true},
        {25, 37, 48.0f, false},
        {25, 37, 48.8f, true},
        // The run touch 16 breaks off after a loose ball above motion time
        // 12; the run touch 8 on t above 12.
        {16, 67, 12.6f, true, true},
        {8, 67, 12.6f, false, true},
        // The first touch's control 240 takes up its pending state above
        // length - 8: at length - 7.4, not at length - 8.
        {240, 90, -8.0f, false, false, true},
        {240, 90, -7.4f, true, false, true},
        // The strike out of the run 684 runs on above motion time 24; the
        // sideways kick 683 above 26 with a slow ball.
        {210, 684, 24.0f, false},
        {210, 684, 24.4f, true},
        {212, 683, 26.0f, false},
        {212, 683, 26.4f, true},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << " time " << c.time);
        dribblerAtTouch(p, c.sub);
        MotionInstance *mi = p->motion.get();
        motStart(mi, c.motion, 0.0f);
        for (int f = 0; f < 8; f++)
            motStepForward(mi);
        float time = c.fromEnd ? static_cast<float>(motFrameCount(c.motion)) + c.time : c.time;
        mi->time = time - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        p->act.touchFrame = 2;
        p->turnStep = 0;
        p->actPending = c.chase ? ACT_NO_STATE : ACT_ST_FREE_RUN;
        p->act.looseBallChase = c.chase ? 1 : 0;
        ballTestPlace(p->posX + 60.0f, p->posZ);
        matchState.ballOwnerId = p->id;
        actStateDribble(p);
        p->act.looseBallChase = 0;
        if (!c.resumes) {
            EXPECT_FLOAT_EQ(mi->time, time);
        }
        EXPECT_EQ(p->actState == ACT_ST_FREE_RUN, c.resumes) << "state " << int(p->actState);
    }
}

// The kick bonus shares its word with a body contact's second point: a touch
// started while a contact waits to be read leaves that float in the word, and
// the touch then reads no bonus: the same speed as with no bonus at all, not
// a float's bits taken for a bonus (a billion-unit kick).
TEST_F(StateRun, ATouchWithAContactWaitingReadsNoKickBonus)
{
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    auto touch = [&](uint16_t sub, bool contactWaiting) {
        mtRandomSeedSet(11);
        dribblerAtTouch(p, sub);
        p->act.kickBonus = 0;
        p->act.contactFresh = 0;
        if (contactWaiting) {
            p->act.contactFresh = ACT_CONTACT_FRESH;
            p->act.contactX2 = -330.0f;
        }
        matchState.strikeDone = 0;
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ, -28.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 7; f++)
            motStepForward(mi);
        actStateDribble(p);
        p->act.contactFresh = 0;
        return ballObject.speed;
    };
    for (uint16_t sub : {0, 128, 136}) {
        int32_t plain = touch(sub, false);
        EXPECT_GT(plain, 0) << "sub-state " << sub;
        EXPECT_EQ(touch(sub, true), plain) << "sub-state " << sub;
    }
}

// A dribble touch takes its speed's random extras before its lift's draw:
// a high ball, whose lift draws, must leave the touch speed of a ground ball
// under the same seed.  The run touches go through the state's frame, the
// special moves through their touch slot.
TEST_F(StateRun, ADribbleTouchDrawsItsSpeedBeforeItsLift)
{
    const uint16_t runTouches[] = {128, 136, 144, 152};
    const uint16_t moves[] = {36, 40, 57, 112, 176, 213, 216};
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    auto touch = [&](uint16_t sub, bool viaState, bool high) {
        mtRandomSeedSet(11);
        dribblerAtTouch(p, sub);
        p->act.kickBonus = 0;
        matchState.strikeDone = 0;
        // Above the head-height line the lift draws its divisor.
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ, high ? -45.0f : -28.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 7; f++)
            motStepForward(mi);
        if (viaState) {
            actStateDribble(p);
            EXPECT_EQ(ballObject.state, 4) << "the touch came, sub-state " << sub << " high " << high;
        } else {
            motStepForward(mi);
            actDribbleSlotTouch(p, sub);
        }
        return matchState.planSpeed;
    };
    for (uint16_t sub : runTouches)
        EXPECT_EQ(touch(sub, true, true), touch(sub, true, false)) << "sub-state " << sub;
    // 128 and 144 draw the same extras in the same order: only their bases
    // differ.
    EXPECT_EQ(touch(128, true, false) - touch(144, true, false), 4992 - 3712);
    for (uint16_t sub : moves)
        EXPECT_EQ(touch(sub, false, true), touch(sub, false, false)) << "sub-state " << sub;
    // The turn-away (36) on its own figures: run speed - 3 C + the pressure
    // extra (the first draw under the seed) + 2857.
    int32_t turnAway = touch(36, false, false);
    mtRandomSeedSet(11);
    int32_t extra = actPressureKickExtra(p);
    EXPECT_EQ(turnAway, p->runSpeed - 3 * stb::ctl(p) + extra + 2857);
    // The knock-ons at full speed (24) and half speed (25) differ by twice
    // the gap of their bases, 1315 and 1251.
    EXPECT_EQ(touch(24, false, false) - touch(25, false, false), 2 * (1315 - 1251));
}

// The run touch of sub-state 144 lets an owner running straight go into his
// pending state before its contact frame (the run motion restarted under
// him); at the contact frame the touch is made and he stays on the ball.
TEST_F(StateRun, TheRunTouchOf144EntersAPendingStateOnlyBeforeItsContactFrame)
{
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (int steps : {6, 7}) {
        SCOPED_TRACE(testing::Message() << "frame " << steps + 1 << " of the contact frame 8");
        dribblerAtTouch(p, 144);
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        p->actPending = ACT_ST_KICK;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < steps; f++)
            motStepForward(mi);
        actStateDribble(p);
        bool atContact = steps == 7;
        EXPECT_EQ(p->actState, atContact ? ACT_ST_DRIBBLE : ACT_ST_KICK);
        if (atContact) {
            EXPECT_EQ(ballObject.state, 4) << "the touch came";
        }
    }
}

// A move's rules "before the contact frame" leave the contact frame out: the
// flick 36 with the stick free and nothing pending gives up to a stand only
// before it, and the carry 82 turns by actTurnFacing only before it (past it
// the facing moves by its turn step).  No ball is in reach, so no touch.
TEST_F(StateRun, AMovesRulesBeforeTheContactFrameLeaveItOut)
{
    struct Case {
        uint16_t sub;
        int steps;          // clip 67 stepped from frame 0 (the frame steps once more)
        uint8_t state;      // the state after the frame
        bool turned;        // the facing moved toward the aim
    } cases[] = {
        {36, 6, ACT_ST_STAND, true},
        {36, 7, ACT_ST_DRIBBLE, true},
        {82, 6, ACT_ST_DRIBBLE, true},
        {82, 7, ACT_ST_DRIBBLE, false},
    };
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << ", frame " << c.steps + 1 << " of 8");
        dribblerAtTouch(p, c.sub);
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        p->targetFacing = 8000;
        p->turnStep = 500;
        mi->mirror = 1;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < c.steps; f++)
            motStepForward(mi);
        actStateDribble(p);
        EXPECT_EQ(p->actState, c.state);
        EXPECT_EQ(p->facing != 0, c.turned) << "facing " << p->facing;
    }
}

// A touch's random spin term or age comes after its kick: on a wet pitch the
// kick's speed adjustment draws once, so the spin or age of a touch on a wet
// pitch is the one a dry pitch gives from the seed one draw further on.
TEST_F(StateRun, ATouchDrawsItsRandomSpinAndAgeAfterItsKick)
{
    struct Case {
        uint16_t sub;
        bool     spin;     // the random value is the spin term, else the touch age
        int32_t  lo, hi;   // its range
    };
    const Case cases[] = {{36, false, -5, -2},
                          {37, false, -5, -2},
                          {68, true, -4095, -3072},
                          {176, false, -5, -2},
                          {213, true, -3071, -2048}};
    PlayerObject *p = actor(5);
    auto touch = [&](const Case &c, uint32_t seed, bool wet) {
        mtRandomSeedSet(seed);
        dribblerAtTouch(p, c.sub);
        p->act.kickBonus = 0;
        matchState.strikeDone = 2;   // no pressure extra, no draw for it
        ballPitchFlags = wet ? 1u : 0u;
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        actDribbleSlotTouch(p, c.sub);
        ballPitchFlags = 0;
        return c.spin ? ballObject.spin : int32_t{matchState.touchCount};
    };
    for (const Case &c : cases)
        for (uint32_t seed = 1; seed <= 6; seed++) {
            mtRandomSeedSet(seed);
            mtRandom(3);
            uint32_t next = mtRandomSeedGet();
            int32_t wet = touch(c, seed, true);
            EXPECT_EQ(wet, touch(c, next, false)) << "sub-state " << c.sub << " seed " << seed;
            EXPECT_TRUE(wet >= c.lo && wet <= c.hi) << "sub-state " << c.sub << " value " << wet;
        }
}

// The kick behind the standing leg (211) plays a dropping ball above the
// knee on downward.  The knee line is read on the height the ball has
// this frame by its prediction, not the height it had before it moved.
TEST_F(StateRun, TheKickBehindTheLegReadsThePredictedHeightOnTheKneeLine)
{
    struct Case {
        float now, predicted;   // ball heights (negative is up)
        bool  above;            // above the lower knee line this frame
    };
    const Case cases[] = {{-28.0f, -100.0f, true}, {-100.0f, -28.0f, false}};
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (const Case &c : cases) {
        mtRandomSeedSet(3);
        dribblerAtTouch(p, 211);
        ballTestPlace(matchState.contactPointX, matchState.contactPointZ, c.predicted);
        ballObject.posY = ballObject.prevPosY = c.now;
        ballObject.vertSpeed = 4000.0f;   // dropping faster than 3008
        matchState.ballOwnerId = p->id;
        motStart(mi, 67, 0.0f);
        for (int f = 0; f < 7; f++)
            motStepForward(mi);
        actStateDribble(p);
        ASSERT_NE(p->actState, ACT_ST_KNOCKED) << "the touch came, predicted " << c.predicted;
        EXPECT_EQ(ballObject.vertSpeed > 0.0f, c.above) << "now " << c.now << " predicted " << c.predicted
                                                        << " vertical speed " << ballObject.vertSpeed;
    }
}

// Collecting a ball knocked ahead (sub-state 56) when it flies over his head:
// with nothing pending he chases it; with a state pending the ownership
// decides, so a player who has lost the ball settles instead of kicking.
TEST_F(StateRun, CollectingAHighBallWithAStatePendingGoesByTheOwnership)
{
    struct Case {
        bool    pending, owner;
        uint8_t state;
    };
    const Case cases[] = {{false, false, ACT_ST_LOOSE_BALL}, {true, false, ACT_ST_SETTLE}, {true, true, ACT_ST_SHOOT}};
    PlayerObject *p = actor(5);
    int32_t chaseSpeed = -1;
    for (const Case &c : cases) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 56;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        ballTestPlace(-2000.0f, 3000.0f, -1000.0f);   // far off and over his head
        ballObject.speed = 3000;                      // the speed he takes a step toward
        matchState.ballOwnerId = c.owner ? p->id : 0;
        matchState.ballHolderId = 0;
        p->actPending = c.pending ? ACT_ST_SHOOT : ACT_NO_STATE;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        actFreeBallBody(p);
        EXPECT_EQ(p->actState, c.state) << "pending " << c.pending << " owner " << c.owner;
        // Every row takes the same step toward the ball's speed.
        if (chaseSpeed < 0)
            chaseSpeed = p->speed;
        EXPECT_GT(p->speed, 0) << "pending " << c.pending << " owner " << c.owner;
        EXPECT_EQ(p->speed, chaseSpeed) << "pending " << c.pending << " owner " << c.owner;
    }
}

// Boosts of a dash with the ball: a newly pressed direction toward the run,
// or the stick pushed toward it (within 32/256, at least as far as before)
// once it had left; two frames of the second dash input give both at once,
// and there are never more than two.
TEST_F(StateRun, DashBoostsCountUpToTwo)
{
    struct Case {
        const char *what;
        uint8_t     boost, armed;
        uint32_t    pressed;   // this frame's new input bits
        int32_t     stickOff;  // the stick's angle from the run, -1 at rest
        uint8_t     level;     // its strength
        int         frames;
        uint8_t     wantBoost, wantArmed;
    };
    const Case cases[] = {
        {"new direction toward the run", 0, 0, 0x2, -1, 0, 1, 1, 0},
        {"new direction, two already", 2, 0, 0x2, -1, 0, 1, 2, 1},
        {"stick back toward the run once it had left", 0, 1, 0, 0x1800, 5, 1, 1, 1},
        {"stick toward the run, never left", 0, 0, 0, 0x1800, 5, 1, 0, 0},
        {"stick toward the run, weaker than before", 0, 1, 0, 0x1800, 3, 1, 0, 1},
        {"stick off the run arms the next push", 0, 0, 0, 0x3000, 5, 1, 0, 1},
        {"second dash input one frame", 0, 0, 0x2000, -1, 0, 1, 0, 1},
        {"second dash input two frames", 0, 0, 0x2000, -1, 0, 2, 2, 1},
        {"second dash input three frames", 1, 0, 0x2000, -1, 0, 3, 2, 1},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        dasherOnTheBall(p);
        p->act.dashBoost = c.boost;
        p->act.dashTapArmed = c.armed;
        p->act.dashHoldCount = 0;
        for (int f = 0; f < c.frames; f++) {
            p->afterMoveMark = 20;
            p->inputHeld = ACT_IN_DASH | (c.pressed & 0xfu);
            p->inputPressed = c.pressed;
            matchState.curDirBits = c.stickOff < 0 ? 0u : 2u;
            p->stickAngle = static_cast<uint16_t>(p->facing + (c.stickOff < 0 ? 0 : c.stickOff));
            p->stickLevel = c.level;
            actStateDash(p);
            EXPECT_LE(p->act.dashBoost, 2) << c.what;
        }
        EXPECT_EQ(p->act.dashBoost, c.wantBoost) << c.what;
        EXPECT_EQ(p->act.dashTapArmed, c.wantArmed) << c.what;
    }
}

// A direction newly pressed on the controller counts toward the dash only
// after the camera's quarter turn: under the side view it is taken as
// pressed, under the two end views it is turned one way or the other.
TEST_F(StateRun, DashBoostTurnsThePressedDirectionByTheView)
{
    static uint16_t s_orient;
    static MtFlowService flow{};
    flow.viewOrient = [] { return s_orient; };
    mtFlowServiceSet(&flow);
    struct Case {
        uint16_t orient;
        uint32_t pressed;   // raw controller bits; the run goes to bits 0x2
        uint8_t  wantBoost;
    };
    const Case cases[] = {
        {0x4000, 0x2, 1}, {0x4000, 0x1, 0},
        {0x0000, 0x1, 1}, {0x0000, 0x2, 0},
        {0x8000, 0x4, 1}, {0x8000, 0x2, 0},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        s_orient = c.orient;
        dasherOnTheBall(p);
        matchState.curDirBits = 0;
        p->act.dashBoost = 0;
        p->act.dashTapArmed = 0;
        p->act.dashHoldCount = 0;
        p->afterMoveMark = 20;
        p->inputHeld = ACT_IN_DASH | c.pressed;
        p->inputPressed = c.pressed;
        p->stickLevel = 0;
        actStateDash(p);
        EXPECT_EQ(p->act.dashBoost, c.wantBoost) << "view " << c.orient << " bits " << c.pressed;
    }
}

// Letting go of the stick while dashing with the ball hands him back to the
// free run (sub-state 18) only with the ball point 8 within 384 units (below
// 384 x 384 squared, so a ball exactly 384 away keeps him dashing) and the
// ball at most 6784 - 12t fast.
TEST_F(StateRun, ReleasingTheDashNeedsTheBallWithin384)
{
    struct Case {
        float   ahead;
        int32_t ballSpeed;
        uint8_t state;
    };
    const Case cases[] = {
        {383.0f, 0, ACT_ST_FREE_RUN}, {384.0f, 0, ACT_ST_DASH}, {383.0f, 6784, ACT_ST_FREE_RUN}, {383.0f, 6785, ACT_ST_DASH}};
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = 0;
        ballTestPlace(-3000.0f + c.ahead, 3000.0f);
        ballObject.speed = c.ballSpeed;
        p->tiredness = 0;
        matchState.ballOwnerId = p->id;
        matchState.ballHolderId = 0;
        p->actState = ACT_ST_DASH;
        p->actSub = 3;
        p->actPending = ACT_NO_STATE;
        p->padSlot = 0;
        p->afterMoveMark = 0;
        p->motionBusy = 0;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        motStart(p->motion.get(), MOT_ID_SPRINT, 0.0f);
        actStateDash(p);
        EXPECT_EQ(p->actState, c.state) << c.ahead << " at speed " << c.ballSpeed;
    }
}

// The first touch of an arriving ball (sub-state 208): letting go of the
// stick before its contact frame, with nothing pending, lets the ball come
// (state 0); with the stick held or a kick pending he stays on the touch.
// The contact frame itself is not before it: there he stays on the touch.
TEST_F(StateRun, ReleasingTheStickBeforeTheFirstTouchLetsTheBallCome)
{
    struct Case {
        uint32_t stick;
        uint8_t  pending;
        int      steps;       // clip 633 stepped from frame 0 (the frame steps once more)
        int      wantState;
    };
    const Case cases[] = {{0, ACT_NO_STATE, 0, 0},
                          {2, ACT_NO_STATE, 0, ACT_ST_DRIBBLE},
                          {0, 4, 0, ACT_ST_DRIBBLE},
                          {0, ACT_NO_STATE, 6, 0},
                          {0, ACT_NO_STATE, 7, ACT_ST_DRIBBLE}};
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        ballTestPlace(3000.0f, -3000.0f);   // far away: the touch cannot come yet
        matchState.ballOwnerId = 0;
        matchState.touchCount = 40;
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = 208;
        p->actPending = c.pending;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = c.stick;
        motStart(p->motion.get(), 633, 0.0f);
        for (int f = 0; f < c.steps; f++)
            motStepForward(p->motion.get());
        p->act.touchFrame = 8;
        actStateDribble(p);
        EXPECT_EQ(p->actState, c.wantState) << "stick " << c.stick << " pending " << int(c.pending)
                                            << " frame " << p->motion->frameNo;
    }
}

// A side-step is timed to the new clip's key frame: started before it, the
// run touch becomes the step with its contact k frames on; once the motion
// time has passed that key frame there is nothing to time it to (k at or
// below 0) and the step is refused, leaving the run touch as it was.
TEST_F(StateRun, ASideStepNeedsTimeBeforeItsKeyFrame)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testFeinter;
    mtFlowServiceSet(&flow);
    const MotionRecord *step = motGetClip(526);
    ASSERT_GT(step->keyFrame, 0);
    const float key2 = 2.0f * static_cast<float>(step->keyFrame);
    struct Case {
        float time;
        int   want;
    };
    const Case cases[] = {{0.0f, 1}, {key2 - 2.0f, 1}, {key2, 0}, {key2 + 6.0f, 0}};
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (const Case &c : cases) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->act.dribbleDir = static_cast<uint16_t>(mtPadDirAngle(0x2) + 16384);
        p->facing = p->heading = p->act.dribbleDir;
        ballTestPlace(-2900.0f, 3000.0f);
        ballObject.direction = p->heading;
        matchState.ballOwnerId = p->id;
        matchState.curDirBits = 2;   // toward the left step's side
        p->actPending = ACT_NO_STATE;
        p->act.turnRequest = 0;
        p->act.touchFrame = 8;
        p->runSpeed = 1 << 20;
        motStart(mi, 67, 0.0f);
        mi->time = c.time;
        EXPECT_EQ(actDribbleSideStepLeft(p), c.want) << "time " << c.time;
        if (c.want) {
            EXPECT_EQ(mi->motionId, 526);
            EXPECT_GT(p->act.touchFrame, 0);
        } else {
            EXPECT_EQ(mi->motionId, 67);
            EXPECT_EQ(p->act.touchFrame, 8);
        }
    }
}

// The run touches try their side-step feint on every frame before the
// contact frame, and no longer on it: run touch 8 steps left off clip 67,
// run touch 16 right off clip 71, the stick pushed toward the step's side.
TEST_F(StateRun, ARunTouchFeintsOnlyBeforeItsContactFrame)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testFeinter;
    mtFlowServiceSet(&flow);
    struct Case {
        uint16_t sub, run, step;
        int32_t  side;         // the step's side of the run direction
        int32_t  touchFrame;   // the frame counter is 1 once the state steps the clip
    };
    const Case cases[] = {{8, 67, 526, -1, 2}, {8, 67, 67, -1, 1}, {16, 71, 525, 1, 2}, {16, 71, 71, 1, 1}};
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub " << c.sub << " contact frame " << c.touchFrame);
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->act.dribbleDir = static_cast<uint16_t>(mtPadDirAngle(0x2) - c.side * 16384);
        p->facing = p->heading = p->targetFacing = p->act.dribbleDir;
        p->turnStep = 0;
        ballTestPlace(-2900.0f, 3000.0f);
        ballObject.direction = p->heading;
        matchState.ballOwnerId = p->id;
        matchState.curDirBits = 2;
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = c.sub;
        p->actPending = ACT_NO_STATE;
        p->act.turnRequest = 0;
        p->inputHeld = p->inputPressed = 0;
        p->act.touchFrame = c.touchFrame;
        p->runSpeed = 1 << 20;
        motStart(mi, c.run, 0.0f);
        actStateDribble(p);
        EXPECT_EQ(mi->motionId, c.step);
    }
}

// A pad player standing while play is stopped still reads his pad each
// frame: what he holds reaches his input word.
TEST_F(StateRun, APadPlayerReadsHisPadWhilePlayIsStopped)
{
    PlayerObject *p = actor(5);
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = p->id;
    ASSERT_NE(mtPlayerHasPad(p), 0);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    p->actState = ACT_ST_FREE_RUN;
    p->actSub = 48;
    p->inputHeld = 0;
    matchPadInput[0] = MatchPadInput{};
    matchPadInput[0].held = ACT_IN_DASH;
    actStateFreeRun(p);
    EXPECT_EQ(p->inputHeld & ACT_IN_DASH, ACT_IN_DASH);
    // Without a pad nothing is read.
    PlayerObject *q = actor(6);
    q->actState = ACT_ST_FREE_RUN;
    q->actSub = 48;
    q->inputHeld = 0;
    actStateFreeRun(q);
    EXPECT_EQ(q->inputHeld, 0u);
}

// A fresh entry into the free run opens the 16-frame window in which a stick
// turned back is overridden: the entry frame itself counts one of them.  A
// keeper holding the ball, or play not running, sends him to the stopped
// sub-state in that same frame.
TEST_F(StateRun, AFreshFreeRunCountsItsEntryFrameAndStopsWithPlay)
{
    struct Row {
        uint8_t phase;
        uint8_t keeperHolds;
    };
    const Row rows[] = {{MT_PHASE_IN_PLAY, 1}, {MT_PHASE_FREE_KICK, 0}};
    for (const Row &r : rows) {
        PlayerObject *p = actor(5);
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        matchState.keeperHoldsBall = r.keeperHolds;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->act.juggleCount = 0;
        actStateFreeRun(p);
        EXPECT_EQ(p->actState, ACT_ST_FREE_RUN) << int(r.phase);
        EXPECT_EQ(p->actSub, 48) << int(r.phase);
        EXPECT_EQ(p->act.juggleCount, 15) << int(r.phase);
    }
}

// Running to a point and waiting for the ball (sub-state 33) with no stick
// for a while: strictly within 80 of the point he held he turns on the spot
// toward the ball, from 80 on he runs back toward his facing target.
TEST_F(StateRun, WaitingForTheBallHeTurnsOnlyStrictlyWithin80OfHisPoint)
{
    struct Case {
        float off;
        bool  runs;
    };
    const Case cases[] = {{79.0f, false}, {80.0f, true}};
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.off);
        standAt(p, -3000.0f, 3000.0f, 0);
        ballTestRoll(2000.0f, -3000.0f, -20.0f);
        matchState.ballOwnerId = 0;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 33;
        p->actPending = ACT_NO_STATE;
        p->afterMoveMark = 0;
        p->act.scratchB = 0;
        p->act.holdPointX = static_cast<int16_t>(-3000.0f - c.off);
        p->act.holdPointZ = 3000;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        actStateFreeRun(p);
        EXPECT_EQ(p->speed > 0, c.runs) << p->speed << " " << p->motion->motionId;
    }
}

// Running with the ball (sub-state 16) in the carry run, no stick, the
// touch and exit countdowns still running.
void runningWithTheBall(PlayerObject *p)
{
    p->actState = ACT_ST_FREE_RUN;
    p->actSub = 16;
    p->actPending = ACT_NO_STATE;
    p->afterMoveMark = 6;
    p->dribbleExitTimer = 6;
    p->inputHeld = p->inputPressed = 0;
    matchState.curDirBits = 0;
    motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
}

// The carry run 847 changes to its style's run at once, and that frame still
// plays the run at its control rate (at least 1.1 times the new clip's base
// rate) whatever run it changed to.
TEST_F(StateRun, TheCarryRunsStyleChangeStillSetsTheControlRate)
{
    struct Case {
        uint32_t style;
        uint16_t motion;
    };
    const Case cases[] = {{0, MOT_ID_RUN_WITH_BALL}, {1, MOT_ID_RUN_CYCLE}, {2, MOT_ID_CARRY_STYLE_B},
                          {3, MOT_ID_CARRY_STYLE_A}};
    MtFlowService flow = mtFlow;
    flow.abilityWord = testRunStyle;
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        s_style = c.style;
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = p->runSpeed;
        ballTestPlace(-2900.0f, 3000.0f);   // just ahead, not at his feet
        ballObject.speed = p->runSpeed;
        matchState.ballOwnerId = p->id;
        matchState.ballHolderId = 0;
        matchState.bounceCount = 0;
        matchState.touchCount = 0;
        runningWithTheBall(p);
        p->motion->rate = 0.25f;
        actFreeBallBody(p);
        ASSERT_EQ(p->motion->motionId, c.motion) << "style " << c.style;
        EXPECT_GE(p->motion->rate, 1.1f * motGetClipRate(c.motion) - 1e-6f) << "style " << c.style;
    }
}

// A ball that goes over his head while he takes on a ball laid in front
// (sub-state 64) makes him a loose-ball chaser on the reach plan he made as
// its owner at the frame's start: losing the ball does not re-plan it (as a
// chaser he would meet this ball only on the ground, 140 frames on).
TEST_F(StateRun, TakingOnABallThatGoesOverHisHeadKeepsTheFramesReachPlan)
{
    PlayerObject *p = actor(5);
    auto place = [&] {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = 0;
        p->speed = 2000;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 64;
        p->actPending = ACT_NO_STATE;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        ballTestPlace(-2800.0f, 3000.0f, -1000.0f);   // near, high over his head
        for (int32_t f = 0; f < BALL_PRED_FRAMES; f++) {   // dropping as it flies on
            ballObject.predX[f] = -2800.0f + 20.0f * static_cast<float>(f);
            ballObject.predY[f] = std::min(-1000.0f + 24.0f * static_cast<float>(f), -28.0f);
        }
        ballObject.speed = 3000;
        p->ballDistSq = 200u * 200u;
        matchState.ballOwnerId = p->id;
        matchState.ballHolderId = 0;
        actClearReachPlan(p);
    };
    place();
    actChaseAtHeadHeight(p);   // the plan step 1 makes as the owner
    const ReachPlan want = *actReachPlanOf(p);
    place();
    actFreeBallBody(p);
    ASSERT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(matchState.ballOwnerId, 0);
    const ReachPlan *got = actReachPlanOf(p);
    EXPECT_EQ(got->ownFrame, want.ownFrame);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(got->ownPoint[i], want.ownPoint[i]) << i;
}

// Running with the ball (sub-state 16), a ball that got more than 512 away
// takes the ownership from him; when he is still the side's chaser he owns it
// again, but only a ball he owned: a ball nobody or a team-mate owns stays so.
TEST_F(StateRun, TheBallGoneFarIsOwnedAgainOnlyByItsOwner)
{
    PlayerObject *p = actor(5);
    const uint8_t mate = 6;
    for (uint8_t owner : {uint8_t(5), uint8_t(0), mate}) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = p->runSpeed;
        ballTestPlace(-1800.0f, 3000.0f);
        ballObject.speed = 0;
        matchState.ballOwnerId = owner;
        matchState.ballHolderId = 0;
        matchState.bounceCount = 0;
        matchState.touchCount = 40;
        matchState.padFocusId[p->side][0] = p->id;
        gameSettings.matchFrame = static_cast<uint32_t>(p->id + 1);   // no chase hand-over this frame
        runningWithTheBall(p);
        actFreeBallBody(p);
        EXPECT_EQ(matchState.ballOwnerId, owner) << "owner " << int(owner);
    }
}

// The drag trick's run-on is written on the motion time itself: after time
// 22 it approaches the run speed, so a 50 Hz step landing on 22.4 does and
// one landing on 22 exactly does not (the owner then waits for the clip's end).
TEST_F(StateRun, TheDragTrickApproachesTheRunSpeedOnlyAfterTime22)
{
    struct Case {
        float time;
        bool approaches;
    } cases[] = {{22.0f, false}, {22.4f, true}};
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time);
        dribblerAtTouch(p, 1);
        p->actState = ACT_ST_TRICK;
        p->runSpeed = 4000;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 102, 0.0f);
        mi->time = c.time - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        matchState.ballOwnerId = p->id;
        actStateTrick(p);
        ASSERT_FLOAT_EQ(mi->time, c.time);
        EXPECT_EQ(p->speed > 0, c.approaches) << "speed " << p->speed;
    }
}

}  // namespace



// After the touch the owner of the ball faces it 8 frames on: prediction
// entry 7 (entry 0 is one frame on), in the run touch 136, the knock-on at
// full speed (24), the turn-away kick 104, and the kicks behind the leg (211)
// and sideways (212).  The frame tail puts the reach point there too.
TEST_F(StateRun, TheOwnerAfterHisTouchFacesTheBallEightFramesOnAtEntrySeven)
{
    struct Case {
        uint16_t sub, motion;
        int      steps;   // clip frames stepped in before the frame
    };
    const Case cases[] = {{136, 36, 36}, {24, 36, 10}, {25, 37, 10}, {104, 67, 31}, {211, 67, 14}, {212, 683, 20}};
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        mtRandomSeedSet(3);
        dribblerAtTouch(p, c.sub);
        MotionInstance *mi = p->motion.get();
        motStart(mi, c.motion, 0.0f);
        for (int f = 0; f < c.steps; f++)
            motStepForward(mi);
        p->act.touchFrame = 1;
        ballTestPlace(p->posX + 200.0f, p->posZ);
        ballObject.predX[7] = p->posX;
        ballObject.predZ[7] = p->posZ + 900.0f;   // entry 7 off to his left
        ballObject.predX[8] = p->posX;
        ballObject.predZ[8] = p->posZ - 900.0f;   // entry 8 off to his right
        matchState.ballOwnerId = p->id;
        const float px = p->posX, pz = p->posZ;
        actStateDribble(p);
        EXPECT_EQ(p->targetFacing, uint16_t(mtAngleTo(px, pz, px, pz + 900.0f)))
            << "sub-state " << c.sub << " state " << int(p->actState) << " time " << mi->time;
        EXPECT_EQ(ballObject.scratch.posX, ballObject.predX[7]) << c.sub;
        EXPECT_EQ(ballObject.scratch.posZ, ballObject.predZ[7]) << c.sub;
    }
}

// Running to a point with the stick let go only lately (sub-state 33), he
// runs along the reach point only while the ball 12 frames on, prediction
// entry 11 (entry 0 is one frame on), stays below 384: the run mode then
// follows that line (3); a ball high there keeps his own line (4).
TEST_F(StateRun, TheLateSteeredRunTakesTheReachLineByTheBallTwelveFramesOnAtEntryEleven)
{
    PlayerObject *p = actor(5);
    for (int entry : {11, 12}) {
        p->posX = -3000.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = 0;
        p->targetFacing = 0x8000;
        p->ballAngle = 0;
        p->speed = 0;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 33;
        p->actPending = ACT_NO_STATE;
        p->afterMoveMark = 6;
        p->act.juggleCount = 0;
        p->act.scratchB = 0;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        ballTestPlace(-2800.0f, 3000.0f);
        ballObject.predY[entry] = -600.0f;
        actStateFreeRun(p);
        EXPECT_EQ(p->runGait, entry == 11 ? 4 : 3) << "high at entry " << entry;
    }
}

// Running free on a steered line 64/256 off the ball (an opponent has it, far
// from the own goal), after a line turn (scratch 48), he runs facing the
// ball again only when the ball 4 frames on, prediction entry 3 (entry 0 is
// one frame on), is within 512 of him: gait 4; else the plain run, gait 2.
TEST_F(StateRun, TheFreeRunnerFacesTheBallAgainByItsPointFourFramesOnAtEntryThree)
{
    PlayerObject *p = actor(5);
    for (int near : {-1, 3, 4}) {
        p->posX = p->posZ = 0.0f;
        p->facing = p->heading = p->targetFacing = 0x4000;
        p->speed = p->motionSpeed = 5000;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 1;
        p->actPending = ACT_NO_STATE;
        p->act.juggleCount = 0;
        p->act.scratchB = 48;
        p->act.steerDir = 0x4000;
        p->runGaitFrames = 3;
        p->cpuCapable = 1;
        matchState.padFocusId[0][0] = p->id;
        p->inputHeld = p->inputPressed = 0;
        matchState.curDirBits = 0;
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        ballTestPlace(2000.0f, 0.0f);
        p->ballAngle = 0;
        p->ballDistSq = 2000u * 2000u;
        standAt(actor(16), 2060.0f, 0.0f, 0);
        matchState.ballOwnerId = 16;
        matchState.lastTouchers[0] = 16;
        if (near >= 0) {
            ballObject.predX[near] = 100.0f;
            ballObject.predZ[near] = 0.0f;
        }
        actStateFreeRun(p);
        ASSERT_EQ(p->actSub, 1) << near;
        EXPECT_EQ(p->runGait, near == 3 ? 4 : 2) << "the ball near him at entry " << near;
    }
}

// Before its contact frame the knock-on at full speed (24) steers onto the
// ball by the contact point of half-frame 12: the dribble frame leaves the
// heading and speed that course correction to it gives.  A slow run (1000)
// onto a still ball 60 ahead wants a speed that differs between half-frames
// 12 and 13.
TEST_F(StateRun, TheKnockOnSteersByItsContactPointOfHalfFrame12)
{
    PlayerObject *p = actor(5);
    MotionInstance *mi = p->motion.get();
    auto scene = [&]() {
        dribblerAtTouch(p, 24);
        p->speed = 1000;
        p->topSpeed = 9000;
        p->motionSpeed = 9000;
        ballPointAt(p->posX + 60.0f, p->posZ + 20.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        motStart(mi, 36, 0.0f);
        for (int f = 0; f < 2; f++)
            motStepForward(mi);
    };
    auto corrected = [&](int32_t half) {
        scene();
        motStepForward(mi);   // the dribble frame steps the clip first
        actCorrectContactCourse(p, half);
        return std::make_pair(p->heading, p->speed);
    };
    const auto at12 = corrected(12), at13 = corrected(13);
    ASSERT_NE(at12, at13);
    scene();
    actStateDribble(p);
    EXPECT_EQ(p->heading, at12.first);
    EXPECT_EQ(p->speed, at12.second);
}
