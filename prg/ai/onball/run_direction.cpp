// The direction a computer ball holder carries the ball in, and whether he
// sprints: a choice from the preference orders and the danger map, bent by
// his abilities and the side's attack situation.  The choice goes into the
// side's holderInputAngle and holderDashFlag; in mode 1 the routine may hand
// the holder to another plan instead.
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

// Signed copy of the no-direction mark, so that it can travel in the same int32_t as a direction.
static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

static int32_t runSkill(const PlayerObject *p) { return aiS(p, 5, 0, 40); }   // a5
// The forward diagonal order toward -z (his side's) and toward +z.
static int32_t diagonalTowardMinusZ(const PlayerObject *p) { return p->side ? AI_ORDER_3 : AI_ORDER_1; }
static int32_t diagonalTowardPlusZ(const PlayerObject *p) { return p->side ? AI_ORDER_5 : AI_ORDER_7; }

// Returns 0 so that cpuDribbleDecide can store and report a normal decision in one statement.
static int32_t store(PlayerObject *p, int32_t dir, int32_t dash)
{
    int32_t side = aiSide(p);
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(dir);
    aiScratch.holderDashFlag[side] = static_cast<uint8_t>(dash);
    return 0;
}

// Step 6: the unpressed holder near goal picks forward, across or diagonal.
static int32_t unpressedPick(const PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t fa = aiScratch.holderFacingAway[side];
    int32_t u = kNone;
    // In the middle strip he goes forward, and sideways only when that fails while he faces away.
    // A flag chooses which side.
    if (aiAbsTrunc(p->posZ) < 2580) {
        u = cpuPick(cpuForwardOrder(p), 3, 1);
        if (cpuNone(u) && fa)
            u = cpuPick(aiF(p, 6, 21) ? AI_ORDER_2 : AI_ORDER_6, 3, 1);
        return u;
    }
    // Out on a flank the diagonal leads back toward the centre: a holder at positive z takes the
    // one toward -z.
    bool plus = p->posZ > 0.0f;
    int32_t cross = plus ? AI_ORDER_2 : AI_ORDER_6;
    // Close to the goal line the crosswise order is tried before the diagonal, since little room
    // is left ahead.
    if (aiAbsTrunc(p->posX) > 10649)
        u = cpuPick(cross, 1, 1);
    if (cpuNone(u))
        u = cpuPick(plus ? diagonalTowardMinusZ(p) : diagonalTowardPlusZ(p), 3, 1);
    if (fa && cpuNone(u))
        u = cpuPick(cross, 3, 1);
    return u;
}

// Step 9 (mode 1): the hand-overs to wing play, the hold-wide state and the
// shot.
static int32_t modeOneSwitch(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t band = cpuPlayDepthBand(p->id);
    int32_t bg = cpuBallGoalAngle(p);
    int32_t unp = cpuSides.holderUnpressed[side];
    if (band == 4) {
        if (cpuWingPlayTest(p)) {
            cpuPlanSet(p, 3);
            return 1;
        }
        if (aiScratch.attackMode[side] == 13) {
            if (cpuLane(p, bg, 48, cpuSq(1536))) {
                cpuPlanApply(p);
                cpuPlanParamW(p) = 2;
                return 1;
            }
        } else {
            // The second draw is made only if the first fails. Without a key role the base is 10,
            // and a team urgency of 1 lifts the chance to 40.
            int32_t t = mtRandom(100) < cpuKeyPlayerWeight(p, 1)    ? 30
                        : mtRandom(100) < cpuKeyPlayerWeight(p, 13) ? 60
                                                                    : 10;
            int32_t odds = mtRandomPercent(static_cast<int16_t>(t + 30 * aiScratch.teamUrgency[aiTeam(p)]));
            if (std::fabs(p->posZ) > 5160.0f && odds && aiCountMatesInAttackBox(p, 0) != 0) {
                cpuPlanSet(p, 3);
                return 1;
            }
        }
        int32_t draw = mtRandom(runSkill(p));
        if (draw > 79 && unp && std::fabs(p->posZ) < 5160.0f && cpuDiff(p->facing, bg) < 32) {
            cpuPlanSetWithParam(p, 13, 0);
            return 1;
        }
    } else if (band == 5) {
        // The limit is 32, widened to 48 for an unpressed holder and cut to 8 for one facing away.
        // Both together give 24.
        int32_t limit = 16 * unp - 24 * aiScratch.holderFacingAway[side] + 32;
        if (cpuDiff(p->aimDir, bg) > limit && std::fabs(p->posZ) > 2856.0f && cpuWingPlayTest(p)) {
            cpuPlanSet(p, 3);
            return 1;
        }
    }
    return 0;
}

