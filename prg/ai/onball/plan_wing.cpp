// Plan 3: wing play on a flank of the attacking third.  A small step
// machine in the plan parameter: 1 run down the wing, 2 turn back along the
// reverse of his play direction, 3 cut in toward goal, 4 cross now, 5 turn
// back toward goal, 6 run on at full speed before the cross, 7 wait for the
// moment of the cross (0 is the entry).  The plan leaves through plan 1
// (the wing direction's depth-band test), through passes and shots, and
// through the cross, which hands the holder back to plan 0.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

// Each call of cpuPlanWing runs one step chosen by the plan parameter, and a step either finishes
// the work itself or falls through to tail, which steers along what cpuWingDirection found. The
// two share aiScratch: cpuWingDirection leaves its angle in holderInputAngle and may raise
// holderDashFlag, and tail reads both straight afterwards. cpuPlanWing clears the dash flag before
// it dispatches, so a dash has to be earned again on every call. A parameter written inside a step
// takes effect on the next call, except that step 6 runs on into step 7.
static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

// The direction across the pitch away from his touchline.
int32_t infield(const PlayerObject *p) { return p->posZ >= 0.0f ? 0x4000 : 0xC000; }
int32_t skillFlag0(const PlayerObject *p) { return aiF(p, 3, 31); }
bool owned() { return matchState.ballOwnerId != 0; }
// Angles fill 16 bits, so half a turn is 0x8000 and the mask wraps the sum: 0xC000 gives 0x14000,
// which becomes 0x4000.
int32_t back(const PlayerObject *p) { return (p->aimDir + 0x8000) & 0xffff; }

// The forward diagonal toward the middle (side 0 on +z: order 1).
int32_t diagonalIn(const PlayerObject *p)
{
    if (p->posZ > 0.0f)
        return p->side ? AI_ORDER_3 : AI_ORDER_1;
    return p->side ? AI_ORDER_5 : AI_ORDER_7;
}

// Parameters 2 and 5: turn back, cross when blocked, or lay the ball back
// to a team-mate who then carries on with plan 3.
void turnBack(PlayerObject *p, int32_t param)
{
    int32_t side = aiSide(p);
    int32_t d = param == 2 ? back(p) : cpuTurn(p->attackGoalAngle, back(p), 8192);
    cpuSteer(p, d, 0);
    if (cpuPlanCountdownW(p) == 0 && !cpuLane(p, d, 32, cpuSq(1536)) && cpuCrossDecide(p))
        return;
    if (p->actState == ACT_ST_DRIBBLE)
        return;
    // The gap between facing and play direction decides the rest: 70 crosses, 40 waits for a later
    // call, 20 goes on to look for a team-mate behind him.
    int32_t turned = cpuDiff(p->facing, p->aimDir);
    if (turned >= 64) {
        cpuCrossStart(p);
        return;
    }
    if (turned >= 32)
        return;
    int32_t look = (p->facing + 0x8000) & 0xffff;
    // 255 means no receiver and must be ruled out before r indexes playerDistSq.
    uint8_t r = cpuFindReceiver(p, look, 2, 8192);
    if (r == 255)
        return;
    // A receiver 4096 or more away is excluded and the search runs once more; if the second one is
    // also too far, no pass is made on this call.
    if (p->playerDistSq[r] >= cpuSq(4096)) {
        aiScratch.receiverExclude[side] = r;
        r = cpuFindReceiver(p, look, 2, 8192);
        if (r == 255 || p->playerDistSq[r] >= cpuSq(4096))
            return;
    }
    cpuPassStart(p, r, 16, 2);
    // The order names only the player and the kind; its receiver byte
    // keeps its value.
    uint8_t *entry = aiScratch.orderQueue[side][0];
    entry[0] = r;
    entry[1] = 5;
}

