// Locomotion and the run to a target: a player runs to his target and
// stands there at either frame rate, and the edge cases of the stop, turn,
// arrival and goal-frame rules.

#include <algorithm>
#include <cmath>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/motion.h"

namespace {

class ActLoco : public ActorTest {
protected:
    PlayerObject *runner(float tx, float tz, uint16_t facing)
    {
        PlayerObject *p = actor(5);
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = facing;
        p->speed = 0;
        p->targetX = tx;
        p->targetZ = tz;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        p->act.runSpeedGoal = 6400;
        p->topSpeed = 7542;
        p->accelRate = 24;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        return p;
    }
    // Frames until the player stands still at his target, or -1.
    int runUntilStanding(PlayerObject *p, int limit)
    {
        for (int f = 0; f < limit; f++) {
            gameSettings.matchFrame++;
            p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 0.0f, 3000.0f));
            mtActionStateDispatch(p);
            uint16_t m = p->motion->motionId;
            if (p->speed == 0 && (m == 0 || m == MOT_ID_STAND) &&
                mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 256.0f * 256.0f && f > 10)
                return f;
        }
        return -1;
    }
};

TEST_F(ActLoco, RunsToTheTargetAndStandsAtEitherFrameRate)
{
    for (int rate : {60, 50}) {
        gameSettings.frameRate = static_cast<uint8_t>(rate);
        gameSettings.speedDivisor = rate == 60 ? 256.0f : 256.0f * 60.0f / 50.0f;
        float perFrame = 6400.0f / gameSettings.speedDivisor;
        int limit = static_cast<int>(3000.0f / perFrame) + 60;
        // Ahead of him, and behind him.
        for (float tx : {3000.0f, -3000.0f}) {
            PlayerObject *p = runner(tx, 0.0f, 0);
            EXPECT_GE(runUntilStanding(p, limit + (tx < 0 ? 60 : 0)), 0) << rate << " Hz to " << tx;
        }
    }
    // Told to look behind while he runs on, the run step pivots.
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), 292, 0.0f);
    p->speed = 5000;
    p->facing = p->heading = 0;
    actRunStep(p, 0, 0x8000, 6400, 2048);
    EXPECT_EQ(p->motion->motionId, 184);
    EXPECT_EQ(p->act.turnFacing, 0x8000);
}

// The handler run directly, with the countdowns lowered as the action step
// lowers them, so that the test holds the input words.
void stepRun(PlayerObject *p, uint32_t held)
{
    gameSettings.matchFrame++;
    p->inputHeld = held;
    p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 0.0f, 3000.0f));
    actStateRunToTarget(p);
    for (uint8_t &c : p->countdowns)
        if (c)
            c--;
}

TEST_F(ActLoco, DashHeldSprintsAndArrivesEarlier)
{
    int arrived[2] = {-1, -1};
    for (int dash = 0; dash < 2; dash++) {
        PlayerObject *p = runner(6000.0f, 0.0f, 0);
        p->act.runSpeedGoal = 0;
        bool sprinted = false;
        float windDownAt = -1.0f;
        for (int f = 0; f < 600 && arrived[dash] < 0; f++) {
            uint16_t before = p->actSub;
            stepRun(p, dash ? static_cast<uint32_t>(ACT_IN_DASH) : 0u);
            if (p->actSub == 7 && before != 7) {
                sprinted = true;
                EXPECT_EQ(p->waitFrames, gameSettings.frameRate - 1);   // set to the frame rate, lowered once
            }
            if (p->actSub == 8 && before == 7)
                windDownAt = mtSqrt(mtDistSqF(p->posX, p->posZ, 6000.0f, 0.0f));
            if (p->speed == 0 && f > 10 && mtDistSqF(p->posX, p->posZ, 6000.0f, 0.0f) < 512.0f * 512.0f)
                arrived[dash] = f;
        }
        EXPECT_EQ(sprinted, dash == 1);
        if (dash) {
            // Held 512 or more away the sprint goes on; it winds down nearer.
            EXPECT_GE(windDownAt, 0.0f);
            EXPECT_LE(windDownAt, 512.0f);
        }
    }
    EXPECT_GE(arrived[0], 0);
    EXPECT_GE(arrived[1], 0);
    EXPECT_LT(arrived[1], arrived[0]);
}

// Sub-state 1's arrival and break-off at their edges: arrived when D is
// below speed squared / 3072 (at 6400: below 13333), broken off when the
// target swings more than 79/256 from the heading.
TEST_F(ActLoco, RunArrivesBelowItsStoppingDistanceAndBreaksOffPast79)
{
    const struct Row {
        const char *name;
        float tx, tz;
        uint16_t heading;
        int32_t speed;
        uint16_t want;   // 11 arrived, 10 broken off, 0 neither
    } rows[] = {
        {"D 13325 arrives", 115.0f, 10.0f, 0, 6400, 11},
        {"D 13346 runs on", 115.0f, 11.0f, 0, 6400, 0},
        {"79/256 off runs on", 3000.0f, 0.0f, 79 * 256, 5000, 0},
        {"80/256 off breaks off", 3000.0f, 0.0f, 80 * 256, 5000, 10},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PlayerObject *p = runner(r.tx, r.tz, r.heading);
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        p->speed = p->motionSpeed = r.speed;
        p->act.targetAngle = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, r.tx, r.tz));
        p->act.lookAngle = p->act.targetAngle;
        p->actSub = 1;
        p->waitFrames = 3;
        stepRun(p, 0);
        if (r.want != 0)
            EXPECT_EQ(p->actSub, r.want);
        else
            EXPECT_TRUE(p->actSub != 11 && p->actSub != 10) << p->actSub;
    }
}

TEST_F(ActLoco, SprintTimeoutEndsLikeTheArrival)
{
    // Far from the target, the dash let go and the sprint time run out: he
    // winds down and gives up the kept input as at the arrival.
    PlayerObject *p = runner(6000.0f, 0.0f, 0);
    motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
    p->speed = 7000;
    p->act.targetAngle = 0;
    p->actSub = 7;
    p->waitFrames = 0;
    p->inputKept = 5;
    p->targetFacing = 0x1234;
    stepRun(p, 0);
    EXPECT_EQ(p->actSub, 8);
    EXPECT_EQ(p->inputKept, 0);
    EXPECT_EQ(p->targetFacing, 0x1234);
    // The wind-down runs at the full run's pace for his tiredness.
    p->tiredness = 10;
    stepRun(p, 0);
    EXPECT_EQ(p->actSub, 8);
    EXPECT_EQ(p->motionSpeed, 6400 - 12 * 10);
}

TEST_F(ActLoco, TurningRunsAndCycleMovers)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_CROSS;
    // No turning motion below speed 2048 or for heading changes under 0x2000.
    const struct {
        int32_t speed;
        int32_t change;
        int32_t started;
    } runs[] = {{2047, 0x6000, 0}, {4000, 0x1fff, 0}, {4000, 0x6000, 1}};
    for (const auto &c : runs) {
        motStart(p->motion.get(), 292, 0.0f);
        p->facing = p->heading = 0;
        p->speed = c.speed;
        EXPECT_EQ(actStartTurnRun(p, c.change, c.change, 1000, c.speed), c.started) << c.speed << " " << c.change;
    }

    // Facing behind from standing: 816 about one time in three, else 638.
    int back = 0, large = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        mtRandomSeedSet(seed * 7919u);
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->speed = 0;
        p->facing = p->heading = 0;
        p->moveStep = 0;
        p->turningFrames = 0;
        actCycleMoveStep(p, 0x8000);
        back += p->motion->motionId == MOT_ID_WALK_TURN_BACK;
        large += p->motion->motionId == MOT_ID_TURN_ON_SPOT_LARGE;
    }
    EXPECT_EQ(back + large, 300);
    EXPECT_GT(back, 70);
    EXPECT_LT(back, 130);

    // The walking cycle hands a turn of more than 18432 to the turn to face;
    // a standing player's small turn walks in 819 in play, 808 otherwise.
    const struct {
        uint16_t motion, code;
        int32_t  speed, dir;
        uint8_t  phase;
        uint16_t wantCode, wantMotion;
    } steps[] = {
        {MOT_ID_WALK, 128, 600, 18432, MT_PHASE_IN_PLAY, 128, MOT_ID_WALK},
        {MOT_ID_WALK, 128, 600, 18433, MT_PHASE_IN_PLAY, 129, 0xffff},
        {MOT_ID_REST, 0, 0, 4096, MT_PHASE_IN_PLAY, 144, MOT_ID_STAND_WATCH},
        {MOT_ID_REST, 0, 0, 4096, MT_PHASE_FREE_KICK, 128, MOT_ID_WALK},
    };
    uint8_t phaseWas = mtPhaseGet(MT_LEVEL_PHASE);
    for (const auto &c : steps) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        motStart(p->motion.get(), c.motion, 0.0f);
        p->speed = c.speed;
        p->facing = p->heading = 0;
        p->ballAngle = static_cast<uint16_t>(c.dir);
        p->moveStep = c.code;
        p->turningFrames = 0;
        actCycleMoveStep(p, c.dir);
        EXPECT_EQ(p->moveStep, c.wantCode) << c.dir << " phase " << int(c.phase);
        if (c.wantMotion != 0xffff) {
            EXPECT_EQ(p->motion->motionId, c.wantMotion) << c.dir << " phase " << int(c.phase);
        }
    }
    mtPhaseSet(MT_LEVEL_PHASE, phaseWas);

    // The walking turns 598 and 599 turn 320 and 576 a frame.
    const struct {
        uint16_t motion, code;
        int32_t  perFrame;
    } walks[] = {{598, 137, 320}, {599, 138, 576}};
    for (const auto &c : walks) {
        motStart(p->motion.get(), c.motion, 0.0f);
        p->motion->mirror = 0;
        p->moveStep = c.code;
        p->stepHoldFrames = 6;
        p->facing = 0;
        p->act.turnHeading = 0x4000;
        actCycleMoveStepSpecial(p, 0x4000, MOT_ID_REFEREE_CYCLE);
        EXPECT_EQ(p->facing, c.perFrame) << c.motion;
    }
}

// The movers' choices at the edges of their bands, one frame each: the
// plain mover's turns on the spot and its walking turn, the cycle-start
// mover's walking speed for 1033, the facing mover's "face behind" band.
TEST_F(ActLoco, CycleMoversChooseByTheirBands)
{
    enum Mover { STEP, FACING, SPECIAL };
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_SCENE_WALK;
    const struct {
        Mover    mover;
        uint16_t motion, code;
        int32_t  speed, dir, face, cycle;
        uint16_t wantCode, wantMotion;
        const char *why;
    } rows[] = {
        {STEP, MOT_ID_REST, 0, 0, 0x4000, 0, 0, 134, MOT_ID_TURN_ON_SPOT_MEDIUM, "standing, a quarter turn: 639"},
        {STEP, MOT_ID_WALK, 128, 900, 2048, 0, 0, 130, MOT_ID_WALK_FACING, "walking, 2048 off: the turn in 813"},
        {STEP, MOT_ID_WALK, 128, 900, 2047, 0, 0, 128, MOT_ID_WALK, "walking, less: drift"},
        {SPECIAL, MOT_ID_REST, 0, 1500, 0x1000, 0x1000, MOT_ID_SUB_WALK, 128, MOT_ID_WALK, "1033 needs 2176"},
        {SPECIAL, MOT_ID_REST, 0, 1500, 0x1000, 0x1000, MOT_ID_REFEREE_CYCLE, 136, MOT_ID_SLOW_START_PIVOT,
         "other cycles walk on from above 1024"},
        {SPECIAL, MOT_ID_REST, 0, 1500, 0x3000, 0x3000, MOT_ID_SUB_WALK, 134, MOT_ID_TURN_ON_SPOT_MEDIUM,
         "1033 too slow: the turn on the spot"},
        {SPECIAL, MOT_ID_REST, 0, 1500, 0x3000, 0x3000, MOT_ID_REFEREE_CYCLE, 137, MOT_ID_WALK_OWN_FACING,
         "fast enough: the walking turn"},
        {FACING, MOT_ID_REST, 0, 0, 0, 90 * 256, 0, 128, MOT_ID_WALK, "face 90 off the direction: walk"},
        {FACING, MOT_ID_REST, 0, 0, 0, 96 * 256, 0, 131, MOT_ID_WALK_TURN_BACK, "face 96 off: back walk"},
    };
    uint8_t phaseWas = mtPhaseGet(MT_LEVEL_PHASE);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.why);
        motStart(p->motion.get(), r.motion, 0.0f);
        if (r.motion == MOT_ID_WALK)
            p->motion->time = loco::syncStartNow(p);
        p->speed = r.speed;
        p->tiredness = 0;
        p->facing = p->heading = 0;
        p->moveStep = r.code;
        p->turningFrames = 0;
        p->waitFrames = 30;
        if (r.mover == STEP)
            actCycleMoveStep(p, r.dir);
        else if (r.mover == FACING)
            actCycleMoveStepFacing(p, r.dir, r.face);
        else
            actCycleMoveStepSpecial(p, r.dir, r.cycle);
        EXPECT_EQ(p->moveStep, r.wantCode);
        EXPECT_EQ(p->motion->motionId, r.wantMotion);
    }
    mtPhaseSet(MT_LEVEL_PHASE, phaseWas);
}