// Step 11: turning away from play below top speed, and the mirrored
// diagonal when the marker runs alongside.
static int32_t turnAway(const PlayerObject *p, int32_t u)
{
    int32_t side = aiSide(p);
    int32_t back = (p->aimDir + 0x8000) & 0xffff;
    // For a turn of 135 degrees or more he first tries the reverse of his aim, bent 45 degrees
    // toward his facing, then 90 degrees with a wider lane. If both are blocked, the wanted
    // direction stands.
    if (p->speed < cpuTopSpeed(p) && aiAbsTrunc(p->posZ) < 7193 && !aiScratch.holderFacingAway[side] &&
        cpuDiff(u, p->aimDir) >= 96) {
        int32_t t = cpuTurn(back, p->facing, 0x2000);
        if (cpuLane(p, t, 48, cpuSq(1280))) {
            u = t;
        } else {
            t = cpuTurn(back, p->facing, 0x4000);
            if (cpuLane(p, t, 64, cpuSq(1280)))
                u = t;
        }
    }
    int32_t band = cpuPlayDepthBand(p->id);
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
    if (aiScratch.alertCount && !cpuSides.holderUnpressed[side] && (band == 3 || band == 5) &&
        aiAbsTrunc(p->posZ) < 5160 && !cpuLane(p, p->aimDir, 8, cpuSq(768)) && cpuDiff(o->facing, p->facing) < 32) {
        // Each pair holds a diagonal and its negative in 16 bits, such as 0x6000 and 0xA000. A
        // facing within 16/256 of the first returns the second at once.
        static const int32_t mirror[4][2] = {{0x2000, 0xE000}, {0xE000, 0x2000}, {0x6000, 0xA000}, {0xA000, 0x6000}};
        for (const auto &m : mirror)
            if (cpuDiff(p->facing, m[0]) < 16)
                return m[1];
    }
    return u;
}

// Step 14: a sprint along his facing (or play direction turned toward it).
static bool sprintAlong(PlayerObject *p, int32_t u)
{
    // Sprinting needs the ball, both ratings above 50, a central place, and a wanted direction
    // more than 67.5 degrees off his aim.
    if (matchState.ballOwnerId != p->id || aiS(p, 1, 0, 40) <= 50 || runSkill(p) <= 50 ||
        aiAbsTrunc(p->posZ) >= 5160 || aiAbsTrunc(p->posX) >= 9241 || cpuDiff(u, p->aimDir) <= 48)
        return false;
    bool top = p->speed > cpuTopSpeed(p);
    // Above top speed slightly narrower lanes are enough. The wider of the two cones covers the
    // shorter range.
    int32_t w1 = top ? 28 : 32, w2 = top ? 36 : 40;
    int32_t dir = kNone;
    if (cpuDiff(p->facing, p->aimDir) <= 32 && cpuLane(p, p->facing, w1, cpuSq(2560)) &&
        cpuLane(p, p->facing, w2, cpuSq(1536))) {
        dir = p->facing;
    } else if (cpuDiff(p->facing, p->aimDir) <= 64) {
        int32_t v = cpuTurn(p->aimDir, p->facing, 0x2000);
        if (cpuLane(p, v, w1, cpuSq(2560)) && cpuLane(p, v, w2, cpuSq(1536)))
            dir = v;
    }
    if (cpuNone(dir))
        return false;
    store(p, dir, 1);
    // The hold counter is set here, once a free sprint lane has been found, so a refused sprint
    // leaves it alone.
    aiScratch.holdCounter[aiSide(p)] = 128;
    return true;
}

