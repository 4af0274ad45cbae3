// The pressing and covering states and their decisions on hand-placed
// players: the sprint at a loose ball by level, the press timer of a
// steered presser, the shaded reach point and the interception point the
// plan keeps, the run-on point of a presser not yet reacting, the switch to
// the high-ball chase, the forward tolerance of the computer's sprint, the
// cover kind's refresh, the cover point's bounds and its head-on case, the
// steered step-up, the hold-back's leave tests, kick line and deeper step
// beside a mate, the pass in flight that the hold-back and the cover gap
// and point follow to its target, the reaction delay, the press extension,
// the take-over reach, the cover's step-up reach and its low-level hold, the side-on test beside
// the owner, the cover modes by level, the gap by kind and the tight
// marking's pull, and the gap search's start and the point's z bound, both
// to the fraction.
#include <algorithm>
#include <cmath>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_press.h"

namespace {

class PressCover : public ActorTest {
protected:
    // A loose ball at rest at (x, z) with its whole path there.
    void looseBallAt(float x, float z, float y = -28.0f)
    {
        ballTestPlace(x, z);
        ballObject.posY = y;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = x;
            ballObject.predY[k] = y;
            ballObject.predZ[k] = z;
        }
        matchState.ballOwnerId = 0;
    }
    // A computer cover at (-8000, 0) facing a, an opposing owner 16 (or the
    // keeper 12) standing still on the ball at (-11000, 0), 3000 from him and
    // nearer the ball than he is, with touchAge 20.
    static PlayerObject *coverFacingAnOwner(int ownerId, uint16_t a)
    {
        PlayerObject *p = placeActor(5, -8000.0f, 0.0f, a, 0, 0);
        PlayerObject *d = placeActor(ownerId, -11000.0f, 0.0f, 0, 0, 0);
        ballTestPlace(-11000.0f, 0.0f);
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = -11000.0f;
            ballObject.predZ[k] = 0.0f;
        }
        matchState.ballOwnerId = static_cast<uint8_t>(d->id);
        matchState.padFocusId[d->side & 1][0] = static_cast<uint8_t>(d->id);
        d->ballDistSq = 0;
        matchState.touchCount = 20;
        p->actState = ACT_ST_COVER;
        p->actSub = 1;
        p->cpuCapable = 2;
        return p;
    }
    // A computer presser (5) at (2000, 0), already pressing, losing the race
    // to the opposing owner 16 on the ball at (kOwnerX, kOwnerZ) (off the
    // whole-unit grid), who is also his side's nearest: the other side
    // played the ball last and it runs away from the presser.
    static constexpr float kOwnerX = 0.5f, kOwnerZ = 3000.25f;
    PlayerObject *presserLosingTheRace()
    {
        looseBallAt(kOwnerX, kOwnerZ, 0.0f);
        PlayerObject *o = actor(16);
        standAt(o, kOwnerX, kOwnerZ, 0x4000);
        o->ballDistSq = 0;
        matchState.ballOwnerId = o->id;
        matchState.padFocusId[1][0] = o->id;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        matchSetup.cpuLevel = 0;   // no sprint choice
        standAt(p, 2000.0f, 0.0f, 0x8000);
        p->ballDistSq = 2000u * 2000u + 3000u * 3000u;
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, kOwnerX, kOwnerZ));
        matchState.padFocusId[0][0] = p->id;
        matchState.sideDefending[p->team & 1] = 1;   // the other side played it last
        ballObject.direction = p->ballAngle;         // the ball goes away from him
        ballObject.goalAngle = static_cast<uint16_t>(mtAngleTo(kOwnerX, kOwnerZ, -13465.0f, 0.0f));
        actReachPlansReset();
        p->actState = ACT_ST_PRESS;
        p->actSub = 1;
        prs::subTimer(p) = 32;
        return p;
    }
    // Player p, played by the computer on outfield line 4, holding back
    // (sub-state 1) where he stands.
    static PlayerObject *holdingBack(PlayerObject *p)
    {
        p->cpuCapable = 2;
        p->outfield = 4;
        p->actState = ACT_ST_HOLD_BACK;
        p->actSub = 1;
        return p;
    }
};

TEST_F(PressCover, PressSprintAtALooseBallByLevel)
{
    // A computer presser, already pressing, far from a fresh loose ball: no
    // reaction yet, so only the sprint choice can set the sprint hold (16,
    // then counted down once at the end of the frame).
    for (uint8_t level : {0, 1, 2, 4, 6}) {
        looseBallAt(2000.0f, 0.0f);
        matchState.touchCount = 0;
        matchSetup.cpuLevel = level;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        p->posX = -2000.0f;
        p->posZ = 0.0f;
        p->actState = ACT_ST_PRESS;
        p->actSub = 1;
        prs::actionFlag(p) = 0;
        prs::subTimer(p) = 32;
        actStatePress(p);
        EXPECT_EQ(prs::actionFlag(p), level == 0 ? 0 : 15) << int(level);
        // The decision itself never sprints below level 2.
        if (level <= 1) {
            EXPECT_EQ(actCpuPressSprint(p, 0, 4000), 0) << int(level);
        }
    }
}

// At a loose ball the computer waits before the sprint while the ball's
// touch age is at most its level's wait (40, 24, 16, 16, 32 frames at
// levels 2-6) plus his tiredness less his reaction value; a frame later he
// sprints at a far ball.
TEST_F(PressCover, LooseBallSprintWaitsItsLevelsFramesSinceTheTouch)
{
    const int32_t wait[7] = {0, 0, 40, 24, 16, 16, 32};
    for (uint8_t level = 2; level <= 6; level++) {
        looseBallAt(2000.0f, 0.0f);
        ballObject.contactKind = 1;
        matchSetup.cpuLevel = level;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        standAt(p, -2000.0f, 0.0f, 0);
        p->actState = ACT_ST_PRESS;
        p->waitFrames = 0;
        p->tiredness = 7;
        int32_t limit = wait[level] + 7 - actReactionAbility(p);
        for (int32_t age : {limit, limit + 1}) {
            matchState.touchCount = static_cast<int16_t>(age);
            EXPECT_EQ(actCpuPressSprint(p, 0, 4000), age > limit ? 1 : 0) << "level " << int(level) << " age " << age;
        }
    }
}

// While the other side breaks away, a computer presser sprints as soon as
// the ball lies between him and his own goal, however little: here under a
// unit nearer his goal than he is, with an opponent on it.
int32_t s_breakingSide = -1;
int32_t testBreaking(int32_t side) { return side == s_breakingSide ? 1 : 0; }

TEST_F(PressCover, ABreakawayPastThePresserMakesHimSprint)
{
    mtCpuAi.sideFlag = testBreaking;
    for (float bx : {100.2f, 101.2f}) {
        looseBallAt(bx, 3000.0f);
        matchState.touchCount = 0;
        matchSetup.cpuLevel = 1;   // the sprint decision itself never sprints here
        matchState.ballOwnerId = 16;
        standAt(actor(16), bx, 3000.0f, 0x8000);
        s_breakingSide = 1;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        standAt(p, 100.7f, 0.0f, 0);
        p->actState = ACT_ST_PRESS;
        p->actSub = 1;
        prs::actionFlag(p) = 0;
        prs::subTimer(p) = 32;
        actStatePress(p);
        EXPECT_EQ(prs::actionFlag(p), bx < 100.7f ? 15 : 0) << bx;
    }
}

TEST_F(PressCover, SteeredPresserKeepsThePressOnlyWhileHoldingTheButton)
{
    for (bool held : {false, true}) {
        // An opponent on the ball 3600 away; the presser is his side's
        // nearest and more than 384 from the ball, so the action check keeps
        // him in the press on this frame whatever the button.
        looseBallAt(3000.0f, 2000.0f);
        matchState.ballOwnerId = 16;
        standAt(actor(16), 3000.0f, 2000.0f, 0x8000);
        PlayerObject *p = actor(5);
        p->cpuCapable = 0;
        standAt(p, 0.0f, 0.0f, 0);
        p->ballDistSq = 3000u * 3000u + 2000u * 2000u;
        matchState.padFocusId[0][0] = p->id;
        p->actState = ACT_ST_PRESS;
        p->actSub = 0;
        p->inputHeld = held ? 0x200u : 0u;
        actStatePress(p);
        ASSERT_EQ(p->actState, ACT_ST_PRESS) << held;
        EXPECT_EQ(prs::subTimer(p), held ? 32 : 4) << held;
    }
}

// A presser losing the race to an opposing owner: his reach point R (the
// owner's feet, off the whole-unit grid) is shaded toward his own goal by a
// whole number of units, so R keeps its fractions; the interception test
// then sends him goal-side of the owner, and his plan keeps that point while
// the shared copy keeps the shaded R.
TEST_F(PressCover, ShadedReachPointAndTheInterceptionPointTheyKeep)
{
    const float bx = kOwnerX, bz = kOwnerZ;
    PlayerObject *p = presserLosingTheRace();
    actStatePress(p);
    const ReachPlan *plan = actReachPlanOf(p);
    // R moved toward the own goal centre by 7/10 of half his distance to it
    // (he is far off the goal's line to it), and kept its fractions.
    EXPECT_LT(plan->sharedPoint[0], bx - 512.0f);
    EXPECT_NEAR(std::hypot(plan->sharedPoint[0] - bx, plan->sharedPoint[2] - bz), 3605 / 2 * 7 / 10, 1.5);
    EXPECT_FLOAT_EQ(plan->sharedPoint[0] - std::floor(plan->sharedPoint[0]), 0.5f);
    EXPECT_FLOAT_EQ(plan->sharedPoint[2] - std::floor(plan->sharedPoint[2]), 0.25f);
    EXPECT_EQ(p->waitFrames, 8);
    // The interception point: on the line from his goal centre to the
    // owner, well goal-side of him, and not R.
    EXPECT_EQ(prs::scratchF(p), 16);
    int32_t toOwner = mtAngleTo(-13465.0f, 0.0f, bx, bz);
    EXPECT_LE(mtAngleDiff8(mtAngleTo(-13465.0f, 0.0f, plan->ownPoint[0], plan->ownPoint[2]), toOwner), 1);
    EXPECT_LT(plan->ownPoint[0], bx - 1024.0f);
    EXPECT_GT(std::fabs(plan->ownPoint[0] - plan->sharedPoint[0]), 256.0f);
}