// The walking turns hand over only once their hold has run out: 598 back to
// the cycle when the facing reaches the turn's heading, 599 back to 598 at
// the time it has reached, fractions of a frame kept (clip times are not
// whole frames at 50 Hz).
TEST_F(ActLoco, WalkingTurnsHandOverAfterTheirHold)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_SCENE_WALK;
    const struct {
        uint16_t motion, code;
        uint8_t  hold;
        uint16_t wantMotion, wantCode;
        float    wantTime;   // of the motion started; < 0: none started
    } rows[] = {
        {598, 137, 0, MOT_ID_REFEREE_CYCLE, 135, -1.0f},
        {598, 137, 2, 598, 137, -1.0f},
        {599, 138, 0, 598, 137, 5.5f},
        {599, 138, 2, 599, 138, -1.0f},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " hold " << int(r.hold));
        motStart(p->motion.get(), r.motion, 0.0f);
        p->motion->time = 5.5f;
        p->motion->mirror = 0;
        p->moveStep = r.code;
        p->stepHoldFrames = r.hold;
        p->speed = 4000;
        p->facing = 0x3f00;   // one frame's turn passes the turn's heading
        p->act.turnHeading = 0x4000;
        actCycleMoveStepSpecial(p, 0x4000, MOT_ID_REFEREE_CYCLE);
        EXPECT_EQ(p->motion->motionId, r.wantMotion);
        EXPECT_EQ(p->moveStep, r.wantCode);
        if (r.wantTime >= 0.0f) {
            EXPECT_EQ(p->motion->time, r.wantTime);
            EXPECT_EQ(p->stepHoldFrames, 6);
        }
    }
}

// The turning-run starter's first refusal: an owned ball that the other
// team played last, read from the per-team flag of who played it last, not
// from the owner's team.
TEST_F(ActLoco, TurnRunRefusalReadsWhoPlayedTheOwnedBallLast)
{
    PlayerObject *p = actor(5), *mate = actor(3), *opp = actor(15);
    p->team = mate->team = 0;
    opp->team = 1;
    p->actState = ACT_ST_CROSS;
    ballObject.direction = 0;
    const struct {
        uint8_t owner, otherLast;
        int32_t started;
    } rows[] = {{15, 1, 0}, {15, 0, 1}, {3, 1, 0}, {0, 1, 1}};
    for (const auto &r : rows) {
        motStart(p->motion.get(), 292, 0.0f);
        p->facing = p->heading = 0;
        p->speed = 5000;
        matchState.ballOwnerId = r.owner;
        matchState.sideDefending[0] = r.otherLast;
        matchState.sideDefending[1] = static_cast<uint8_t>(!r.otherLast);
        EXPECT_EQ(actStartTurnRun(p, 0x2800, 0x2800, 1000, 5000), r.started)
            << "owner " << int(r.owner) << " other team last " << int(r.otherLast);
    }
    matchState.ballOwnerId = 0;
}

// The half-side run from its fast cycle 408: the cycle the run wants (435
// for a near, slow run) starts at frame 10 while he is fast; slower, 408
// keeps its cycle as the run step's side band keeps it, whichever cycle the
// run wants.
TEST_F(ActLoco, HalfSideRunLeavesTheFastCycleOnlyAtSpeed)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_CROSS;
    p->tiredness = 0;
    const struct {
        int32_t speed, dist;
        uint16_t motion;
    } rows[] = {{5000, 200, 435}, {3000, 200, 408}, {5000, 300, 408}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "speed " << r.speed << " distance " << r.dist);
        motStart(p->motion.get(), 408, 4.0f);
        p->facing = p->heading = 0;
        p->speed = p->motionSpeed = r.speed;
        actTurningRunStep(p, 0, 60 * 256, 3000, r.dist);
        EXPECT_EQ(p->motion->motionId, r.motion);
        if (r.motion == 435) {
            EXPECT_EQ(p->motion->time, 10.0f);
        }
    }
}

// The run to the ball's point out of the catch-up run (31): once the clip
// has played out, the run cycle takes over at its clip frame 2.
TEST_F(ActLoco, RunToBallPointLeavesTheCatchUpRunAtFrameTwo)
{
    PlayerObject *p = actor(5), *opp = actor(15);
    opp->posX = -6000.0f;
    opp->posZ = 0.0f;
    matchState.padFocusId[1][0] = 15;
    matchState.ballOwnerId = 0;
    ballObject.direction = 0;
    ballObject.speed = 0;
    actReachPointSet(3000.0f, 0.0f, 0.0f);
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_CATCH_UP_RUN, 0.0f);
    for (int f = 0; f < 400 && !motIsFinished(mi); f++)
        motStepForward(mi);
    ASSERT_TRUE(motIsFinished(mi));
    p->posX = p->posZ = 0.0f;
    p->facing = p->heading = p->act.steerDir = 0;
    p->tiredness = 0;
    p->speed = 7000;
    p->stepHoldFrames = 0;
    p->kickFollowFrames = 0;
    p->turningFrames = 0;
    actRunToBallPoint(p, 7000, 1, 0);
    EXPECT_EQ(mi->motionId, MOT_ID_RUN_CYCLE);
    EXPECT_EQ(mi->time, 2.0f);
}

// The run's caps by the ball's pace: near the ball's point he runs no
// faster than the ball, within 136 units (the edge included) for the plain
// cap and within 224 for the unsteered one; a pad steering him along the
// ball's way lifts the unsteered cap, a pad steering him across it does not.
TEST_F(ActLoco, BallPaceCapsHoldWithinTheirRadiiOnly)
{
    PlayerObject *p = actor(5);
    p->posX = p->posZ = 0.0f;
    p->facing = p->heading = 0;
    const struct {
        float dist;
        uint32_t dirBits;
        uint16_t ballDir;
        int32_t v, plain, unsteered;
    } rows[] = {
        {136.0f, 0, 0, 5000, 3000, 3000}, {137.0f, 0, 0, 5000, 5000, 3000},
        {224.0f, 0, 0, 5000, 5000, 3000}, {225.0f, 0, 0, 5000, 5000, 5000},
        {100.0f, 0, 0, 2000, 2000, 2000}, {100.0f, 2, 0x2000, 5000, 3000, 5000},
        {100.0f, 2, 0x2100, 5000, 3000, 3000},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "distance " << r.dist << " pad " << r.dirBits << " ball way " << r.ballDir);
        ballTestPlace(r.dist, 0.0f);
        ballObject.speed = 3000;
        ballObject.direction = r.ballDir;
        matchState.curDirBits = r.dirBits;
        EXPECT_EQ(actCapByBallSpeed(p, r.v), r.plain);
        EXPECT_EQ(actCapByBallSpeedUnsteered(p, r.v), r.unsteered);
    }
    matchState.curDirBits = 0;
}

// The rebound speed taken from an incoming ball, strikeSkill 70 (so a kick
// spread of x x 64 / 400 plus a draw below it).  A ball at 30000: G = 664 +
// 512, H = 1411, no bonus for the late touch; a ball at 20000 met at 6000:
// E = 18576, G = 356 + 512, H = 1041 plus the early-touch bonus (8 x 20000 /
// 256 or / 128) up to touch count 48, each draw in the order the rule makes
// them.
TEST_F(ActLoco, ReboundSpeedFromTheIncomingBall)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 5 ? 82u << 14 : 0u; };
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5);
    p->bumped = 0;
    ballObject.vertSpeed = 0.0f;
    ballObject.direction = 0;
    const uint16_t across = 0x4000;   // no pace bonus
    for (uint32_t seed : {3u, 9u, 27u}) {
        SCOPED_TRACE(seed);
        ballObject.speed = 30000;
        p->speed = 0;
        matchState.touchCount = 49;
        mtRandomSeedSet(seed);
        int32_t y = mtRandomPercent(70) == 1 ? 1411 * 64 / 400 : 2822 * 64 / 400;
        int32_t want = y + mtRandom(y);
        mtRandomSeedSet(seed);
        EXPECT_EQ(actReboundSpeed(p, across), want);

        ballObject.speed = 20000;
        p->speed = 6000;
        matchState.touchCount = 40;
        mtRandomSeedSet(seed);
        int32_t h = 1041 + (mtRandomPercent(70) == 1 ? 625 : 1250);
        y = (mtRandomPercent(70) == 1 ? h : 2 * h) * 64 / 400;
        want = y + mtRandom(y);
        mtRandomSeedSet(seed);
        EXPECT_EQ(actReboundSpeed(p, across), want);

        // At touch count 48 the bonus is 0, but its draw is still made.
        matchState.touchCount = 48;
        mtRandomSeedSet(seed);
        mtRandomPercent(70);
        y = (mtRandomPercent(70) == 1 ? 1041 : 2082) * 64 / 400;
        want = y + mtRandom(y);
        mtRandomSeedSet(seed);
        EXPECT_EQ(actReboundSpeed(p, across), want);
    }
    matchState.touchCount = 0;
    mtFlowServiceSet(nullptr);
}

// A back walk started by the plain mover (which leaves the heading as it
// was) and carried on by the facing mover with the walker's own facing as
// the wanted facing, as a player walking to his restart place does: the
// facing mover keeps the back walk for as long as that lasts, and it must
// take him toward the wanted direction, not along the old heading away
// from it (an opponent once walked the length of the pitch that way into
// a goal kick's ball and the restart never resumed).
// A player standing at the centre spot, facing +x, for a seed's try of a
// mover's start toward the direction behind him (0x8000).
static void standForBackWalk(PlayerObject *p, uint32_t seed)
{
    mtRandomSeedSet(seed * 7919u);
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    p->posX = p->posZ = 0.0f;
    p->speed = 0;
    p->facing = p->heading = 0;
    p->moveStep = 0;
    p->turningFrames = 0;
}

TEST_F(ActLoco, BackWalkCarriedOnByTheFacingMoverGoesTowardTheDirection)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_SCENE_WALK;
    int started = 0;
    for (uint32_t seed = 1; seed <= 20 && started < 3; seed++) {
        standForBackWalk(p, seed);
        actCycleMoveStep(p, 0x8000);
        if (p->motion->motionId != MOT_ID_WALK_TURN_BACK)
            continue;
        started++;
        for (int f = 0; f < 240; f++) {
            motStepForward(p->motion.get());
            actCycleMoveStepFacing(p, 0x8000, p->facing);
            mtPlayerMoveStep(p);
        }
        EXPECT_EQ(p->moveStep, 131) << seed;
        EXPECT_LT(p->posX, -1000.0f) << seed;
    }
    EXPECT_EQ(started, 3);
}

// The cycle-start mover's back walk (816) from standing backs the player
// toward a direction behind him, his back to it, before 818 turns him round
// to walk on.  When the clip stepped forward, taking the heading from it
// sent him away from the direction, and after the turn round he walked on
// along that heading for good (a celebrating team-mate walked off the pitch
// past the goal line, restarting his slow start into the cycle over and
// over).
TEST_F(ActLoco, BackWalkOfTheCycleStartMoverBacksTowardTheDirection)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_SCENE_WALK;
    int started = 0;
    for (uint32_t seed = 1; seed <= 30 && started < 3; seed++) {
        standForBackWalk(p, seed);
        actCycleMoveStepSpecial(p, 0x8000, 1159);
        if (p->motion->motionId != MOT_ID_WALK_TURN_BACK)
            continue;
        started++;
        bool turnedRound = false;
        float backedTo = 0.0f;   // farthest along +x, away from the direction, in 816
        for (int f = 0; f < 240; f++) {
            motStepForward(p->motion.get());
            actCycleMoveStepSpecial(p, 0x8000, 1159);
            mtPlayerMoveStep(p);
            if (p->motion->motionId == MOT_ID_WALK_TURN_BACK)
                backedTo = std::max(backedTo, p->posX);
            turnedRound |= p->motion->motionId == MOT_ID_CYCLE_TURN;
        }
        EXPECT_EQ(backedTo, 0.0f) << seed;
        EXPECT_TRUE(turnedRound) << seed;
        EXPECT_LT(p->posX, -1000.0f) << seed;
        EXPECT_LT(std::fabs(p->posZ), 500.0f) << seed;
    }
    EXPECT_EQ(started, 3);
}

