// What a computer holder does while the ball is still on its way to him
// (receiving, or going for a loose ball): let it come, play it first time,
// hand over to wing play, a clearance or a shot, or set the direction he
// meets it in.  The answer tells the dispatcher whether the plan still runs
// this frame.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

// closeArrival also uses -1, for no rule having fired; that value stays inside this code.
enum { ARRIVE_PLAN_RUNS = 0, ARRIVE_HANDLED = 1, ARRIVE_ACTED = 2 };

static int32_t dribbleSkill(const PlayerObject *p) { return aiS(p, 1, 21, 40); }
static bool found(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq)
{
    // The limit is a squared distance, so 0x90000 means 768 and 0x100000 means 1024.
    return !cpuLane(p, dir, window, limitSq);
}
static uint32_t distSqTo(const PlayerObject *p, float x, float z)
{
    // Coordinates lose their fractions before squaring, and the result is unsigned to match the
    // limits it is compared with.
    return aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ), static_cast<int32_t>(x),
                          static_cast<int32_t>(z)));
}
static int32_t D(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    // A full turn is 0x10000, so the mask brings sums and differences of angles back into range.
    return cpuTryDirectedPass(p, dir & 0xffff, kind, tol);
}

// Step 1: a ball that will run out over a line near the goal he attacks is
// left alone once per arrival (the bit is tested before it is set).
static void ballGoingOut(PlayerObject *p)
{
    if (!(cpuAheadX(p, p->posX) > 9241.0f) || (p->inputPressed & 0x10))
        return;
    // The predicted point 16 must also lie within 768 of him; a ball going out elsewhere does not
    // set the bit.
    if (distSqTo(p, ballObject.predX[16], ballObject.predZ[16]) > 0x90000u)
        return;
    if (aiAbsTrunc(ballObject.predX[16]) > 13465 || aiAbsTrunc(ballObject.predZ[16]) > 8729) {
        p->inputPressed |= 0x10;
        // Both pass targets are dropped with it, but the decision in cpuArrivalDecide goes on.
        aiPassTargetId(p) = 0;
        aiPassTargetId2(p) = 0;
    }
}

// Step 7.2: the first-time pass.
static int32_t firstTimePass(PlayerObject *p, uint32_t b)
{
    const uint8_t *tv = cpuTeamValues(p);
    int32_t level = aiScratch.planLevel;
    int32_t v = aiS(p, 2, 7, 30);
    // A higher level narrows the range, 200 at level 2 and 100 at level 4, so the draw falls under
    // his limit more often. The level has to stay below 6.
    int32_t draw = mtRandom(50 * (6 - level));
    bool open = level >= 2 && !cpuPlayInDefenceBand1(p) &&
                (aiAbsTrunc(p->posZ) >= 1832 || cpuAheadX(p, p->posX) <= 8473.0f) && draw < v / 3 + tv[7] &&
                cpuKeyPlayerWeight(p, 3) == 0 && cpuNear(p, 10 * tv[7] + 2048);
    // Needs the ball more than 1024 away and is barred during sub-states 16 to 24 of meeting a
    // pass.
    if (!open || b <= 0x100000u || (p->actState == ACT_ST_MEET_PASS && p->actSub >= 16 && p->actSub <= 24))
        return 0;
    int32_t shotDraw = mtRandom(150);
    if (cpuPlayInAttackBand1(p) && cpuNear(p, 1024) && shotDraw < v && D(p, cpuBallGoalAngle(p), 1, 0x2000))
        return 1;
    // The attempts run in order and the first that succeeds ends the search. The follow-ups with
    // other turns need cpuNear to hold at 768 or 1024, and the general pass options come last.
    if (D(p, cpuTurn(p->aimDir, p->facing, 0x2000), 2, 0x2800))
        return 1;
    if (cpuNear(p, 768) && D(p, cpuTurn(p->aimDir, p->facing, 0x1800), 2, 0x2800))
        return 1;
    if (cpuNear(p, 1024) && D(p, cpuTurn(p->aimDir, p->facing, 0x5000), 2, 0x4000))
        return 1;
    return cpuTryPassOptions(p, 0) || cpuTryThirdManPass(p);
}

