// Plan 1: the computer holder carries the ball.  Every frame he asks in a
// fixed order whether a pass, a shot, a trick or a change of plan is
// better (phase A, by the plan state); then the state chooses his run
// direction (phase B), and a common tail writes it into his input word.
// The plan state is the plan parameter, with the plan countdown:
//   0 entry, 1 carry and look for options, 2 hold the ball wide, 3 deep
//   run, 4 hold up, 5 carry, 6 cut toward goal from wide, 7 cut in,
//   8 turn back toward the middle, 9 run at the defence, 10 long run,
//   11 carry on from a held ball.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"

// Runs one frame of the holder's carry. cpuPlan1Carry freezes side, run angle and depth band in a
// Carry, settles an entry state, then lets phaseA pick the handler for the state; a handler that
// has settled the frame returns END, otherwise phaseB picks the one that chooses a direction.
// State and countdown live in the player's plan words, not in the Carry, so a change made in phase
// A is seen by phase B and by the next frame. Per-side flags in aiScratch, such as deepAttackFlag,
// carry decisions from one frame to the next. The public tests at the end serve the handlers of
// both phases.
static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

enum Flow { END, PHASE_B };

// Filled once at the start of cpuPlan1Carry. The state is not held here: handlers must read it
// through state(), because it can change during the frame.
struct Carry {
    PlayerObject *p;
    int32_t side;
    int32_t r;      // his run angle on entry
    int32_t band;   // depth band
};

int32_t runSkill(const PlayerObject *p) { return aiS(p, 5, 0, 40); }   // a5
int32_t dribbleSkill(const PlayerObject *p) { return aiS(p, 1, 21, 40); }
bool owned() { return matchState.ballOwnerId != 0; }
// Hands out a reference into the plan words, so an assignment through state() or countdown()
// changes the stored plan.
int32_t &state(PlayerObject *p) { return cpuPlanParamW(p); }
int32_t &countdown(PlayerObject *p) { return cpuPlanCountdownW(p); }
// Apply, then a new state with its countdown.
void enter(PlayerObject *p, int32_t s, int32_t cd) { cpuPlanStep(p, s, cd); }
void enterKeep(PlayerObject *p, int32_t s)
{
    // Stores no countdown, so the old value runs on; cutInOver relies on this by writing 48 before
    // it calls here.
    cpuPlanApply(p);
    state(p) = s;
}
bool keeperWithin(const PlayerObject *p, int32_t d) { return p->playerDistSq[mtOtherTeamFirstId(p->id)] < cpuSq(d); }
const PlayerObject *otherNearest(const PlayerObject *p) { return aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1)); }
int32_t D(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    return cpuTryDirectedPass(p, dir & 0xffff, kind, tol);
}
// The cross order, starting toward the middle of the pitch's width.
int32_t crossOrder(const PlayerObject *p) { return p->posZ > 0.0f ? AI_ORDER_2 : AI_ORDER_6; }
// The forward and the backward diagonal toward the middle.
int32_t forwardMiddle(const PlayerObject *p)
{
    // The side swaps the two tables because the teams play in opposite x directions.
    // backwardMiddle uses the same pairs the other way round: where this gives AI_ORDER_3, it
    // gives AI_ORDER_1. Change the two functions together.
    if (p->posZ > 0.0f)
        return p->side ? AI_ORDER_3 : AI_ORDER_1;
    return p->side ? AI_ORDER_5 : AI_ORDER_7;
}
int32_t backwardMiddle(const PlayerObject *p)
{
    if (p->posZ > 0.0f)
        return p->side ? AI_ORDER_1 : AI_ORDER_3;
    return p->side ? AI_ORDER_7 : AI_ORDER_5;
}
bool diffAtLeast(int32_t a, int32_t b, int32_t n) { return cpuDiff(a, b) >= n; }

// The common tail: the direction (or a pass or shot instead) into his
// input word.
void commonTail(PlayerObject *p, int32_t a)
{
    int32_t side = aiSide(p);
    int32_t play = p->aimDir;
    int32_t bg = cpuBallGoalAngle(p);
    bool skip = false;
    if (cpuNone(a)) {
        if (cpuLane(p, play, 48, cpuSq(1536)) && aiAbsTrunc(p->posX) < 11929) {
            a = play;
        } else if (aiAbsTrunc(p->posX) < 12697) {
            int32_t t = p->posZ >= 0.0f ? 1 : -1;
            // Both t and the side flip the turn, so that it leans toward the middle for either
            // team: on side 0 with aimDir 0 at posZ 3000 it gives 0x2000, an eighth of a turn
            // toward lower z.
            int32_t e = (side == 0 ? play + 0x2000 * t : play - 0x2000 * t) & 0xffff;
            if (cpuLane(p, e, 48, cpuSq(1536)))
                a = e;
        }
        skip = cpuNone(a);
    }
    if (!skip) {
        if (cpuDiff(play, p->facing) <= 32 && cpuDiff(play, a) >= 64 && (D(p, bg, 2, 0x3800) || D(p, bg, 1, 0x3000)))
            return;
        if (cpuPlayInOwnHalf(p) && cpuDiff(p->facing, a) > 64 && cpuPassUnderPressure(p))
            return;
    }
    if (cpuShootIfInRange(p, a))
        return;
    int32_t level = aiScratch.planLevel;
    // planLevel picks the danger test: cpuTurnTooSharp below 3, cpuClearTest from 3 up. Only the
    // higher levels get a last pass toward the own goal before plan 12 takes over.
    if (owned() && ((level < 3 && cpuTurnTooSharp(p, a)) || (level >= 3 && cpuClearTest(p)))) {
        if (level >= 3 && D(p, p->ownGoalAngle, 2, 0x4000))
            return;
        cpuPlanSet(p, 12);
        return;
    }
    if (cpuNone(a)) {
        if (D(p, bg, 1, 0x8000))
            return;
        a = cpuDefaultDirection(p);
    }
    // phaseB clears holderDashFlag before any direction handler runs, so a flag found set here was
    // raised in this frame.
    cpuSteer(p, a, aiScratch.holderDashFlag[side]);
}

