// Whether the holder shoots now: five tests in a fixed order (a long-range
// shot by odds, a clear sight of goal, the keeper beaten or out of place, a
// first-time shot off an arriving ball, a shot from the central area); the
// first that says yes hands him to the shot plan.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"

// Decides whether the holder shoots, and on a yes stores plan 13 with parameter 5 for the
// long-range test or 0 for the other four. cpuTryShot applies two vetoes, then asks the tests in
// turn and stops at the first yes, so the draws of later tests are not made. The tests weigh his
// position, the lanes toward goal and the keeper against his two shooting values; they set no plan
// themselves.
static int32_t shotPower(const PlayerObject *p) { return aiS(p, 5, 0, 40); }      // a
static int32_t shotAccuracy(const PlayerObject *p) { return aiS(p, 3, 7, 30); }   // f
static const PlayerObject *otherKeeper(const PlayerObject *p) { return &motPlayers[cpuFirstOfOther(p)]; }

int32_t cpuTryShot(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t m = cpuPlayerMoveAngle(p);
    // Already striking, he is not sent into the shot plan while he moves more than 48 away from
    // the goal direction.
    if (p->actState == ACT_ST_STRIKE && mtAngleDiff8(cpuBallGoalAngle(p), m) > 48)
        return 0;
    if (aiScratch.holderFacingAway[side] && cpuSides.holderUnpressed[side])
        return 0;
    if (cpuShotLongRange(p)) {
        cpuPlanSetWithParam(p, 13, 5);
        return 1;
    }
    if (cpuShotClearSight(p) || cpuShotKeeperBeaten(p) || cpuShotFirstTime(p) || cpuShotCentral(p)) {
        cpuPlanSetWithParam(p, 13, 0);
        return 1;
    }
    return 0;
}

// The outward sideways direction on the flank of his foot, or none (-1).
static int32_t footFlank(const PlayerObject *p)
{
    if (aiF(p, 6, 22))
        return -1;
    bool side0 = aiSide(p) == 0;
    // Bit 21 swaps the flank: side 0 matches at negative z when it is clear and at positive z when
    // it is set, side 1 the other way round. The opposite flank and z = 0 give -1.
    if (!aiF(p, 6, 21)) {
        if (side0 && p->posZ < 0.0f)
            return 0x4000;
        if (!side0 && p->posZ > 0.0f)
            return 0xC000;
    } else {
        if (side0 && p->posZ > 0.0f)
            return 0xC000;
        if (!side0 && p->posZ < 0.0f)
            return 0x4000;
    }
    return -1;
}

// Odds of the long-range shot (steps 1-6); -1 when he runs on instead.
static int32_t longRangeOdds(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    int32_t a = shotPower(p), f = shotAccuracy(p);
    int32_t o = (f + a) / 2;
    if (mtRandom(60) < cpuKeyPlayerWeight(p, 7))
        o += 50;
    if (mtStatQueryA(aiTeam(p), 0, 10) < 3 * (gameSettings.currentPeriod + 1))
        o += 30;
    int32_t b = footFlank(p);
    if (b >= 0 && mtAngleDiff8(m, b) < 48) {
        uint32_t w6 = actAbilityWord(p, 7);
        // Each three-bit field scales the odds by sevenths, multiplying before dividing: 60 with
        // fields 5 and 4 becomes 42, then 24. A field of 0 wipes them out down to the floor below.
        o = o * static_cast<int32_t>((w6 >> 26) & 7) / 7;
        o = o * static_cast<int32_t>((w6 >> 23) & 7) / 7;
    }
    int32_t goal = p->attackGoalAngle;
    if (cpuSides.holderUnpressed[side] && !cpuOpponentWithin(p, 256) && cpuLane(p, goal, 32, cpuSq(3072)) &&
        cpuLane(p, goal, 64, cpuSq(1536)))
        return -1;
    // The cuts from here on add up: 80 falls to 8 after one and to 0 after two.
    if (cpuSides.holderUnpressed[side] || aiScratch.deepAttackFlag[side])
        o /= 10;
    int32_t w = 24 - f / 10 - a / 10;
    // Full odds need a free near lane and somebody farther along it. With a = 30 the first 1340
    // must be clear, and a lane still clear at 3080 costs a cut.
    if (!cpuLane(p, p->aimDir, w, cpuSq(1700 - 12 * a)))
        o /= 10;
    if (cpuLane(p, p->aimDir, w, cpuSq((184 - a) * 20)))
        o /= 10;
    if (mtAngleDiff8(goal, m) > 48 && cpuOpponentWithin(p, 1024))
        o /= 10;
    // The floor keeps a small chance alive and leaves negative values to mean that he runs on.
    return o < 1 ? 1 : o;
}

