// Plan 4: the direct run at goal in the attacking third.  Every frame the
// side's attack counts as going deep; the shot, pass, run-move and feint
// decisions get their chance, a full box hands over to the wing play, and
// otherwise he carries the ball along the run direction or, once the
// countdown has run out, along a take-on direction that beats the opponent
// in his way.  Parameter 0 entry, 1 carry, 2 take on.  The take-on
// direction is shared with the shot plan.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"

static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

// The opposing outfield players ahead of him in the ball's line to goal.
int32_t blockersToGoal(const PlayerObject *p)
{
    float s = aiSign(p);
    float limit = s * p->posX - p->posZ / 16.0f - 192.0f;
    int32_t bg = cpuBallGoalAngle(p);
    int32_t first = cpuFirstOfOther(p);
    int32_t n = 0;
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (aiMotionLive(q) && s * q->posX >= limit && cpuDiff(p->playerAngle[id], bg) < 16)
            n++;
    }
    return n;
}

bool accepted(const PlayerObject *p, int32_t d, int32_t limit)
{
    return cpuDiff(p->facing, d) <= limit && !cpuNear(p, 512) && cpuLane(p, d, 56, cpuSq(768)) &&
           cpuLane(p, d, 40, cpuSq(1280)) && cpuLane(p, d, 24, cpuSq(1792));
}

// Step 4: the three candidates, a later accepted one replacing an earlier.
int32_t candidates(const PlayerObject *p)
{
    int32_t pd = p->aimDir;
    float ax = std::fabs(p->posX);
    int32_t az = aiAbsTrunc(p->posZ);
    int32_t best = kNone;
    if (accepted(p, pd, 16))
        best = pd;
    if (ax >= 6732.5f && az >= 2344) {
        int32_t turn = (p->posZ >= 0.0f) == (p->side == 0) ? 0x2000 : -0x2000;
        int32_t d = (pd + turn) & 0xffff;
        if (accepted(p, d, 32))
            best = d;
    }
    if (ax >= 9241.0f && az >= 2344) {
        int32_t t = p->posZ >= 0.0f ? 0x4000 : 0xC000;
        if (!(cpuDiff(p->facing, t) > 24 && !cpuLane(p, t, 48, cpuSq(2048)))) {
            int32_t d = ax > 12825.0f ? cpuTurn(t, (pd + 0x8000) & 0xffff, 8192) : t;
            if (accepted(p, d, 48))
                best = d;
        }
    }
    return best;
}

// Step 6: carry along the run direction.
void carry(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t r = cpuDribbleDecide(p, 0);
    if (r == 1)
        return;
    if (r == 0xFFFF) {
        aiScratch.holderInputAngle[side] = static_cast<uint16_t>(p->attackGoalAngle);
        aiScratch.holderSpecialRequest[side] = 1;
        if (aiScratch.holderFacingAway[side] && aiScratch.holderPlanFrames[side] > 128)
            cpuPlanSet(p, 1);
    }
    cpuSteer(p, aiScratch.holderInputAngle[side], aiScratch.holderDashFlag[side]);
}

// Parameter 1's decisions; true when one acted.
bool decided(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuTryShot(p))
        return true;
    if (((cpuDiff(p->facing, p->aimDir) > 32 && std::fabs(p->posZ) > 5160.0f) || matchState.ballOwnerId == 0) &&
        cpuTryPassOptions(p, 0))
        return true;
    if (cpuCutInWanted(p) || cpuFeintTry(p))
        return true;
    if (cpuPlayDepthBand(p->id) == 4 && aiCountMatesInAttackBox(p, 0) > 2) {
        cpuPlanSet(p, 3);
        return true;
    }
    int32_t draw = mtRandom(100);
    if (draw > aiS(p, 5, 0, 40) && !cpuHolderUnpressed(p) && std::fabs(p->posX) < 6732.5f &&
        cpuCountPlayersInCone(p, p->aimDir, 40, cpuSq(3072), 1) >= 3 && cpuQuickPass(p, 0))
        return true;
    if (cpuDiff(aiScratch.holderInputAngle[side], p->aimDir) >= 32 && !aiF(p, 3, 31)) {
        int32_t d = mtRandom((99 - aiS(p, 2, 7, 30)) / 5 + 16);
        if (d == 0 && cpuTryPassOptions(p, 0))
            return true;
    }
    return false;
}

}  // namespace

int32_t cpuTakeOnDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    aiScratch.holderDashFlag[side] = 0;
    if (aiScratch.planLevel <= 1)
        return 0;
    int32_t n = blockersToGoal(p);
    uint16_t in = aiScratch.holderInputAngle[side];
    if ((in == 0x4000 || in == 0xC000) && aiScratch.holderPlanFrames[side] > 256)
        n = 1;
    int32_t best = kNone;
    if (n == 1 && std::fabs(p->posZ) > 1536.0f) {
        int32_t order = p->posZ > 0.0f ? (p->side ? AI_ORDER_3 : AI_ORDER_1) : (p->side ? AI_ORDER_5 : AI_ORDER_7);
        best = cpuPick(order, 3, 1);
    }
    if (cpuNone(best))
        best = candidates(p);
    float ax = std::fabs(p->posX);
    if (cpuNone(best) || (ax > 12441.0f && cpuDiff(best, p->aimDir) < 16) ||
        (ax > 12697.0f && cpuDiff(best, p->aimDir) <= 32))
        return 0;
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(best);
    return 1;
}

void cpuPlanDribbleAtGoal(PlayerObject *p)
{
    int32_t side = aiSide(p);
    aiScratch.deepAttackFlag[side] = 1;
    if (cpuPlanParamW(p) == 0)
        cpuPlanStep(p, 1, 16);
    cpuDirectionDanger(p, 2);
    if (cpuPlanParamW(p) == 1) {
        if (decided(p))
            return;
        if (cpuPlanCountdownW(p) == 0 && cpuTakeOnDirection(p))
            cpuPlanStep(p, 2, 48);
    } else if (cpuPlanParamW(p) == 2) {
        if (cpuTakeOnDirection(p)) {
            cpuSteer(p, aiScratch.holderInputAngle[side], aiScratch.holderDashFlag[side]);
            return;
        }
        if (cpuPlanCountdownW(p) == 0)
            cpuPlanStep(p, 1, 48);
    }
    carry(p);
}