// The shading needs the opposing side's nearest player 272 units or more
// from the presser (whole units): another opponent, nearest to the ball,
// standing 271 beside him keeps the presser on his plain reach point.
TEST_F(PressCover, TheShadingNeedsTheNearestOpponent272Away)
{
    for (float gap : {271.9f, 272.0f}) {
        PlayerObject *p = presserLosingTheRace();
        PlayerObject *n = actor(17);
        standAt(n, 2000.0f, gap, 0);
        n->ballDistSq = 0;
        matchState.padFocusId[1][0] = n->id;
        actStatePress(p);
        EXPECT_EQ(p->waitFrames, gap >= 272.0f ? 8 : 0) << gap;
    }
}

// The presser looks at the ball (2) only while it is slower than 0x6000,
// moves up or down under 3760 and lies under 160 units up; otherwise he
// only watches it (1).
TEST_F(PressCover, APresserLooksAtASlowLowBallOnly)
{
    struct Row {
        int32_t speed;
        float   vertSpeed, y;
        uint8_t look;
    };
    const Row rows[] = {{0x5fff, 3759.9f, -159.0f, 2},
                        {0x6000, 0.0f, 0.0f, 1},
                        {0x5fff, -3760.0f, 0.0f, 1},
                        {0x5fff, 0.0f, -160.0f, 1}};
    for (const Row &r : rows) {
        PlayerObject *p = presserLosingTheRace();
        ballObject.speed = r.speed;
        ballObject.vertSpeed = r.vertSpeed;
        for (int k = 0; k < BALL_PRED_FRAMES; k++)
            ballObject.predY[k] = r.y;
        actStatePress(p);
        EXPECT_EQ(p->ballTouchState, r.look) << r.speed << " " << r.vertSpeed << " " << r.y;
    }
}

// The quick kick of a computer presser in his defence zone at a still loose
// ball: the reach point must lie under 576 units from him (whole units);
// he wins the race (nobody else chases) and the only opponent near, 500
// behind him, is not in his way.
int32_t inZone(const PlayerObject *) { return 1; }
int32_t outOfArea(const PlayerObject *, int32_t) { return 0; }

TEST_F(PressCover, TheQuickKickNeedsTheReachPointUnder576)
{
    mtCpuAi.inDefenceZone = inZone;
    mtCpuAi.inPenaltyAreaOf = outOfArea;
    for (int32_t x : {575, 576}) {
        looseBallAt(1000.0f, 0.0f);
        ballObject.speed = 0;
        ballObject.scratch.posX = 1000.0f;
        ballObject.scratch.posZ = 0.0f;
        matchState.touchCount = 20;
        PlayerObject *o = actor(16);
        standAt(o, -500.0f, 0.0f, 0);
        matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = o->id;
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[0][1] = 7;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        standAt(p, 0.0f, 0.0f, 0);
        p->ballAngle = 0;
        p->ballDistSq = 1000u * 1000u;
        actReachPlansReset();
        EXPECT_EQ(actPressKickTest(p, x, 0), x < 576 ? 1 : 0) << x;
    }
}

// Not yet allowed to react (the ball was just played), a fast presser
// facing away from the owner close by runs on to where his velocity takes
// him in 16 frames, fractions and all.
TEST_F(PressCover, APresserWhoMayNotReactYetRunsOnAlongHisVelocity)
{
    looseBallAt(700.0f, 0.0f);
    matchState.touchCount = 0;
    PlayerObject *o = actor(16);
    standAt(o, 700.0f, 0.0f, 0);
    matchState.ballOwnerId = o->id;
    matchState.padFocusId[1][0] = o->id;
    PlayerObject *p = actor(5);
    p->cpuCapable = 2;
    matchSetup.cpuLevel = 0;
    standAt(p, 1000.25f, 40.75f, 0);
    p->velX = 10.5f;
    p->velZ = 0.125f;
    p->speed = 6000;
    p->ballDistSq = 300u * 300u + 40u * 40u;
    p->ballAngle = 0x8000;
    p->actState = ACT_ST_PRESS;
    p->actSub = 1;
    prs::subTimer(p) = 32;
    actStatePress(p);
    EXPECT_FLOAT_EQ(p->targetX, 1000.25f + 168.0f);
    EXPECT_FLOAT_EQ(p->targetZ, 40.75f + 2.0f);
}

// A fast presser close to an opposing owner's ball and running its way
// takes the ball off him when the owner is behind him (and sprints); level
// with the owner he goes on to the speed tests, and running 6144 faster than
// the owner within 768 of the ball he does not sprint.
TEST_F(PressCover, APresserPastTheOwnerTakesTheBallAndSprints)
{
    struct Row {
        float ox, oz;   // the owner
        uint32_t ballDistSq;
        bool  takes;
    };
    // Behind him the take-over needs the ball under 320 of him.
    const Row rows[] = {{200.0f, 250.0f, 200u * 200u, false},
                        {-100.0f, 0.0f, 200u * 200u, true},
                        {-100.0f, 0.0f, 320u * 320u - 1u, true},
                        {-100.0f, 0.0f, 320u * 320u, false}};
    for (const Row &r : rows) {
        looseBallAt(200.0f, 0.0f);
        ballObject.direction = 0;
        matchSetup.cpuLevel = 4;
        matchState.touchCount = 10;
        PlayerObject *d = actor(16);
        standAt(d, r.ox, r.oz, 0);
        d->speed = 0;
        matchState.ballOwnerId = d->id;
        matchState.padFocusId[1][0] = d->id;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        standAt(p, 0.0f, 0.0f, 0);
        p->speed = 7000;
        p->ballDistSq = r.ballDistSq;
        p->actState = ACT_ST_PRESS;
        matchState.sideDefending[p->team & 1] = 1;
        EXPECT_EQ(actCpuPressSprint(p, 0, 200), r.takes ? 1 : 0) << r.takes << " " << r.ballDistSq;
        EXPECT_EQ(matchState.ballOwnerId, r.takes ? 0 : d->id) << r.takes << " " << r.ballDistSq;
        EXPECT_EQ(matchState.touchCount, r.takes ? 96 : 10) << r.takes << " " << r.ballDistSq;
    }
    // Beside the owner, 600 from the ball: more than 6144 faster than him he
    // does not sprint; exactly 6144 faster the later tests still send him.
    for (int32_t margin : {6144, 6145}) {
        looseBallAt(200.0f, 0.0f);
        ballObject.direction = 0;
        matchSetup.cpuLevel = 4;
        matchState.touchCount = 10;
        PlayerObject *d = actor(16);
        standAt(d, 200.0f, 250.0f, 0);
        d->speed = 500;
        matchState.ballOwnerId = d->id;
        matchState.padFocusId[1][0] = d->id;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        standAt(p, 0.0f, 0.0f, 0);
        p->speed = 500 + margin;
        p->ballDistSq = 600u * 600u;
        p->actState = ACT_ST_PRESS;
        matchState.sideDefending[p->team & 1] = 1;
        EXPECT_EQ(actCpuPressSprint(p, 0, 600), margin == 6144 ? 1 : 0) << margin;
    }
}

TEST_F(PressCover, OnlyState15SwitchesToTheLooseBallChase)
{
    for (uint8_t state : {15, 67}) {
        // A high loose ball going away from the presser who runs after it.
        looseBallAt(600.0f, 0.0f, -600.0f);
        ballObject.direction = 0;
        ballObject.speed = 0x2000;
        matchState.touchCount = 0;
        PlayerObject *p = actor(5);
        p->cpuCapable = 2;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = 0;
        p->actState = state;
        p->actSub = 1;
        prs::subTimer(p) = 32;
        matchState.padFocusId[0][0] = p->id;   // his side's nearest
        p->ballDistSq = 600u * 600u;
        p->ballAngle = 0;
        actStatePress(p);
        if (state == 15)
            EXPECT_EQ(p->actState, 27);
        else
            EXPECT_NE(p->actState, 27);
    }
}

TEST_F(PressCover, ForwardToleranceIsCappedAtLevel2AndRaisedAbove)
{
    // An opponent owns the ball in the presser's forward area; the run angle
    // differs from the ball's goal line by `off` 256ths of a turn and the
    // ball runs the other way, so only the goal-angle test can decide.
    struct Case {
        uint8_t level;
        float   x, z;    // the ball's place
        int32_t off;
        int32_t want;
    };
    const Case cases[] = {
        {2, 0.0f, 8700.0f, 60, 1}, {2, 0.0f, 8700.0f, 68, 0},   // 71 capped at 64
        {2, 0.0f, 0.0f, 30, 0},                                 // 24: small near the middle
        {3, 0.0f, 0.0f, 60, 1},    {3, 0.0f, 0.0f, 68, 0},      // 48 raised to 64
        {3, 0.0f, 8700.0f, 76, 1},                              // 79 stays
        // Deep and wide in his own half (zone 3): 80 cut to six tenths, 48.
        {3, -10000.0f, 6000.0f, 48, 1}, {3, -10000.0f, 6000.0f, 49, 0},
    };
    mtStandTacticSet(MT_TACTIC_GOAL_SIDE_GAP, 0);
    for (const Case &c : cases) {
        looseBallAt(c.x, c.z);
        matchSetup.cpuLevel = c.level;
        matchState.ballOwnerId = 16;
        PlayerObject *p = actor(5);
        matchState.sideDefending[p->team & 1] = 1;
        p->cpuCapable = 2;
        p->posX = -6000.0f;
        p->posZ = 0.0f;
        p->speed = 0;
        p->actState = ACT_ST_COVER;
        ballObject.goalAngle = 0x8000;
        int32_t a = (0x8000 + c.off * 256) & 0xffff;
        ballObject.direction = static_cast<uint16_t>(a + 0x8000);
        EXPECT_EQ(actCpuPressSprint(p, a, 2000), c.want) << int(c.level) << " " << c.z << " " << c.off;
    }
}