// Act: the direction's own attempts, then the common tail.
void act(PlayerObject *p, int32_t a)
{
    if (!cpuPlan1DirectionAct(p, a))
        commonTail(p, a);
}

// ---------------------------------------------------------------------------
// Phase A by state.

Flow stateOne(const Carry &c)
{
    PlayerObject *p = c.p;
    // The order is the priority: the first attempt that succeeds ends the frame, and the later
    // ones are not called at all, nor are their random draws made.
    if (cpuEscapePass(p, 0) || cpuEscapePass(p, 1) || cpuEscapePass(p, 3) || cpuTryShot(p) ||
        cpuTryPassOptions(p, 0) || cpuTryWideDribble(p) || cpuTryThirdManPass(p) || cpuPlan1TimeUp(p) ||
        cpuPlan1LongRun(p) || cpuPassUnderPressure(p) || cpuReleaseToRunner(p) || cpuFeintTry(p))
        return END;
    // A running countdown holds back the changes of state below, but not the attempts above, which
    // may still send him on a long run.
    if (countdown(p) != 0)
        return PHASE_B;
    if (cpuHoldUpWanted(p)) {
        enter(p, 4, 48);
        return END;
    }
    if (cpuCutInWanted(p)) {
        enter(p, 7, 16);
        return END;
    }
    if (cpuPlan1GoDeep(p)) {
        enter(p, 3, 128);
        return END;
    }
    uint8_t mode = aiScratch.attackMode[c.side];
    // Plan 2 moves to plan 1 once cpuBuildUpDone holds, so going back needs that test to fail;
    // otherwise the two plans would pass him to and fro.
    if (cpuBuildUpDone(p) == 0 && mode >= 4 && mode <= 6) {
        cpuPlanSet(p, 2);
        return END;
    }
    if (cpuPlan1HoldWide(p)) {
        enter(p, 2, 48);
        return END;
    }
    int32_t ax = aiAbsTrunc(p->posX);
    if (cpuInAttackZone(p) || ax > 12057) {
        int32_t middle = p->posZ >= 0.0f ? 0x4000 : 0xC000;
        // Two ways into plan 3: in band 4 when he faces the middle or is beyond 12057, in band 5
        // when he is pressed and wide, with his back turned or no open lane to goal.
        bool wing = c.band == 4 && (cpuDiff(p->facing, middle) < 32 || ax > 12057);
        bool box = c.band == 5 && !cpuHolderUnpressed(p) && aiAbsTrunc(p->posZ) > 4221.33f &&
                   (aiScratch.holderFacingAway[c.side] || !cpuLane(p, cpuBallGoalAngle(p), 32, cpuSq(1024)));
        if (wing || box) {
            cpuPlanSet(p, 3);
            return END;
        }
    }
    return PHASE_B;
}

Flow stateTwo(const Carry &c)
{
    PlayerObject *p = c.p;
    if (countdown(p) != 0)
        return PHASE_B;
    // Rearmed before the tests, so if none of them ends the state they rest until the countdown
    // runs out again.
    countdown(p) = 16;
    if (c.band == 4 && !cpuLane(p, aiScratch.holderInputAngle[c.side], 48, cpuSq(1536))) {
        cpuPlanSet(p, 3);
        return END;
    }
    int32_t m = cpuAheadX(p, matchState.shapeLineX[c.side]) < cpuAheadX(p, p->posX) ? 1 : 2;
    if (D(p, p->facing, m, 0x2000))
        return END;
    if (aiAbsTrunc(p->posZ) < 4136 || aiScratch.alertCount ||
        (aiScratch.holderFacingAway[c.side] && cpuNear(p, 1024))) {
        enter(p, 1, 48);
        return END;
    }
    if (D(p, p->ownGoalAngle, 2, 0x2000))
        return END;
    return PHASE_B;
}