// A player who walks after a run still holds the run's motion speed.  The
// walking cycle and the turns the cycle mover plays from it (813 while
// walking, 811 round toward a ball behind, 812 toward one aside, 638 and
// 639 from standing) move him at the clip's own pace, within its base
// speed; the back walk 816 keeps the 1664 its start sets.
TEST_F(ActLoco, WalkingTurnsTakeTheClipsPaceNotTheLastRunsMotionSpeed)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_SCENE_WALK;
    const struct {
        uint16_t from;      // playing when the mover is asked
        int32_t  speed;     // his speed then
        uint16_t dir;       // the wanted direction; the ball lies there too
        uint32_t seed;
        uint16_t turn;      // the turn the mover starts
    } cases[] = {
        {808, 1000, 0x3000, 1, 813},
        {808, 1000, 0x8000, 1, 811},
        {808, 1000, 0x5000, 1, 812},
        {0, 0, 0x4000, 1, 639},
        {0, 0, 0x8000, 0, 638},
        {0, 0, 0x8000, 0, 816},
    };
    for (const auto &c : cases) {
        // The seed of a turn behind from standing picks 816 or 638.
        uint32_t seed = c.seed;
        for (uint32_t s = 1; c.seed == 0 && s <= 50; s++) {
            mtRandomSeedSet(s * 7919u);
            motStart(p->motion.get(), MOT_ID_REST, 0.0f);
            p->speed = 0;
            p->facing = p->heading = 0;
            p->moveStep = 0;
            actCycleMoveStep(p, c.dir);
            if (p->motion->motionId == c.turn) {
                seed = s;
                break;
            }
        }
        ASSERT_NE(seed, 0u) << c.turn;
        mtRandomSeedSet(seed * 7919u);
        motStart(p->motion.get(), c.from, 0.0f);
        if (c.from == 808)
            p->motion->time = motRecTime(p->motion->record.syncStart) + 2.0f;
        p->posX = p->posZ = 0.0f;
        p->speed = c.speed;
        p->motionSpeed = 4864;   // left from his last run
        p->facing = p->heading = 0;
        p->moveStep = c.from == 808 ? 128 : 0;
        p->turningFrames = 0;
        p->ballAngle = c.dir;
        int frames = 0;
        int32_t fastest = 0;
        for (int f = 0; f < 120; f++) {
            actCycleMoveStep(p, c.dir);
            if (p->motion->motionId != c.turn) {
                if (frames > 0)
                    break;
                continue;
            }
            frames++;
            fastest = std::max(fastest, p->speed);
            if (c.turn == 816 && frames > 1) {
                EXPECT_EQ(p->speed, 1664) << f;
            }
            motStepForward(p->motion.get());
            mtPlayerMoveStep(p);
        }
        EXPECT_GT(frames, 2) << c.turn;
        if (c.turn != 816) {
            EXPECT_GT(fastest, 0) << c.turn;
            EXPECT_LE(fastest, int32_t(motGetClip(c.turn)->baseSpeed)) << c.turn;
        }
    }
}

TEST_F(ActLoco, EdgeCasesOfTheStopTurnAndArrivalRules)
{
    PlayerObject *p = actor(5);
    // A standing player asked to turn only slows.
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    p->speed = 3000;
    p->facing = p->heading = 0;
    actTurnToFace(p, 0x8000);
    EXPECT_EQ(p->motion->motionId, 0);
    EXPECT_EQ(p->speed, 3000 - 1024);

    // Turns on the spot: 0x3000 no motion, 0x3001 motion 795, 0x6000 motion 885.
    const struct {
        int32_t turn;
        int32_t started;
        uint16_t motion;
    } turns[] = {{0x3000, 0, 0}, {0x3001, 1, 795}, {0x6000, 1, 885}};
    for (const auto &c : turns) {
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->facing = 0;
        p->speed = 0;
        matchState.ballOwnerId = 3;
        EXPECT_EQ(actTurnInPlace(p, c.turn, 0), c.started) << c.turn;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.turn;
    }
    matchState.ballOwnerId = 0;

    // Arrival at exactly the stopping distance does not stop.
    motStart(p->motion.get(), 292, 0.0f);
    p->turningFrames = 0;
    p->speed = 1600;
    EXPECT_EQ(actArrivedAtTarget(p, 1600 / 80 + 40, 40), 0);
    EXPECT_EQ(actArrivedAtTarget(p, 1600 / 80 + 39, 40), 1);

    // A sprinter told to face behind turns with 191.
    motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
    p->speed = 6000;
    p->facing = p->heading = 0;
    actTurnToFace(p, 0x8000);
    EXPECT_EQ(p->motion->motionId, 191);

    // A pivot (184) told to turn goes on as 191 at the same phase; the step
    // spreads the turn over the frames left, quotient truncated, not divisor.
    for (float t184 : {3.0f, 7.0f, 11.0f}) {
        motStart(p->motion.get(), MOT_ID_RUN_PIVOT_FAST, t184);
        p->speed = 4000;
        p->facing = p->heading = 0;
        actTurnToFace(p, 0x7000);
        ASSERT_EQ(p->motion->motionId, 191);
        float left = static_cast<float>(motFrameCount(MOT_ID_TURN_IN_PLACE)) - 2.0f - p->motion->time;
        EXPECT_EQ(p->turnStep, static_cast<int32_t>(static_cast<float>(0x7000) / left)) << t184;
        EXPECT_EQ(p->act.turnFacing, 0x7000);
    }

    // The watching stand 819 told to turn: within 48 of the heading it only
    // skips to frame 88; beyond, the walking turn 812 takes a quarter turn.
    for (uint16_t angle : {uint16_t(47 * 256), uint16_t(48 * 256)}) {
        motStart(p->motion.get(), MOT_ID_STAND_WATCH, 10.0f);
        p->speed = 1000;
        p->facing = p->heading = 0;
        actTurnToFace(p, angle);
        bool skip = angle < 48 * 256;
        EXPECT_EQ(p->motion->motionId, skip ? MOT_ID_STAND_WATCH : MOT_ID_WALK_TURN) << angle;
        if (skip)
            EXPECT_EQ(p->motion->time, 88.0f);
        else
            EXPECT_EQ(p->act.turnHeading, p->motion->mirror ? 16384 : 0x10000 - 16384);
    }

    // A standing player put into his stand with steerHoldFrames 2 glides
    // (speed x 0.9) on both calls before the braking rule can report.
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    p->speed = 1000;
    p->steerHoldFrames = 2;
    for (int32_t want : {900, 810}) {
        EXPECT_EQ(actStopMotion(p, 0), 0);
        EXPECT_EQ(p->speed, want);
        p->steerHoldFrames--;   // the dispatcher's countdown
    }
    EXPECT_EQ(actStopMotion(p, 0), 1);
    EXPECT_EQ(p->speed, 0);

    // No backward motion above (76800 - 144t) / 10.
    motStart(p->motion.get(), 292, 0.0f);
    p->tiredness = 0;
    p->speed = 7700;
    actRunStep(p, 0x8000, 0, 6400, 2048);
    EXPECT_NE(p->motion->motionId, 312);
    EXPECT_NE(p->motion->motionId, 184);
}

// The turn to face at the borders of its rows: the sprint's stops by speed
// up to 22/256 of a turn and its pivot from 23; the pivot 183's braking
// turn from 41; the fast default's sprint stop while the body is within
// 32/256 of the heading.
TEST_F(ActLoco, TurnToFaceAtTheBordersOfItsRows)
{
    PlayerObject *p = actor(5);
    struct Row {
        uint16_t playing;
        int32_t speed;
        uint16_t facing, angle;
        uint16_t want;
    };
    const Row rows[] = {
        {MOT_ID_SPRINT, 7425, 0, 22 * 256, MOT_ID_STOP},
        {MOT_ID_SPRINT, 7424, 0, 22 * 256, MOT_ID_STOP_SHORT},
        {MOT_ID_SPRINT, 5377, 0, 22 * 256, MOT_ID_STOP_SHORT},
        {MOT_ID_SPRINT, 5376, 0, 22 * 256, MOT_ID_SPRINT_STOP},
        {MOT_ID_SPRINT, 7425, 0, 23 * 256, MOT_ID_RUN_PIVOT},
        {MOT_ID_RUN_PIVOT, 4000, 0, 41 * 256, MOT_ID_BRAKING_TURN},
        {MOT_ID_RUN_PIVOT, 4000, 0, 40 * 256, MOT_ID_JOG},   // the default's jog
        {MOT_ID_RUN_WITH_BALL, 3500, 32 * 256, 0, MOT_ID_SPRINT_STOP},
        {MOT_ID_RUN_WITH_BALL, 3500, 33 * 256, 0, MOT_ID_BRAKING_TURN},
    };
    for (const Row &r : rows) {
        motStart(p->motion.get(), r.playing, 0.0f);
        p->tiredness = 0;
        p->speed = r.speed;
        p->heading = 0;
        p->facing = r.facing;
        actTurnToFace(p, r.angle);
        EXPECT_EQ(p->motion->motionId, r.want) << r.playing << " " << r.speed << " " << r.facing << " " << r.angle;
    }
    // 183's own braking turn (from 41 on) holds the turn two frames; the
    // default's blend into 208 does not.
    for (uint16_t x8 : {uint16_t(41), uint16_t(40)}) {
        motStart(p->motion.get(), MOT_ID_RUN_PIVOT, 0.0f);
        p->speed = 3000;
        p->heading = p->facing = 0;
        p->turningFrames = 0;
        actTurnToFace(p, x8 * 256);
        EXPECT_EQ(p->turningFrames, x8 == 41 ? 2 : 0) << x8;
    }
    // The short stop 604 slows by 5 % to no less than 2304 up to time 6.
    motStart(p->motion.get(), MOT_ID_STOP_SHORT, 3.0f);
    p->speed = 2400;
    actStopMotion(p, 0);
    EXPECT_EQ(p->speed, 2304);
}

TEST_F(ActLoco, RunStepBandsKeepTheirMotionAtTheBorders)
{
    PlayerObject *p = actor(5);
    const struct {
        uint16_t playing;
        int32_t  o;          // 1/256 of a turn between direction and facing
        uint16_t expect[2];  // the motions the band may start or keep
    } cases[] = {
        {292, 33, {292, 292}},   // forward kept up to 36
        {600, 33, {294, 317}},   // any other motion: angled band
        {295, 82, {295, 432}},   // side kept from 80 to 84
        {294, 82, {313, 314}},   // from 294: the back band
        {294, 33, {317, 317}},   // from 294 below 2048: the slower angled run
    };
    for (const auto &c : cases) {
        motStart(p->motion.get(), c.playing, 0.0f);
        // Slow enough that no running turn takes the step first.
        p->speed = 1500;
        p->tiredness = 0;
        p->heading = 0;
        int32_t face = static_cast<uint16_t>(c.o * 256);
        p->facing = static_cast<uint16_t>(face);
        p->act.steerDir = 0;
        actRunStep(p, 0, face, 1500, 2048);
        uint16_t m = p->motion->motionId;
        EXPECT_TRUE(m == c.expect[0] || m == c.expect[1]) << c.playing << " o " << c.o << " -> " << m;
    }

    // A heading 81/256 or more off the direction never raises the speed.
    for (uint16_t playing : {292, 294, 295, 313}) {
        motStart(p->motion.get(), playing, 0.0f);
        p->speed = 3000;
        p->heading = static_cast<uint16_t>(81 * 256);
        p->facing = 0;
        actRunStep(p, 0, 0, 6400, 2048);
        EXPECT_LE(p->speed, 3000) << playing;
    }
}

