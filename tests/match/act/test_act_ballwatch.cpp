// Ball-watch moves: the step and jog choice by the angle between the target
// and the look angle, the held side steps, the flip to the backward step,
// the hand-over at the target, the run verdict's keep-watching rule and the
// plain move's facing and brake.
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"

namespace {

class BallWatch : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        mtRandomSeedSet(5);
        ballPointAt(0.0f, 3000.0f);
    }
    // Player 6 at the origin in state 7 watching the ball along angle 0x4000
    // (toward +z); his target lies at `o` 256ths of a turn off that look
    // angle, 2000 units away.  The frame is his own parity, so the target
    // angle is fresh.
    PlayerObject *watcher(int32_t o, uint16_t motion, int32_t speed = 0)
    {
        PlayerObject *p = placeActor(6, 0.0f, 0.0f, 0x4000, speed, motion);
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 40;
        p->ballAngle = p->act.lookAngle = 0x4000;
        p->aiRunMode = 0;
        p->act.aiAssign = 0;
        p->act.runSpeedGoal = 2000;
        p->act.targetHoldFrames = 0;
        p->waitFrames = 5;
        aim(p, 0x4000 + o * 256);
        gameSettings.matchFrame = p->id;
        return p;
    }
    static void aim(PlayerObject *p, int32_t a)
    {
        p->targetX = static_cast<float>(mtCosMul(static_cast<uint16_t>(a), 2000));
        p->targetZ = static_cast<float>(mtSinMul(static_cast<uint16_t>(a), 2000));
    }
    static uint32_t targetSq(const PlayerObject *p)
    {
        return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                              static_cast<int32_t>(p->targetX), static_cast<int32_t>(p->targetZ)));
    }
};

// The keep-watching rule of the run verdict: no assignment and run mode 0
// or 1; run mode 2 only with a far or wide ball and k at most 3.
TEST_F(BallWatch, KeepsWatchingByRunModeAndBall)
{
    struct Case {
        uint8_t assign, mode;
        int32_t ballTerm, k;
        float ballZ;
        int32_t want;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0.0f, 1},        {0, 1, 0, 9, 0.0f, 1},        {3, 0, 0, 0, 0.0f, 0},
        {0, 2, 76195441, 0, 0.0f, 1}, {0, 2, 76195440, 0, 0.0f, 0}, {0, 2, 0, 0, 5820.0f, 1},
        {0, 2, 0, 0, 5819.0f, 0},     {0, 2, 76195441, 4, 0.0f, 0}, {0, 3, 76195441, 0, 0.0f, 0},
    };
    PlayerObject *p = placeActor(6, 0.0f, 0.0f, 0, 0);
    for (const Case &c : cases) {
        p->act.aiAssign = c.assign;
        p->aiRunMode = c.mode;
        ballObject.posZ = c.ballZ;
        EXPECT_EQ(actKeepsBallWatch(p, 12345, c.ballTerm, c.k), c.want)
            << int(c.assign) << " " << int(c.mode) << " " << c.ballTerm << " " << c.ballZ;
    }
}

// A standing player picks the step by the angle between target and look:
// backward 284 and the turned 285 and 287 at 1.4 times their rate, the side
// step 288 side-on at once with his heading put on the target, forward 286.
TEST_F(BallWatch, StepChoiceByTheAngleToTheTarget)
{
    struct Case {
        int32_t o;
        uint16_t motion;
        bool quick;
    };
    const Case cases[] = {{120, 284, true}, {90, 285, true}, {60, 288, false}, {30, 287, true}, {5, 286, false}};
    for (const Case &c : cases) {
        PlayerObject *p = watcher(c.o, MOT_ID_REST);
        p->heading = 0xC000;
        actBallWatchStep(p, targetSq(p), p->ballDistSq);
        ASSERT_EQ(p->motion->motionId, c.motion) << c.o;
        if (c.quick) {
            EXPECT_FLOAT_EQ(p->motion->rate, motGetClipRate(c.motion) * 1.4f) << c.o;
        }
        if (c.motion == 288) {
            int32_t d = p->act.targetAngle & 0xffff;
            EXPECT_EQ(p->heading, d);
            EXPECT_EQ(p->facing, static_cast<uint16_t>(p->motion->mirror ? d - 16384 : d + 16384));
        }
        EXPECT_EQ(p->actSub, 40);
    }
}