Flow stateThree(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t side = c.side;
    if ((c.band == 5 && cpuTryShot(p)) || cpuTryPassOptions(p, 0) || cpuFeintTry(p))
        return END;
    if (countdown(p) == 0) {
        // deepB sets deepAttackFlag whenever it runs, so state 3 renews itself. Clearing it here,
        // when he is pressed out wide by two or more with the lane along the play closed, makes
        // the next test send him to state 1.
        if (!cpuHolderUnpressed(p) && aiAbsTrunc(p->posZ) > 4136 && cpuCountOpponentsNear(p, 2048) >= 2 &&
            !cpuLane(p, p->aimDir, 48, cpuSq(1536)))
            aiScratch.deepAttackFlag[side] = 0;
        if (!aiScratch.deepAttackFlag[side]) {
            enter(p, 1, 48);
            return END;
        }
        if (aiAbsTrunc(p->posX) > 12057) {
            enter(p, aiAbsTrunc(p->posZ) > 5160 ? 6 : 1, 48);
            return END;
        }
    }
    if (p->ownGoalDistSq < cpuSq(4096)) {
        enter(p, 1, 48);
        return END;
    }
    // stateEight also ends in this function with the state still 8; the check keeps a turn back
    // from being broken off by a cut-in.
    if (state(p) != 8 && cpuCutInWanted(p)) {
        enter(p, 7, 16);
        return END;
    }
    if ((p->attackGoalDistSq < cpuSq(4608) || keeperWithin(p, 2048)) && cpuTryShot(p))
        return END;
    if (countdown(p) > 224)
        return PHASE_B;
    int32_t back = (p->aimDir + 0x8000) & 0xffff;
    int32_t az = aiAbsTrunc(p->posZ);
    // The turn back needs room in two lanes, straight back and back turned 0x3000 toward goal, and
    // a width strictly between 2344 and 3368: 3000 qualifies, 3500 does not.
    if (!cpuHolderUnpressed(p) && !aiScratch.alertLatch && !aiScratch.holderFacingAway[side] &&
        cpuAheadX(p, p->posX) > 8217.0f && cpuDiff(p->facing, p->attackGoalAngle) > 48 &&
        cpuLane(p, back, 48, cpuSq(1536)) && cpuLane(p, cpuTurn(back, p->attackGoalAngle, 0x3000), 32, cpuSq(1792)) &&
        az > 2344 && az < 3368) {
        enter(p, 8, 96);
        return END;
    }
    return PHASE_B;
}

Flow stateFour(const Carry &c)
{
    PlayerObject *p = c.p;
    // Each path here returns END, so a holder in state 4 is never given a direction by phase B.
    if (countdown(p) != 0 || cpuHoldUpWanted(p)) {
        if (p->speed != 0 && owned())
            cpuTrickRun(p, 7);
        return END;
    }
    enter(p, 1, 48);
    return END;
}

Flow stateSix(const Carry &c)
{
    PlayerObject *p = c.p;
    if (keeperWithin(p, 2048) && cpuTryShot(p))
        return END;
    if (cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return END;
    }
    if (countdown(p) != 0)
        return PHASE_B;
    if (aiAbsTrunc(p->posZ) < 2344 || keeperWithin(p, 1792) || c.band < 4) {
        enter(p, 1, 48);
        return END;
    }
    return PHASE_B;
}

// State 7 once the cut-in is no longer wanted.
Flow cutInOver(const Carry &c)
{
    PlayerObject *p = c.p;
    if (c.band == 5 && cpuTryShot(p))
        return END;
    if (cpuTryPassOptions(p, 0))
        return END;
    // Steered first because each path below ends the frame without phase B; without this line he
    // would get no direction from here in a frame where only the state changes.
    cpuSteer(p, p->facing, 0);
    int32_t back = (p->aimDir + 0x8000) & 0xffff;
    int32_t goal = p->attackGoalAngle;
    if (c.band >= 4 && !cpuHolderUnpressed(p) && !aiScratch.alertLatch && aiAbsTrunc(p->posZ) > 2344 &&
        !cpuLane(p, goal, 48, cpuSq(1536)) && cpuLane(p, back, 48, cpuSq(1536)) &&
        cpuLane(p, cpuTurn(back, goal, 0x4000), 32, cpuSq(1792))) {
        enter(p, 8, 96);
        return END;
    }
    countdown(p) = 48;
    if (c.band == 4 && (!cpuLane(p, goal, 64, cpuSq(1792)) || !cpuLane(p, goal, 80, cpuSq(1280)))) {
        enterKeep(p, 6);
        return END;
    }
    enterKeep(p, cpuPlan1GoDeep(p) ? 3 : 1);
    if (p->speed > 4096 && !cpuHolderUnpressed(p) && cpuNear(p, 2048)) {
        // All three draws come before the test, so their number is the same even when aiF already
        // decides. A dribble skill of 80 passes 30 to mtRandomPercent.
        int32_t pct = mtRandomPercent(static_cast<int16_t>(dribbleSkill(p) - 50));
        int32_t d10 = mtRandom(10), d2 = mtRandom(2);
        if ((aiF(p, 3, 31) || pct) && (d10 == 0 || (aiScratch.alertLatch && d2 != 0)) && !cpuNear(p, 1024))
            cpuTrickRun(p, 5);
    }
    if (c.band == 5)
        cpuTryShot(p);
    return END;
}

Flow stateSeven(const Carry &c)
{
    PlayerObject *p = c.p;
    if (!cpuCutInWanted(p))
        return cutInOver(c);
    if (countdown(p) != 0)
        return END;
    countdown(p) = 16;
    if (c.band == 4 && aiAbsTrunc(p->posX) > 9241 && cpuLane(p, p->attackGoalAngle, 32, cpuSq(1536))) {
        // A skill value of 80 gives 8, raised to 28 by the first weight draw or to 58 by the
        // second. The second draw is made only if the first fails, so the two bonuses never add
        // up.
        int32_t m = aiS(p, 2, 21, 40) / 10;
        if (mtRandom(100) < cpuKeyPlayerWeight(p, 1))
            m += 20;
        else if (mtRandom(100) < cpuKeyPlayerWeight(p, 13))
            m += 50;
        if (mtRandomPercent(static_cast<int16_t>(m)) && aiCountMatesInAttackBox(p, 0) != 0) {
            enterKeep(p, 6);
            return END;
        }
    }
    cpuTryPassOptions(p, 1);
    return END;
}

