// Wing play and crosses of a computer holder out wide in the attacking
// third: whether wing play or a cross is on, the cross itself and its kind,
// and the turn back from near the end line.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached.
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"

namespace {

int32_t inward(const PlayerObject *p) { return p->posZ >= 0.0f ? 0x4000 : 0xC000; }
int32_t playerHeight(const PlayerObject *p) { return 148 + static_cast<int32_t>((actAbilityWord(p, 11) >> 26) & 63); }
int32_t sideFlag(const PlayerObject *p) { return aiF(p, 6, 21); }
int32_t sideFlagOff(const PlayerObject *p) { return aiF(p, 6, 22); }

// On the flank of his foot (s x posZ < 0 with the side flag clear).
bool onFootFlank(const PlayerObject *p)
{
    float sz = aiSign(p) * p->posZ;
    return sideFlag(p) ? sz > 0.0f : sz < 0.0f;
}

void crossNow(PlayerObject *p)
{
    aiPassTargetId(p) = 0;
    p->inputPressed = 0x10;
    cpuCrossKindChoose(p);
    cpuPlanSet(p, 0);
    aiScratch.holderPlanFrames[aiSide(p)] = 0;
}

// Item 5: 1 or 0 when the test ends here, -1 to go on.
int32_t stateGate(PlayerObject *p, bool decide)
{
    int32_t ax = aiAbsTrunc(p->posX);
    int32_t st = p->actState;
    if (st == ACT_ST_DRIBBLE && cpuDribbleTurning(p))
        return 0;
    if (((st == ACT_ST_FREE_RUN || st == ACT_ST_DRIBBLE) && ax > 12569) || (st == ACT_ST_DASH && ax > 11289)) {
        if (mtAngleDiff8(p->facing, p->aimDir) < 2 * aiScratch.planLevel + 1) {
            if (cpuLane(p, p->facing + 0x8000, 32, 0x100000))
                return 0;
            if (decide)
                crossNow(p);
            return 1;
        }
    } else if (st == ACT_ST_MEET_PASS) {
        if (mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ), matchState.restartAimX,
                     matchState.restartAimZ) > 0x100000)
            return 0;
        float s = aiSign(p);
        if (s * p->posX > s * ballObject.posX && mtAngleDiff8(p->facing, ballObject.direction) < 32)
            return 0;
    } else if (st == ACT_ST_STRIKE) {
        if (mtAngleDiff8(cpuBallGoalAngle(p), p->facing) > 64)
            return 0;
    }
    return -1;
}

int32_t crossDesire(PlayerObject *p, int32_t e)
{
    int32_t side = aiSide(p);
    int32_t o = 0;
    bool toGoal = mtAngleDiff8(p->facing, cpuBallGoalAngle(p)) < 32;
    if (e > 0) {
        o = cpuTeamValues(p)[4] / 10;
        if (!sideFlagOff(p) && (sideFlag(p) ? aiSign(p) * p->posZ < 0.0f : aiSign(p) * p->posZ > 0.0f))
            o += 20;
        if (!cpuLane(p, inward(p), 64, 0x310000) && toGoal)
            o += 2 * e;
    }
    if (toGoal)
        o += aiS(p, 5, 0, 40) / 10;
    if (mtRandom(100) < cpuKeyPlayerWeight(p, 1) || mtRandom(100) < cpuKeyPlayerWeight(p, 13))
        o += 10;
    if (mtAngleDiff8(p->facing, aiScratch.holderInputAngle[side]) > 64)
        o += 10;
    uint8_t k = cpuKeyPlayerOfSide(side, 6);
    if (k != 0 && cpuInAttackZone(&motPlayers[k]))
        o += 4 * cpuKeyPlayerWeight(&motPlayers[k], 6);
    if (aiAbsTrunc(p->posX) > 12057 && mtAngleDiff8(p->aimDir, p->facing) < 24)
        o += 10;
    return o < 100 ? o : 100;
}

