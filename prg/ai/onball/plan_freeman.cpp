// Two short plans of the attack-mode table and the scripted one.
//
// Plan 6 looks for a free team-mate: a free forward lane is run into at
// once; otherwise any team-mate without an opponent near him gets the ball,
// directly when he is within reach and graded as a pass option, or through
// a relay team-mate who is told by a queued order to pass it on.
//
// Plan 7 is a trick sequence in the attacking half: line up (step 1),
// perform one of three tricks (16, 32, 48), finish (17, 33, 49), hand over
// (240) to plan 1.
//
// Plan 8 only records which scripted attack mode runs, as its parameter.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached.
#include <cmath>
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

// Step 6 of plan 6: a free team-mate directly, or through a relay.
bool passToFreeMan(PlayerObject *p, int32_t c)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        if (!aiMotionLive(t) || t == p || cpuNear(t, 3072 - c))
            continue;
        if (t->ai.passGrade != 0 && cpuDistSqPlayers(p, t) < cpuSq(6144)) {
            cpuPassStart(p, id, 1, 0);
            return true;
        }
        int32_t toT = p->playerAngle[id];
        for (int32_t rid = first + 1; rid <= first + 10; rid++) {
            PlayerObject *r = &motPlayers[rid];
            if (!aiMotionLive(r) || r == p || r->ai.passGrade == 0 || p->playerDistSq[rid] > cpuSq(6144))
                continue;
            if (!cpuLane(r, r->playerAngle[id], 32, cpuDistSqPlayers(r, t)) || cpuDiff(p->playerAngle[rid], toT) >= 48)
                continue;
            cpuPassStart(p, rid, 1, 0);
            uint8_t *entry = aiScratch.orderQueue[aiSide(p)][0];
            entry[0] = static_cast<uint8_t>(rid);
            entry[1] = 1;
            entry[2] = static_cast<uint8_t>(id);
            return true;
        }
    }
    return false;
}

// Plan 7's trick steps: whether a trick may start now.
bool trickMayStart(const PlayerObject *p) { return p->actState == ACT_ST_FREE_RUN || p->speed == 0; }

// Steer along d turned toward goal when both he and d are off his play
// direction.
void towardGoal(PlayerObject *p, int32_t d)
{
    if (!cpuNone(d) && cpuDiff(d, p->aimDir) > 48)
        cpuSteer(p, cpuTurn(p->attackGoalAngle, d, 8192), 0);
}

void lineUp(PlayerObject *p, int32_t d)
{
    if (cpuDiff(p->facing, p->aimDir) > 48)
        towardGoal(p, d);
    if ((cpuPlanCountdownW(p) != 0 && cpuDiff(p->facing, p->aimDir) > 64) || matchState.ballOwnerId == 0)
        return;
    if (!cpuNear(p, 1024) && cpuLane(p, p->attackGoalAngle, 8, cpuSq(2048))) {
        cpuPlanStep(p, 16, 32);
        return;
    }
    cpuPlanStep(p, mtRandom(2) == 1 ? 32 : 48, 48);
}

}  // namespace

void cpuPlanFreeMan(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuPlanParamW(p) == 0) {
        cpuPlanApply(p);
        cpuPlanParamW(p) = 1;
    }
    cpuDirectionDanger(p, 0);
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t c = 6 * aiScratch.holderPlanFrames[side];
    if (c > 2048)
        c = 2048;
    cpuPlanFlagsW(p) = 0;
    if (aiScratch.attackMode[side] == 12 && cpuTryPassOptions(p, 0))
        return;
    int32_t pd = p->aimDir;
    bool free = !cpuNear(p, 1536) && cpuLane(p, pd, 32, cpuSq(4096)) && cpuLane(p, pd, 48, cpuSq(3072));
    if (free && (p->facing != pd || p->speed == 0)) {
        cpuSteer(p, pd, 0);
        return;
    }
    if (!free && p->motion->motionId == 58)
        p->inputHeld |= 0x2000;
    if (passToFreeMan(p, c) || p->inputHeld != 0 || cpuTryDirectedPass(p, m, 2, 8192) || !cpuNear(p, c + 1536))
        return;
    int32_t d = cpuPick(cpuForwardOrder(p), 8, 0);
    if (cpuNone(d))
        d = cpuPick(cpuForwardOrder(p), 8, 1);
    if (!cpuNone(d)) {
        cpuSteer(p, d, 0);
        return;
    }
    static const uint16_t tries[5][2] = {{2, 0x3000}, {1, 0x3000}, {1, 0x4000}, {2, 0x8000}, {1, 0x8000}};
    for (const auto &t : tries)
        if (cpuTryDirectedPass(p, m, t[0], t[1]))
            return;
}

void cpuPlanTrickShow(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuPlanParamW(p) == 0)
        cpuPlanStep(p, 1, 48);
    cpuDirectionDanger(p, 0);
    int32_t r = cpuDribbleDecide(p, 0);
    if (r == 1)
        return;
    int32_t d = r == 0 ? cpuTouchlineTurn(p, aiScratch.holderInputAngle[side]) : kNone;
    cpuSteer(p, cpuNone(d) ? p->attackGoalAngle : d, 0);
    bool expired = cpuPlanCountdownW(p) == 0;
    switch (cpuPlanParamW(p)) {
    case 1: lineUp(p, d); return;
    case 16:
        if (expired)
            cpuPlanStep(p, 17, 0);
        if (cpuDiff(p->facing, p->aimDir) > 48) {
            towardGoal(p, d);
            return;
        }
        if (cpuDiff(p->aimDir, p->attackGoalAngle) < 48 && trickMayStart(p))
            cpuTrickRun(p, 1);
        return;
    case 32:
        if (expired)
            cpuPlanStep(p, 33, 48);
        if (trickMayStart(p))
            cpuTrickRun(p, 2);
        return;
    case 48:
        if (expired) {
            cpuPlanStep(p, 49, 48);
            return;
        }
        if (cpuPlayInOpponentHalf(p) && !cpuHolderUnpressed(p)) {
            int32_t line = p->posZ < 0.0f ? 0x4000 : 0xC000;
            if (std::fabs(p->posZ) > 7449.0f && cpuDiff(p->facing, line) < 32)
                return;
            if (trickMayStart(p))
                cpuTrickRun(p, 3);
        }
        return;
    case 17:
    case 33:
    case 49:
        cpuPlanApply(p);
        cpuPlanParamW(p) = 240;
        return;
    case 240: cpuPlanSet(p, 1); return;
    default: return;
    }
}

void cpuPlan8Scripted(PlayerObject *p)
{
    if (cpuPlanParamW(p) != 0)
        return;
    int32_t side = aiSide(p);
    if (p->inputHeld == 0) {
        cpuPlanApplyInput(p);
        aiScratch.planChanged[side] = 1;
    }
    uint8_t mode = aiScratch.attackMode[side];
    cpuPlanParamW(p) = mode >= 17 && mode <= 26 ? mode - 15 : 1;
}