// Parameter 3's direction toward goal; none when every lane is blocked.
int32_t cutInDirection(const PlayerObject *p)
{
    int32_t g = p->attackGoalAngle;
    // Each fallback direction is tested with smaller lane values than the one before (24 and 1536,
    // then 20 and 1280, then 16 and 1024), so a less direct line is accepted with less room.
    if (cpuLane(p, g, 24, cpuSq(1536)))
        return g;
    int32_t t = cpuTurn(p->ownGoalAngle, g, 10240);
    if (cpuLane(p, t, 20, cpuSq(1280)))
        return t;
    t = cpuTurn(p->ownGoalAngle, g, 18432);
    if (cpuLane(p, t, 16, cpuSq(1024)))
        return t;
    int32_t n = aiScratch.planLevel < 4 ? 3 : 2;
    int32_t d = cpuPick(diagonalIn(p), 3, n - 1);
    // The straight order for his flank is the last resort; it can fail too, so callers must handle
    // a none result.
    if (cpuNone(d))
        d = cpuPick(p->posZ > 0.0f ? AI_ORDER_2 : AI_ORDER_6, 3, 2);
    return d;
}

// STOP means the step has done all it wants on this call; TAIL asks cpuPlanWing to let tail choose
// the direction.
enum Flow { STOP, TAIL };

Flow cutIn(PlayerObject *p)
{
    if (cpuTryShot(p))
        return STOP;
    int32_t g = p->attackGoalAngle;
    int32_t d = cutInDirection(p);
    // Facing alone is not enough: his movement must also point at the goal within 32, so a holder
    // still sliding sideways does not start the cross sequence.
    bool lined = cpuDiff(p->facing, g) <= 32 && cpuDiff(p->facing, cpuPlayerMoveAngle(p)) <= 32;
    if (matchState.ballOwnerId == p->id && lined) {
        // The radius grows with speed and with a low plan level: above top speed at level 1 it is
        // 2048 + 1024 + 1024 = 4096, at level 2 without the extra speed it is 2560.
        int32_t r = 2048;
        if (p->speed > cpuTopSpeed(p))
            r += 1024;
        if (aiScratch.planLevel < 2)
            r += 1024;
        else if (aiScratch.planLevel == 2)
            r += 512;
        if (cpuNear(p, r)) {
            if (!cpuLane(p, g, 16, cpuSq(1024)) && p->speed > 4096)
                cpuTrickRun(p, 5);
            cpuPlanApply(p);
            cpuPlanParamW(p) = 4;
            return STOP;
        }
        // With nobody inside the radius there is time for a run first, so an even draw picks
        // between step 6 and going directly to step 4.
        if (mtRandom(2) == 0) {
            if (!(p->speed == 0 && p->actState == ACT_ST_STAND))
                cpuTrickRun(p, 7);
            cpuPlanApply(p);
            cpuPlanParamW(p) = 6;
        } else {
            cpuTrickRun(p, 9);
            cpuPlanApply(p);
            cpuPlanParamW(p) = 4;
        }
        return STOP;
    }
    // With no open direction the wing direction is used while the countdown lasts; after that the
    // plan stays 3 but moves to step 5 and turns back.
    if (cpuNone(d)) {
        if (cpuPlanCountdownW(p) != 0)
            return TAIL;
        cpuPlanSetWithParam(p, 3, 5);
        return STOP;
    }
    if (cpuTurnBackTest(p) && owned() && cpuDiff(d, g) <= 32 && cpuDiff(p->facing, g) >= 48 && p->speed > 2048) {
        cpuTrickRun(p, 11);
        return STOP;
    }
    cpuSteer(p, d, 0);
    return STOP;
}

Flow runDownWing(PlayerObject *p)
{
    // The options are tried from left to right and the first that succeeds ends the step, so their
    // order is their priority. The pass under pressure is considered only within 5160 of the
    // middle line.
    if (cpuTryShot(p) || cpuTryPassOptions(p, 0) || (std::fabs(p->posZ) < 5160.0f && cpuPassUnderPressure(p)) ||
        cpuCrossDecide(p) || cpuEndLineTurnBack(p) || cpuEscapePass(p, 3) || cpuCutInWanted(p))
        return STOP;
    if (owned() && cpuDiff(p->facing, infield(p)) <= 16) {
        if (p->speed > 4096)
            cpuTrickRun(p, 5);
        cpuPlanApply(p);
        cpuPlanParamW(p) = 4;
        return STOP;
    }
    if (cpuWingCutInTest(p)) {
        cpuPlanStep(p, 3, 32);
        return STOP;
    }
    return TAIL;
}