TEST_F(PressCover, CoverKindHoldsUntilItsRefreshAndANewEntryRechooses)
{
    for (uint8_t level : {0, 3}) {
        looseBallAt(0.0f, 0.0f);
        matchSetup.cpuLevel = level;
        PlayerObject *p = actor(5), *o = actor(16);
        matchState.padFocusId[1][0] = o->id;
        p->cpuCapable = 2;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        prs::stepUpFlag(p) = 0;
        // He stands in the opponent's line to goal; while he retargets, the
        // kind falls back to 5.
        o->attackGoalAngle = 0x8000;
        o->playerAngle[p->id] = 0x8000;
        p->stayFrames = 1;
        actCoverKind(p);
        EXPECT_EQ(prs::actionKind(p), 5);
        int32_t life = level < 3 ? 48 : 32;
        EXPECT_EQ(prs::scratchA(p), life);
        p->stayFrames = 0;
        p->actSub = 1;
        for (int i = 1; i < life; i++) {
            actCoverKind(p);
            ASSERT_EQ(prs::actionKind(p), 5) << i;
        }
        actCoverKind(p);
        EXPECT_GE(prs::actionKind(p), 7) << "tight in the lane once refreshed";
        // A fresh entry chooses again at once.
        p->stayFrames = 1;
        p->actSub = 0;
        actCoverKind(p);
        EXPECT_EQ(prs::actionKind(p), 5);
        // Tight marking raises the step-up flag through the gap.
        prs::actionKind(p) = 8;
        prs::stepUpFlag(p) = 0;
        actCoverGap(p);
        EXPECT_EQ(prs::stepUpFlag(p), 1);
    }
}

TEST_F(PressCover, LowLevelsRunToTheCoverPointAtMost5376LessTiredness)
{
    // A computer cover, his side's nearest, runs from a standing start to a
    // chase point far up the pitch (no reach plan is kept yet, so the point
    // is the plans' far marker): below level 2 his run is capped at
    // 5376 - 12t, from level 2 he goes faster and sprints.  The ball was
    // played long enough ago that he closes in on every frame after the
    // entry: the entry frame, and a frame on which he may not close in
    // yet, hand the frame to the ball-watch move, whose own top speed
    // (6400 - 12t) is not the run's cap.
    for (uint8_t level : {0, 1, 2}) {
        looseBallAt(4000.0f, 0.0f);
        ballObject.speed = 0;
        matchState.ballOwnerId = 16;
        matchState.touchCount = 300;   // past any wait: he closes in every frame
        matchSetup.cpuLevel = level;
        PlayerObject *o = placeActor(16, 4000.0f, 0.0f, 0x8000, 0, 0);
        o->velX = o->velZ = 0.0f;
        PlayerObject *p = placeActor(5, -9000.0f, 3000.0f, 0, 0, 0);
        p->cpuCapable = 2;
        p->tiredness = 20;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        matchState.padFocusId[0][0] = p->id;   // his side's nearest: he never leaves
        matchState.padFocusId[1][0] = o->id;
        int32_t fastest = 0;
        for (int f = 0; f < 40 && p->actState == ACT_ST_COVER; f++) {
            actStateCover(p);
            fastest = std::max(fastest, p->speed);
        }
        EXPECT_EQ(p->actState, 22) << int(level);
        if (level < 2) {
            EXPECT_LE(fastest, 5376 - 12 * 20) << int(level);
        } else {
            EXPECT_GT(fastest, 5376 - 12 * 20);
        }
    }
}

TEST_F(PressCover, ThePokeFromTheCoverStartsFromHisFacingAndSpeed)
{
    // The covering run keeps its own values in the state scratch (the cover
    // kind's refresh count, its chase point, the frames covered); the poke
    // of the first-time state takes over the words it reads.
    PlayerObject *p = placeActor(5, -10000.0f, 500.0f, 0x0300, 5000, 0);
    p->actState = ACT_ST_COVER;
    p->actSub = 2;
    prs::scratchZ(p) = 1536;
    prs::scratchA(p) = 31;
    prs::actionKind(p) = 6;
    prs::subTimer(p) = 9;
    prs::scratchC(p) = -9000;
    p->act.scratchB = 777;
    actEnterPokeStretch(p);
    EXPECT_EQ(p->actState, 10);
    EXPECT_EQ(p->actSub, 7);
    EXPECT_EQ(p->act.ftKickDir, 0x0300);
    EXPECT_EQ(p->act.ftStartFacing, 0x0300);
    EXPECT_EQ(p->act.ftStartSpeed, 5000);
    EXPECT_EQ(p->act.ftClearBehind, 0);
    EXPECT_EQ(prs::actionKind(p), 0);
    EXPECT_EQ(prs::subTimer(p), 0);
}

TEST_F(PressCover, CoverPointStaysOnThePitchBesideTheOwnGoal)
{
    // Owned balls near side 0's goal line and corners; a long gap pushes
    // the point past the bounds, which hold it.
    const float balls[][2] = {{-13000.0f, 0.0f}, {-12000.0f, 8600.0f}, {-13400.0f, -8000.0f}, {0.0f, 8700.0f}};
    for (const auto &b : balls) {
        looseBallAt(b[0], b[1]);
        matchState.ballOwnerId = 16;
        PlayerObject *p = actor(5);
        p->posX = b[0] + 3000.0f;
        p->posZ = 0.0f;
        p->velX = p->velZ = 0.0f;
        prs::actionKind(p) = 6;
        actCoverPoint(p, 4096, stb::angleToPred(p, 0));
        EXPECT_GE(ballObject.scratch.posX, -13401.0f) << b[0] << " " << b[1];
        EXPECT_LE(std::abs(ballObject.scratch.posZ), 8665.0f) << b[0] << " " << b[1];
    }
}

// A fast ball straight at a defender who faces his attacking direction, at
// a small gap: he covers from his own next position, fractions and all.
TEST_F(PressCover, HeadOnBallCoversFromHisNextPosition)
{
    looseBallAt(1000.0f, 50.5f);
    ballObject.speed = 0x1000;
    ballObject.direction = 0x8000;   // toward him
    PlayerObject *p = actor(5);
    standAt(p, 100.25f, 50.5f, 0);
    p->aimDir = 0;
    p->velX = 3.5f;
    p->velZ = -1.25f;
    prs::actionKind(p) = 6;
    actCoverPoint(p, 512, stb::angleToPred(p, 0));
    EXPECT_FLOAT_EQ(ballObject.scratch.posX, 103.75f);
    EXPECT_FLOAT_EQ(ballObject.scratch.posZ, 49.25f);
}

// The cover point is the ball's point (owned) or the reach point (loose)
// moved toward his goal, and keeps the fraction of the point it starts
// from: moving 0.75 across the centre line lands at 0.75 + the move, not at
// the move from 0.
TEST_F(PressCover, CoverPointKeepsTheFractionOfThePointItStartsFrom)
{
    for (bool owned : {false, true}) {
        looseBallAt(0.75f, 2000.25f);
        ballObject.scratch.posX = 0.75f;
        ballObject.scratch.posZ = 2000.25f;
        ballObject.speed = 0;
        ballObject.contactKind = 0;
        if (owned)
            matchState.ballOwnerId = 16;
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, 1500.0f, 2000.0f, 0);
        o->velX = o->velZ = 0.0f;
        o->speed = 0;
        matchState.padFocusId[1][0] = o->id;
        standAt(p, -1500.0f, 1500.0f, 0);
        p->aimDir = 0;
        prs::actionKind(p) = 6;
        actCoverPoint(p, 1500, stb::angleToPred(p, 0));
        float dx = ballObject.scratch.posX - 0.75f, dz = ballObject.scratch.posZ - 2000.25f;
        EXPECT_LT(ballObject.scratch.posX, -1000.0f) << owned;
        EXPECT_EQ(dx, std::round(dx)) << owned;
        EXPECT_EQ(dz, std::round(dz)) << owned;
        if (!owned) {
            int32_t a = mtAngleTo(0.75f, 2000.25f, -13465.0f, 0.0f) & 0xffff;
            EXPECT_EQ(ballObject.scratch.posX, 0.75f + static_cast<float>(mtCosMul(a, 1500)));
            EXPECT_EQ(ballObject.scratch.posZ, 2000.25f + static_cast<float>(mtSinMul(a, 1500)));
        }
    }
}

// The gap search tries points from the owner's place toward the goal; the
// place keeps its fraction, so a first trial point 64 on from x = 0.5 lies at
// -63.5 (whole -63), not -64.  A defender 263 beyond it (inside the first
// bound, (2 x 2 + 64) x 1024) stops the search there; 264 beyond does not.
TEST_F(PressCover, GapSearchStartsFromTheOwnersPlaceToTheFraction)
{
    const struct {
        float defenderX;
        bool stopsAtFirst;
    } rows[] = {{200.0f, true}, {201.0f, false}};
    for (const auto &r : rows) {
        looseBallAt(0.5f, 0.0f);
        ballObject.direction = 0;   // running away from his goal: no turn of the line
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, 0.5f, 0.0f, 0);
        matchState.ballOwnerId = o->id;
        standAt(p, r.defenderX, 0.0f, 0x8000);
        p->ballAngle = 0x8000;
        int32_t gap = actCoverGapSearch(p, o, 72);
        if (r.stopsAtFirst)
            EXPECT_EQ(gap, 64) << r.defenderX;
        else
            EXPECT_GT(gap, 64) << r.defenderX;
    }
}