Flow stateEight(const Carry &c)
{
    PlayerObject *p = c.p;
    if (countdown(p) == 0) {
        // The spent countdown is kept, so stateThree goes through its countdown-over checks on the
        // next frame rather than waiting.
        enterKeep(p, 3);
        return END;
    }
    if ((c.band == 4 || (c.band == 5 && aiScratch.holderFacingAway[c.side] && aiAbsTrunc(p->posZ) >= 2344 &&
                         aiAbsTrunc(p->posX) >= 10649)) &&
        cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return END;
    }
    if (!cpuHolderUnpressed(p) && aiScratch.holderFacingAway[c.side]) {
        uint8_t t = cpuFindReceiverEx(p, p->attackGoalAngle, 1, 0x5000, 1, 1);
        if (t == 255)
            t = cpuFindReceiverEx(p, p->attackGoalAngle, 0, 0x5000, 1, 1);
        if (t != 255) {
            cpuPassStart(p, t, 1, 0);
            // A receiver within 6144 of goal is also put at the head of the order queue. While
            // that entry is not 255, cpuPreferCloserReceiver returns 0, so he is not swapped for a
            // nearer team-mate there.
            if (aiPlayerOr1(t)->attackGoalDistSq < cpuSq(6144)) {
                aiScratch.orderQueue[c.side][0][0] = t;
                aiScratch.orderQueue[c.side][0][1] = 4;
            }
            return END;
        }
    }
    return stateThree(c);
}

// Running out toward a line he is facing.
bool runningOut(const PlayerObject *p)
{
    // The four lines show the angle convention: 0 points to higher x, 0x8000 to lower x, 0xC000 to
    // higher z and 0x4000 to lower z. So from a posZ above 0 the middle lies at 0x4000.
    return (p->posX > 11929.0f && cpuDiff(p->facing, 0) < 48) ||
           (p->posX < -11929.0f && cpuDiff(p->facing, 0x8000) < 48) ||
           (p->posZ > 7193.0f && cpuDiff(p->facing, 0xC000) < 48) ||
           (p->posZ < -7193.0f && cpuDiff(p->facing, 0x4000) < 48);
}

Flow stateTen(const Carry &c)
{
    PlayerObject *p = c.p;
    if (actInListedTouchMotion(p) && p->speed < 4096 && cpuCountOpponentsNear(p, 1536) != 0) {
        // State 0 is the way out of the long run: on the next frame cpuPlan1Carry turns it into 3
        // or 1 by asking cpuPlan1GoDeep afresh.
        enterKeep(p, 0);
        return END;
    }
    if (cpuNear(p, 512) && cpuTryPassOptions(p, 1))
        return END;
    if (countdown(p) == 0 || cpuNear(p, 1024)) {
        enterKeep(p, 0);
        return END;
    }
    // About to run out, he needs a new direction at once, so this exit goes on to phase B, where
    // state 0 falls to otherB.
    if (runningOut(p)) {
        enterKeep(p, 0);
        return PHASE_B;
    }
    cpuSteer(p, kNone, 0);
    return END;
}

Flow stateEleven(const Carry &c)
{
    PlayerObject *p = c.p;
    if (cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return END;
    }
    if (cpuTryShot(p) || cpuTryPassOptions(p, 0) || cpuPassUnderPressure(p))
        return END;
    // The speed limit drops with tiredness: at 100 it is 4944 instead of 6144.
    if (p->speed > 6144 - 12 * p->tiredness && (aiScratch.holderFacingAway[c.side] || actInListedTouchMotion(p) == 0)) {
        enterKeep(p, 0);
        return END;
    }
    return PHASE_B;
}

Flow phaseA(const Carry &c)
{
    // States 5 and 9 have no tests of their own and go straight to phase B.
    switch (state(c.p)) {
    case 1: return stateOne(c);
    case 2: return stateTwo(c);
    case 3: return stateThree(c);
    case 4: return stateFour(c);
    case 6: return stateSix(c);
    case 7: return stateSeven(c);
    case 8: return stateEight(c);
    case 10: return stateTen(c);
    case 11: return stateEleven(c);
    default: return PHASE_B;
    }
}

// ---------------------------------------------------------------------------
// Phase B by state.

