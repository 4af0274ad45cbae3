// The three starters every on-ball decision ends in: a pass handed to the
// pass plan, a kick released at once (a direction toward the target and a
// button code in the second input word, which the kicking states turn into
// the kick), and a shot that either goes to the shot plan or is struck now.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/core/act_states.h"

// Turns a decision into plan state and button input for the holder. Passes and one-twos store plan
// 10 and then its receiver; a kick or an immediate shot writes the button code, returns the plan
// to 0 and restarts the side's frame count. A prepared shot stores plan 13 with a parameter that
// cpuShotStart recognises on a later call. Distances are compared as squares, from coordinates cut
// to whole numbers.
uint32_t cpuDistSqPlayers(const PlayerObject *a, const PlayerObject *b)
{
    return aiU32(mtDistSq(static_cast<int32_t>(a->posX), static_cast<int32_t>(a->posZ), static_cast<int32_t>(b->posX),
                          static_cast<int32_t>(b->posZ)));
}

// The receiver is written after the plan is set and before cpuPlanApplyInput runs, so the input is
// built with both in place. The planChanged mark also widens a radius in cpuShotKeeperBeaten from
// 512 to 1792.
void cpuPassStart(PlayerObject *p, int32_t receiver, int32_t param, int32_t style)
{
    int32_t side = aiSide(p);
    aiScratch.passStyle[side] = static_cast<uint8_t>(style);
    cpuPlanSetWithParam(p, 10, param);
    cpuPlanReceiver(p) = receiver;
    cpuPlanApplyInput(p);
    aiScratch.planChanged[side] = 1;
}

static void callAnswerClear(PlayerObject *p)
{
    PlayerAiBlock &a = p->ai;
    a.callAnsweredLevel = a.callAnsweredId = a.callCooldown = 0;
    a.callRefusedLevel = a.callRefusedId = a.callRetry = 0;
}

// Targets from 23 up name no player: t stays null and no direction is set here. The line flag is
// cleared first, so a button 0x10 kick, which returns early, leaves it at 0.
void cpuKickStart(PlayerObject *p, int32_t target, int32_t mode, int32_t button)
{
    int32_t side = aiSide(p);
    aiScratch.holderPlanFrames[side] = 0;
    cpuPlanSet(p, 0);
    aiScratch.passChainCount[side] += 1;
    aiScratch.lineReceiverFlag = 0;
    callAnswerClear(p);
    const PlayerObject *t = nullptr;
    if (target < 23) {
        t = aiPlayerOr1(static_cast<uint8_t>(target));
        aiPassTargetId(p) = t->id;
        int32_t a = mtAngleTo(p->posX, p->posZ, t->posX, t->posZ);
        // A blocked lane: the kick goes where he is moving.
        if (cpuOpponentPressure(p, a, 32, 0x100000) == 0 || cpuOpponentPressure(p, a, 48, 0x40000) == 0)
            a = cpuPlayerMoveAngle(p);
        aiInputSetDirection(p, a, 0);
    }
    p->inputPressed = static_cast<uint32_t>(button);
    if (button == 0x10) {
        // Halves the count after the increment above: 7 becomes 8, then 4.
        aiScratch.passChainCount[side] = static_cast<uint8_t>(aiScratch.passChainCount[side] / 2);
        if (mode == 0xFE) {
            aiPassTargetId2(p) = 0;
            p->inputHeld = 0x1000;
            aiPassTargetId(p) = 255;
        } else {
            aiPassTargetId(p) = static_cast<uint8_t>(target);
        }
        return;
    }
    if (mode == 0 && t && t->id >= 1 && t->id <= 9 &&
        aiAbsTrunc(t->posX - matchState.defenceLineX[aiSide(t)]) < 1792)
        aiScratch.lineReceiverFlag = 1;
    aiPassTargetId2(p) = static_cast<uint8_t>(mode);
}

static void shootNow(PlayerObject *p, int32_t kind)
{
    p->inputPressed = 0x40;
    p->ai.feintCode = static_cast<uint16_t>(kind);
    cpuPlanSet(p, 0);
    aiScratch.holderPlanFrames[aiSide(p)] = 0;
}