// Items 9-11 with his x moved to the ball's.
int32_t crossLane(PlayerObject *p, int32_t e, int32_t o, bool decide)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    int32_t f = mtAngleTo(ballObject.posX, p->posZ, s * 10649.0f, 0.0f);
    int32_t h = 70;
    if (aiAbsTrunc(ballObject.posX) > 9241) {
        h = 64;
        if (!aiScratch.deepAttackFlag[side] && e > 0 && cpuLane(p, f, 16, 0x190000)) {
            if (!cpuLane(p, f, 48, 0x190000)) {
                h = 88;
            } else {
                int32_t draw = mtRandomPercent(static_cast<int16_t>(o / 2));
                if (!cpuSides.holderUnpressed[side] && draw)
                    h = 88;
            }
        }
    }
    if (mtAngleDiff8(p->facing, inward(p)) > h)
        return 0;
    if (!cpuLane(p, f, 8 - o / 25, 0x190000) || !cpuLane(p, f, 12 - o / 20, 0x100000) ||
        !cpuLane(p, f, 24 - o / 15, 0x64000) || !cpuLane(p, f, 40 - o / 10, 0x24000))
        return 0;
    int32_t u = mtRandom(50 - aiS(p, 2, 21, 40) / 4 - aiS(p, 5, 0, 40) / 4);
    if (!((o >= u || aiScratch.holderFacingAway[side]) && e > 0))
        return 0;
    if (decide) {
        if (!aiScratch.holderFacingAway[side] && !cpuLane(p, f, 32, 0x100000) &&
            cpuLane(p, p->aimDir + 0x8000, 32, 0x400000))
            cpuPlanSetWithParam(p, 3, 2);
        else
            cpuCrossStart(p);
    }
    return 1;
}

int32_t wingTest(PlayerObject *p, bool decide)
{
    int32_t side = aiSide(p);
    uint16_t kind = ballObject.contactKind;
    if (!(kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8))
        return 0;
    int32_t ax = aiAbsTrunc(p->posX);
    if ((aiScratch.planLevel == 0 && ax < 9241) || (aiScratch.planLevel == 1 && ax < 8217))
        return 0;
    if (matchState.ballOwnerId == 0 && kind != 1 &&
        !(ballObject.predY[0] > -256.0f && aiAbsTrunc(ballObject.vertSpeed) <= 3007))
        return 0;
    if (cpuSides.holderUnpressed[side] && ax < 12057)
        return 0;
    if (aiAbsTrunc(p->posZ) < 2344 || mtAngleDiff8(p->attackGoalAngle, p->aimDir) < 24)
        return 0;
    int32_t e = aiCountMatesInAttackBox(p, 1);
    if (aiScratch.holderFacingAway[side] && e < 2 && aiScratch.holderPlanFrames[side] < 128)
        return 0;
    int32_t gate = stateGate(p, decide);
    if (gate >= 0)
        return gate;
    if (ax < 11801) {
        int32_t r = 768 * aiScratch.holderFacingAway[side] + 640;
        bool near = cpuOpponentWithin(p, r) != 0;
        uint8_t mode = aiScratch.attackMode[side];
        if ((mode == 3 || mode == 6 || mode == 13) && !near && cpuLane(p, cpuBallGoalAngle(p), 48, 0x400000))
            return 0;
        if (!near && cpuCountPlayersInCone(p, cpuBallGoalAngle(p), 32, 0x190000, 2) != 0)
            return 0;
        if (decide && !near && cpuCountPlayersInCone(p, p->facing, 32, 0x64000, 2) != 0)
            return 0;
    }
    if (matchState.ballOwnerId != p->id && mtAngleDiff8(cpuBallGoalAngle(p), ballObject.direction) < 32)
        return 0;
    int32_t o = crossDesire(p, e);
    float keep = p->posX;
    p->posX = ballObject.posX;
    int32_t result = crossLane(p, e, o, decide);
    p->posX = keep;
    return result;
}

}  // namespace

int32_t cpuWingPlayTest(PlayerObject *p) { return wingTest(p, false); }
int32_t cpuCrossDecide(PlayerObject *p) { return wingTest(p, true); }

void cpuCrossStart(PlayerObject *p)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    int32_t draw = mtRandom(3);
    if (!aiScratch.holderFacingAway[side] && aiAbsTrunc(p->posZ) < 5160 && draw == 0 &&
        cpuCountPlayersNear(side, s * 12057.0f, 0.0f, 2344) != 0) {
        aiPassTargetId(p) = 255;
        p->inputPressed = 0x20;
        aiPassTargetId2(p) = 5;
    } else {
        aiPassTargetId(p) = 0;
        p->inputPressed = 0x10;
        cpuCrossKindChoose(p);
    }
    cpuPlanSet(p, 0);
    aiScratch.holderPlanFrames[side] = 0;
}

namespace {

// A short team-mate in the attack zone (one looked at by a 1-in-3 draw).
int32_t shortMateInZone(const PlayerObject *p)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        int32_t look = mtRandom(3);
        if (!aiMotionLive(q) || !cpuInAttackZone(q) || look != 0)
            continue;
        int32_t h = playerHeight(q);
        if (h < 170)
            return 1;
        if (h <= 174 && mtRandom(2) != 0)
            return 1;
    }
    return 0;
}