// The cover point's z bound holds the point itself: a loose-ball point that
// comes out at 8665.5 beyond the middle (either side) is put back to 8665.
TEST_F(PressCover, CoverPointZBoundHoldsItsFraction)
{
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // The reach point whose move toward the goal centre ends at 8665.5.
        float z0 = side * 8700.5f, zEnd = 0.0f;
        for (int it = 0; it < 8; it++) {
            int32_t a = mtAngleTo(-6000.0f, z0, -13465.0f, 0.0f) & 0xffff;
            zEnd = z0 + static_cast<float>(mtSinMul(a, 1500));
            if (zEnd == side * 8665.5f)
                break;
            z0 += side * 8665.5f - zEnd;
        }
        ASSERT_EQ(zEnd, side * 8665.5f);
        looseBallAt(-6000.0f, z0);
        ballObject.scratch.posX = -6000.0f;
        ballObject.scratch.posZ = z0;
        ballObject.speed = 0;
        ballObject.contactKind = 0;
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, -4000.0f, side * 8000.0f, 0);
        o->velX = o->velZ = 0.0f;
        o->speed = 0;
        matchState.padFocusId[1][0] = o->id;
        standAt(p, -9000.0f, side * 7000.0f, 0);
        p->aimDir = 0;
        prs::actionKind(p) = 6;
        actCoverPoint(p, 1500, stb::angleToPred(p, 0));
        EXPECT_EQ(ballObject.scratch.posZ, side * 8665.0f);
    }
}

// Whether a covering player may take a loose ball on himself: never when
// the opponents' nearest man is nearer it; always with an owner; else when
// he does not face along the ball's run, or, within 1024, when it comes
// toward him.
TEST_F(PressCover, CoverBeatsTheChaserOnlyWhenNearerAndTheBallSuitsHim)
{
    struct Row {
        uint32_t mine, theirs;
        bool owned;
        uint16_t facing, ballAngle;
        int32_t want;
    } rows[] = {
        {500u * 500u, 400u * 400u, true, 0, 0, 0},          // the opponent is nearer
        {400u * 400u, 400u * 400u, true, 0, 0, 1},          // level, and an owner: his
        {400u * 400u, 900u * 900u, false, 60 * 256, 0, 1},  // facing off the ball's run
        {1024u * 1024u, 1500u * 1500u, false, 0, 0x8000, 0},  // along its run, too far
        {1023u * 1023u, 1500u * 1500u, false, 0, 0x8000, 1},  // near, coming at him
        {1023u * 1023u, 1500u * 1500u, false, 0, 95 * 256, 0},  // near, not toward him
    };
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        ballObject.direction = 0;
        if (r.owned)
            matchState.ballOwnerId = 17;
        PlayerObject *p = actor(5);
        PlayerObject *O = actor(16);
        matchState.padFocusId[O->side & 1][0] = static_cast<uint8_t>(O->id);
        p->ballDistSq = r.mine;
        O->ballDistSq = r.theirs;
        p->facing = r.facing;
        p->ballAngle = r.ballAngle;
        EXPECT_EQ(actCoverBeatsChaser(p), r.want) << r.mine << " " << r.theirs << " " << r.facing << " " << r.ballAngle;
    }
}

// The cover's run-mode choice: a point within 32/256 of the ball's bearing
// never takes the run step, nor does a point farther than 384 unless he
// already runs with it (modes 4 and 5); past those tests, standing between
// the ball and his goal (h = 128), he takes it.
TEST_F(PressCover, CoverRunModeBeyond384KeepsOnlyARunAlreadyTaken)
{
    struct Row {
        uint16_t mode, angT;
        int32_t  d, want;
    } rows[] = {
        {2, 0x4000, 400, 0}, {4, 0x4000, 400, 1}, {5, 0x4000, 400, 1},
        {2, 0x4000, 384, 1}, {4, 0x0800, 400, 0},
    };
    matchSetup.cpuLevel = 2;
    for (const Row &r : rows) {
        looseBallAt(-4000.0f, 0.0f);
        PlayerObject *p = placeActor(5, -5000.0f, 0.0f, 0, 0);
        p->runGait = r.mode;
        prs::actionKind(p) = 1;       // contesting: the low loose ball's test passes
        prs::stepUpFlag(p) = 0;
        const int32_t A0 = mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]) & 0xffff;
        EXPECT_EQ(actCoverRunMode(p, A0, r.angT, r.d), r.want) << r.mode << " " << r.angT << " " << r.d;
    }
}

TEST_F(PressCover, CoverPointTurnsFromTheBallsLineToGoalByTheAngleToTheBall)
{
    // An owned ball up the pitch from his goal, the defender straight behind
    // it on his attacking side, looking back at it; the ball runs toward the
    // other goal.  His angle to the ball lies on his way home, so the cover
    // direction keeps the line from the ball to his goal centre and the
    // point lies on that line, not straight back along his attacking line.
    looseBallAt(0.0f, 4000.0f);
    matchState.ballOwnerId = 16;
    PlayerObject *p = actor(5), *o = actor(16);
    matchState.padFocusId[1][0] = o->id;
    o->velX = o->velZ = 0.0f;
    o->speed = 0;
    p->posX = 2000.0f;
    p->posZ = 4000.0f;
    p->velX = p->velZ = 0.0f;
    p->aimDir = static_cast<uint16_t>(mtAngleTo(-13465.0f, 0.0f, 13465.0f, 0.0f));
    ballObject.direction = p->aimDir;
    ballObject.speed = 0;
    prs::actionKind(p) = 6;
    ballObject.scratch.posX = 0.0f;   // the owner's reach point: the ball
    ballObject.scratch.posZ = 4000.0f;
    actCoverPoint(p, 2000, stb::angleToPred(p, 0));
    int32_t toPoint = mtAngleTo(0.0f, 4000.0f, ballObject.scratch.posX, ballObject.scratch.posZ);
    int32_t toGoal = mtAngleTo(0.0f, 4000.0f, -13465.0f, 0.0f);
    EXPECT_LE(mtAngleDiff8(toPoint, toGoal), 1);
    EXPECT_LT(ballObject.scratch.posZ, 3600.0f);
}

// Near the touchline (the ball beyond 5160 across) a cover direction close to
// his angle to the ball is held within (64 - w) x 256 of the line to goal; the
// ball's place counts to the fraction, so 5160.5 is already beyond.
TEST_F(PressCover, NearTheTouchlineTheCoverDirectionHugsTheLineToGoal)
{
    auto coverAngle = [this](float z) {
        looseBallAt(-8000.0f, z);
        matchState.ballOwnerId = 16;
        PlayerObject *p = actor(5), *o = actor(16);
        matchState.padFocusId[1][0] = o->id;
        o->velX = o->velZ = 0.0f;
        o->speed = 0;
        p->posX = -6000.0f;
        p->posZ = z;
        p->velX = p->velZ = 0.0f;
        p->aimDir = static_cast<uint16_t>(mtAngleTo(-13465.0f, 0.0f, 13465.0f, 0.0f));
        ballObject.direction = p->aimDir;
        ballObject.speed = 0;
        prs::actionKind(p) = 6;
        ballObject.scratch.posX = -8000.0f;
        ballObject.scratch.posZ = z;
        int32_t t = (p->aimDir + 0x8000) & 0xffff;
        actCoverPoint(p, 2000, t + 60 * 256);   // w = 60
        return mtAngleTo(-8000.0f, z, ballObject.scratch.posX, ballObject.scratch.posZ);
    };
    int32_t inside = coverAngle(5160.0f), justBeyond = coverAngle(5160.5f), beyond = coverAngle(5161.0f);
    EXPECT_LE(mtAngleDiff8(justBeyond, beyond), 1);
    EXPECT_GE(mtAngleDiff8(justBeyond, inside), 3);
    int32_t toGoal = mtAngleTo(-8000.0f, 5161.0f, -13465.0f, 0.0f);
    EXPECT_LT(mtAngleDiff8(beyond, toGoal), mtAngleDiff8(inside, toGoal));
    // The hold turns it by (64 - w) x 256 = 1024.
    EXPECT_NEAR(std::abs(static_cast<int16_t>(beyond - inside)), 1024, 32);
}

// Deep in his half (band 4) outside the cover state, with a team-mate already
// in the opponent's lane (less than 48/256 off it), he takes kind 9 only with
// the opponent beyond 5160 across; the opponent's place counts to the fraction.
int32_t band4(int32_t) { return 4; }

TEST_F(PressCover, ATeamMateInTheLaneNearTheTouchlineGivesKind9)
{
    const struct {
        float    oz;
        uint16_t mateOff;   // the team-mate's angle off the lane
        uint8_t  kind;
    } rows[] = {{5160.0f, 0, 5}, {5160.5f, 0, 9}, {-5160.5f, 0, 9}, {5161.0f, 47 * 256, 9}, {5161.0f, 48 * 256, 5}};
    mtCpuAi.playDepthBand = band4;
    for (const auto &r : rows) {
        looseBallAt(0.0f, 0.0f);
        matchSetup.cpuLevel = 3;
        PlayerObject *p = actor(5), *m = actor(6), *o = actor(16);
        matchState.padFocusId[1][0] = o->id;
        matchState.padFocusId[0][0] = m->id;
        p->cpuCapable = 2;
        p->actState = ACT_ST_PRESS;
        p->actSub = 0;
        p->stayFrames = 0;
        prs::stepUpFlag(p) = 0;
        o->posZ = r.oz;
        o->attackGoalAngle = 0;
        o->playerAngle[p->id] = 0x4000;   // he is off the lane (64/256)
        o->playerAngle[m->id] = r.mateOff;   // the team-mate on it, or up to 48/256 off
        actCoverKind(p);
        EXPECT_EQ(prs::actionKind(p), r.kind) << r.oz << " " << r.mateOff;
    }
}