// The tail: carry on along the wing direction, or back toward the middle.
void tail(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t k = cpuWingDirection(p);
    if (k == 1)
        return;
    int32_t pd = p->aimDir;
    int32_t d = k == 0 ? aiScratch.holderInputAngle[side] : kNone;
    // The chosen direction agrees with his play direction but he faces more than 96 away from it;
    // if the lane behind is open, he carries on in reverse instead of swinging all the way round.
    if (!cpuNone(d) && cpuDiff(d, pd) <= 32 && cpuDiff(p->facing, pd) > 96 && cpuLane(p, back(p), 48, cpuSq(1536)))
        d = back(p);
    // Reached when cpuWingDirection returned 255 or left no usable angle: first a pass toward his
    // own goal, then a direction built from the angle to the centre spot.
    if (cpuNone(d)) {
        if (cpuTryDirectedPass(p, p->ownGoalAngle, 2, 0x3800))
            return;
        int32_t c = mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f);
        d = cpuTurn(c, pd, 0x4000);
        if (!cpuLane(p, d, 28, cpuSq(1536))) {
            d = cpuTurn(d, pd, 0x2000);
            // The last fallback starts again from the centre angle c, not from the d already
            // turned, and uses his facing in place of the play direction.
            if (aiAbsTrunc(p->posX) >= 12441 || !cpuLane(p, d, 28, cpuSq(1536)))
                d = cpuTurn(c, p->facing, 0x4000);
        }
    }
    // Away from the pitch edges, a turn of 81 to 111 is replaced by one based on his facing;
    // sharper turns such as 120 are left alone.
    if (p->actState != ACT_ST_DRIBBLE && aiAbsTrunc(p->posZ) < 7705 && aiAbsTrunc(p->posX) < 12441) {
        int32_t e = cpuDiff(p->facing, d);
        if (e > 80 && e < 112)
            d = cpuTurn(d, p->facing, 0x4000);
    }
    if (cpuShootIfInRange(p, d))
        return;
    // Only a holder dashing exactly along d with an opponent within 768 swerves, using the line
    // from the nearest opponent through himself. A raised dash flag suppresses this.
    if (p->actState == ACT_ST_DASH && !aiScratch.holderDashFlag[side] && aiAbsTrunc(p->posZ) < 7705 && d == p->facing &&
        cpuNear(p, 768)) {
        const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
        d = cpuTurn(mtAngleTo(o->posX, o->posZ, p->posX, p->posZ), d, 0x2000);
    }
    cpuSteer(p, d, aiScratch.holderDashFlag[side]);
}

}  // namespace

int32_t cpuWingCutInTest(PlayerObject *p)
{
    int32_t a1 = aiS(p, 1, 21, 40);
    // Integer halves are added to the flag bonus: values 30 and 35 with the flag set give 15 + 30
    // + 17 = 62 percent.
    int32_t o = aiS(p, 5, 0, 40) / 2 + 30 * skillFlag0(p) + a1 / 2;
    float ax = std::fabs(p->posX);
    if (std::fabs(p->posZ) > 5160.0f && ax > 9241.0f && ax < 12441.0f) {
        int32_t u = aiCountMatesInAttackBox(p, 0);
        if (mtRandomPercent(static_cast<int16_t>(o)) && u <= 3) {
            bool clear = cpuLane(p, p->attackGoalAngle, 32, cpuSq(1536));
            // An empty box is enough by itself; with one mate he also needs room and a clear lane
            // to goal. Otherwise a second draw at half the chance decides, and still needs the
            // clear lane.
            if (u == 0 || (u == 1 && !cpuNear(p, 768) && clear))
                return 1;
            int32_t draw = mtRandomPercent(static_cast<int16_t>(o / 2));
            if (clear && draw)
                return 1;
        }
    }
    // A failed flank test does not end the matter: inside the attack zone he gets fresh draws,
    // where both must succeed or the key player weight must beat a last one.
    if (!cpuInAttackZone(p))
        return 0;
    int32_t first = mtRandomPercent(static_cast<int16_t>(o));
    int32_t second = mtRandomPercent(static_cast<int16_t>(a1 + 30 * skillFlag0(p)));
    if (first && second)
        return 1;
    return mtRandom(100) < cpuKeyPlayerWeight(p, 18) ? 1 : 0;
}