// The band edges of both choices (112, 80, 48, 16): a standing player with
// his face on the ball takes the step or jog of the band his target lies
// in, at the band's lower edge and just below it.
TEST_F(BallWatch, StepAndJogChoiceAtTheBandEdges)
{
    struct Case {
        int32_t o;
        uint16_t step, jog;
    };
    const Case cases[] = {{112, 284, 298}, {111, 285, 299}, {80, 285, 299}, {79, 288, 302},
                          {48, 288, 302},  {47, 287, 301},  {16, 287, 301}, {15, 286, 300}};
    for (const Case &c : cases) {
        for (int jog = 0; jog < 2; jog++) {
            PlayerObject *p = watcher(c.o, MOT_ID_REST);
            aim(p, 0x4000 + c.o * 256 + 128);   // mid-way inside the 256th
            p->facing = p->heading = 0x4000;
            if (jog) {
                p->actSub = 32;
                p->runGait = 0;
                actBallWatchJog(p, targetSq(p), p->ballDistSq);
            } else {
                actBallWatchStep(p, targetSq(p), p->ballDistSq);
            }
            EXPECT_EQ(p->motion->motionId, jog ? c.jog : c.step) << c.o << " jog " << jog;
            if (jog) {
                EXPECT_EQ(p->runGait, 4) << c.o;
            }
        }
    }
}

// With 285 at phase 3000 the step keeps 285 whatever the angle is and
// steers on turnHeading; a 285 whose side no longer matches flips to 284
// and keeps the point behind the look angle for 16 own-parity frames.
TEST_F(BallWatch, HeldSideStepAndTheFlipToTheBackwardStep)
{
    PlayerObject *p = watcher(5, MOT_ID_SHUFFLE_HALF_BACK);
    motStartAtPhase(p->motion.get(), MOT_ID_SHUFFLE_HALF_BACK, 3000);
    p->motion->mirror = 1;
    p->act.turnHeading = 0x4000 + 90 * 256;
    p->speed = 2000;
    p->heading = p->act.turnHeading;
    actBallWatchStep(p, targetSq(p), p->ballDistSq);
    EXPECT_EQ(p->motion->motionId, 285);
    EXPECT_EQ(p->act.targetHoldFrames, 0);

    p = watcher(90, MOT_ID_SHUFFLE_HALF_BACK);
    motStartAtPhase(p->motion.get(), MOT_ID_SHUFFLE_HALF_BACK, 8000);
    p->motion->mirror = 0;   // the target lies on the positive side: mirror 1 wanted
    actBallWatchStep(p, targetSq(p), p->ballDistSq);
    ASSERT_EQ(p->motion->motionId, 284);
    EXPECT_EQ(p->act.targetHoldFrames, 16);
    EXPECT_EQ(p->act.targetAngle, 0xC000);
    aim(p, 0x4000 + 100 * 256);   // the target moves: not seen while held
    int own = 0;
    for (int f = 1; f <= 40; f++) {
        gameSettings.matchFrame = static_cast<uint32_t>(p->id + f);
        bool mine = (f & 1) == 0;
        actBallWatchStep(p, targetSq(p), p->ballDistSq);
        if (!mine)
            continue;
        own++;
        if (own <= 16)
            EXPECT_EQ(p->act.targetAngle, 0xC000) << own;
        else
            EXPECT_NE(p->act.targetAngle, 0xC000) << own;
    }
}

// The jog at speed with the look angle more than a quarter turn off his
// facing hands over to the turn to face (sub-state 10) and starts nothing.
TEST_F(BallWatch, JogAtSpeedWithTheBallBehindTurnsToFace)
{
    PlayerObject *p = watcher(30, MOT_ID_SIDE_RUN, 3000);
    p->actSub = 32;
    p->facing = 0xC000;
    p->heading = 0x4000;
    actBallWatchJog(p, targetSq(p), p->ballDistSq);
    EXPECT_EQ(p->actSub, 10);
    EXPECT_EQ(p->motion->motionId, 295);
}

// Both watch moves end at the target with the run's arrival turn; away from
// it a watcher whose run mode keeps him watching stays, others run plainly.
// A far ball (5/4 of its squared distance beyond 32 bits) still counts as
// far.
TEST_F(BallWatch, WatchEndsAtTheTargetWithTheArrivalTurn)
{
    for (int jog = 0; jog < 2; jog++) {
        PlayerObject *p = watcher(5, MOT_ID_REST);
        p->waitFrames = 0;
        p->targetX = 60.0f;
        p->targetZ = 60.0f;
        jog ? actBallWatchJog(p, targetSq(p), p->ballDistSq) : actBallWatchStep(p, targetSq(p), p->ballDistSq);
        EXPECT_EQ(p->actSub, 10) << jog;
    }
    struct Case {
        uint8_t mode;
        uint32_t B;
        uint16_t sub;
    };
    const Case cases[] = {{0, 1000, 40}, {2, 1000, 1}, {2, 0xF0000000u, 40}, {4, 1000, 1}};
    for (const Case &c : cases) {
        PlayerObject *p = watcher(5, MOT_ID_REST);
        p->waitFrames = 0;
        p->aiRunMode = c.mode;
        actBallWatchStep(p, targetSq(p), c.B);
        EXPECT_EQ(p->actSub, c.sub) << int(c.mode) << " " << c.B;
    }
}

