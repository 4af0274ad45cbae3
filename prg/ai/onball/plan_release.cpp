// Plan 5: carry the ball forward at pace and release it at the right
// moment, into the space ahead of a team-mate running forward or to a
// receiver found along the carrying direction.  Parameter 0 entry, 1 and 2
// carry and look for a release partner every frame, 3 release to a
// receiver along the carrying direction, 4 release into the space ahead of
// a running team-mate; the partner's id is the plan's receiver word.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, except where a rule says the draws stop at the first success.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"

static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

int32_t passSkill(const PlayerObject *p) { return aiS(p, 2, 7, 30); }   // A(2, 7)
int32_t skillFlag7(const PlayerObject *p) { return aiF(p, 5, 27); }
int32_t skillFlag8(const PlayerObject *p) { return aiF(p, 5, 28); }
// The side's carrying order toward the middle, by the half of the width.
int32_t acrossOrder(const PlayerObject *p) { return p->posZ < 0.0f ? AI_ORDER_6 : AI_ORDER_2; }

// The direction from the holder to the space ahead of a team-mate: ahead of
// him by half the lateral gap between them.
int32_t aheadOf(const PlayerObject *p, const PlayerObject *q)
{
    float x = q->posX + aiSign(p) * std::fabs(p->posZ - q->posZ) / 2.0f;
    return mtAngleTo(p->posX, p->posZ, x, q->posZ);
}

// The release tolerance by the passing skill and skill flags.
int32_t releaseTolerance(const PlayerObject *p, const PlayerObject *q)
{
    int32_t v = (99 - passSkill(p)) / 10;
    if (skillFlag7(p) || skillFlag8(p))
        v -= 2;
    if (v < 0)
        v = 0;
    if (v <= 1)
        return p->playerDistSq[q->id] <= cpuSq(3072) && cpuLane(p, p->aimDir, 24, cpuSq(1024)) ? 255 : 24;
    if (v == 2)
        return 24;
    if (v == 3)
        return 16;
    return v <= 7 ? 7 : 0;
}

// Parameters 3 and 4: turn toward the partner and release (true), else
// steer toward him.
bool release(PlayerObject *p, int32_t param, int32_t m)
{
    const PlayerObject *q = aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p)));
    int32_t w = releaseTolerance(p, q);
    uint32_t d2 = cpuDistSqPlayers(p, q);
    int32_t a;
    if (param == 4 && std::fabs(q->posX) < 9753.0f) {
        a = aheadOf(p, q);
        if (cpuLane(p, a, 16, d2) && cpuDiff(m, a) <= w + 48) {
            cpuPlanSetWithParam(p, 10, 64);
            return true;
        }
    } else {
        a = mtAngleTo(p->posX, p->posZ, q->posX, q->posZ);
        if (cpuDiff(m, a) <= w + 56) {
            if (!cpuReleasePlannedPass(p, q, d2))
                cpuPlanSetWithParam(p, 10, 1);
            return true;
        }
    }
    if (cpuPlanCountdownW(p) != 0 && !cpuLane(p, a, 16, d2)) {
        cpuPlanApply(p);
        cpuPlanParamW(p) = 0;
        cpuSteer(p, cpuDefaultDirection(p), 0);
        return false;
    }
    int32_t b = a;
    if (cpuNear(p, 1536)) {
        int32_t g = cpuDiff(m, a);
        if (!cpuLane(p, a, (g / 48 + 3) * 16, cpuSq(8 * (g + 128)))) {
            uint32_t range = cpuSq(8 * (g + 96));
            int32_t t = cpuTurn(a, ballObject.direction, 8192);
            if (matchState.ballOwnerId == 0 && cpuLane(p, t, 48, range))
                b = t;
            else if (cpuLane(p, a - 10240, 48, range))
                b = (a - 10240) & 0xffff;
            else if (cpuLane(p, a + 10240, 48, range))
                b = (a + 10240) & 0xffff;
        }
    }
    cpuSteer(p, b, 0);
    return false;
}

enum Flow { STOP, GO_ON };

// Step 4: the stronger decisions before the carrying step.
Flow decisions(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuClearTest(p)) {
        cpuPlanSet(p, 12);
        return STOP;
    }
    if (cpuTryShot(p))
        return STOP;
    if ((aiScratch.alertLatch || aiScratch.holdCounter[side]) && cpuCutInWanted(p))
        return STOP;
    if (cpuPlayDepthBand(p->id) == 4 && cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return STOP;
    }
    if (cpuHolderUnpressed(p)) {
        cpuPlanSet(p, 1);
        return STOP;
    }
    return cpuTryPassOptions(p, 0) ? STOP : GO_ON;
}

Flow carryStep(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    if (cpuOneTwoCarryDirection(p)) {
        cpuSteer(p, aiScratch.holderInputAngle[side], aiScratch.holderDashFlag[side]);
        return STOP;
    }
    int32_t r = cpuDribbleDecide(p, 1);
    if (r == 1)
        return STOP;
    if (r == 0xFFFF) {
        cpuPlanFlagsW(p) = 0;
    } else if (r == 0) {
        int32_t d = aiScratch.holderInputAngle[side];
        if (cpuDiff(m, d) >= 64 && !cpuLane(p, d, 48, cpuSq(1280)))
            d = cpuTurn(d, m, 8192);
        cpuSteer(p, d, aiScratch.holderDashFlag[side]);
    }
    return GO_ON;
}

}  // namespace