int32_t cpuShotLongRange(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t o = longRangeOdds(p, m);
    if (o < 0)
        return 0;
    int32_t a = shotPower(p);
    uint32_t gd = p->attackGoalDistSq;
    int32_t toPlay = mtAngleDiff8(p->attackGoalAngle, p->aimDir);
    int32_t draw = mtRandomPercent(static_cast<int16_t>(o));
    if (gd > cpuSq(4096) && gd < cpuSq(6144) && toPlay < 32 && draw) {
        const PlayerObject *near = aiPlayerOr1(aiNearestToBall(side ^ 1));
        if (aiScratch.teamUrgency[aiTeam(p)] && cpuLane(p, p->attackGoalAngle, 32, cpuSq(1024)) &&
            p->playerDistSq[near->id] < cpuSq(384))
            return 1;
        float s = aiSign(p);
        if (s * matchState.defenceLineX[side ^ 1] > s * p->posX && mtAngleDiff8(m, p->aimDir) < 64) {
            if (aiScratch.passChainCount[side] > 10)
                return 1;
            int32_t back = p->outfield < 9 ? 1 : 0;
            // One chance in the range: a = 30 with outfield below 9 gives 53 - 10 - 10 = 33. The
            // draw comes before the outfield test, so it is made for any outfield value.
            if (mtRandom(53 - a / 3 - 10 * back) == 0 && p->outfield < 22)
                return 1;
            if (mtRandom(25 - a / 4) == 0 && p->outfield < 22 && aiScratch.holderPlanFrames[side] < 192)
                return 1;
        }
    }
    // A fresh draw at the same odds gives a second chance, now out to 8192.
    draw = mtRandomPercent(static_cast<int16_t>(o));
    if (!(gd > cpuSq(4096) && gd < cpuSq(8192) && toPlay < 24 && draw))
        return 0;
    // The more he is turned from goal, the wider and longer the free lanes must be. A difference
    // of 30 gives e = 1 and x = 8: width 18 out to 56 * 32 = 1792, and width 26 out to 40 * 32 =
    // 1280.
    int32_t e = mtAngleDiff8(p->facing, p->attackGoalAngle) / 22;
    int32_t x = e == 0 ? 0 : e == 1 ? 8 : e == 2 ? 16 : 32;
    return cpuLane(p, p->attackGoalAngle, x + 10, cpuSq(x + 48) * 1024) &&
           cpuLane(p, p->attackGoalAngle, 2 * x + 10, cpuSq(x + 32) * 1024);
}

int32_t cpuShotClearSight(PlayerObject *p)
{
    if (!cpuPlayInAttackBand1(p))
        return 0;
    uint32_t gd = p->attackGoalDistSq;
    if (gd > cpuSq(6144) && matchState.ballOwnerId == 0)
        return 0;
    int32_t a = shotPower(p), g = aiS(p, 3, 21, 30);
    int32_t m = (g + a) / 2 + (aiF(p, 4, 31) ? 30 : 0) + (aiScratch.planLevel > 3 ? 30 : 0);
    int32_t goal = p->attackGoalAngle;
    if (cpuLane(p, goal, 24, cpuSq(1024))) {
        // Better shooters need a narrower gap: m = 70 gives 16 - 3 = 13, and the cap at 99 stops
        // it at 12.
        int32_t t = 16 - (m < 99 ? m : 99) / 20;
        if (cpuLane(p, goal, t, gd))
            return 1;
        float s = aiSign(p), c = static_cast<float>(actCurveAmount(p));
        // With the straight line blocked, a curved ball may still fit, so the lanes to points c
        // either side of the goal's middle are tried.
        if (cpuLane(p, mtAngleTo(p->posX, p->posZ, 13465.0f * s, c), t, gd) ||
            cpuLane(p, mtAngleTo(p->posX, p->posZ, 13465.0f * s, -c), t, gd))
            return 1;
    }
    if (aiAbsTrunc(p->posZ) < 1832 && aiSign(p) * p->posX > 8473.0f && !cpuOpponentWithin(p, 512) &&
        cpuLane(p, goal, 16, cpuSq(2048)) && cpuLane(p, goal, 32, cpuSq(1024)))
        return 1;
    // This close and roughly facing goal, he shoots whatever the lanes say.
    return gd < cpuSq(1963) && mtAngleDiff8(p->facing, goal) < 48;
}