TEST_F(PressCover, SteeredCoverStepsUpOnThePressButton)
{
    looseBallAt(1500.0f, 0.0f);
    matchState.touchCount = 60;
    PlayerObject *p = actor(5);
    p->cpuCapable = 0;
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = p->id;
    ASSERT_NE(mtPlayerHasPad(p), 0);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->facing = 0;
    p->actState = ACT_ST_COVER;
    p->actSub = 1;
    p->inputHeld = 0x200;
    actCoverDecision(p, 0);
    EXPECT_EQ(p->actState, 15);
}

TEST_F(PressCover, HoldBackLeavesWithThreeHoldingOrAForwardPosition)
{
    looseBallAt(6000.0f, 0.0f);
    struct Case {
        int  holding;    // players of his side in 23, him included
        int  outfield;
        bool leaves;
    };
    const Case cases[] = {{1, 4, false}, {3, 4, true}, {1, 15, true}};
    for (const Case &c : cases) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            actor(id)->actState = ACT_ST_RUN_TO_TARGET;
        for (int k = 0; k < c.holding; k++)
            actor(2 + k)->actState = ACT_ST_HOLD_BACK;
        PlayerObject *p = actor(2);
        p->cpuCapable = 2;
        p->actSub = 1;
        p->outfield = static_cast<uint8_t>(c.outfield);
        p->aiPartnerId = 0;
        prs::coverHold(p) = 0;
        actStateHoldBack(p);
        EXPECT_EQ(p->actState == ACT_ST_RUN_TO_TARGET, c.leaves) << c.holding << " " << c.outfield;
    }
}

TEST_F(PressCover, HoldBackPointStaysInFrontOfTheGoalAndJumpsToAKickLine)
{
    // An owner on side 0's goal line: the point stays within |x| 12953.
    looseBallAt(-13400.0f, 0.0f);
    matchState.ballOwnerId = 16;
    PlayerObject *p = holdingBack(actor(3));
    p->posX = -11000.0f;
    p->posZ = 2000.0f;
    actStateHoldBack(p);
    ASSERT_EQ(p->actState, 23);
    EXPECT_GE(prs::scratchC(p), -12953);

    // An opposing kicker striking toward side 0's goal: the point jumps to
    // 2048 ahead of him when that is nearer the goal.
    PlayerObject *k = actor(18);
    k->actState = ACT_ST_KICK;
    k->actSub = 129;
    k->posX = -4000.0f;
    k->posZ = 0.0f;
    k->targetFacing = 0x8000;
    ballObject.scratch.posX = 2000.0f;
    ballObject.scratch.posZ = 0.0f;
    EXPECT_EQ(actCoverKickLine(p), 1);
    EXPECT_NEAR(ballObject.scratch.posX, -6048.0f, 1.0f);
    ballObject.scratch.posX = -9000.0f;
    EXPECT_EQ(actCoverKickLine(p), 0);
    k->actSub = 131;
    EXPECT_EQ(actCoverKickLine(p), 0);
}

// With an owner the holding defender stands 384 deeper on the same line when
// his side's man nearest the ball already stands within 640 of his point.
TEST_F(PressCover, HoldBackPointWithAnOwnerStepsDeeperWhenAMateStandsOnIt)
{
    int32_t gap[2] = {0, 0};
    for (int run = 0; run < 2; run++) {
        looseBallAt(-6000.0f, 1000.0f);
        matchState.ballOwnerId = 16;
        actor(16)->posX = -6000.0f;
        actor(16)->posZ = 1000.0f;
        matchState.sideDefending[0] = 1;   // the other side played it last
        PlayerObject *mate = actor(5);
        matchState.padFocusId[0][0] = mate->id;
        mate->posX = 5000.0f;
        mate->posZ = 5000.0f;
        if (run == 1) {
            mate->posX = static_cast<float>(prs::scratchC(actor(3)));
            mate->posZ = static_cast<float>(prs::scratchD(actor(3)));
        }
        PlayerObject *p = holdingBack(actor(3));
        p->posX = -11000.0f;
        p->posZ = 2000.0f;
        actStateHoldBack(p);
        ASSERT_EQ(p->actState, ACT_ST_HOLD_BACK) << run;
        gap[run] = static_cast<int32_t>(std::lround(std::sqrt(
            std::pow(prs::scratchC(p) + 6000.0, 2) + std::pow(prs::scratchD(p) - 1000.0, 2))));
    }
    EXPECT_NEAR(gap[1] - gap[0], 384, 2);
}

// A pass of the opponents still on its way and faster than 0x2000: the
// holding defender covers its target, not the ball's path; a slow pass, one
// a frame from its receiver or a ball that is no pass is covered on the path.
TEST_F(PressCover, HoldBackCoversAPassInFlightAtItsTarget)
{
    struct Row {
        uint16_t kind, countdown;
        int32_t speed;
        bool atTarget;
    } rows[] = {
        {1, 5, 0x3000, true},
        {1, 5, 0x2000, false},
        {1, 1, 0x3000, false},
        {2, 5, 0x3000, false},
    };
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        ballObject.contactKind = r.kind;
        ballObject.kindCountdown = r.countdown;
        ballObject.speed = r.speed;
        matchState.lastTouchers[0] = 16;
        matchState.touchCount = 0;   // too fresh for him to react
        matchState.passTargetX = -8000;
        matchState.passTargetZ = 3000;
        PlayerObject *p = holdingBack(actor(3));
        standAt(p, -11000.0f, 0.0f, 0);
        actStateHoldBack(p);
        ASSERT_EQ(p->actState, ACT_ST_HOLD_BACK) << r.kind << " " << r.countdown << " " << r.speed;
        float bx = r.atTarget ? -8000.0f : 0.0f, bz = r.atTarget ? 3000.0f : 0.0f;
        int32_t a = mtAngleTo(bx, bz, -13465.0f, 0.0f) & 0xffff;
        EXPECT_EQ(prs::scratchC(p), static_cast<int32_t>(bx) + mtCosMul(a, 2048)) << r.kind << " " << r.countdown << " " << r.speed;
        EXPECT_EQ(prs::scratchD(p), static_cast<int32_t>(bz) + mtSinMul(a, 2048)) << r.kind << " " << r.countdown << " " << r.speed;
    }
}

// A pass he may react to: his own reach point is his point when it is
// clearly nearer than the pass target, to him and to the opponents' man;
// otherwise he covers the ball's path.
TEST_F(PressCover, HoldBackTakesHisOwnReachPointOnlyWhenClearlyNearerThanThePassTarget)
{
    struct Row {
        int32_t targetX;
        float opponentX;
        bool own;
    } rows[] = {
        {-3000, 5000.0f, true},     // the target is far from both
        {-8300, 5000.0f, false},    // the target is about as near to him
        {-3000, -3100.0f, false},   // the opponent stands at the target
    };
    for (const Row &r : rows) {
        looseBallAt(-8500.0f, 2000.0f);
        ballObject.contactKind = 1;
        ballObject.kindCountdown = 5;
        ballObject.speed = 0;
        matchState.lastTouchers[0] = 16;
        matchState.touchCount = 100;
        matchState.passTargetX = r.targetX;
        matchState.passTargetZ = 2000;
        PlayerObject *o = actor(16);
        standAt(o, r.opponentX, 2000.0f, 0);
        matchState.padFocusId[1][0] = o->id;
        PlayerObject *p = holdingBack(actor(3));
        standAt(p, -8500.0f, 2600.0f, 0);
        actStateHoldBack(p);
        int32_t a = mtAngleTo(-8500.0f, 2000.0f, -13465.0f, 0.0f) & 0xffff;
        int32_t wantX = r.own ? -8500 : -8500 + mtCosMul(a, 2048), wantZ = r.own ? 2000 : 2000 + mtSinMul(a, 2048);
        EXPECT_NEAR(prs::scratchC(p), wantX, r.own ? 64 : 0) << r.targetX << " " << r.opponentX;
        EXPECT_NEAR(prs::scratchD(p), wantZ, r.own ? 64 : 0) << r.targetX << " " << r.opponentX;
    }
}