bool openMateInZone(const PlayerObject *p)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q != p && aiMotionLive(q) && cpuInAttackZone(q) && !cpuOpponentWithin(q, 1024) &&
            cpuOpponentPressure(q, q->aimDir, 8, 0x400000) == 1)
            return true;
    }
    return false;
}

}  // namespace

void cpuCrossKindChoose(PlayerObject *p)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    int32_t c = shortMateInZone(p);
    if (aiAbsTrunc(p->posZ) > 2344 && aiAbsTrunc(p->posZ) < 5160)
        c += 1;
    if (p->actState == ACT_ST_DASH)
        c += 1;
    bool nearGoalMate2048 = false;
    if (s * p->posX <= s * matchState.defenceLineX[side ^ 1] && !cpuLane(p, inward(p), 8, 0x1000000)) {
        int32_t open = openMateInZone(p) || c > 0 ? 1 : 0;
        int32_t m = mtRandom(8 - 3 * open);
        int32_t kind = 0;
        if (m <= 1) {
            kind = 1;
        } else if (m == 2 && !mtRandomPercent(static_cast<int16_t>(aiS(p, 3, 7, 30)))) {
            kind = 1;
        } else if (m <= 3) {
            nearGoalMate2048 = cpuCountPlayersNear(side, s * 13465.0f, 0.0f, 2048) != 0;
            kind = aiCountMatesInAttackBox(p, 0) > 2 || nearGoalMate2048 ? 2 : 1;
        }
        aiPassTargetId2(p) = static_cast<uint8_t>(kind);
        if (kind == 0 && mtRandomPercent(static_cast<int16_t>(aiS(p, 2, 21, 40) / 4 + 5 * aiScratch.planLevel))) {
            cpuPlanFlagsW(p) |= 0x404000;
            p->inputHeld = static_cast<uint32_t>(cpuPlanFlagsW(p));
        }
        return;
    }
    aiPassTargetId2(p) = 0;
    if (mtRandom(4 * aiScratch.holderFacingAway[side] - c + 3) != 0)
        return;
    if (mtRandom(4) != 0) {
        aiPassTargetId2(p) = 1;
        return;
    }
    if (mtRandom(3) != 0 && cpuCountPlayersNear(side, s * 13465.0f, 0.0f, 2344) == 0)
        return;
    int32_t keepLow = mtRandom(2);
    if (aiCountMatesInAttackBox(p, 0) > 2 && keepLow != 0)
        return;
    aiPassTargetId2(p) = cpuCountPlayersNear(side, s * 13465.0f, 0.0f, 2048) != 0 ? 2 : 1;
}

int32_t cpuEndLineTurnBack(PlayerObject *p)
{
    if (aiAbsTrunc(p->posZ) < 5160 || cpuSides.holderUnpressed[aiSide(p)])
        return 0;
    if (!(!sideFlagOff(p) && mtAngleDiff8(p->facing, p->aimDir) < 32 && onFootFlank(p)) && mtRandom(10) != 0)
        return 0;
    if (aiAbsTrunc(p->posX) <= 8729 ||
        mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ), static_cast<int32_t>(ballObject.posX),
                 static_cast<int32_t>(ballObject.posZ)) >= 0x10000 ||
        cpuLane(p, p->attackGoalAngle, aiS(p, 1, 21, 40) / 16 + 32, 0x310000) || cpuDribbleTurning(p))
        return 0;
    bool along = mtAngleDiff8(p->facing, p->aimDir) <= 32;
    int32_t b = (p->facing + 0x8000) & 0xffff;
    if (along && cpuLane(p, b, 32, 0x240000)) {
        aiInputSetDirection(p, b, 0);
        cpuPlanSetWithParam(p, 3, 2);
        cpuPlanCountdownW(p) = 32;
        if (cpuTurnBackTest(p) && matchState.ballOwnerId != 0 && mtAngleDiff8(p->facing, p->attackGoalAngle) >= 48 &&
            !cpuOpponentWithin(p, 512) && p->speed > 2048)
            cpuTrickRun(p, 11);
        return 1;
    }
    int32_t o = mtAngleTurnToward(p->attackGoalAngle, p->aimDir + 0x8000, 0x2000) & 0xffff;
    if (along && cpuLane(p, o, 32, 0x240000)) {
        aiInputSetDirection(p, o, 0);
        cpuPlanSetWithParam(p, 3, 5);
        cpuPlanCountdownW(p) = 32;
        return 2;
    }
    return 0;
}