int32_t cpuShotKeeperBeaten(PlayerObject *p)
{
    const PlayerObject *k = otherKeeper(p);
    if (k->actState == ACT_ST_GK_RUN_OUT)
        return 1;
    int32_t m = cpuPlayerMoveAngle(p), goal = p->attackGoalAngle, a = shotPower(p);
    float s = aiSign(p);
    if ((mtAngleDiff8(goal, p->aimDir) <= 48 || mtAngleDiff8(m, goal) <= 64) &&
        aiAbsTrunc(k->posX) < aiAbsTrunc(p->posX) && cpuPlayInAttackBand2(p) && aiAbsTrunc(p->posZ) < 5160)
        return 1;
    uint32_t kd = p->playerDistSq[k->id];
    bool pressed = cpuOpponentWithin(p, 1024) || !cpuLane(p, goal, 48 - a / 5, cpuSq(2048));
    if (pressed) {
        int32_t d = mtAngleDiff8(p->aimDir, goal);
        int32_t draw = mtRandom(50 - a / 4);
        // The distance allowed shrinks as he turns away from goal: (128 - d) * 32 is 4096 at d = 0
        // and 2048 at d = 64.
        if (draw == 0 && kd < cpuSq(3072) && p->attackGoalDistSq < cpuSq(128 - d) * 1024)
            return 1;
    } else if (aiAbsTrunc(p->posZ) < 2856) {
        if (static_cast<float>(7705 - (64 * a) / 10) < s * p->posX && kd < cpuSq(1792))
            return 1;
    }
    if (!(aiAbsTrunc(p->posZ) < 4392 && s * p->posX > 8217.0f))
        return 0;
    int32_t near = aiScratch.planChanged[aiSide(p)] * 1280 + 512;
    int32_t draw = mtRandom(50 - a / 3);
    if (cpuOpponentWithin(p, near) && mtAngleDiff8(p->aimDir, m) < 32 && kd < cpuSq(1536) && draw == 0)
        return 1;
    if (mtAngleDiff8(m, goal) >= 28)
        return 0;
    // Clear at 24 but not at 40 means that an opponent stands just beside the line of the shot;
    // the next pair looks for the same farther out.
    if (cpuLane(p, goal, 24, cpuSq(1536)) && !cpuLane(p, goal, 40, cpuSq(1536)))
        return 1;
    if (cpuLane(p, goal, 56, cpuSq(1536)) && !cpuLane(p, goal, 72, cpuSq(1536)))
        return 1;
    if (mtAngleDiff8(goal, p->aimDir) < 24)
        return 1;
    return aiScratch.planLevel > 2 && cpuOpponentWithin(p, 1024);
}

int32_t cpuShotFirstTime(PlayerObject *p)
{
    // Drawn ahead of the conditions, so each call uses one draw. With shooting value 30 the limit
    // is 7 out of a range of 18.
    int32_t draw = mtRandom(18);
    return ballObject.contactKind == 5 && aiAbsTrunc(p->posZ) < 4392 && aiSign(p) * p->posX > 9241.0f &&
           p->ballDistSq > cpuSq(384) && mtAngleDiff8(cpuPlayerMoveAngle(p), cpuBallGoalAngle(p)) < 32 &&
           draw < shotPower(p) / 4;
}

int32_t cpuShotCentral(PlayerObject *p)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    if (cpuSides.holderUnpressed[side] || s * matchState.defenceLineX[side ^ 1] <= s * p->posX ||
        mtAngleDiff8(cpuPlayerMoveAngle(p), p->aimDir) >= 64)
        return 0;
    int32_t e = 0;
    if (aiScratch.teamUrgency[aiTeam(p)] || mtRandom(60) < cpuKeyPlayerWeight(p, 7))
        e = 10;
    if (!(aiAbsTrunc(p->posZ) < 1832 && s * p->posX > 8473.0f) || p->actState == ACT_ST_DRIBBLE)
        return 0;
    int32_t a = shotPower(p);
    // A strong shooter under urgency would draw from below 0: the range
    // stops at 0 (a sure shot), so a better shooter never shoots less often.
    int32_t range = 10 * (5 - aiF(p, 4, 31)) - a / 3 - e;
    if (mtRandom(range < 0 ? 0 : range) == 0)
        return 1;
    // A second chance for a holder whose input points more than 64 away from his facing; a = 30
    // without urgency gives a range of 35 - 7 = 28.
    int32_t draw = mtRandom(35 - a / 4 - e);
    return mtAngleDiff8(p->facing, aiScratch.holderInputAngle[side]) > 64 && draw == 0;
}