void wideB(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t goal = p->attackGoalAngle;
    if (aiScratch.attackMode[c.side] == 13)
        aiScratch.deepAttackFlag[c.side] = 1;
    int32_t a = kNone;
    if (aiAbsTrunc(p->posX) > 10777) {
        a = cpuPick(crossOrder(p), 3, 1);
        static const int8_t tries[3][2] = {{5, 1}, {6, 1}, {7, 2}};
        for (int k = 0; k < 3 && cpuNone(a); k++)
            a = cpuPick(forwardMiddle(p), tries[k][0], tries[k][1]);
    }
    if (aiScratch.planLevel >= 4 && cpuDiff(a, c.r) >= 56) {
        int32_t b = cpuPick(crossOrder(p), 5, 0);
        if (!cpuNone(b))
            a = b;
    }
    if (cpuTurnBackTest(p) && p->speed > 2048 && !cpuNone(a) && cpuDiff(a, goal) < 32 &&
        cpuDiff(p->facing, goal) > 64) {
        cpuTrickRun(p, 11);
        return;
    }
    // Flipping the top bit gives the opposite angle: for a posZ above 0 the middle is 0x4000 and
    // outward is 0xC000.
    int32_t middle = p->posZ > 0.0f ? 0x4000 : 0xC000, outward = middle ^ 0x8000;
    if ((cpuNone(a) || cpuDiff(a, outward) < 32) &&
        ((cpuLane(p, middle, 32, cpuSq(1792)) && aiScratch.planLevel < 3) || !cpuNear(p, 1024)))
        a = middle;
    if (aiScratch.planLevel >= 4 && p->actState == ACT_ST_STRIKE && cpuDiff(p->facing, p->aimDir) <= 32 &&
        cpuLane(p, p->aimDir, 48, cpuSq(1792)))
        a = p->facing;
    if (!cpuNone(a) && cpuDiff(a, p->facing) > 64) {
        int32_t failed = 0;
        a = cpuEvadeDirection(p, a, &failed);
    }
    if (!cpuNone(a)) {
        act(p, a);
        return;
    }
    if (c.band == 4) {
        cpuPlanSet(p, 3);
    } else if (cpuDiff(p->facing, goal) <= 48) {
        act(p, kNone);
    } else {
        enter(p, 1, 48);
    }
}

// State 3, step 2: no run direction; a trick, or the goal or a safe turn.
// Returns kNone with *ended set when the frame ended.
int32_t deepNoDirection(const Carry &c, bool *ended)
{
    PlayerObject *p = c.p;
    int32_t goal = p->attackGoalAngle;
    int32_t fa = aiScratch.holderFacingAway[c.side];
    if (cpuDiff(p->facing, goal) <= 32 && cpuDiff(p->facing, p->aimDir) <= 48) {
        if (c.band == 4 && cpuDiff(p->facing, p->aimDir) < 32) {
            cpuTrickRun(p, 9);
            *ended = true;
            return kNone;
        }
        // Unlike the other tricks in this function, this one does not set ended, so a direction is
        // still worked out below.
        if (p->speed > 4096)
            cpuTrickRun(p, 5);
    } else if (cpuTurnBackTest(p) && owned() && fa && p->speed > 2048 && !cpuNear(p, 768) &&
               cpuLane(p, goal, 48, cpuSq(1280))) {
        cpuTrickRun(p, 11);
        *ended = true;
        return kNone;
    }
    // With the ball loose it returns kNone but leaves ended false, so deepB goes on with its own
    // tests and the common tail.
    if (!owned())
        return kNone;
    int32_t a;
    int32_t turned = cpuTurn(p->ownGoalAngle, goal, 0x2000);
    if (cpuLane(p, goal, 24, cpuSq(1536))) {
        a = goal;
        aiScratch.holderSpecialRequest[c.side] = 1;
    } else if (cpuLane(p, turned, 24, cpuSq(1536))) {
        a = turned;
    } else if (cpuTurnBackTest(p) && fa && p->speed > 2048) {
        cpuTrickRun(p, 11);
        *ended = true;
        return kNone;
    } else {
        a = goal;
    }
    // Keeps the new angle from breaking too hard with his run: when it is more than 64 from the
    // entry angle, it is turned 0x4000 back toward it.
    if (cpuDiff(a, c.r) > 64)
        a = cpuTurn(a, c.r, 0x4000);
    return a;
}

void deepB(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t goal = p->attackGoalAngle;
    aiScratch.deepAttackFlag[c.side] = 1;
    int32_t a = kNone;
    if (cpuDribbleDecide(p, 0) == 0) {
        a = cpuTouchlineTurn(p, aiScratch.holderInputAngle[c.side]);
    } else {
        bool ended = false;
        a = deepNoDirection(c, &ended);
        if (ended)
            return;
    }
    if (c.band == 5 && cpuPlan1DirectionAct(p, a))
        return;
    int32_t cd = countdown(p);
    // Only with a countdown of 49 to 79, and only if both his facing and a lead away from goal, is
    // the direction reversed: 0x9000 becomes 0x1000.
    if (!cpuNone(a) && cd > 48 && cd < 80 && cpuDiff(p->facing, goal) > 64 && cpuDiff(a, goal) > 64 &&
        cpuLane(p, (p->facing + 0x8000) & 0xffff, 32, cpuSq(1536)))
        a = (a + 0x8000) & 0xffff;
    const PlayerObject *o = otherNearest(p);
    if (o->cpuCapable == 0 && c.band >= 3 && !cpuNear(p, 512) && cpuDiff(p->facing, goal) >= 32 &&
        cpuDiff(a, p->aimDir) >= 64) {
        a = cpuTurn(p->ownGoalAngle, goal, 0x2000);
        if (!cpuLane(p, a, 32, cpuSq(512)))
            a = cpuTurn(p->ownGoalAngle, goal, 0x3000);
    }
    if (cpuPlan1TurnBack(p, a)) {
        enter(p, 8, 96);
        return;
    }
    if (cd == 0) {
        if (actIsBusy(o) == 0 && aiAbsTrunc(p->posZ) < 5160 && c.band >= 2 && cpuHolderUnpressed(p) &&
            cpuDiff(p->facing, p->aimDir) < 32) {
            int32_t toPlay = cpuDiff(a, p->aimDir);
            // The cone widens as the direction leaves the play: 20 away uses 40, 50 away uses 56,
            // 90 away uses 64.
            int32_t w = toPlay < 32 ? 40 : toPlay < 64 ? 56 : 64;
            if (cpuCountPlayersInCone(p, p->aimDir, w, cpuSq(2560), 1) == 1 || cpuDiff(a, goal) >= 64) {
                enter(p, 9, 24);
                return;
            }
        }
        if (!cpuHolderUnpressed(p) && aiScratch.holderFacingAway[c.side]) {
            enter(p, 1, 48);
            return;
        }
    }
    if (cpuSpecialPressWanted(p, a))
        aiScratch.holderSpecialRequest[c.side] = 1;
    commonTail(p, a);
}