// A pass the player's side did not play, more than a frame from its
// receiver: the gap is measured to its target and the cover point lies on
// the line from that target to his goal.  Any other ball is measured to its
// path and covered from the scratch point.
TEST_F(PressCover, CoverGapAndPointFollowAPassOfTheOpponentsToItsTarget)
{
    struct Row {
        uint8_t lastToucher;
        uint16_t countdown, kind;
        bool atTarget;
    } rows[] = {
        {16, 5, 1, true},
        {MT_NO_ACTOR, 5, 1, true},
        {3, 5, 1, false},    // his own side's pass
        {16, 1, 1, false},   // a frame from its receiver
        {16, 5, 2, false},   // no pass
    };
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        ballObject.speed = 0;
        ballObject.contactKind = r.kind;
        ballObject.kindCountdown = r.countdown;
        matchState.lastTouchers[0] = r.lastToucher;
        matchState.passTargetX = -2000;
        matchState.passTargetZ = 3000;
        ballObject.scratch.posX = 0.0f;
        ballObject.scratch.posZ = 0.0f;
        PlayerObject *o = actor(16);
        standAt(o, 500.0f, 0.0f, 0);
        matchState.padFocusId[1][0] = o->id;
        PlayerObject *p = actor(5);
        standAt(p, 6000.0f, 0.0f, 0);
        p->actState = ACT_ST_HOLD_BACK;
        prs::actionKind(p) = 5;
        EXPECT_EQ(actCoverGap(p), r.atTarget ? 8544 : 6000) << int(r.lastToucher) << " " << r.countdown << " " << r.kind;
        ballObject.scratch.posX = 0.0f;
        ballObject.scratch.posZ = 0.0f;
        actCoverPoint(p, 1000, stb::angleToPred(p, 0));
        float bx = r.atTarget ? -2000.0f : 0.0f, bz = r.atTarget ? 3000.0f : 0.0f;
        int32_t a = mtAngleTo(bx, bz, -13465.0f, 0.0f) & 0xffff;
        EXPECT_EQ(ballObject.scratch.posX, bx + static_cast<float>(mtCosMul(a, 1000))) << int(r.lastToucher) << " " << r.countdown << " " << r.kind;
        EXPECT_EQ(ballObject.scratch.posZ, bz + static_cast<float>(mtSinMul(a, 1000))) << int(r.lastToucher) << " " << r.countdown << " " << r.kind;
    }
}

// The opponents' man played the ball last and it runs well off his
// attacking line: the cover direction turns from the goal line toward the
// ball's run by a step that shrinks as the ball nears the touchline, the
// whole product truncated once (a ball at z 268.9 turns it by 1984, not the
// 1985 of a z truncated first).
TEST_F(PressCover, CoverDirectionTurnsTowardTheBallsRunByItsDistanceFromTheTouchline)
{
    looseBallAt(0.0f, 268.9f);
    matchState.ballOwnerId = 16;
    ballObject.speed = 0;
    PlayerObject *o = actor(16);
    standAt(o, 0.0f, 268.9f, 0);
    matchState.padFocusId[1][0] = o->id;
    matchState.lastTouchers[0] = o->id;
    PlayerObject *p = actor(5);
    standAt(p, 3000.0f, 268.9f, 0);
    p->aimDir = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f));
    ballObject.direction = static_cast<uint16_t>(p->aimDir + 50 * 256);
    prs::actionKind(p) = 5;
    ballObject.scratch.posX = 0.0f;
    ballObject.scratch.posZ = 268.9f;
    actCoverPoint(p, 2000, p->aimDir);
    int32_t t = (p->aimDir + 0x8000) & 0xffff;
    int32_t G = mtAngleTo(0.0f, 268.9f, -13465.0f, 0.0f) & 0xffff;
    int32_t D = mtAngleTurnToward(ballObject.direction, mtAngleTurnToward(G, t, 2048), 1984) & 0xffff;
    EXPECT_EQ(ballObject.scratch.posX, static_cast<float>(mtCosMul(D, 2000)));
    EXPECT_EQ(ballObject.scratch.posZ, 268.9f + static_cast<float>(mtSinMul(D, 2000)));
}

// A loose ball is too fresh to react to for (99 - A0) / 20 frames plus a
// base: the level's for a computer player, 18 at any level for a steered one.
TEST_F(PressCover, ReactionDelayByLevelAndControl)
{
    struct Row {
        uint8_t control, level;
        int32_t base;
    } rows[] = {{0, 0, 18}, {0, 4, 18}, {2, 0, 80}, {2, 2, 32}, {2, 4, 18}};
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        matchSetup.cpuLevel = r.level;
        PlayerObject *p = actor(5);
        standAt(p, 1000.0f, 0.0f, 0);
        p->speed = 0;
        p->cpuCapable = r.control;
        int32_t limit = (99 - actAbility(p, 1, 11, 20)) / 20 + r.base;
        matchState.touchCount = static_cast<uint16_t>(limit - 1);
        EXPECT_EQ(actReactionDelay(p), 1) << int(r.control) << " " << int(r.level);
        matchState.touchCount = static_cast<uint16_t>(limit);
        EXPECT_EQ(actReactionDelay(p), 0) << int(r.control) << " " << int(r.level);
    }
}

// A player already running on to the loose ball reacts at once: running
// straight (facing within 32 of his heading) at 4352 or more with the ball
// within 64 of his facing; otherwise the fresh ball still holds him.
TEST_F(PressCover, ARunnerOntoTheLooseBallHasNoReactionDelay)
{
    struct Row {
        int32_t speed, ballOff, headingOff;   // offsets from his facing, in 1/256 turns
        int32_t want;
    } rows[] = {{6000, 0, 0, 0},  {4352, 64, 32, 0}, {6000, 65, 0, 1},
                {4351, 0, 0, 1},  {6000, 0, 33, 1}};
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        matchSetup.cpuLevel = 2;
        PlayerObject *p = actor(5);
        standAt(p, 1000.0f, 0.0f, 0x8000);
        p->cpuCapable = 2;
        p->tiredness = 0;
        p->speed = r.speed;
        p->ballAngle = static_cast<uint16_t>(0x8000 + r.ballOff * 256);
        p->heading = static_cast<uint16_t>(0x8000 + r.headingOff * 256);
        matchState.touchCount = 0;
        EXPECT_EQ(actReactionDelay(p), r.want) << r.speed << " " << r.ballOff << " " << r.headingOff;
    }
}

// The side's nearest presser keeps his press one more frame while the
// owned ball is within 448 of him and nothing else holds.
TEST_F(PressCover, PressExtendsWithinReachOfTheOwnedBall)
{
    const uint32_t dists[] = {447u * 447u, 448u * 448u};
    for (uint32_t dsq : dists) {
        looseBallAt(0.0f, 0.0f);
        matchSetup.cpuLevel = 2;
        matchState.ballOwnerId = 16;
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, 0.0f, 0.0f, 0x8000);   // facing him
        o->velX = o->velZ = 0.0f;
        standAt(p, -1500.0f, 0.0f, 0x4000);
        matchState.padFocusId[0][0] = p->id;
        matchState.padFocusId[1][0] = o->id;
        ballObject.direction = 0x8000;
        p->ballDistSq = dsq;
        EXPECT_EQ(actPressExtend(p, 0x4000), dsq < 448u * 448u ? 1 : 0) << dsq;
    }
}

// Mode 1 of the covering choice (level 1, B0 below 70): he steps up with
// the ball both deep (X0 below -10265) and central (Z below 4648); with the
// ball short of -6732.5 and the goal line within 56/256 of his facing he
// holds (where the challenge would go in); otherwise he challenges (nothing
// while in the motions 610-613).
// Mode 2 (level 2): he steps up while the ball lies within the step-up
// radius of his goal, 160 x (R / 14) + 4224 with R the team's cover depth
// shifted by its strategy; just outside it, far from the ball, he holds.
// With the step-up flag raised he steps up on a still owner while the ball
// is under scratchE / 8 + 4V + 512 of him; at that distance he holds (level
// 0, control kind 1: cover mode 0).
TEST_F(PressCover, CoverStepsUpOnTheFlagWithinItsReach)
{
    for (int32_t off : {-1, 0}) {
        matchSetup.cpuLevel = 0;
        PlayerObject *p = coverFacingAnOwner(16, 0);
        p->cpuCapable = 1;
        prs::stepUpFlag(p) = 1;
        prs::scratchE(p) = 80;
        int32_t reach = 80 / 8 + 4 * actAbility(p, 6, 0, 40) + 512;   // middle press setting: V = B5
        p->ballDistSq = static_cast<uint32_t>(reach * reach + off);
        EXPECT_EQ(actCoverDecision(p, 0), off < 0 ? 1 : 0) << off;
        EXPECT_EQ(p->actState, off < 0 ? ACT_ST_PRESS : ACT_ST_COVER) << off;
    }
}

// Long in defence (128 frames), a cover of control kind 2 raises the step-up
// flag when he stands further up than his side's chaser, to the fraction:
// both in one unit still count.
TEST_F(PressCover, LongInDefenceTheCoverAheadOfTheChaserRaisesTheStepUpFlag)
{
    const struct {
        float   px, cx;
        uint8_t flag;
    } rows[] = {{-8000.2f, -8000.7f, 1}, {-8000.7f, -8000.2f, 0}};
    for (const auto &r : rows) {
        matchSetup.cpuLevel = 0;
        PlayerObject *p = coverFacingAnOwner(16, 0);
        PlayerObject *c = placeActor(6, r.cx, 0.0f, 0, 0, 0);
        matchState.padFocusId[0][1] = static_cast<uint8_t>(c->id);
        mtStandTacticSet(MT_TACTIC_DEFENDING_FRAMES, 128);
        p->posX = r.px;
        prs::stepUpFlag(p) = 0;
        prs::scratchE(p) = 0;
        p->ballDistSq = 3000u * 3000u;
        actCoverDecision(p, 0);
        EXPECT_EQ(prs::stepUpFlag(p), r.flag) << r.px << " " << r.cx;
    }
    mtStandTacticReset();
}

// The step-up flag goes up once he has covered longer than the wait of his
// level: 15, 12, 5, 4, 3, 3 seconds for levels 0-5 (level 6 as 5), and a
// computer player (control kind 2) waits at least as level 2 does.
TEST_F(PressCover, TheStepUpFlagRisesAfterTheWaitOfHisLevel)
{
    const struct {
        uint8_t level, control;
        int32_t seconds;
    } rows[] = {{0, 1, 15}, {1, 1, 12}, {2, 1, 5}, {3, 1, 4}, {4, 1, 3}, {5, 1, 3}, {6, 1, 3}, {0, 2, 5}, {3, 2, 4}};
    mtStandTacticSet(MT_TACTIC_DEFENDING_FRAMES, 0);
    for (const auto &r : rows) {
        for (int32_t over : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "level " << int(r.level) << " control " << int(r.control) << " over "
                                            << over);
            matchSetup.cpuLevel = r.level;
            PlayerObject *p = coverFacingAnOwner(16, 0);
            p->cpuCapable = r.control;
            prs::stepUpFlag(p) = 0;
            prs::scratchE(p) = actFramesForSpeed(r.seconds * gameSettings.frameRate) + over;
            p->ballDistSq = 3000u * 3000u;
            actCoverDecision(p, 0);
            EXPECT_EQ(prs::stepUpFlag(p), over);
        }
    }
    mtStandTacticReset();
}