// Step 7: the ball is 1536 to 2048 away.
static int32_t closeArrival(PlayerObject *p, uint32_t b)
{
    int32_t side = aiSide(p);
    int32_t bg = cpuBallGoalAngle(p);
    // The rules are tried in a fixed order and the first that fits decides. Wing play comes first
    // and is the one case that answers ARRIVE_HANDLED instead of ARRIVE_ACTED.
    if (cpuPlayInAttackBand1(p) && cpuPlayDepthBand(p->id) == 4 && cpuDiff(p->facing, bg) < 64 &&
        (cpuNear(p, (aiS(p, 2, 21, 40) + 64) * 16) || cpuDiff(ballObject.direction, p->facing) > 96) &&
        cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return ARRIVE_HANDLED;
    }
    if (firstTimePass(p, b))
        return ARRIVE_ACTED;
    // Within 3072 of the defence line the two narrow lanes are checked further out: 2560 and 1536
    // instead of 1536 and 1024.
    int32_t g = aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 3072 ? 1024 : 0;
    uint32_t d5 = distSqTo(p, ballObject.predX[5], ballObject.predZ[5]);
    // The ball's predicted point 5 must lie between 768 and 1280 from him as well.
    if (cpuDiff(p->facing, p->aimDir) < 64 &&
        (found(p, p->facing, 32, cpuSq(g + 1536)) || found(p, p->facing, 48, cpuSq(g / 2 + 1024)) ||
         found(p, p->facing, 64, 0x90000u)) &&
        d5 > 0x90000u && d5 < 0x190000u) {
        if (D(p, p->facing, 2, 0x3000) || (cpuPlayInAttackBand1(p) && D(p, p->facing, 1, 0x3800)))
            return ARRIVE_ACTED;
    }
    if (cpuClearTest(p)) {
        cpuPlanSet(p, 12);
        return ARRIVE_ACTED;
    }
    if (cpuPlayInAttackBand1(p)) {
        float ahead = cpuAheadX(p, p->posX);
        if (cpuDiff(p->facing, p->aimDir) < 64 && aiAbsTrunc(p->posZ) < 2856 && ahead > 10777.0f) {
            cpuPlanSet(p, 13);
            return ARRIVE_ACTED;
        }
        int32_t reach = 5 * aiS(p, 3, 7, 30) + 1024;
        // The depth needed falls with skill: a value of 50 lowers it from 7705 to 7385. The lane
        // reach grows by 5 per skill point.
        if (p->speed > cpuTopSpeed(p) && cpuDiff(p->facing, bg) < 32 && aiAbsTrunc(p->posZ) < 2856 &&
            ahead > static_cast<float>(7705 - (64 * aiS(p, 5, 0, 40)) / 10) && d5 > 0x40000u && d5 < 0x100000u &&
            found(p, p->facing, 32, cpuSq(reach))) {
            cpuPlanSet(p, 13);
            return ARRIVE_ACTED;
        }
    }
    if (cpuPlayInDefenceBand1(p) && found(p, p->aimDir, 48, 0x100000u) && cpuDiff(p->facing, p->aimDir) < 48) {
        cpuPlanSet(p, 12);
        return ARRIVE_ACTED;
    }
    // No rule fired, so the caller goes on to the meeting direction.
    return -1;
}