void cutB(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t a = kNone;
    bool fa = aiScratch.holderFacingAway[c.side] != 0;
    if (!fa)
        a = cpuPick(forwardMiddle(p), 4, 1);
    // Facing away, he skips the forward diagonals and goes to the attempts and then the cross
    // order; if neither tolerance there finds anything, he turns back.
    if (fa || cpuNone(a)) {
        if (cpuPlan1DirectionAct(p, kNone))
            return;
        a = cpuPick(crossOrder(p), 7, 1);
        if (cpuNone(a))
            a = cpuPick(crossOrder(p), 7, 2);
        if (cpuNone(a)) {
            enter(p, 8, 96);
            return;
        }
    }
    if (cpuDiff(c.r, p->aimDir) < 16 && !cpuLane(p, p->attackGoalAngle, 24, cpuSq(768))) {
        enter(p, 8, 96);
        return;
    }
    if (std::abs(p->posZ) < 4392.0f && cpuAheadX(p, p->posX) > 9241.0f && cpuShootIfInRange(p, a))
        return;
    // States 6 and 8 steer directly, so the pass, shot and danger checks of commonTail do not run
    // for them.
    cpuSteer(p, a, 0);
}

void turnBackB(const Carry &c)
{
    PlayerObject *p = c.p;
    const PlayerObject *o = otherNearest(p);
    if (c.band == 4 && p->actState == ACT_ST_DASH && o->actState == ACT_ST_SLIDE &&
        cpuLane(p, p->aimDir, 48, cpuSq(1536))) {
        enter(p, 6, 48);
        return;
    }
    // Band 4 skips the pick at tolerance 0 and starts at 1; when the picks fail he runs straight
    // back, so there is always an angle to steer.
    int32_t a = c.band != 4 ? cpuPick(backwardMiddle(p), 3, 0) : kNone;
    if (cpuNone(a))
        a = cpuPick(backwardMiddle(p), 3, 1);
    if (cpuNone(a))
        a = (p->aimDir + 0x8000) & 0xffff;
    cpuSteer(p, a, 0);
}

// The run direction of cpuDribbleDecide, or the ball's goal direction.
int32_t decidedOrGoal(PlayerObject *p, bool touchline)
{
    if (cpuDribbleDecide(p, 0) != 0)
        return cpuBallGoalAngle(p);
    int32_t a = aiScratch.holderInputAngle[aiSide(p)];
    return touchline ? cpuTouchlineTurn(p, a) : a;
}

void runAtB(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t a = kNone;
    if (p->speed > 4096)
        for (int32_t tol = 0; tol <= 2 && cpuNone(a); tol++)
            a = cpuPick(forwardMiddle(p), 3, tol);
    if (cpuNone(a))
        a = decidedOrGoal(p, true);
    // The new state does not end this frame: the direction found above still goes through the
    // common tail, and deepB first runs on a later one.
    if (countdown(p) == 0)
        enter(p, 3, 48);
    commonTail(p, a);
}

void otherB(const Carry &c)
{
    PlayerObject *p = c.p;
    int32_t rc = cpuDribbleDecide(p, 1);
    if (rc == 1)
        return;
    int32_t a = rc == 0 ? cpuTouchlineTurn(p, aiScratch.holderInputAngle[c.side]) : kNone;
    act(p, a);
}

void phaseB(const Carry &c)
{
    aiScratch.holderDashFlag[c.side] = 0;
    // Read again from the plan, because stateTen may just have set 0, which belongs to otherB.
    switch (state(c.p)) {
    case 2: wideB(c); return;
    case 3: deepB(c); return;
    case 6: cutB(c); return;
    case 8: turnBackB(c); return;
    case 9: runAtB(c); return;
    case 10:
    case 11: commonTail(c.p, decidedOrGoal(c.p, false)); return;
    default: otherB(c); return;
    }
}

}   // namespace

// ---------------------------------------------------------------------------
// The plan's own tests.

int32_t cpuPlan1GoDeep(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuPlayInDefenceBand1(p) || aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 1024 ||
        cpuPlayDepthBand(p->id) == 4)
        return 0;
    // The odds are 25 with the aiF test or a set deepAttackFlag, else 5, and modes 3 and 13 raise
    // them to 100. Even then he and the ball must both be short of 9241.
    int32_t odds = aiF(p, 3, 31) || aiScratch.deepAttackFlag[side] ? 25 : 5;
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 3 || mode == 13)
        odds = 100;
    int32_t draw = mtRandomPercent(static_cast<int16_t>(odds));
    return draw && aiAbsTrunc(p->posX) < 9241 && aiAbsTrunc(ballObject.posX) < 9241 ? 1 : 0;
}