namespace {

// Steps 2-4 of the wing direction: the preference orders by his flank.
int32_t wingPick(PlayerObject *p, int32_t *result)
{
    int32_t side = aiSide(p);
    int32_t lined = cpuDiff(p->facing, infield(p)) <= 72 ? 1 : 0;
    bool plusZ = p->posZ > 0.0f;
    int32_t away = plusZ ? 0xC000 : 0x4000;
    // The conditional covers the whole "or", so either test alone gives 1. That brings the depth
    // limit below forward from 12057 to 11801.
    int32_t nearLine = aiScratch.holderFacingAway[side] || cpuDiff(p->facing, away) <= 24 ? 1 : 0;
    bool deep = std::fabs(p->posX) > static_cast<float>(12057 - 256 * nearLine) && std::fabs(p->posZ) < 6184.0f;
    int32_t inner = plusZ ? (side ? AI_ORDER_1 : AI_ORDER_3) : (side ? AI_ORDER_7 : AI_ORDER_5);
    // These are the same orders diagonalIn gives; inner holds the ones the other side would use on
    // this flank and is tried first only when he is deep.
    int32_t outer = plusZ ? (side ? AI_ORDER_3 : AI_ORDER_1) : (side ? AI_ORDER_5 : AI_ORDER_7);
    int32_t len = plusZ ? 3 : 5;
    int32_t d = kNone;
    if (deep)
        d = cpuPick(inner, len, 1);
    if (cpuNone(d)) {
        d = cpuPick(outer, len, plusZ ? 1 : lined);
        if (cpuNone(d))
            d = cpuPick(side ? AI_ORDER_0 : AI_ORDER_4, 1, lined);
        if (cpuNone(d)) {
            int32_t r = cpuDribbleDecide(p, 1);
            // A dribble decision of 1 or 0xFFFF ends the search at once, passed on as 1 (handled,
            // tail does nothing) or 255 (no direction, tail uses its fallbacks).
            if (r == 1 || r == 0xFFFF) {
                *result = r == 1 ? 1 : 255;
                return kNone;
            }
            if (r == 0)
                d = aiScratch.holderInputAngle[side];
        }
    }
    *result = 0;
    return d;
}

// Step 5: once the countdown has run out, the depth band may end the wing
// play (1).
int32_t bandEnds(PlayerObject *p)
{
    int32_t side = aiSide(p);
    float z = std::fabs(p->posZ);
    // Band 4 always keeps the wing play. Bands 3 and 5 keep it only while he is wide enough, with
    // a looser limit in band 5 (2344 against 5160), and other bands end it.
    switch (cpuPlayDepthBand(p->id)) {
    case 3:
        if (z <= 5160.0f) {
            cpuPlanSet(p, 1);
            return 1;
        }
        if (aiScratch.holderFacingAway[side] && std::fabs(p->posX) < 7193.0f) {
            cpuPlanSetWithParam(p, 1, 2);
            cpuPlanCountdownW(p) = 48;
            cpuPlanApply(p);
            return 1;
        }
        return 0;
    case 4: return 0;
    case 5:
        if (z < 2344.0f) {
            cpuPlanSet(p, 1);
            return 1;
        }
        return 0;
    default: cpuPlanSet(p, 1); return 1;
    }
}

}  // namespace