// Turning the back to the direction (o above 112/256) with the body well
// off the wanted facing pivots on the motion 190 of a slow runner: the
// mirror says which way round, and the first step already turns the body
// toward the wanted facing.
TEST_F(ActLoco, RunStepPivotTurnsTheShorterWayRoundFromItsFirstStep)
{
    PlayerObject *p = actor(5);
    for (uint16_t facing : {0x3000, 0xd000}) {
        SCOPED_TRACE(facing);
        motStart(p->motion.get(), 292, 0.0f);
        p->tiredness = 0;
        p->speed = 3000;
        p->heading = 0;
        p->facing = facing;
        const int32_t before = mtAngleDiff(0x8000, facing);
        actRunStep(p, 0, 0x8000, 3000, 2048);
        ASSERT_EQ(p->motion->motionId, MOT_ID_PIVOT_SLOW);
        EXPECT_EQ(p->motion->mirror, facing == 0xd000 ? 1 : 0);
        EXPECT_EQ(p->act.turnFacing, 0x8000);
        EXPECT_GT(p->turnStep, 0);
        EXPECT_EQ(mtAngleDiff(0x8000, p->facing), before - p->turnStep);
    }
}

// The turning run's pivot: its new heading is the run direction kept within
// 4096 of the old heading, at the edge on the direction's own side.
TEST_F(ActLoco, TurningRunPivotHeadingStaysOnTheDirectionsSide)
{
    PlayerObject *p = actor(5);
    const struct {
        int32_t  a;      // run direction; the wanted facing is its reverse
        uint16_t want;   // turnHeading
    } rows[] = {
        {12 * 256, 12 * 256},
        {30 * 256, 4096},
        {-30 * 256, 0x10000 - 4096},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.a);
        motStart(p->motion.get(), 292, 0.0f);
        p->tiredness = 0;
        p->speed = 3000;
        p->heading = 0;
        p->facing = static_cast<uint16_t>(r.a);
        actTurningRunStep(p, r.a, static_cast<uint16_t>(r.a + 0x8000), 3000, 2048);
        ASSERT_EQ(p->motion->motionId, MOT_ID_PIVOT_SLOW);
        EXPECT_EQ(p->act.turnHeading, r.want);
    }
}

// The slow side-on run 432 turns the body a quarter turn off the direction,
// on the side the mirror names, by at most 2048 a frame; a forward run whose
// heading has not yet reached the direction drives at most 4352 - 12t.
TEST_F(ActLoco, RunStepSideOnFacingAndTheForwardTurnCap)
{
    PlayerObject *p = actor(5);
    for (int32_t side : {1, -1}) {
        SCOPED_TRACE(side);
        motStart(p->motion.get(), 432, 0.0f);
        p->tiredness = 0;
        p->speed = 1000;
        p->heading = 0;
        const uint16_t face = static_cast<uint16_t>(side * 56 * 256);   // o = 56: the side band
        const uint16_t aim = static_cast<uint16_t>(side * 16384);         // side-on, beyond face
        p->facing = static_cast<uint16_t>(aim + side * 4096);
        actRunStep(p, 0, face, 1000, 128);
        ASSERT_EQ(p->motion->motionId, 432);
        EXPECT_EQ(p->motion->mirror, side == 1 ? 0 : 1);
        EXPECT_EQ(p->facing, static_cast<uint16_t>(aim + side * 2048));
    }
    for (int32_t t : {0, 10}) {
        SCOPED_TRACE(t);
        motStart(p->motion.get(), 292, 0.0f);
        p->tiredness = static_cast<uint8_t>(t);
        p->speed = 5000;
        p->facing = 0;
        p->heading = 48 * 256;   // more than 8192 from the direction: not reached this frame
        actRunStep(p, 0, 0, 6400, 2048);
        ASSERT_EQ(p->motion->motionId, 292);
        EXPECT_NE(p->heading, 0);
        EXPECT_EQ(p->motionSpeed, 4352 - 12 * t);
    }
}

// Straight ahead from standing the forward run starts at its first frame,
// or at frame 12 when he already moves at 768 or more; his heading takes
// the direction at once.
TEST_F(ActLoco, ForwardRunFromStandingStartsAtTwelveOnlyWhenMoving)
{
    PlayerObject *p = actor(5);
    for (int32_t speed : {767, 768}) {
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->speed = speed;
        p->tiredness = 0;
        p->facing = 0;
        p->heading = 0x2000;
        actRunStep(p, 0, 0, 1500, 2048);
        EXPECT_EQ(p->motion->motionId, 292) << speed;
        EXPECT_EQ(p->motion->time, speed >= 768 ? 12.0f : 0.0f) << speed;
        EXPECT_EQ(p->heading, 0) << speed;
    }
}

TEST_F(ActLoco, LimitsAndRatesAtTheirEdges)
{
    PlayerObject *p = actor(5);
    p->speed = 4000;
    // A turn of exactly 32/256 divides by k + 16, of 33/256 by k + 33.
    EXPECT_EQ(actTurnSpeedLimit(p, 0, 32 * 256, 6000, 64), 6000 * 64 / (64 + 16));
    EXPECT_EQ(actTurnSpeedLimit(p, 0, 33 * 256, 6000, 64), 6000 * 64 / (64 + 33));
    EXPECT_EQ(actTurnSpeedLimit(p, 0, 96 * 256, 6000, 64), 1024);
    // The chase allowance peaks at 192 for a quarter turn.
    EXPECT_EQ(actChaseTurnAllowance(p, 64), 192);
    EXPECT_EQ(actChaseTurnAllowance(p, 0), 64);
    EXPECT_EQ(actChaseTurnAllowance(p, 96), 64);
    // Turns of 16 units or less leave the speed alone.
    p->heading = 0;
    actSlowForTurn(p, 16);
    EXPECT_EQ(p->speed, 4000);
    actSlowForTurn(p, 0x4000);
    EXPECT_EQ(p->speed, 2000);
    // The turn rate of a motion's last frames never divides by less than 2.
    motStart(p->motion.get(), MOT_ID_TURN_IN_PLACE, 0.0f);
    p->motion->time = static_cast<float>(motFrameCount(MOT_ID_TURN_IN_PLACE)) - 1.0f;
    p->facing = 0;
    EXPECT_EQ(actTurnRateToAngle(p, 0x4000), 0x4000 / 2);
    // The clip divisor is never below 1.
    EXPECT_EQ(actClipFramesLess(MOT_ID_TURN_IN_PLACE, 100000), 1);
}

TEST_F(ActLoco, RunStepLeavesATransitionPastTwoThirdsInWholeFrames)
{
    // A transition clip that still holds the frame is left once its time
    // passes two thirds of its length, taken in whole frames.
    PlayerObject *p = actor(5);
    int32_t n = static_cast<int32_t>(motFrameCount(33));
    ASSERT_NE(2 * n % 3, 0);
    float cut = static_cast<float>(2 * n / 3);
    for (const auto &c : {std::pair<float, bool>{cut, false}, {cut + 0.25f, true}}) {
        motStart(p->motion.get(), 33, 0.0f);
        p->motion->time = c.first;
        p->motion->record.kindFlags = 20 << 1;
        p->motion->record.recoverAt = 255;
        p->speed = 1000;
        p->facing = p->heading = 0;
        actRunStep(p, 0, 0, 3000, 2048);
        EXPECT_EQ(p->motion->motionId != 33, c.second) << c.first;
    }
}

TEST_F(ActLoco, StrafeStartChoosesItsMotionByTheReference)
{
    PlayerObject *p = actor(5);
    const struct {
        uint16_t facing;  // reference 0, heading 0, wanted 40/256
        uint16_t motion;
        uint8_t  mirror;
    } cases[] = {
        {0, 199, 1},                                        // wanted farther off than the facing
        {static_cast<uint16_t>(60 * 256), 199, 0},          // nearer, facing on the same side
        {static_cast<uint16_t>(-60 * 256), 49, 1},          // nearer, facing on the other side
    };
    for (const auto &c : cases) {
        motStart(p->motion.get(), 292, 0.0f);
        p->speed = 1000;  // too slow for a turning run
        p->heading = 0;
        p->facing = c.facing;
        p->ballAngle = static_cast<uint16_t>(0x4000);
        EXPECT_EQ(actStartStrafe(p, 40 * 256, 0, 2048, 4000), 1);
        EXPECT_EQ(p->motion->motionId, c.motion) << c.facing;
        EXPECT_EQ(p->motion->mirror, c.mirror) << c.facing;
    }
}

// A strafe in the run to a target steers at the target as it is now.  The
// mirrored side-step has reached the direction it started with (facing 0)
// while the target lies well off to one side: along that direction he would
// pass the target and run on, since a strafe whose mirror matches the side
// of a reached direction does not end.  Either side, he gets there.
TEST_F(ActLoco, StrafeSteersAtTheTargetNotTheDirectionItStartedWith)
{
    for (float side : {1.0f, -1.0f}) {
        PlayerObject *p = runner(800.0f, side * 3000.0f, 0);
        motStart(p->motion.get(), MOT_ID_STRAFE, 0.0f);
        p->motion->mirror = 1;
        p->actSub = 1;
        p->speed = 5000;
        p->act.turnHeading = 0;
        p->act.targetAngle = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, p->targetX, p->targetZ));
        p->act.lookAngle = p->act.targetAngle;
        p->stepHoldFrames = 6;
        float nearest = 1e9f;
        for (int f = 0; f < 600; f++) {
            stepRun(p, 0);
            nearest = std::min(nearest, std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ)));
        }
        EXPECT_LT(nearest, 256.0f) << side;
        EXPECT_LT(std::fabs(p->posX), 3000.0f) << side;
    }
}

// The curve and strafe clips hand over to their partner clip at the time
// reached, fractions of a frame kept (clip times are not whole frames at
// 50 Hz); only the first bend of the curve, 27 into 29, starts at the whole
// frame.  Wanted direction 0x1000 off the facing, on the clip's side or not.
TEST_F(ActLoco, CurveAndStrafeClipsHandOverAtTheTimeReached)
{
    PlayerObject *p = actor(5);
    const uint16_t a = 0x1000;
    const struct {
        bool     strafe;
        uint16_t motion;
        uint8_t  mirror;
        int32_t  g;          // the curve's bend; unused by the strafe
        uint16_t wantMotion;
        float    wantTime;
    } rows[] = {
        {false, 27, 1, 20, 29, 5.0f},
        {false, 29, 1, 20, 28, 5.5f},
        {false, 29, 1, 0, 27, 5.5f},
        {false, 28, 1, 0, 29, 5.5f},
        {true, MOT_ID_STRAFE, 1, 0, MOT_ID_STRAFE_BACK, 5.5f},
        {true, 199, 0, 0, 200, 5.5f},
        {true, 200, 1, 0, 199, 5.5f},
        {true, MOT_ID_STRAFE_TURN, 0, 0, 201, 5.5f},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " bend " << r.g);
        motStart(p->motion.get(), r.motion, 0.0f);
        ASSERT_GT(motFrameCount(r.wantMotion), 6u);
        p->motion->time = 5.5f;
        p->motion->mirror = r.mirror;
        p->facing = p->heading = 0;
        p->speed = 5000;
        p->stepHoldFrames = 0;
        if (r.strafe)
            actStrafeStep(p, a, 5000);
        else
            actCurveRunStep(p, a, r.g, 2048);
        EXPECT_EQ(p->motion->motionId, r.wantMotion);
        EXPECT_EQ(p->motion->time, r.wantTime);
    }
}

TEST_F(ActLoco, AimBentAcrossTheHeadingComparesWholeSteps)
{
    // The bend takes the aim from 5/256 on one side of the heading to 5/256
    // on the other: not nearer in 1/256 steps, so the looser test applies
    // and the bent aim is taken.
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), 292, 0.0f);
    p->posX = p->posZ = 0.0f;
    p->heading = 0;
    p->speed = 3000;
    ballObject.predX[0] = 125.0f;
    ballObject.predZ[0] = 0.0f;
    ballObject.contactKind = 0;
    ballObject.speed = 0;
    const uint16_t a = static_cast<uint16_t>(-1305);
    ballObject.direction = static_cast<uint16_t>(a - 50 * 256);
    p->ballAngle = static_cast<uint16_t>(ballObject.direction + 12 * 256);
    p->act.prevAimDir = static_cast<uint16_t>(a + 10 * 256);
    p->ballTouchState = 5;
    EXPECT_EQ(actAdjustAimToBallPath(p, a), 1315);
    EXPECT_EQ(p->ballTouchState, 0);
}