// Up to level 2 a moving ball far from him on the line to his goal keeps
// him covering; from level 3 the same deep, central ball held by the
// opposing keeper makes him step up.
TEST_F(PressCover, CoverHoldsOnAMovingFarBallUpToLevel2)
{
    for (uint8_t level : {2, 3}) {
        matchSetup.cpuLevel = level;
        PlayerObject *p = placeActor(5, -8000.0f, 0.0f, 0, 0, 0);
        uint16_t u = static_cast<uint16_t>(prs::angleToOwnGoal(p));
        p = coverFacingAnOwner(12, u);
        ballObject.speed = 3000;
        p->ballDistSq = 3000u * 3000u;
        EXPECT_EQ(actCoverDecision(p, u), level <= 2 ? 0 : 1) << int(level);
        EXPECT_EQ(p->actState, level <= 2 ? ACT_ST_COVER : ACT_ST_PRESS) << int(level);
    }
}

TEST_F(PressCover, CoverModesOneAndTwoStepUpOnlyWithTheBallNearTheGoal)
{
    struct Row {
        int32_t X0, Z;
        uint16_t motion, facing;
        int32_t want;
    } rows[] = {
        {-11000, 4000, 610, 0x8000, 1},   // deep and central: step up
        {-11000, 5000, 610, 0x8000, 0},   // wide: the challenge, held by 610
        {-10000, 4000, 610, 0x8000, 0},   // not deep enough: the same
        {-6000, 4000, 0, 0x8000, 0},      // facing the goal line: hold
    };
    for (const Row &r : rows) {
        looseBallAt(static_cast<float>(r.X0), static_cast<float>(r.Z));
        ballObject.goalAngle = 0x8000;
        PlayerObject *p = placeActor(5, static_cast<float>(r.X0 + 4000), static_cast<float>(r.Z - 4000), r.facing, 0, 0);
        p->motion->motionId = r.motion;
        p->actState = ACT_ST_COVER;
        p->actSub = 1;
        p->cpuCapable = 1;   // control kind 2 would cover at mode 2 at least
        p->ballDistSq = 5000u * 5000u;
        EXPECT_EQ(coverByLevel(p, 1, 50, 0, r.X0, r.Z), r.want) << r.X0 << " " << r.Z << " " << r.facing;
        EXPECT_EQ(p->actState == ACT_ST_COVER, r.want == 0) << r.X0 << " " << r.Z << " " << r.facing;
    }
    int32_t R = aiTendencyShift(static_cast<uint8_t>(12 * mtTeamAi.tacticValue(0, MT_TACTIC_COVER_DEPTH)),
                                mtTeamAi.tacticValue(0, MT_TACTIC_STRATEGY));
    int32_t radius = 160 * (R / 14) + 4224;
    for (int32_t off : {radius - 1, radius}) {
        float bx = static_cast<float>(-13465 + off);
        looseBallAt(bx, 0.0f);
        PlayerObject *p = actor(5);
        standAt(p, -6000.0f, 3000.0f, 0);
        p->actState = ACT_ST_COVER;
        p->actSub = 1;
        p->cpuCapable = 2;
        p->ballDistSq = 5000u * 5000u;
        int32_t got = coverByLevel(p, 2, 50, 0, -13465 + off, 0);
        EXPECT_EQ(got, off < radius ? 1 : 0) << off;
        EXPECT_EQ(p->actState, off < radius ? ACT_ST_PRESS : ACT_ST_COVER) << off;
    }
}

// The kind's rule on the gap, with an owned ball 900 from the defender and a
// search that finds him at once (he stands between the ball and his goal):
// kind 1 at least 512, 5 at least 1024 and the ball distance, 6 at least
// 512, the others held at 512 short of the ball distance; kind 8 raises the
// step-up flag.
TEST_F(PressCover, CoverGapByKindWithTheDefenderBetweenBallAndGoal)
{
    struct Row {
        uint8_t kind;
        int32_t gap;
    } rows[] = {{1, 512}, {5, 1024}, {6, 512}, {7, 388}, {8, 388}, {4, 388}};
    for (const Row &r : rows) {
        looseBallAt(0.0f, 0.0f);
        matchState.ballOwnerId = 16;
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, 0.0f, 0.0f, 0x8000);
        matchState.padFocusId[1][0] = o->id;
        o->attackGoalAngle = o->playerAngle[p->id] = 0x8000;
        standAt(p, -900.0f, 0.0f, 0);
        p->ballAngle = 0;
        p->actState = ACT_ST_HOLD_BACK;
        prs::actionKind(p) = r.kind;
        prs::stepUpFlag(p) = 0;
        EXPECT_EQ(actCoverGap(p), r.gap) << int(r.kind);
        EXPECT_EQ(prs::stepUpFlag(p), r.kind == 8 ? 1 : 0) << int(r.kind);
    }
}

// Close beside the opponent who owns the ball, the early exits passed: he
// moves side-on only while both face the same way (within 32/256).
TEST_F(PressCover, SideStepBesideTheOwnerOnlyWhenFacingHisWay)
{
    for (uint16_t oFacing : {uint16_t(0), uint16_t(32 * 256), uint16_t(0x4000)}) {
        looseBallAt(300.0f, 0.0f);
        ballObject.direction = 0x8000;
        PlayerObject *p = actor(5), *o = actor(16);
        standAt(p, 0.0f, 0.0f, 0);
        p->speed = 0;
        p->tiredness = 0;
        p->ballAngle = 0;
        standAt(o, 300.0f, 0.0f, oFacing);
        o->speed = 5000;
        matchState.ballOwnerId = o->id;
        matchState.padFocusId[1][0] = o->id;
        EXPECT_EQ(actSideStepTest(p, 0, 0, 300), oFacing < 32 * 256 ? 1 : 0) << oFacing;
    }
}

// Tight marking (kind 8) pulls the point's x toward the defender: halfway
// when he stands more than 128 off the point's z, else by the percentage
// 100 - |dz| / 3.
TEST_F(PressCover, TightMarkingPullsThePointTowardHim)
{
    // Far across (|dz| above 128) the point goes halfway to him, fraction
    // kept; close across it is pulled by the lerp.
    const float rows[][2] = {{500.0f, 1000.0f}, {500.0f, 90.0f}, {500.5f, 1000.0f}};
    for (const auto &row : rows) {
        const float px = row[0], pz = row[1];
        looseBallAt(0.0f, 0.0f);
        ballObject.scratch.posX = 0.0f;
        ballObject.scratch.posZ = 0.0f;
        PlayerObject *o = actor(16), *p = actor(5);
        standAt(o, 2000.0f, 0.0f, 0);
        o->velX = o->velZ = 0.0f;
        matchState.padFocusId[1][0] = o->id;
        standAt(p, px, pz, 0);
        p->aimDir = 0;
        prs::actionKind(p) = 8;
        actCoverPoint(p, 1000, stb::angleToPred(p, 0));
        float x = static_cast<float>(mtCosMul(mtAngleTo(0.0f, 0.0f, -13465.0f, 0.0f) & 0xffff, 1000));
        float want = pz > 128.0f ? (px + x) / 2.0f : aiLerpPercent(px, x, 100.0f - 30.0f);
        EXPECT_EQ(ballObject.scratch.posX, want) << px << " " << pz;
    }
}

// With two of his side holding back, he leaves when his side's chaser
// stands deeper than both him and the ball, fractions of a unit counting.
TEST_F(PressCover, HoldBackLeavesWhenTheChaserStandsDeeperThanHimAndTheBall)
{
    for (float cx : {-5000.6f, -4999.6f}) {
        looseBallAt(0.0f, 0.0f);
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            actor(id)->actState = ACT_ST_RUN_TO_TARGET;
        actor(3)->actState = ACT_ST_HOLD_BACK;
        PlayerObject *p = actor(2), *c = actor(4);
        standAt(c, cx, 3000.0f, 0);
        matchState.padFocusId[0][1] = c->id;
        standAt(p, -5000.2f, 0.0f, 0);
        p->playerDistSq[c->id] = 3000u * 3000u;
        holdingBack(p);
        p->aiPartnerId = 0;
        prs::coverHold(p) = 0;
        actStateHoldBack(p);
        EXPECT_EQ(p->actState == ACT_ST_RUN_TO_TARGET, cx < -5000.2f) << cx;
    }
}

// A loose ball's point 8 in front of his goal: 2048 while it lies at or
// beyond -9241 (its fraction counting), deeper 768 out wide and half the
// distance to the touchline plus 768 in the middle.
TEST_F(PressCover, HoldBackGapOnALooseBallByItsDepthAndWidth)
{
    struct Row {
        float x, z;
        int32_t gap;
    } rows[] = {{-9241.0f, 0.0f, 2048}, {-9241.5f, 0.0f, 5132}, {-10000.0f, 6000.0f, 768},
                {-10000.0f, 1000.0f, 4632}};
    for (const Row &r : rows) {
        looseBallAt(r.x, r.z);
        matchState.touchCount = 0;   // too fresh for him to react
        PlayerObject *p = holdingBack(actor(3));
        standAt(p, -11000.0f, 0.0f, 0);
        prs::actionKind(p) = 5;
        actStateHoldBack(p);
        ASSERT_EQ(p->actState, ACT_ST_HOLD_BACK) << r.x << " " << r.z;
        int32_t a = mtAngleTo(r.x, r.z, -13465.0f, 0.0f) & 0xffff;
        EXPECT_EQ(prs::scratchC(p), static_cast<int32_t>(r.x) + mtCosMul(a, r.gap)) << r.x << " " << r.z;
        EXPECT_EQ(prs::scratchD(p), static_cast<int32_t>(r.z) + mtSinMul(a, r.gap)) << r.x << " " << r.z;
    }
}