int32_t cpuWingDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t result = 0;
    int32_t d = wingPick(p, &result);
    if (result != 0)
        return result;
    // The band test comes after the pick, so a dribble decision that already returned a result
    // skips it.
    if (cpuPlanCountdownW(p) == 0 && bandEnds(p))
        return 1;
    int32_t pd = p->aimDir;
    float ax = std::fabs(p->posX);
    // With mates in the box and the way ahead blocked, reversing overrides whatever was picked,
    // even a none.
    if (ax > 9241.0f && aiCountMatesInAttackBox(p, 0) != 0 && cpuDiff(p->facing, pd) <= 32 &&
        !cpuLane(p, pd, 48, cpuSq(384)))
        d = back(p);
    if (d == back(p) && cpuDiff(p->facing, d) <= 32 && cpuNear(p, 192) && cpuLane(p, d, 32, cpuSq(3584)))
        aiScratch.holderDashFlag[side] = 1;
    uint32_t fps = cpuFps();
    if (gameSettings.matchFrame % fps == 0) {
        // The draw is made before the depth is looked at, so it happens on every such frame
        // wherever he stands.
        int32_t draw = mtRandom(2);
        if (ax > 10777.0f && draw == 1)
            cpuDirOrderSet(side ? 3 : 2);
    }
    int32_t bg = cpuBallGoalAngle(p);
    if (!cpuLane(p, bg, 48, cpuSq(1280)) && cpuLane(p, back(p), 48, cpuSq(1280))) {
        // The phase alternates every fps frames: at 50, frames 0 to 49 can be true and 50 to 99
        // are false. In the true half he reverses unless dashing; in the other only if the tighter
        // lane is blocked as well. At a depth of 11033 or less neither branch changes d.
        bool phase = !aiScratch.holderFacingAway[side] && ax > 11033.0f && gameSettings.matchFrame % (2 * fps) < fps;
        if (phase ? p->actState != ACT_ST_DASH : !cpuLane(p, bg, 32, cpuSq(1280)) && ax > 11033.0f)
            d = back(p);
    }
    if (cpuNone(d))
        return 255;
    if (ax < 12185.0f && std::fabs(p->posZ) < 7449.0f && cpuDiff(p->facing, d) <= 64)
        d = cpuTurn(d, p->facing, 8192);
    // Written only on the path that returns 0, after none has been ruled out; with 1 or 255 the
    // old angle remains, so callers must check the result before reading it.
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(d);
    return 0;
}

void cpuPlanWing(PlayerObject *p)
{
    int32_t side = aiSide(p);
    // The entry picks its step before param is read, so the chosen step already runs on this same
    // call.
    if (cpuPlanParamW(p) == 0) {
        int32_t step = cpuWingCutInTest(p) ? 3 : 1;
        cpuPlanStep(p, step, 32);
    }
    int32_t param = cpuPlanParamW(p);
    cpuDirectionDanger(p, param == 3 ? 2 : 0);
    aiScratch.holderDashFlag[side] = 0;
    switch (param) {
    case 1:
        if (runDownWing(p) == TAIL)
            tail(p);
        return;
    case 2:
    case 5: turnBack(p, param); return;
    case 3:
        if (cutIn(p) == TAIL)
            tail(p);
        return;
    case 4:
        if (cpuEscapePass(p, 4))
            return;
        cpuCrossStart(p);
        cpuSteer(p, p->facing, 0);
        return;
    case 6:
        // He stays in step 6 while at or above top speed; the first call that finds him slower
        // starts the trick run, and the fall-through tests for the cross at once.
        if (p->speed >= cpuTopSpeed(p))
            return;
        cpuTrickRun(p, 12);
        cpuPlanStep(p, 7, 80);
        [[fallthrough]];
    case 7:
        if (cpuHurryTest(p))
            cpuCrossStart(p);
        return;
    default: return;
    }
}