TEST_F(ActLoco, GoalFramePushesPointsOutAndSlowsAtThePost)
{
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    // At the post at +951 the speed drops to 6/10.
    p->posX = 13470.0f;
    p->posZ = 951.0f;
    p->speed = 5000;
    p->heading = 0x8000;
    actGoalFrameCollide(p);
    EXPECT_EQ(p->speed, 3000);
    // The side netting: a point on the post line at -951 moving toward +z goes to -992.
    p->posX = 13600.0f;
    p->posZ = -951.0f;
    p->velZ = 1.0f;
    p->facing = 0x4000;
    p->aimDir = 0;
    actGoalFrameCollide(p);
    // The body point that stood on the post line now stands on the rail
    // (the player moves with it; his pose is that of motion 0).
    bool onRail = false;
    for (int32_t bone : {16, 0, 1, 14, 13, 5, 4})
        onRail = onRail || (mtPlayerBonePosition(p, bone) && std::fabs(matchState.contactPointZ + 992.0f) < 0.01f);
    EXPECT_TRUE(onRail) << p->posZ;

    // Driven at either post from beside the goal for 60 frames, he never
    // ends a frame inside the frame (beyond the post depth between the posts).
    for (float side : {-1.0f, 1.0f}) {
        motStart(p->motion.get(), 292, 0.0f);
        p->posX = 13300.0f;
        p->posZ = side * 1300.0f;
        uint16_t dir = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 13700.0f, side * 700.0f));
        p->aimDir = 0;
        for (int f = 0; f < 60; f++) {
            p->facing = p->heading = dir;
            p->speed = 5000;
            mtPlayerMoveStep(p);
            actGoalFrameCollide(p);
            float ax = p->posX < 0 ? -p->posX : p->posX;
            float az = p->posZ < 0 ? -p->posZ : p->posZ;
            EXPECT_FALSE(ax >= 13497.0f && az < 951.0f)
                << side << " frame " << f << " at " << p->posX << " " << p->posZ;
        }
    }
}

// In the side netting beside either post the furthest body point in a post
// band is set back onto the rail on its own side of the post line: 910
// inside, 992 outside; the stop then undoes the frame's move.
TEST_F(ActLoco, SideNettingSetsThePointOntoItsRail)
{
    struct Case {
        float z, velZ, rail;
    } cases[] = {{-945.0f, -1.0f, -910.0f}, {-958.0f, 1.0f, -992.0f}, {958.0f, -1.0f, 992.0f}, {945.0f, 1.0f, 910.0f}};
    for (const Case &c : cases) {
        PlayerObject *p = actor(5);
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->posX = 13600.0f;
        p->posZ = c.z;
        p->velX = 0.0f;
        p->velZ = c.velZ;
        p->speed = 3000;
        p->facing = 0x4000;
        p->aimDir = 0;
        p->heading = 0x4000;
        // The furthest point in a post band, found as the collision finds it.
        float m = p->posX, g = p->posZ;
        for (int32_t bone : {16, 0, 1, 14, 13, 5, 4}) {
            if (!mtPlayerBonePosition(p, bone))
                continue;
            float x = std::fabs(matchState.contactPointX), z = matchState.contactPointZ;
            if (x > m && std::abs(std::abs(static_cast<int32_t>(z)) - 951) < 40) {
                m = x;
                g = z;
            }
        }
        ASSERT_EQ(std::fabs(g) > 951.0f, std::fabs(c.rail) > 951.0f) << c.z;
        actGoalFrameCollide(p);
        EXPECT_FLOAT_EQ(p->posZ + c.velZ, c.z + (c.rail - g)) << c.z;
    }
}

TEST_F(ActLoco, AtAPostThePlayerHeadingIntoTheGoalStepsBackAndTurns)
{
    // Standing at a post (past the goal line, short of the side netting):
    // heading into the goal he steps 32 back and turns 4096 toward the
    // pitch, slowed to 6/10 at the +951 post only.  A landing keeper at the +951 post is reversed
    // and slowed to 512 instead of being turned.
    struct Case {
        float x, z;
        uint16_t heading;
        uint8_t state;
        float wantX;
        uint16_t wantHeading;
        int32_t wantSpeed;
    };
    const Case cases[] = {
        {13460.0f, -951.0f, 0x1000, 0, 13428.0f, 0x2000, 5000},
        {-13460.0f, -951.0f, 0x7000, 0, -13428.0f, 0x6000, 5000},
        {13460.0f, 951.0f, 0x1000, 0, 13428.0f, 0x2000, 3000},
        {13460.0f, 951.0f, 0x1000, ACT_ST_GK_LAND, 13428.0f, 0x9000, 512},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->actState = c.state;
        p->posX = c.x;
        p->posZ = c.z;
        p->heading = p->facing = p->aimDir = c.heading;
        p->speed = 5000;
        actGoalFrameCollide(p);
        EXPECT_EQ(p->posX, c.wantX) << c.x << " " << c.z << " " << c.heading;
        EXPECT_EQ(p->heading, c.wantHeading) << c.x << " " << c.z << " " << c.heading;
        EXPECT_EQ(p->speed, c.wantSpeed) << c.x << " " << c.z << " " << c.heading;
    }
}

TEST_F(ActLoco, StopAtTheGoalFrameStepsBackAndStaggersAFreeRunner)
{
    // Each case: a player running at 3000 with velocity (10, 0, 4) meets
    // the frame.  He steps back by his velocity and stops; a free runner
    // without the ball who faces his run staggers (606, settle sub-state 6).
    struct Case {
        const char *what;
        uint8_t state, sub;
        uint16_t motion, facingOff;
        bool owner;
        int32_t speed;
        bool staggers;
        int32_t speedAfter;
    };
    const Case cases[] = {
        {"free runner", 0, 0, 0, 0, false, 3000, true, 0},
        {"facing 48/256 off his run", 0, 0, 0, 48 * 256, false, 3000, true, 0},
        {"facing 49/256 off his run", 0, 0, 0, 49 * 256, false, 3000, false, 0},
        {"owner", 0, 0, 0, 0, true, 3000, false, 0},
        {"busy in a pass", ACT_ST_PASS, 1, 0, 0, false, 3000, false, 0},
        {"knocked, sub-state 255", ACT_ST_KNOCKED, 255, 0, 0, false, 3000, false, 3000},
        {"post bump", 0, 0, 1132, 0, false, 3000, false, 0},
        {"standing", 0, 0, 0, 0, false, 0, false, 0},
    };
    for (const Case &c : cases) {
        PlayerObject *p = actor(5);
        motStart(p->motion.get(), c.motion, 0.0f);
        standAt(p, 13600.0f, 300.0f, 0);
        p->facing = static_cast<uint16_t>(c.facingOff);
        p->velX = 10.0f;
        p->velZ = 4.0f;
        p->speed = c.speed;
        p->actState = c.state;
        p->actSub = c.sub;
        matchState.ballOwnerId = c.owner ? 5 : 0;
        actStopAtGoalFrame(p);
        bool moved = c.speed != 0;
        EXPECT_EQ(p->posX, moved ? 13590.0f : 13600.0f) << c.what;
        EXPECT_EQ(p->posZ, moved ? 296.0f : 300.0f) << c.what;
        EXPECT_EQ(p->speed, c.speedAfter) << c.what;
        EXPECT_EQ(p->motion->motionId, c.staggers ? 606 : c.motion) << c.what;
        EXPECT_EQ(p->actState, c.staggers ? uint8_t(ACT_ST_SETTLE) : c.state) << c.what;
        if (c.staggers) {
            EXPECT_EQ(p->actSub, 6) << c.what;
        }
    }
    // Only the diving and leaping keeper states pass through the frame.
    PlayerObject *k = actor(1);
    for (uint8_t s : {131, 132, 140, 141, 143, 144}) {
        k->actState = s;
        EXPECT_EQ(actFrameCollideAllowed(k), s == 132 || (s >= 141 && s <= 143) ? 0 : 1) << int(s);
    }
}

TEST_F(ActLoco, SlowPivotBackIntoTheStraightRunKeepsTheStride)
{
    // Deep in the slow pivot 194 (frame 35.8, past the whole length of 590,
    // as a computer match reached it) and straight toward the target: 590
    // takes over at the pivot's stride phase, inside its own clip.
    PlayerObject *p = runner(6000.0f, 0.0f, 0);
    p->facing = p->heading = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 6000.0f, 0.0f));
    p->act.targetAngle = p->act.lookAngle = p->facing;
    p->speed = p->act.runSpeedGoal = 4500;
    p->actSub = 23;
    motStart(p->motion.get(), MOT_ID_RUN_PIVOT_SYNCED, 35.8f);
    int phase = motGetPhase(p->motion.get());
    stepRun(p, 0);
    ASSERT_EQ(p->motion->motionId, 590);
    EXPECT_LT(p->motion->time, static_cast<float>(motFrameCount(MOT_ID_SPRINT_STOP)));
    EXPECT_NEAR(motGetPhase(p->motion.get()), phase, 300);   // one pivot frame on
}

// The ready run 585 of sub-state 64 toward a target in line with the look:
// facing and heading become one angle, the facing turned toward the target
// by at most 1024, whichever side of it they stood on.
TEST_F(ActLoco, ReadyRunSetsFacingAndHeadingToTheFacingTurnedTowardTheTarget)
{
    struct Row {
        int32_t facingOff, headingOff, expected;
    };
    static const Row rows[] = {{0x600, -0x300, 0x200}, {-0x500, 0x200, -0x100}, {0x300, 0x380, 0}};
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const Row &r : rows) {
        PlayerObject *p = runner(0.0f, 6000.0f, 0);
        uint16_t K = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 0.0f, 6000.0f));
        p->act.targetAngle = p->act.lookAngle = K;
        p->facing = static_cast<uint16_t>(K + r.facingOff);
        p->heading = static_cast<uint16_t>(K + r.headingOff);
        p->speed = 5000;
        p->act.runSpeedGoal = 6000;
        p->actSub = 64;
        p->aiRunMode = 4;             // the gait choice keeps him running (3)
        p->ballDistSq = 4000u * 4000u;
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        stepRun(p, 0);
        ASSERT_EQ(p->actSub, 64) << r.facingOff;
        EXPECT_EQ(p->facing, static_cast<uint16_t>(K + r.expected)) << r.facingOff;
        EXPECT_EQ(p->heading, p->facing) << r.facingOff;
    }
}

// A slow player on gait 2 whose facing is a quarter turn or more off the
// target starts afresh (the synced pivot 194 into sub-state 23) once his
// heading is more than 15/256 of a turn off it; otherwise he turns (here:
// to the ball-watch jog of sub-state 32).
TEST_F(ActLoco, SlowWideGaitTwoStartsAfreshPastFifteenOf256)
{
    struct Row {
        int32_t  headingOff;
        uint16_t sub;
    };
    static const Row rows[] = {{15 * 256, 32}, {16 * 256, 23}};
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const Row &r : rows) {
        PlayerObject *p = runner(6000.0f, 0.0f, 0);
        uint16_t K = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 6000.0f, 0.0f));
        p->act.targetAngle = p->act.lookAngle = K;
        p->facing = static_cast<uint16_t>(K + 0x2000);
        p->heading = static_cast<uint16_t>(K + r.headingOff);
        p->speed = 500;
        p->act.runSpeedGoal = 4000;
        p->actSub = 1;
        p->runGait = 2;
        p->waitFrames = 5;   // the stored gait is used again
        stepRun(p, 0);
        EXPECT_EQ(p->actSub, r.sub) << r.headingOff;
        if (r.sub == 23) {
            EXPECT_EQ(p->motion->motionId, MOT_ID_RUN_PIVOT_SYNCED) << r.headingOff;
        }
    }
}