// Aims at whichever post needs the smaller turn from his facing, the near one on a tie. At z =
// -500 the near post is at -939 and the far one at 939.
void cpuShotStart(PlayerObject *p, int32_t kind)
{
    float s = aiSign(p), zs = p->posZ < 0.0f ? -1.0f : 1.0f;
    int32_t nearPost = mtAngleTo(p->posX, p->posZ, s * 13465.0f, zs * 939.0f);
    int32_t farPost = mtAngleTo(p->posX, p->posZ, s * 13465.0f, -zs * 939.0f);
    int32_t r = mtAngleDiff8(p->facing, farPost) < mtAngleDiff8(p->facing, nearPost) ? farPost : nearPost;
    int32_t param = cpuPlanParamW(p);
    // Parameters 2, 4 and 11 are the ones set below, so a shot prepared on an earlier call is
    // struck here rather than prepared again.
    if (cpuPlanCode(p) == 13 && (param == 2 || param == 4 || param == 6 || param == 7 || param == 11)) {
        shootNow(p, kind);
        return;
    }
    const PlayerObject *keeper = &motPlayers[mtOtherTeamFirstId(p->id)];
    if (aiScratch.planLevel < 2 || keeper->actState == ACT_ST_GK_RUN_OUT) {
        shootNow(p, kind);
        return;
    }
    if (kind == 1) {
        if (p->speed > cpuTopSpeed(p) / 2 && cpuLane(p, r, 32, 0x240000) && cpuLane(p, r, 56, 0x100000) &&
            cpuLane(p, r, 128, 0x40000)) {
            cpuPlanSetWithParam(p, 13, 4);
            return;
        }
    } else if (kind == 0) {
        if (cpuCountOpponentsNear(p, 256) == 0 && mtAngleDiff8(p->facing, r) < 32 && std::fabs(p->posZ) < 2344.0f &&
            std::fabs(p->posX) > 7193.0f) {
            int32_t sk = aiS(p, 1, 21, 40);
            // Reach grows with skill and level: 40 at level 3 gives 344, and l * l * 9 is the
            // square of 3 * 344 = 1032.
            int32_t l = sk + 16 * aiScratch.planLevel + 256;
            if (cpuOpponentPressure(p, r, 12, static_cast<uint32_t>(l * l * 9)) == 0) {
                cpuPlanSetWithParam(p, 13, 2);
                return;
            }
        }
        if (mtAngleDiff8(p->facing, p->attackGoalAngle) > 28 && !cpuOpponentWithin(p, 1024) &&
            cpuLane(p, p->attackGoalAngle, 32, 0x240000)) {
            cpuPlanSetWithParam(p, 13, 11);
            return;
        }
    }
    shootNow(p, kind);
}

// Looks for a third player who can receive from p and has free lanes on to the mate. The search
// skips the team's first id, and each match overwrites the last, so the highest matching id wins.
// With no match it returns 0 and changes nothing.
int32_t cpuOneTwoStart(PlayerObject *p, int32_t a)
{
    const PlayerObject *mate = aiPlayerOr1(static_cast<uint8_t>(a));
    int32_t first = mtOwnTeamFirstId(p->id);
    const PlayerObject *chosen = nullptr;
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q == p || q == mate || q->ai.passGrade <= 4)
            continue;
        if (cpuDistSqPlayers(p, q) > 0x4000000u)
            continue;
        uint32_t e = mate->playerDistSq[id];
        if (e > 0x4000000u)
            continue;
        int32_t g = q->playerAngle[mate->id];
        // The lanes narrow as they lengthen, and the thinnest runs the whole way to the mate,
        // since e is the squared distance between the two.
        if (cpuLane(q, g, 48, 0x100000) && cpuLane(q, g, 32, 0x240000) && cpuLane(q, g, 16, 0x900000) &&
            cpuLane(q, g, 8, e))
            chosen = q;
    }
    if (!chosen)
        return 0;
    // Overwrites the side's first queue entry: the pass goes to chosen, and the third value keeps
    // the mate for the ball after it.
    uint8_t *entry = aiScratch.orderQueue[aiSide(p)][0];
    entry[0] = chosen->id;
    entry[1] = 1;
    entry[2] = static_cast<uint8_t>(a);
    cpuPlanSetWithParam(p, 10, 1);
    cpuPlanReceiver(p) = chosen->id;
    return 1;
}