// Rules 4-8 of the hold-wide test, for a holder wide enough.
static int32_t holdWideByMates(const PlayerObject *p)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    int32_t az = aiAbsTrunc(p->posZ);
    bool wider = false, narrower = false;
    int32_t first = mtOwnTeamFirstId(p->id);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        // Keeps only mates ahead of him on his half of the width. For a holder at width 5000, one
        // at 6000 is wider and one at 3000 narrower; equal width counts as wider.
        if (q == p || !aiMotionLive(q) || !(s * q->posX > s * p->posX) || (q->posZ < 0.0f) != (p->posZ < 0.0f))
            continue;
        if (aiAbsTrunc(q->posZ) >= az)
            wider = true;
        else
            narrower = true;
    }
    if (narrower && !wider && (cpuNear(p, 1024) || !cpuLane(p, p->aimDir, 16, cpuSq(3072))))
        return 1;
    if (!wider && !aiScratch.alertCount) {
        int32_t n = cpuCountPlayersInCone(p, p->aimDir, 40, cpuSq(3072), 1);
        if (n >= 2 || (n == 1 && aiScratch.holderFacingAway[side]))
            return 1;
    }
    if ((p->facing == p->aimDir || aiF(p, 5, 27) || aiF(p, 5, 28) || aiF(p, 3, 31)) && !cpuNear(p, 768) && !wider &&
        !narrower)
        return 1;
    int32_t middle = p->posZ >= 0.0f ? 0x4000 : 0xC000;   // toward the middle of the width
    return az > 6681 && aiScratch.holderPlanFrames[side] > 256 && cpuDiff(p->facing, middle) <= 32 ? 1 : 0;
}

int32_t cpuPlan1HoldWide(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (aiScratch.deepAttackFlag[side] || cpuPlayInDefenceBand3(p))
        return 0;
    int32_t az = aiAbsTrunc(p->posZ);
    int32_t hpf = aiScratch.holderPlanFrames[side];
    int32_t fa = aiScratch.holderFacingAway[side];
    if (!cpuPlayInAttackBand2(p) && !aiScratch.alertLatch && !aiScratch.alertCount && az > 7705 && hpf < 128)
        return 1;
    if (az > 8217 && fa)
        return 1;
    // The remainder test opens two frames in each 128, and only past 256: 257, 384, 385, 512 and
    // so on.
    if (!cpuHolderUnpressed(p) && hpf % 128 < 2 && az > 2344 && hpf > 256 &&
        cpuLane(p, p->posZ > 0.0f ? 0x4000 : 0xC000, 32, cpuSq(1536)))
        return 1;
    if (aiScratch.alertLatch || az <= 4136)
        return 0;
    return holdWideByMates(p);
}

int32_t cpuPlan1TimeUp(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t draw = mtRandom(dribbleSkill(p));
    int32_t a5 = runSkill(p);
    int32_t hpf = aiScratch.holderPlanFrames[side];
    // The window is 31 frames wide and opens later for a higher a5: at 20 it runs from 397 to 427.
    if (aiS(p, 0, 18, 50) < 50 && p->speed != 0 && draw < 20 && !aiScratch.deepAttackFlag[side] &&
        !cpuHolderUnpressed(p) && 7 * a5 + 256 < hpf && hpf < 7 * a5 + 288) {
        cpuPlanSet(p, 2);
        return 1;
    }
    return 0;
}

int32_t cpuPlan1LongRun(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (!owned() || p->speed < 4096)
        return 0;
    int32_t sk = dribbleSkill(p);
    // For an sk of 80 the odds start at 4, and each aiF rule adds 20, so both together give 44.
    int32_t h = sk / 20;
    if (aiF(p, 8, 18))
        h += sk / 4;
    if (aiF(p, 8, 0) && aiF(p, 8, 1))
        h += sk / 4;
    int32_t draw = mtRandomPercent(static_cast<int16_t>(h));
    if (draw && cpuCountOpponentsNear(p, 1024) == 0 && !aiScratch.deepAttackFlag[side] && cpuPlayInOpponentHalf(p) &&
        !cpuHolderUnpressed(p) && !aiScratch.alertLatch && !aiScratch.holderFacingAway[side]) {
        enter(p, 10, 256);
        return 1;
    }
    return 0;
}

int32_t cpuPlan1TurnBack(PlayerObject *p, int32_t a)
{
    int32_t side = aiSide(p);
    // Facing away with no direction is enough, in any band and even with the ball loose; the
    // longer rule applies otherwise.
    if (aiScratch.holderFacingAway[side] && cpuNone(a))
        return 1;
    return owned() && cpuPlayDepthBand(p->id) == 5 && aiAbsTrunc(p->posZ) >= 2344 &&
                   diffAtLeast(a, p->attackGoalAngle, 48) && cpuDiff(p->facing, p->aimDir) <= 32 &&
                   diffAtLeast(a, p->aimDir, 64)
               ? 1
               : 0;
}