// Gait 1 out of the keeper's standing run 283, a quarter turn or less off
// the target: he keeps the motion while his facing is within 96/256 of a
// turn of the look angle (an 8-bit difference of 96), and turns past it.
TEST_F(ActLoco, GaitOneKeepsTheStandingRunWithinNinetySixOf256)
{
    struct Row {
        int32_t lookOff;
        int gait;
    };
    static const Row rows[] = {{96 * 256 + 128, 1}, {97 * 256, 255}};
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    uint16_t L = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 0.0f, 3000.0f));
    for (const Row &r : rows) {
        uint16_t facing = static_cast<uint16_t>(L + r.lookOff);
        uint16_t K = static_cast<uint16_t>(facing - 0x2000);
        PlayerObject *p = runner(static_cast<float>(mtCosMul(K, 6000)), static_cast<float>(mtSinMul(K, 6000)), facing);
        motStart(p->motion.get(), MOT_ID_GOAL_STAND_RUN, 0.0f);
        p->act.targetAngle = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, p->targetX, p->targetZ));
        p->act.lookAngle = L;
        p->speed = 2000;
        p->act.runSpeedGoal = 4000;
        p->actSub = 1;
        p->runGait = 1;
        p->turningFrames = 0;   // 283 does not swing the facing this frame
        p->waitFrames = 5;      // the stored gait is used again
        stepRun(p, 0);
        EXPECT_EQ(p->runGait, r.gait) << r.lookOff;
    }
}

// A held sprint button adds a frame of hold only on odd match frames; a
// fresh press sets the hold to six.
TEST_F(ActLoco, HeldSprintButtonCountsOnlyOnOddFrames)
{
    PlayerObject *p = actor(5);
    int32_t after[2];
    for (uint32_t frame : {0u, 1u}) {
        gameSettings.matchFrame = frame;
        p->inputPressed = 0;
        p->inputHeld = ACT_IN_MOD_B;
        p->act.sprintHoldFrames = 3;
        actHoldSprintButton(p);
        after[frame] = p->act.sprintHoldFrames;
    }
    EXPECT_EQ(after[1], after[0] + 1);
    p->inputPressed = ACT_IN_MOD_B;
    actHoldSprintButton(p);
    EXPECT_EQ(p->act.sprintHoldFrames, 6);
    gameSettings.matchFrame = 0;
}

// A player beyond a touchline or goal line (positions truncated) who does not
// head back within a quarter turn of the way in is walked back by state 253;
// the owner, and a player already walking back, are left alone.
TEST_F(ActLoco, OffThePitchTheWalkBackStartsWhenHeadingAway)
{
    struct Row {
        const char *name;
        float x, z;
        int32_t turn;   // heading from the way back (toward the length axis or the halfway line)
        bool owns;
        uint8_t state;
        uint16_t sub;
        bool walks;
    };
    const Row rows[] = {
        {"13720.9 is still on the pitch", 13720.9f, 0.0f, 0x8000, false, ACT_ST_FREE_RUN, 0, false},
        {"beyond the goal line heading out", 13721.0f, 0.0f, 0x8000, false, ACT_ST_FREE_RUN, 0, true},
        {"beyond the goal line, 64/256 off the way back", -13800.0f, 500.0f, 0x4000, false, ACT_ST_FREE_RUN, 0,
         false},
        {"beyond the goal line, 65/256 off", -13800.0f, 500.0f, 0x4100, false, ACT_ST_FREE_RUN, 0, true},
        {"beyond the touchline heading out", 4000.0f, -8985.0f, 0x8000, false, ACT_ST_FREE_RUN, 0, true},
        {"beyond the touchline heading in", 4000.0f, 9100.0f, 0, false, ACT_ST_FREE_RUN, 0, false},
        {"the owner is left alone", 13800.0f, 0.0f, 0x8000, true, ACT_ST_FREE_RUN, 0, false},
        {"already walking back in 1/48", 13800.0f, 0.0f, 0x8000, false, ACT_ST_FREE_RUN, 48, false},
    };
    for (const Row &r : rows) {
        PlayerObject *p = actor(5);
        p->posX = r.x;
        p->posZ = r.z;
        float ax = std::abs(r.z) >= 8985.0f ? r.x : 0.0f, az = std::abs(r.z) >= 8985.0f ? 0.0f : r.z;
        p->heading = static_cast<uint16_t>(mtAngleTo(r.x, r.z, ax, az) + r.turn);
        p->actState = r.state;
        p->actSub = r.sub;
        matchState.ballOwnerId = r.owns ? p->id : 0;
        actReturnToPitch(p);
        EXPECT_EQ(p->actState, r.walks ? static_cast<uint8_t>(ACT_ST_SCENE_WALK) : r.state) << r.name;
        EXPECT_EQ(p->actSub, r.walks ? 30 : r.sub) << r.name;
    }
    matchState.ballOwnerId = 0;
}

}  // namespace

// The start of the run with the ball: from a barge the owner carries on in
// the run-with-ball clip and its running sub-state; from a stand he starts
// the carry clip facing the ball with his target 512 ahead; the chained
// turn clip 53 goes on mirrored at frame 10; a keeper holding the ball in
// his hands plays it down and on and owns it.
TEST_F(ActLoco, KeeperHoldStepStartsTheRunWithTheBall)
{
    struct Row {
        const char *name;
        uint16_t motion;
        int32_t speed;
        bool owner, holder;
        uint16_t wantMotion;   // 0: the carry clip of his style
        uint16_t wantSub;
    };
    const Row rows[] = {
        {"barge, owner", 47, 3000, true, false, 847, 18},
        {"stand, owner", 540, 0, true, false, 0, 55},
        {"turn clip 53, not the owner", 53, 2000, false, false, 847, 0},
        {"run clip, keeper holding", 847, 2000, false, true, 847, 18},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PlayerObject *p = actor(5);
        p->posX = 1000.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = 0x1000;
        p->ballAngle = 0x2000;
        p->speed = r.speed;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 3;
        p->waitFrames = 0;
        motStart(p->motion.get(), r.motion, 0.0f);
        p->motion->mirror = 0;
        matchState.ballOwnerId = r.owner ? p->id : 0;
        matchState.ballHolderId = r.holder ? p->id : 0;
        matchState.touchCount = 9;
        ballObject.touchLock = 0;
        ballObject.speed = 0;
        actKeeperHoldStep(p, 1);
        EXPECT_EQ(p->actState, 1);
        EXPECT_EQ(p->actSub, r.wantSub);
        uint16_t m = p->motion->motionId;
        if (r.wantMotion != 0) {
            EXPECT_EQ(m, r.wantMotion);
        } else {
            EXPECT_TRUE(m == MOT_ID_RUN_WITH_BALL || m == MOT_ID_CARRY_STYLE_A || m == MOT_ID_CARRY_STYLE_B) << m;
            EXPECT_EQ(p->facing, 0x2000);
            EXPECT_EQ(p->heading, 0x2000);
            EXPECT_NEAR(p->targetX, p->posX + mtCosMul(0x2000, 512), 1.0f);
            EXPECT_NEAR(p->targetZ, p->posZ + mtSinMul(0x2000, 512), 1.0f);
        }
        if (r.motion == 53) {
            EXPECT_EQ(p->motion->mirror, 1);
            EXPECT_FLOAT_EQ(p->motion->time, 10.0f);
        }
        if (r.motion == 47 || r.holder) {
            EXPECT_EQ(p->waitFrames, 5);
        }
        if (r.holder) {
            EXPECT_EQ(matchState.ballOwnerId, p->id);
            EXPECT_EQ(ballObject.touchLock, 6);
            EXPECT_EQ(matchState.touchCount, 0);
            EXPECT_GT(ballObject.speed, 0);
        } else {
            EXPECT_EQ(ballObject.touchLock, 0);
        }
    }
}

TEST_F(ActLoco, OwnerInTheFreeRunKeepsHisBallWhenHisSideTouchedLast)
{
    // His side touched the ball last and it has an owner: a team-mate
    // without it leaves it to the others and runs on the stick, while the
    // owner himself, facing his ball with the stick pushed, takes it on.
    for (bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "team-mate of the owner");
        PlayerObject *p = actor(5);
        p->posX = 1000.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = p->ballAngle = 0x1000;
        p->speed = 3000;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 1;
        p->stayFrames = 5;
        p->cpuCapable = 1;   // the computer runs him
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        ballObject.posX = p->posX + static_cast<float>(mtCosMul(0x1000, 120));
        ballObject.posZ = p->posZ + static_cast<float>(mtSinMul(0x1000, 120));
        matchState.ballOwnerId = owner ? p->id : 4;
        matchState.lastTouchers[0] = owner ? p->id : 4;
        matchState.curDirBits = 0x1;
        actStateFreeRun(p);
        if (owner) {
            EXPECT_TRUE(p->actSub == 18 || p->actSub == 55) << int(p->actState) << "/" << p->actSub;
        } else {
            EXPECT_FALSE(p->actState == ACT_ST_FREE_RUN && (p->actSub == 18 || p->actSub == 55)) << p->actSub;
            EXPECT_EQ(matchState.ballOwnerId, 4);
        }
    }
}

// The running and chasing states' one-call turn: a sharp turn starts only
// from a listed running motion above walking pace and a wanted direction
// more than 32/256 off the heading; the shorter turn leaves the caller's
// sub-state alone, and a turn under way takes every frame until it stops
// the runner in the stand-and-turn motion.
TEST_F(ActLoco, TurnIfNeededStartsASharpTurnOnlyWhenTheRunCallsForIt)
{
    PlayerObject *p = actor(5);
    const struct {
        int32_t  speed;
        uint16_t motion;
        int32_t  want;
        int32_t  turned;
        uint16_t after;
    } cases[] = {
        {3000, 19, 0x2000, 0, 19},   // 32/256: no turn needed
        {3000, 19, 0x2100, 1, 196},  // just beyond: the shorter turn
        {1535, 19, 0x4000, 0, 19},   // walking pace
        {1536, 19, 0x4000, 1, 196},
        {3000, 540, 0x4000, 0, 540}, // not a running motion
        {3000, 19, 0x6000, 1, 192},  // 96/256 and more: the full turn
        {6000, 19, 0x6000, 1, 191},  // the fast one
    };
    for (const auto &c : cases) {
        motStart(p->motion.get(), c.motion, 0.0f);
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 7;
        p->speed = c.speed;
        p->tiredness = 0;
        p->facing = p->heading = 0;
        EXPECT_EQ(actRunTurnIfNeeded(p, c.want, 6400), c.turned) << c.speed << " " << c.want;
        EXPECT_EQ(p->motion->motionId, c.after) << c.speed << " " << c.want;
        EXPECT_EQ(p->actSub, 7) << c.speed << " " << c.want;
    }

    // The full turn runs to its end, facing swinging toward the wanted
    // direction, and leaves the runner standing.
    motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
    p->speed = 6000;
    p->facing = p->heading = 0;
    ASSERT_EQ(actRunTurnIfNeeded(p, 0x8000, 6400), 1);
    int frames = 0;
    while (p->motion->motionId == MOT_ID_TURN_IN_PLACE && frames < 200) {
        motStepForward(p->motion.get());
        EXPECT_EQ(actRunTurnIfNeeded(p, 0x8000, 6400), 1);
        frames++;
    }
    EXPECT_LT(frames, 200);
    EXPECT_EQ(p->motion->motionId, 816);
    EXPECT_EQ(p->speed, 0);
    EXPECT_GT(mtAngleDiff(p->facing, 0), 0x6000);
    EXPECT_EQ(actRunTurnIfNeeded(p, 0x8000, 6400), 0);
}

// A turn started from (nearly) standing takes its motion by the size of the
// turn and the pace he runs to (a short, a medium or a full run-in; the slow
// ones in the slow run-in's sub-state), and a shuffle asked for a turn too
// big to steer brakes, snapping the heading round only once below 1024.
// A wanted direction 96/256 or more off the facing, and near the heading,
// turns him on the spot (motion 3); 95/256 off does not.
TEST_F(ActLoco, RunTurnOnTheSpotFromNinetySixOffTheFacing)
{
    PlayerObject *p = runner(0.0f, 3000.0f, 0);
    for (int32_t want : {0x6000, 0x5f00, -0x6000}) {
        motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
        p->motion->mirror = 0;
        p->facing = 0;
        p->heading = uint16_t(want);
        p->speed = 1024;
        p->actSub = 7;
        actRunTurnStart(p, 0, uint16_t(want), 0, 1u << 20);
        bool onTheSpot = want != 0x5f00;
        EXPECT_EQ(p->motion->motionId == MOT_ID_RUN_IN_TURN, onTheSpot) << want;
        if (onTheSpot) {
            EXPECT_EQ(p->actSub, 1) << want;
            EXPECT_EQ(p->act.turnHeading, uint16_t(want)) << want;
        }
    }
}