// The hold-back point is the moved point in whole units: a loose ball half
// a unit past the centre line, covered 2048 toward his goal, gives the
// truncation of 1000.5 - 2048 (-1047), not 1000 - 2048.
TEST_F(PressCover, HoldBackPointTruncatesTheMovedPointNotItsStart)
{
    looseBallAt(1000.5f, 0.0f);
    matchState.touchCount = 0;   // too fresh for him to react
    PlayerObject *p = holdingBack(actor(3));
    standAt(p, -11000.0f, 0.0f, 0);
    prs::actionKind(p) = 5;
    actStateHoldBack(p);
    ASSERT_EQ(p->actState, ACT_ST_HOLD_BACK);
    int32_t a = mtAngleTo(1000.5f, 0.0f, -13465.0f, 0.0f) & 0xffff;
    ASSERT_EQ(mtCosMul(a, 2048), -2048);
    EXPECT_EQ(prs::scratchC(p), -1047);
    EXPECT_EQ(prs::scratchD(p), 0);
}

// Holding back, waiting (sub-state 2) 300 from his point 2048 in front of a
// loose ball: once the wait is over he runs again when the point lies
// farther than the wait distance less his composure plus 164, and only when
// he may react to the ball; while the wait runs he keeps waiting.
TEST_F(PressCover, HoldBackWaitEndsBeyondItsDistanceOnceReady)
{
    struct Row {
        uint16_t age;
        int32_t  wait;
        uint8_t  composure, timer;
        uint16_t sub;   // afterwards
    } rows[] = {
        {100, 185, 50, 0, 1},   // 300 > 185 - 50 + 164
        {100, 186, 50, 0, 2},   // 300 is not beyond 300
        {100, 230, 100, 0, 1},  // 300 > 230 - 100 + 164
        {0, 150, 50, 0, 2},     // he may not react yet
        {100, 150, 50, 3, 2},   // the wait still runs
    };
    for (const Row &r : rows) {
        looseBallAt(-9241.0f, 0.0f);
        matchState.touchCount = r.age;
        PlayerObject *p = holdingBack(actor(3));
        const int32_t a = mtAngleTo(-9241.0f, 0.0f, -13465.0f, 0.0f) & 0xffff;
        const float px = static_cast<float>(-9241 + mtCosMul(a, 2048)) - 300.0f;
        standAt(p, px, 0.0f, 0);
        prs::actionKind(p) = 5;
        p->actSub = 2;
        prs::subTimer(p) = r.timer;
        prs::scratchF(p) = r.wait;
        p->tackleRating = r.composure;
        actStateHoldBack(p);
        ASSERT_EQ(p->actState, ACT_ST_HOLD_BACK) << r.age << " " << r.wait;
        EXPECT_EQ(p->actSub, r.sub) << r.age << " " << r.wait << " " << int(r.composure) << " " << int(r.timer);
    }
}

// A cover who reaches his wait distance (here his kept point, the owner
// too fresh on the ball for him to close in) starts waiting for the frames
// of his level: 10, 10, 8, 6, 4, 4, 4.
TEST_F(PressCover, CoverWaitsTheFramesOfHisLevel)
{
    const int32_t want[7] = {10, 10, 8, 6, 4, 4, 4};
    for (uint8_t level = 0; level <= 6; level++) {
        matchSetup.cpuLevel = level;
        PlayerObject *p = coverFacingAnOwner(16, 0x8000);
        matchState.touchCount = 0;   // he may not react yet: no closing in
        matchState.padFocusId[0][0] = static_cast<uint8_t>(p->id);   // his side's nearest: he stays
        prs::scratchC(p) = static_cast<int32_t>(p->posX);
        prs::scratchD(p) = static_cast<int32_t>(p->posZ);
        prs::subTimer(p) = 0;
        actStateCover(p);
        EXPECT_EQ(prs::subTimer(p), want[level]) << int(level) << " state " << int(p->actState) << "." << p->actSub;
    }
}

// The wait before closing in, against his base count m (level 2): level 0
// 2m + 8, 1 16m / 10 + 5, 3 9m / 10, 4 7m / 10, 5 6m / 10, 6 m; a steered
// player waits m at any level.  He half faces the ball (no early 0, no
// heading term), it is near and runs back along his line to it.
TEST_F(PressCover, CoverWaitFramesScaleWithTheLevel)
{
    auto waitAt = [this](uint8_t level, uint8_t control, uint16_t motion = 19) {
        matchSetup.cpuLevel = level;
        looseBallAt(500.0f, 0.0f);
        PlayerObject *p = placeActor(5, 0.0f, 0.0f, 60 * 256, 0, motion);
        p->tiredness = 40;
        p->speed = 0;
        p->cpuCapable = control;
        p->ballDistSq = 500u * 500u;
        ballObject.direction = 0x8000;
        return actCoverWaitFrames(p);
    };
    const int32_t m = waitAt(2, 2);
    ASSERT_GT(m, 10);
    const int32_t want[7] = {2 * m + 8, 16 * m / 10 + 5, m, 9 * m / 10, 7 * m / 10, 6 * m / 10, m};
    for (uint8_t level = 0; level <= 6; level++) {
        EXPECT_EQ(waitAt(level, 2), want[level]) << int(level);
        EXPECT_EQ(waitAt(level, 0), m) << int(level);
    }
    // Standing (motion 0) he reacts sooner: 6m / 10 - 4.
    EXPECT_EQ(waitAt(2, 2, 0), 6 * m / 10 - 4);
}

// Away from the ball's group and within 4608 of his goal, the distance he
// stops short by: the level's table (1024, 224, 160, 128, 96, 96, 96), the
// computer's own players at least at level 2, 96 for a steered player.
TEST_F(PressCover, CoverDistanceNearHisGoalByLevelAndControl)
{
    const int32_t table[7] = {1024, 224, 160, 128, 96, 96, 96};
    for (uint8_t level = 0; level <= 6; level++) {
        matchSetup.cpuLevel = level;
        looseBallAt(10000.0f, 0.0f);
        PlayerObject *p = actor(5);
        standAt(p, -11000.0f, 0.0f, 0);
        matchState.padFocusId[0][0] = matchState.padFocusId[0][1] = 9;
        for (uint8_t control : {0, 1, 2}) {
            p->cpuCapable = control;
            int32_t want = control == 0 ? 96 : table[control == 2 && level < 2 ? 2 : level];
            EXPECT_EQ(actCoverDistance(p), want) << int(level) << " " << int(control);
        }
    }
}

TEST_F(PressCover, TeamStandInRecordsEveryTacticCall)
{
    matchSetup.cpuLevel = 4;
    uint32_t before = mtStandTacticCalls(MT_TACTIC_CPU_LEVEL);
    EXPECT_EQ(prs::level(), 4);
    EXPECT_EQ(mtStandTacticCalls(MT_TACTIC_CPU_LEVEL), before + 1);
    mtStandTacticSet(MT_TACTIC_PRESS, 2);
    EXPECT_EQ(mtTeamAi.tacticValue(0, MT_TACTIC_PRESS), 2);
    mtStandTacticReset();
    EXPECT_EQ(mtTeamAi.tacticValue(0, MT_TACTIC_PRESS), 1);
    EXPECT_EQ(mtStandTacticCalls(MT_TACTIC_PRESS), 1u);
}

}  // namespace

// A cover meeting a loose ball measures the opponent against the target of
// a pass still on its way and faster than 0x2000; otherwise against the
// opponent's own reach point.  The target lies far off, so against it the
// cover gives the contest up (kind 2); the opponent's own point, near the
// ball, keeps him contesting (kind 1).
TEST_F(PressCover, ALooseBallContestMeasuresAPassInFlightAtItsTarget)
{
    struct Row {
        uint16_t framesLeft;
        int32_t speed, kind;
    } rows[] = {{20, 0x2001, 2}, {20, 0x2000, 1}, {1, 0x3000, 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.framesLeft << " " << r.speed);
        looseBallAt(-7000.0f, 0.0f);
        PlayerObject *p = placeActor(5, -8000.0f, 0.0f, 0, 0, 0);
        PlayerObject *O = placeActor(16, -6500.0f, 300.0f, 0x8000, 0, 0);
        matchState.padFocusId[O->side & 1][0] = static_cast<uint8_t>(O->id);
        matchState.padFocusId[p->side & 1][0] = 3;
        ballObject.contactKind = 1;
        ballObject.kindCountdown = r.framesLeft;
        ballObject.speed = r.speed;
        ballObject.direction = 0x8000;
        matchState.passTargetX = -2000;
        matchState.passTargetZ = 6000;
        matchState.touchCount = 40;
        matchState.lastTouchers[0] = static_cast<uint8_t>(O->id);
        p->actState = ACT_ST_COVER;
        p->actSub = 1;
        p->cpuCapable = 2;
        prs::coverHold(p) = 10;
        prs::actionKind(p) = 2;
        actStateCover(p);
        ASSERT_EQ(p->actState, ACT_ST_COVER);
        EXPECT_EQ(prs::actionKind(p), r.kind);
    }
}