// Rule 1 of the direction's attempts: the unpressed holder near goal.
static int32_t unpressedNearGoal(PlayerObject *p, int32_t a, int32_t g)
{
    int32_t goal = p->attackGoalAngle;
    int32_t a5 = runSkill(p);
    float ahead = cpuAheadX(p, p->posX);
    // The division comes first, so a5 counts in whole tens: 25 gives a lane width of 24, and below
    // 10 the width is 0.
    if (std::abs(p->posZ) < 4392.0f && ahead > 9241.0f &&
        ((g < 24 && !cpuLane(p, goal, (a5 / 10) * 12, cpuSq(768))) || (g < 40 && cpuDiff(a, goal) >= 96))) {
        cpuPlanSetWithParam(p, 13, 0);
        return 1;
    }
    if (aiAbsTrunc(p->posZ) < 2344 && ahead > static_cast<float>(8217 - 6 * (aiS(p, 3, 7, 30) + a5)) && g < 32 &&
        cpuDiff(a, goal) >= 96) {
        cpuPlanSetWithParam(p, 13, 0);
        return 1;
    }
    if (cpuDiff(p->facing, goal) < 16 && cpuDiff(p->facing, a) > 28 &&
        cpuCountPlayersInCone(p, goal, 16, p->attackGoalDistSq, 1) <= 1 &&
        cpuCountPlayersInConeAhead(p, goal, 16, p->attackGoalDistSq, 1, 16) >= 2) {
        cpuTrickRun(p, 13);
        return 1;
    }
    return 0;
}

int32_t cpuPlan1DirectionAct(PlayerObject *p, int32_t a)
{
    int32_t side = aiSide(p);
    int32_t r = cpuPlayerMoveAngle(p);
    int32_t goal = p->attackGoalAngle;
    int32_t c = cpuDiff(r, a);
    int32_t g = cpuDiff(r, goal);
    if (cpuNone(a))
        a = goal;
    if (cpuHolderUnpressed(p) && unpressedNearGoal(p, a, g))
        return 1;
    bool ownHalf = cpuPlayInOwnHalf(p) != 0;
    if (!aiScratch.holderFacingAway[side] && cpuDiff(a, goal) >= 96 &&
        (cpuQuickPass(p, 0) || (ownHalf && cpuQuickPass(p, 1))))
        return 1;
    if (ownHalf) {
        uint8_t mode = aiScratch.attackMode[side];
        bool blocked = c > 64 && !cpuLane(p, goal, 32, cpuSq(1536));
        // In modes 2, 10 and 11 a run within 16 of goal that would have to bend away by more than
        // 16 is also a reason to pass; elsewhere only the blocked way counts.
        bool want = mode == 2 || mode == 10 || mode == 11 ? blocked || (g < 16 && cpuDiff(a, goal) > 16) : blocked;
        if (want && cpuQuickPass(p, 0))
            return 1;
    }
    int32_t keeper = mtOwnTeamFirstId(p->id);
    // One of three is enough: near the defence line, an outfield holder with nobody counted in the
    // cone toward his side's first id, or a turn of 32 or more in his own half under pressure.
    if (aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 2048 ||
        (p->outfield != 0 && cpuCountPlayersInCone(p, p->playerAngle[keeper], 32, p->playerDistSq[keeper], 2) == 0) ||
        (c >= 32 && ownHalf && cpuNear(p, 1536))) {
        if (cpuQuickPass(p, 0) || D(p, cpuTurn(goal, r, 0x2000), cpuPlayInDefenceBand1(p) ? 2 : 1, 0x3000))
            return 1;
    }
    if (c >= 64 && cpuTryPassOptions(p, 1))
        return 1;
    // The line he must have passed comes down as planLevel rises: 9753 at level 2, 9241 at level
    // 4.
    if (std::abs(p->posZ) < 3880.0f && cpuAheadX(p, p->posX) > static_cast<float>(10265 - 256 * aiScratch.planLevel) &&
        cpuDiff(cpuBallGoalAngle(p), r) < 32 && c > 24) {
        cpuPlanSetWithParam(p, 13, 0);
        return 1;
    }
    if (cpuTurnBackTest(p) && owned() && p->speed > 2048 && aiScratch.holderFacingAway[side] && !cpuNear(p, 1024) &&
        cpuLane(p, goal, 32, cpuSq(1536))) {
        cpuTrickRun(p, 11);
        return 1;
    }
    return 0;
}

void cpuPlan1Carry(PlayerObject *p)
{
    Carry c{p, aiSide(p), cpuPlayerMoveAngle(p), cpuPlayDepthBand(p->id)};
    if (state(p) == 0) {
        if (cpuPlan1GoDeep(p))
            enter(p, 3, 128);
        else
            enter(p, 1, 16);
    }
    int32_t s = state(p);
    cpuDirectionDanger(p, s == 8 ? 3 : s == 11 ? 2 : 0);
    // Comes before phase A so that danger overrides each carrying state, including those that end
    // their frames there.
    if (cpuClearTest(p)) {
        cpuPlanSet(p, 12);
        return;
    }
    if (phaseA(c) == END)
        return;
    // An attempt may switch plans yet let phase A finish; the parameter would then belong to the
    // other plan, and phaseB would misread it as a state of this one.
    if (cpuPlanCode(p) != 1)
        return;
    phaseB(c);
}