// A target right behind him while he looks the other way: below speed 1024
// he turns round in motion 2 (sub-state 48, heading set at once); at 1024
// or faster he does not.
TEST_F(ActLoco, RunTurnRoundForATargetBehindOnlyWhenSlow)
{
    PlayerObject *p = runner(0.0f, 3000.0f, 0);
    for (int32_t speed : {0, 1023, 1024, 1500}) {
        motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
        p->motion->mirror = 0;
        p->facing = p->heading = 0;
        p->speed = speed;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 7;
        actRunTurnStart(p, 0, 0x8000, 0x8000, 1u << 20);
        bool round = speed < 1024;
        EXPECT_EQ(p->motion->motionId == MOT_ID_RUN, round) << speed;
        if (round) {
            EXPECT_EQ(p->actSub, 48) << speed;
            EXPECT_EQ(p->heading, 0x8000) << speed;
        }
    }
}

TEST_F(ActLoco, RunTurnFromStandingAndTheShufflesBrake)
{
    PlayerObject *p = runner(0.0f, 3000.0f, 0);
    const struct {
        int32_t  goal;
        int32_t  turn;
        uint16_t motion;
        uint16_t sub;
        uint8_t  mirror;
    } cases[] = {
        {6400, 4096, 600, 1, 0}, {6400, 4097, 183, 1, 1}, {6400, 8192, 183, 1, 1}, {6400, 8193, 104, 1, 1},
        {3000, 4096, 590, 23, 0}, {3000, 8192, 194, 23, 1}, {3000, 8193, 105, 1, 1},
    };
    for (const auto &c : cases) {
        motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
        p->motion->mirror = 0;
        p->facing = p->heading = 0;
        p->speed = 1024;
        p->tiredness = 0;
        p->actSub = 7;
        p->act.runSpeedGoal = c.goal;
        actRunTurnStart(p, c.turn, c.turn, c.turn, 1u << 20);
        EXPECT_EQ(p->motion->motionId, c.motion) << c.goal << " " << c.turn;
        EXPECT_EQ(p->actSub, c.sub) << c.goal << " " << c.turn;
        EXPECT_EQ(p->motion->mirror, c.mirror) << c.goal << " " << c.turn;
        EXPECT_EQ(p->act.turnHeading, c.turn) << c.goal << " " << c.turn;
    }

    // Motion 284 with the wanted direction 96/256 off the heading.
    for (int32_t speed : {3000, 1500}) {
        motStart(p->motion.get(), MOT_ID_SHUFFLE_BACK, 0.0f);
        p->facing = p->heading = 0;
        p->speed = speed;
        EXPECT_EQ(actRunTurnStep(p, 0x6000), 0);
        EXPECT_LT(p->speed, speed);
        EXPECT_EQ(p->heading, p->speed < 1024 ? 0x6000 : 0) << speed;
    }
}

// The braking turn by how far the new direction lies off the heading and by
// speed: a small change or a run already facing a direction well behind
// keeps the run (sub-state 10); up to 6912 - 12t the braking turn 208,
// faster the side-on turn 195, each mirrored toward the new direction; the
// standing turn 283 only swings round at time 40 and 282 restarts.
TEST_F(ActLoco, BrakeTurnByAngleAndSpeed)
{
    const struct Row {
        uint16_t from;
        int32_t dir, facing, speed;
        uint16_t sub, motion;
        int32_t mirror;   // -1 not checked
    } rows[] = {
        {MOT_ID_RUN_CYCLE, 24 * 256, 0, 3000, 10, MOT_ID_RUN_CYCLE, -1},
        {MOT_ID_RUN_CYCLE, 25 * 256, 0, 3000, 11, MOT_ID_BRAKING_TURN, 0},
        {MOT_ID_RUN_CYCLE, -25 * 256, 0, 3000, 11, MOT_ID_BRAKING_TURN, 1},
        {MOT_ID_RUN_CYCLE, 25 * 256, 0, 6912, 11, MOT_ID_BRAKING_TURN, 0},
        {MOT_ID_RUN_CYCLE, 25 * 256, 0, 6913, 1, MOT_ID_TURN_SIDE_ON, 0},
        {MOT_ID_RUN_CYCLE, 104 * 256, 104 * 256, 3000, 10, MOT_ID_RUN_CYCLE, -1},
        {MOT_ID_RUN_CYCLE, 104 * 256, 0, 3000, 11, MOT_ID_BRAKING_TURN, 0},
        {MOT_ID_GOAL_STAND_RUN, 30 * 256, 0, 3000, 11, MOT_ID_GOAL_STAND_RUN, 0},
        {MOT_ID_STEP_AWAY, 30 * 256, 0, 3000, 10, MOT_ID_STEP_AWAY, -1},
    };
    PlayerObject *p = actor(5);
    for (const Row &r : rows) {
        motStart(p->motion.get(), r.from, 4.0f);
        p->motion->mirror = 1 - (r.mirror < 0 ? 0 : r.mirror);
        p->heading = 0;
        p->facing = static_cast<uint16_t>(r.facing);
        p->speed = r.speed;
        p->tiredness = 0;
        p->turningFrames = 0;
        p->actSub = 1;
        actRunBrakeTurn(p, static_cast<uint16_t>(r.dir));
        SCOPED_TRACE(testing::Message() << r.from << " " << r.dir << " " << r.speed);
        EXPECT_EQ(p->actSub, r.sub);
        EXPECT_EQ(p->motion->motionId, r.motion);
        if (r.mirror >= 0) {
            EXPECT_EQ(p->motion->mirror, r.mirror);
        }
        bool turned = r.motion == MOT_ID_BRAKING_TURN || r.motion == MOT_ID_TURN_SIDE_ON;
        EXPECT_EQ(p->turningFrames, turned ? 2 : 0);
        if (r.from == MOT_ID_GOAL_STAND_RUN) {
            EXPECT_EQ(p->motion->time, 40.0f);
        }
    }
}

// The pivot: out of the forward shuffle or the watching stand into 810;
// on 183 with the same mirror it keeps the clip (a slow run goes over to
// 194 at the same time), with the other mirror it only flips and blends;
// 194 and any other motion change to 183.  The facing then follows the
// heading by at most 3584.
TEST_F(ActLoco, PivotByCurrentMotionMirrorAndPace)
{
    const struct Row {
        uint16_t from;
        uint8_t  fromMirror;
        int32_t  mirror, goal;
        uint16_t motion, sub;
        uint8_t  mirrorAfter;
        uint16_t facing;
    } rows[] = {
        {286, 0, 1, 6400, MOT_ID_SLOW_START_PIVOT, 27, 0, 0},
        {MOT_ID_STAND_WATCH, 0, 1, 6400, MOT_ID_SLOW_START_PIVOT, 27, 0, 0},
        {MOT_ID_RUN_PIVOT, 1, 1, 6400, MOT_ID_RUN_PIVOT, 64, 1, 3584},
        {MOT_ID_RUN_PIVOT, 1, 1, 3000, MOT_ID_RUN_PIVOT_SYNCED, 23, 1, 3584},
        {MOT_ID_RUN_PIVOT, 0, 1, 6400, MOT_ID_RUN_PIVOT, 1, 1, 3584},
        {MOT_ID_RUN_PIVOT_SYNCED, 1, 0, 6400, MOT_ID_RUN_PIVOT, 64, 1, 3584},
        {MOT_ID_RUN_CYCLE, 0, 1, 6400, MOT_ID_RUN_PIVOT, 64, 1, 3584},
    };
    PlayerObject *p = actor(5);
    for (const Row &r : rows) {
        motStart(p->motion.get(), r.from, 2.0f);
        p->motion->mirror = r.fromMirror;
        p->facing = 0;
        p->heading = 0x4000;
        p->tiredness = 0;
        p->act.runSpeedGoal = r.goal;
        p->act.turnHeading = 0;
        p->actSub = 1;
        p->runGait = 0;
        actRunPivot(p, r.mirror, 0x2000);
        SCOPED_TRACE(testing::Message() << r.from << " " << int(r.fromMirror) << " " << r.mirror << " " << r.goal);
        EXPECT_EQ(p->motion->motionId, r.motion);
        EXPECT_EQ(p->actSub, r.sub);
        EXPECT_EQ(p->motion->mirror, r.mirrorAfter);
        EXPECT_EQ(p->facing, r.facing);
        EXPECT_EQ(p->act.turnHeading, r.sub == 23 ? 0x2000 : 0);
        EXPECT_EQ(p->runGait, r.sub == 1 ? 255 : 0);
    }
}

// The run's wait before it re-decides, by run mode.
TEST_F(ActLoco, RunWaitFramesByRunMode)
{
    PlayerObject *p = actor(5);
    const int32_t want[8] = {12, 10, 8, 8, 8, 6, 4, 8};
    for (uint8_t mode = 0; mode < 8; mode++) {
        p->aiRunMode = mode;
        EXPECT_EQ(actRunWaitFrames(p), want[mode]) << int(mode);
    }
}

// The stop-and-turn 816: a wide change of way at speed hands the run its
// braking sub-state; otherwise above 1152 the heading and the back-to-front
// facing follow the new way by 512 a frame, and at 1152 or slower they stay.
TEST_F(ActLoco, StopAndTurnSteersOnlyAbove1152)
{
    PlayerObject *p = runner(0.0f, 3000.0f, 0);
    const struct Row {
        int32_t want, speed, result;
        uint16_t heading, sub;
    } rows[] = {
        {0x2000, 1153, 0, 512, 7}, {0x2000, 1152, 0, 0, 7}, {0x4000, 2049, 1, 0, 10}, {0x4000, 2048, 0, 512, 7},
    };
    for (const Row &r : rows) {
        motStart(p->motion.get(), MOT_ID_WALK_TURN_BACK, 4.0f);
        p->facing = 0x8000;
        p->heading = 0;
        p->speed = r.speed;
        p->actSub = 7;
        EXPECT_EQ(actRunTurnStep(p, r.want), r.result) << r.want << " " << r.speed;
        EXPECT_EQ(p->heading, r.heading) << r.want << " " << r.speed;
        EXPECT_EQ(p->actSub, r.sub) << r.want << " " << r.speed;
        if (r.result == 0) {
            EXPECT_EQ(p->act.turnHeading, r.want);
        }
    }
}