// Backing off: the target moves 592 behind him along x, away from his
// side's attack, and the step he takes is judged with the frame's distance
// to the target he was given, so one handed over on that target turns to
// face at once while one given a far target steps back watching.
TEST_F(BallWatch, BackOffStepsByTheDistanceToTheTargetItWasGiven)
{
    for (uint8_t side = 0; side < 2; side++) {
        for (float given : {0.0f, 2000.0f}) {
            SCOPED_TRACE(testing::Message() << "side " << int(side) << " given " << given);
            PlayerObject *p = watcher(5, MOT_ID_REST);
            p->side = side;
            p->actSub = 28;
            p->waitFrames = 0;
            p->targetX = given;
            p->targetZ = 0.0f;
            actStateRunToTarget(p);
            EXPECT_EQ(p->targetX, side == 0 ? -592.0f : 592.0f);
            EXPECT_EQ(p->targetZ, 0.0f);
            EXPECT_EQ(p->actSub, given == 0.0f ? 10 : 40);
        }
    }
}

// The plain move faces the ball in play and the target outside it.
TEST_F(BallWatch, PlainMoveFacesTheTargetOutsidePlay)
{
    int32_t off[2] = {0, 0};
    for (int k = 0; k < 2; k++) {
        mtPhaseSet(MT_LEVEL_PHASE, k == 0 ? MT_PHASE_IN_PLAY : MT_PHASE_FREE_KICK);
        PlayerObject *p = placeActor(6, 0.0f, 0.0f, 0x6000, 3000, 2);
        p->actState = ACT_ST_LOOSE_BALL;
        p->ballAngle = 0x4000;
        p->targetX = -2000.0f;
        p->targetZ = 0.0f;
        p->heading = 0x8000;
        for (int f = 0; f < 8; f++)
            actBallWatchMove(p);
        off[k] = mtAngleDiff(p->facing, 0x4000);
    }
    EXPECT_LT(off[0], off[1]);
}

// After its step the plain move brakes a player off the pitch (truncated
// |x| beyond 13465 or |z| beyond 8729) or an outfield player with a shot or
// cross (contact kind 4 or 6) coming at him within 4096 units; braking from
// motion 318 leaves him standing in motion 0.  Motions whose row ends the
// move (689 here) are never braked.
TEST_F(BallWatch, PlainMoveBrakesOffThePitchOrWithTheBallComing)
{
    struct Case {
        float x, z;
        uint8_t kind, outfield;
        uint32_t distSq;
        int32_t off8;   // the ball's direction off the look angle, 256ths
        uint16_t motion;
        bool brakes;
    };
    const Case cases[] = {
        {13466.0f, 0.0f, 0, 1, 1000u, 128, 318, true},   {13465.9f, 0.0f, 0, 1, 1000u, 128, 318, false},
        {-13466.0f, 0.0f, 0, 1, 1000u, 128, 318, true},  {0.0f, 8730.0f, 0, 1, 1000u, 128, 318, true},
        {0.0f, -8729.5f, 0, 1, 1000u, 128, 318, false},  {0.0f, 0.0f, 4, 1, 16777215u, 96, 318, true},
        {0.0f, 0.0f, 6, 1, 16777215u, 128, 318, true},   {0.0f, 0.0f, 5, 1, 1000u, 128, 318, false},
        {0.0f, 0.0f, 4, 0, 1000u, 128, 318, false},      {0.0f, 0.0f, 4, 1, 16777216u, 128, 318, false},
        {0.0f, 0.0f, 4, 1, 1000u, 95, 318, false},       {14000.0f, 0.0f, 0, 1, 1000u, 128, 689, false},
    };
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (const Case &c : cases) {
        PlayerObject *p = placeActor(6, c.x, c.z, 0x4000, 3000, c.motion);
        p->actState = ACT_ST_LOOSE_BALL;
        p->steerHoldFrames = 0;
        p->turningFrames = 0;
        p->targetX = c.x;
        p->targetZ = c.z + 500.0f;
        p->outfield = c.outfield;
        p->ballDistSq = c.distSq;
        p->ballAngle = 0x4000;
        ballObject.contactKind = c.kind;
        ballObject.direction = static_cast<uint16_t>(0x4000 + c.off8 * 256);
        actBallWatchMove(p);
        EXPECT_EQ(p->motion->motionId, c.brakes ? 0 : c.motion) << c.x << " " << c.z << " kind " << int(c.kind)
                                                                  << " outfield " << int(c.outfield) << " "
                                                                  << c.distSq << " off " << c.off8;
    }
}

}  // namespace