// Step 8: the direction he meets the ball in.
static int32_t meetingDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t play = p->aimDir;
    // Set before any return, so every outcome below reports a changed plan.
    aiScratch.planChanged[side] = 1;
    // Leaves the current steering as it is; no direction is set on this path.
    if (cpuDiff(ballObject.direction, play) > 64 && !cpuNear(p, (aiScratch.planLevel + 2) * 512))
        return ARRIVE_HANDLED;
    int32_t d = cpuDefaultDirection(p) & 0xffff;
    // Near the touchline a direction straight along or against the aim is turned using the angle
    // to the centre of the pitch.
    if (aiAbsTrunc(p->posZ) > 7193 && (d == play || d == ((play + 0x8000) & 0xffff)))
        d = cpuTurn(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f), d, 0x2000);
    int32_t sk = dribbleSkill(p);
    // The second limit is (208 - sk) * 16 squared: 2560 at a skill of 48. Better dribblers accept
    // opponents closer before they give up a direction.
    if ((cpuDiff(p->facing, d) > 80 && found(p, play, 16, 0x310000u)) ||
        (d == play && found(p, play, 32, cpuSq(208 - sk) * 256u))) {
        cpuSteer(p, AI_NO_DIR, 0);
        return ARRIVE_HANDLED;
    }
    int32_t k = aiScratch.planLevel < 3 && sk < 70 ? 1 : 0;
    // When none of the five candidates is chosen, the default direction stands.
    int32_t r = cpuPick(cpuForwardOrder(p), 5, k);
    if (!cpuNone(r))
        d = r;
    int32_t c = cpuTouchlineTurn(p, d);
    if (aiScratch.planLevel >= 3 && cpuDiff(p->facing, c) > 48) {
        // Skill shortens the lane here too: at 60 it is 1928 in the defence band and 1672
        // elsewhere.
        int32_t reach = (cpuPlayInDefenceBand2(p) ? 2048 : 1792) - 2 * sk;
        if (found(p, c, 64, 0x90000u) || found(p, c, 40, cpuSq(reach))) {
            cpuSteer(p, AI_NO_DIR, 0);
            return ARRIVE_HANDLED;
        }
    }
    if (cpuDiff(p->facing, play) >= 96 && p->speed != 0 && found(p, play, 72, 0xC4000u) &&
        cpuDiff(p->facing, p->ballAngle) < 32) {
        cpuSteer(p, p->ballAngle, 0);
        return ARRIVE_HANDLED;
    }
    cpuSteer(p, c, 0);
    return ARRIVE_HANDLED;
}

// Works from the urgent cases to the general one. The going-out and danger checks run on every
// call, before any return, because they leave marks instead of answers.
int32_t cpuArrivalDecide(PlayerObject *p)
{
    int32_t side = aiSide(p);
    ballGoingOut(p);
    cpuDirectionDanger(p, cpuAheadX(p, p->posX) < -7449.0f ? 1 : 0);
    uint32_t b = distSqTo(p, ballObject.posX, ballObject.posZ);
    int32_t play = p->aimDir;
    // The wider the sector, the shorter its range: 3072 at window 32, 2048 at 64 and 1024 at 128.
    // Any one hit is enough for a standing player.
    if (p->speed == 0 && !cpuNear(p, 1536) &&
        (found(p, p->attackGoalAngle, 32, 0x900000u) || found(p, play, 32, 0x900000u) ||
         found(p, play, 64, 0x400000u) || found(p, play, 128, 0x100000u))) {
        aiScratch.planChanged[side] = 1;
        cpuSteer(p, AI_NO_DIR, 0);
        return cpuClearanceNeeded(p) ? ARRIVE_ACTED : ARRIVE_HANDLED;
    }
    if (matchState.ballOwnerId == 0 && ballObject.posY < -256.0f &&
        ((p->posZ > 7193.0f && cpuDiff(p->facing, 0xC000) < 48) ||
         (p->posZ < -7193.0f && cpuDiff(p->facing, 0x4000) < 48))) {
        cpuSteer(p, p->ownGoalAngle, 0);
        return ARRIVE_HANDLED;
    }
    // A plan already chosen goes on, and within 1536 the arrival rules no longer interfere.
    if (cpuPlanCode(p) != 0 || b < 0x240000u)
        return ARRIVE_PLAN_RUNS;
    // Between 1536 and 2048 the close rules go first; farther out the meeting direction is set at
    // once.
    if (b < 0x400000u) {
        int32_t r = closeArrival(p, b);
        if (r >= 0)
            return r;
    }
    return meetingDirection(p);
}