// The braking of a running player toward T (here his target facing), row by
// row of the general rule: standing already, the straight stops by speed,
// the braking turns by speed, the stop facing back and the turn on the spot
// (the long way round near a touchline).
TEST_F(ActLoco, BrakeStepPicksTheStopByTurnAndSpeed)
{
    const struct Row {
        const char *what;
        int32_t heading, facing, T, speed;
        float x;
        int32_t done;
        uint16_t motion;
        int32_t mirror;  // -1 not checked
    } rows[] = {
        {"facing within 21, slow", 0, 0, 21 * 256, 2047, 0.0f, 1, MOT_ID_RUN_CYCLE, -1},
        {"within 21 at 2048", 0, 0, 10 * 256, 2048, 0.0f, 0, MOT_ID_STOP_STRAIGHT, -1},
        {"22 off, slow", 0, 0, 22 * 256, 2000, 0.0f, 0, MOT_ID_STOP_STRAIGHT, -1},
        {"straight at 6912", 0, 0, 0, 6912, 0.0f, 0, MOT_ID_STOP_STRAIGHT, -1},
        {"straight at 6913", 0, 0, 0, 6913, 0.0f, 0, MOT_ID_RUN_OUT_CRUISE, -1},
        {"23 off, fast", 0, 0, 23 * 256, 3000, 0.0f, 0, MOT_ID_BRAKING_TURN, 0},
        {"23 off the other way", 0, 0, -23 * 256, 3000, 0.0f, 0, MOT_ID_BRAKING_TURN, 1},
        {"96 off at 2048", 0, 0, 96 * 256, 2048, 0.0f, 0, MOT_ID_GOAL_STAND_RUN, 0},
        {"back, facing it", 0, 0x8000, 0x7000, 4000, 0.0f, 0, MOT_ID_RUN, -1},
        {"back, facing 96 off it", 0, 0x8100 - 96 * 256, 0x8100, 4000, 0.0f, 0, MOT_ID_RUN, -1},
        {"behind, sprinting", 0, 0, 0x8100, 6000, 0.0f, 0, MOT_ID_TURN_IN_PLACE, 1},
        {"behind, running", 0, 0, 0x8100, 5376, 0.0f, 0, MOT_ID_TURN_IN_PLACE_SLOW, 1},
        {"behind, by the touchline", 0, 0, 0x8100, 6000, 13497.0f, 0, MOT_ID_TURN_IN_PLACE, 0},
    };
    PlayerObject *p = actor(5);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
        p->posX = r.x;
        p->posZ = 0.0f;
        p->tiredness = 0;
        p->turningFrames = 0;
        p->heading = static_cast<uint16_t>(r.heading);
        p->facing = static_cast<uint16_t>(r.facing);
        p->targetFacing = static_cast<uint16_t>(r.T);
        p->speed = r.speed;
        ASSERT_EQ(actBrakeStep(p, 1), r.done);
        EXPECT_EQ(p->motion->motionId, r.motion);
        if (r.mirror >= 0) {
            EXPECT_EQ(p->motion->mirror, r.mirror);
        }
    }
    // The straight stop's clip starts speed / 512 frames before frame 10.
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
    p->facing = p->heading = 0;
    p->targetFacing = 22 * 256;
    p->speed = 2000;
    actBrakeStep(p, 1);
    EXPECT_FLOAT_EQ(p->motion->time, 10.0f - 3.0f);
    // Tired, the slow straight stop ends below 4352 - 12t: at 3751 (t 50) it
    // starts 7 frames before frame 10, at 3752 the faster stop starts at 2.
    for (int32_t speed : {3751, 3752}) {
        SCOPED_TRACE(speed);
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
        p->facing = p->heading = 0;
        p->targetFacing = 0;
        p->tiredness = 50;
        p->speed = speed;
        actBrakeStep(p, 1);
        EXPECT_EQ(p->motion->motionId, MOT_ID_STOP_STRAIGHT);
        EXPECT_FLOAT_EQ(p->motion->time, speed < 3752 ? 3.0f : 2.0f);
    }
    p->tiredness = 0;
    // The fast braking turn leans 4096 into the turn and spreads the rest
    // over the clip's frames less 6.
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
    p->facing = p->heading = 0;
    p->targetFacing = 60 * 256;
    p->speed = 3000;
    actBrakeStep(p, 1);
    EXPECT_EQ(p->facing, 4096);
    EXPECT_EQ(p->act.turnHeading, 60 * 256);
    EXPECT_EQ(p->turnStep, (60 * 256 - 4096) / (static_cast<int32_t>(motFrameCount(MOT_ID_BRAKING_TURN)) - 6));
    // Turning 90 to the right he aims at the edge of his 20480 on that side.
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
    p->facing = p->heading = 0;
    p->targetFacing = static_cast<uint16_t>(-90 * 256);
    p->speed = 3000;
    actBrakeStep(p, 1);
    EXPECT_EQ(p->act.turnHeading, 0x10000 - 20480);
    // Late in the goal-stand run he turns toward T by at most 2048 a frame,
    // T kept within 4608 of side-on, at the edge on T's own side.
    for (int32_t side : {1, -1}) {
        SCOPED_TRACE(side);
        int32_t edge = 16384 + side * 4608;
        motStart(p->motion.get(), MOT_ID_GOAL_STAND_RUN, 42.0f);
        p->motion->mirror = 0;   // side-on is heading + 16384
        p->heading = 0;
        p->facing = static_cast<uint16_t>(edge - side * 1000);
        p->targetFacing = static_cast<uint16_t>(16384 + side * 12288);
        p->speed = 3000;
        EXPECT_EQ(actBrakeStep(p, 1), 0);
        EXPECT_EQ(p->facing, static_cast<uint16_t>(edge));
    }
    // Standing with the steering still held loses a fifth of his speed.
    for (int hold : {3, 0}) {
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->steerHoldFrames = static_cast<uint8_t>(hold);
        p->speed = 1000;
        EXPECT_EQ(actBrakeStep(p, 1), hold ? 0 : 1);
        EXPECT_EQ(p->speed, hold ? 800 : 1000);
    }
}

// Motions with a braking row of their own: the turn step ends on the spot
// until frame 6 and pivots after it, the pivot stands from below 1536, the
// stop turns toward the ball by at most 6144 before its first phase ends,
// the step away by at most 8192 on the ball's side, and motion 939 hands over to 436 at 85 % of the speed.
TEST_F(ActLoco, BrakeStepRowsOfTheirOwnMotions)
{
    const struct Row {
        const char *what;
        uint16_t motion;
        float time;
        int32_t speed, ballAngle, done;
        uint16_t after;
        int32_t speedAfter, steerHold, turnHeading;   // -1 not checked
    } rows[] = {
        {"turn step at frame 6", MOT_ID_TURN_STEP, 6.0f, 3000, 0, 1, MOT_ID_REST, -1, 2, -1},
        {"turn step past frame 6", MOT_ID_TURN_STEP, 6.5f, 3000, 0, 0, MOT_ID_RUN_PIVOT, -1, -1, -1},
        {"pivot below 1536", MOT_ID_RUN_PIVOT, 0.0f, 1535, 0, 0, MOT_ID_STAND_BRAKING_TARGET, 1535, 4, -1},
        {"pivot at 1536", MOT_ID_RUN_PIVOT, 0.0f, 1536, 0, 1, MOT_ID_RUN_PIVOT, 1536, -1, -1},
        {"stop, ball to the left", MOT_ID_RUN, 0.0f, 3000, 0x4000, 0, MOT_ID_RUN, 3000, -1, 6144},
        {"stop, ball to the right", MOT_ID_RUN, 0.0f, 3000, 0xc000, 0, MOT_ID_RUN, 3000, -1, 0x10000 - 6144},
        {"step away, ball to the right", MOT_ID_STEP_AWAY, 0.0f, 3000, 0xc000, 0, MOT_ID_STEP_AWAY, -1, -1, 0x10000 - 8192},
        {"step away, ball to the left", MOT_ID_STEP_AWAY, 0.0f, 3000, 0x4000, 0, MOT_ID_STEP_AWAY, -1, -1, 8192},
        {"939", 939, 0.0f, 2000, 0, 0, MOT_ID_STAND_BRAKED, 1700, -1, -1},
    };
    PlayerObject *p = actor(5);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        motStart(p->motion.get(), r.motion, r.time);
        p->posX = p->posZ = 0.0f;
        p->tiredness = 0;
        p->turningFrames = 0;
        p->steerHoldFrames = 0;
        p->heading = p->facing = p->targetFacing = 0;
        p->ballAngle = static_cast<uint16_t>(r.ballAngle);
        p->speed = r.speed;
        p->act.turnHeading = 0x1234;
        ASSERT_EQ(actBrakeStep(p, 1), r.done);
        EXPECT_EQ(p->motion->motionId, r.after);
        if (r.speedAfter >= 0) {
            EXPECT_EQ(p->speed, r.speedAfter);
        }
        if (r.steerHold >= 0) {
            EXPECT_EQ(p->steerHoldFrames, r.steerHold);
        }
        if (r.turnHeading >= 0) {
            EXPECT_EQ(p->act.turnHeading, r.turnHeading);
        }
    }
}

// The chase's run speed, rule by rule: 97 % of the top speed for the last
// toucher of a free ball, a low slow ball ahead, or a near-straight sprint;
// else the running speed held (at least 6400) or the top speed for a ball
// behind him, cut for a wide turn.
TEST_F(ActLoco, ChaseRunSpeedByTheTurnToTheBall)
{
    const struct Row {
        int32_t a, speed, kind, last;
        float y0, vy;
        int32_t want;
    } rows[] = {
        {100, 7000, 0, 5, -1000.0f, 0.0f, 7760},     // he played a free ball last
        {100, 7000, 1, 5, -1000.0f, 0.0f, 6790 * 64 / 66},
        {40, 3000, 1, 9, -159.0f, 3759.0f, 7760},    // a low, slow ball within 40
        {41, 3000, 1, 9, -159.0f, 3759.0f, 6400},
        {40, 3000, 1, 9, -160.0f, 0.0f, 6400},
        {40, 3000, 1, 9, -100.0f, -3760.0f, 6400},
        {16, 5888, 1, 9, -1000.0f, 0.0f, 7760},      // straight on at full pace
        {16, 5887, 1, 9, -1000.0f, 0.0f, 6400},
        {96, 7000, 1, 9, -1000.0f, 0.0f, 6790},
        {112, 7000, 1, 9, -1000.0f, 0.0f, 6790 * 64 / 72},
        {113, 3000, 1, 9, -1000.0f, 0.0f, 7760 * 64 / 72},  // behind him: the top speed
    };
    PlayerObject *p = actor(5);
    p->topSpeed = 8000;
    p->tiredness = 0;
    for (const Row &r : rows) {
        p->speed = r.speed;
        ballObject.contactKind = static_cast<uint16_t>(r.kind);
        matchState.lastTouchers[0] = static_cast<uint8_t>(r.last);
        ballObject.predY[0] = r.y0;
        ballObject.vertSpeed = r.vy;
        EXPECT_EQ(actChaseRunSpeed(p, r.a), r.want) << "a " << r.a << " speed " << r.speed << " y0 " << r.y0;
    }
}

namespace {
// Ability words 1-11 of every player, for the rules that read them.
uint32_t g_abilityWords[12];
uint32_t abilityWordsOf(const PlayerObject *, int32_t w) { return w >= 1 && w <= 11 ? g_abilityWords[w] : 0u; }
}  // namespace

// The ability-driven limits: the weak foot's factor by its 3-bit value, the
// run rate that rises only above an ability sum of 100, and the speed that
// reaches the first ball point low enough to meet, found from frame 1 on.
TEST_F(ActLoco, WeakFootRunRateAndCatchSpeedFromTheAbilities)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = abilityWordsOf;
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5);
    const int32_t factor[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    for (uint32_t v = 0; v < 8; v++) {
        std::fill(std::begin(g_abilityWords), std::end(g_abilityWords), 0u);
        g_abilityWords[7] = v << 23;
        EXPECT_EQ(weakFoot(p, 1000), 10 * factor[v]) << v;
        EXPECT_EQ(actAbilityExtra(p, 1000), 10 * factor[v] - 1000) << v;
    }
    // e = the ability in bits 21-27 of word 2 (floor 40: 100 stays 100) plus
    // bits 7-13 of word 7.
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
    const float base = motGetClipRate(MOT_ID_RUN_CYCLE);
    const struct { uint32_t extra; float minRate, want; } rates[] = {
        {0, 0.0f, base}, {1, 0.0f, 1125.0f * base / 1024.0f}, {1, 9.0f, 9.0f}};
    for (const auto &r : rates) {
        std::fill(std::begin(g_abilityWords), std::end(g_abilityWords), 0u);
        g_abilityWords[2] = 100u << 21;
        g_abilityWords[7] = r.extra << 7;
        p->motion->rate = -1.0f;
        actSetRunRate(p, r.minRate);
        EXPECT_EQ(p->motion->rate, r.want) << r.extra << " " << r.minRate;
    }
    // 183 cm tall: he meets a ball at height -144 or lower that is not rising.
    std::fill(std::begin(g_abilityWords), std::end(g_abilityWords), 0u);
    g_abilityWords[11] = 35u << 26;
    p->posX = p->posZ = 0.0f;
    const struct { int32_t frame; float y; int32_t vert; float x; int32_t want; } catches[] = {
        {20, -144.0f, 0, 96.0f + 2000.0f, 20},   // the first frame at the reach height
        {20, -145.0f, 0, 96.0f + 2000.0f, 128},  // just above it: none, frame 128
        {20, -144.0f, 1, 96.0f + 2000.0f, 20},
        {20, 0.0f, -1, 96.0f + 2000.0f, 128},    // still rising toward him
        {20, -144.0f, 0, 50.0f, 20},             // within 96: no speed needed
    };
    for (const auto &c : catches) {
        for (int32_t i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predY[i] = -1000.0f;
            ballObject.predVert[i] = 0;
            ballObject.predX[i] = 96.0f + 1280.0f;
            ballObject.predZ[i] = 0.0f;
        }
        ballObject.predY[c.frame] = c.y;
        ballObject.predVert[c.frame] = c.vert;
        ballObject.predX[c.frame] = c.x;
        float dist = c.want == 128 ? 1280.0f : std::max(c.x - 96.0f, 0.0f);
        EXPECT_EQ(actSpeedToCatchBall(p), gameSettings.speedDivisor * dist / float(c.want)) << c.y << " " << c.vert;
    }
}