// Returns 0 when a direction has been stored, 1 when mode 1 has switched the holder to another
// plan, and the no-direction mark when nothing was found. In the last two cases the old input
// angle stays.
int32_t cpuDribbleDecide(PlayerObject *p, int32_t mode)
{
    int32_t side = aiSide(p);
    int32_t band = cpuPlayDepthBand(p->id);
    int32_t bg = cpuBallGoalAngle(p);
    int32_t unp = cpuSides.holderUnpressed[side];
    int32_t deep = aiScratch.deepAttackFlag[side];
    if (p->actState == ACT_ST_DASH && p->aimDir == p->facing && aiAbsTrunc(p->posZ) > 7705 &&
        aiAbsTrunc(p->posX) < 10265)
        return store(p, p->aimDir, 1);
    // Cleared before the choices below, so every path that does not ask for a sprint leaves the
    // flag at 0.
    aiScratch.holderDashFlag[side] = 0;
    // With nobody near in the last band he heads for the middle of the goal line, and sprints
    // there if the lane is free.
    if (cpuPlayInAttackBand3(p) && !cpuNear(p, 3072)) {
        int32_t a = mtAngleTo(p->posX, p->posZ, 10521.0f * aiSign(p), 0.0f);
        return store(p, a, cpuLane(p, a, 32, cpuSq(4096)) ? 1 : 0);
    }
    int32_t u = kNone;
    if (p->speed == 0 && aiScratch.planLevel >= 4)
        u = cpuPick(cpuForwardOrder(p), 3, 0);
    // The quick burst past the marker ("within" is inclusive).
    bool burst = false;
    // Drawn before the conditions are tested. A better runner gets a smaller bound, 10 for a skill
    // of 90, and so hits the required 0 more often.
    int32_t draw = mtRandom(100 - runSkill(p));
    if (deep && band < 4 && draw == 0 && cpuDiff(p->facing, p->aimDir) <= 32) {
        const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
        int32_t toO = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ);
        // The nearest opponent must stand within 768 units and less than 45 degrees off the line
        // to goal, so there is somebody to burst past.
        if (cpuDistSqPlayers(p, o) <= cpuSq(768) && cpuDiff(bg, toO) < 32) {
            burst = true;
            int32_t w = cpuPick(cpuForwardOrder(p), 3, 0);
            if (!cpuNone(w))
                return store(p, w, 1);
            u = kNone;
        }
    }
    if ((burst || cpuNone(u)) && unp && (band == 5 || (band == 4 && deep)))
        u = unpressedPick(p);
    // In the centre a pressed holder tries his forward order, while an unpressed one leaves the
    // choice to the situational pick below.
    if (aiAbsTrunc(p->posZ) < 4136 && cpuNone(u))
        u = unp ? kNone : cpuPick(cpuForwardOrder(p), 2, 0);
    if (cpuNone(u)) {
        if (deep)
            u = cpuDirPickSituational(p, cpuDiff(p->facing, p->attackGoalAngle) < 32, 4, 1);
        else
            u = cpuDirPickSituational(p, matchState.ballOwnerId == 0, 8, 1);
    }
    // The plan switch waits until the direction has been looked for, so the draws above are made
    // in either mode.
    if (mode == 1 && modeOneSwitch(p))
        return 1;
    if (cpuNone(u)) {
        // A standing holder who roughly faces the goal may take that bearing directly, without the
        // turning and sprint rules.
        if (p->speed == 0 && cpuDiff(bg, p->facing) < 64 && cpuLane(p, bg, 64, cpuSq(768))) {
            aiScratch.holderInputAngle[side] = static_cast<uint16_t>(bg);
            return 0;
        }
        if (deep)
            return kNone;
        u = cpuDirPickSituational(p, matchState.ballOwnerId == 0, 8, 2);
        if (cpuNone(u))
            return kNone;
    }
    u = turnAway(p, u);
    // A blocked direction that also needs a turn of more than 90 degrees gives way to the forward
    // order, if that yields one.
    if (!cpuLane(p, u, 48, cpuSq(1536)) && cpuDiff(u, p->facing) > 64) {
        int32_t w = cpuPick(cpuForwardOrder(p), 6, 0);
        if (!cpuNone(w))
            u = w;
    }
    if (aiAbsTrunc(p->posZ) < 5160 && band > 2 && cpuDiff(p->facing, p->aimDir) <= 32 && cpuDiff(u, p->aimDir) >= 96) {
        int32_t sideDraw = mtRandom((99 - aiS(p, 1, 21, 40)) / 10);
        if (aiF(p, 3, 31) || sideDraw <= 4 * aiF(p, 4, 31)) {
            // Sidesteps a quarter turn from his facing, with the left tried first. If neither side
            // is free, the earlier direction is kept.
            int32_t left = (p->facing - 0x4000) & 0xffff, right = (p->facing + 0x4000) & 0xffff;
            if (cpuLane(p, left, 32, cpuSq(1536)))
                u = left;
            else if (cpuLane(p, right, 32, cpuSq(1536)))
                u = right;
        }
    }
    // sprintAlong has already stored its own direction and the sprint flag, so the store below
    // must be skipped or it would overwrite that direction.
    if (sprintAlong(p, u))
        return 0;
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(u);
    return 0;
}