int32_t cpuOneTwoPartner(PlayerObject *p)
{
    if (cpuKeepRunning(p) != 0)
        return 0;
    int32_t side = aiSide(p);
    int32_t band = cpuPlayDepthBand(p->id);
    int32_t w = (band == 2 ? 14 : band == 3 ? 12 : band == 5 ? 10 : 16) + (99 - passSkill(p)) / 20;
    int32_t reach = 25 * passSkill(p) + 4096;
    float s = aiSign(p);
    int32_t first = cpuFirstOfSide(p);
    int32_t found = 0;
    for (int32_t id = first + 10; id >= first + 1; id--) {
        PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q == p || q->ai.passGrade == 0 || s * q->posX < s * p->posX || cpuNear(q, 768))
            continue;
        uint32_t d2 = cpuDistSqPlayers(p, q);
        if (d2 < cpuSq(512) || d2 > cpuSq(reach) || !cpuLane(p, aheadOf(p, q), w, d2))
            continue;
        int32_t gap = aiAbsTrunc(p->posZ - q->posZ) / 1024 + 20;
        if (!cpuLane(q, q->aimDir, 32, cpuSq(1024)) || !cpuLane(q, q->aimDir, 26, cpuSq(2048)) ||
            !cpuLane(q, q->aimDir, gap, cpuSq(6144)))
            continue;
        found = id;
        if (mtRandom(2) != 0)
            break;
    }
    if (found) {
        cpuPlanReceiver(p) = found;
        return 1;
    }
    if (cpuHolderUnpressed(p))
        return 0;
    int32_t frames = aiScratch.holderPlanFrames[side];
    int32_t fps = cpuFps();
    if (cpuPlayInAttackBand1(p)) {
        if (frames < passSkill(p) + 24 * aiScratch.alertCount + fps &&
            cpuCountOpponentsNear(p, 2048) < aiScratch.deepAttackFlag[side] + 2)
            return 0;
    } else if (frames < fps + 16 * aiScratch.alertCount && cpuLane(p, p->aimDir, 16, cpuSq(1024))) {
        return 0;
    }
    if (skillFlag7(p) && !cpuPlayInDefenceBand1(p) && frames < 256)
        return 0;
    uint8_t r = cpuFindReceiver(p, cpuPlayerMoveAngle(p), 2, 0x4000);
    if (matchState.ballOwnerId != 0 && r == 255)
        r = cpuFindReceiver(p, p->aimDir, 1, 0x4000);
    if (r == 255)
        return 0;
    cpuPlanReceiver(p) = r;
    return 2;
}

int32_t cpuOneTwoCarryDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    aiScratch.holderDashFlag[side] = 0;
    int32_t d = kNone;
    if (aiScratch.holderPlanFrames[side] < 128) {
        if (cpuDiff(p->facing, 0x4000) < 32)
            d = cpuPick(AI_ORDER_2, 4, 0);
        else if (cpuDiff(p->facing, 0xC000) <= 32)
            d = cpuPick(AI_ORDER_6, 4, 0);
    }
    if (cpuDiff(p->facing, p->aimDir) <= 32)
        d = cpuPick(cpuForwardOrder(p), 5, 0);
    if (cpuNone(d))
        d = cpuPick(acrossOrder(p), 4, 0);
    int32_t m = cpuPlayerMoveAngle(p);
    bool fast = !((cpuDiff(m, 0x4000) <= 32 && p->posZ < -5657.0f) || (cpuDiff(m, 0xC000) <= 32 && p->posZ > 5657.0f));
    if (cpuNone(d)) {
        d = cpuPick(acrossOrder(p), 4, 1);
        if (cpuNone(d))
            return 0;
    } else if (fast) {
        if (skillFlag7(p) || passSkill(p) >= 80 || mtRandom(100) < cpuKeyPlayerWeight(p, 3) ||
            mtRandom(100) < cpuKeyPlayerWeight(p, 0) || mtRandom(100) < cpuKeyPlayerWeight(p, 0)) {
            aiScratch.holderDashFlag[side] = 1;
            if (cpuPlayInAttackBand1(p) && cpuDiff(p->facing, p->aimDir) <= 32)
                aiScratch.holdCounter[side] = 1;
        }
        if (cpuDiff(p->facing, d) > 32)
            aiScratch.holderDashFlag[side] = 0;
    }
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(d);
    return 1;
}

void cpuPlanCarry(PlayerObject *p)
{
    if (cpuPlanParamW(p) == 0) {
        cpuPlanApply(p);
        cpuPlanParamW(p) = 2;
    }
    cpuDirectionDanger(p, 0);
    int32_t param = cpuPlanParamW(p);
    if (param != 3 && param != 4) {
        int32_t k = cpuOneTwoPartner(p);
        if (k == 1 || k == 2)
            cpuPlanStep(p, k == 1 ? 4 : 3, 6 * passSkill(p) / 10 + cpuFps());
    }
    if (decisions(p) == STOP)
        return;
    int32_t m = cpuPlayerMoveAngle(p);
    switch (cpuPlanParamW(p)) {
    case 1:
    case 2:
        if (carryStep(p, m) == STOP)
            return;
        break;
    case 3:
    case 4:
        if (release(p, cpuPlanParamW(p), m))
            return;
        break;
    default: break;
    }
    if (cpuPlayDepthBand(p->id) == 4 && cpuLane(p, p->aimDir, 48, cpuSq(1536)) && !cpuNear(p, 512))
        cpuPlanSet(p, 3);
}
