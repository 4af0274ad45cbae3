// Plan 9: possession play in the middle of the pitch.  The holder works one
// flank or the centre, looks for receivers in a widening fan of directions,
// may play a long ball to a runner (plan 14) or retreat and pass back, and
// otherwise carries the ball along the side's preference orders.  The
// parameter names the flank being worked: 1 and 5 the centre, 2 the flank of
// positive s*z, 3 that of negative s*z, 4 the retreat (0 is the entry); the
// side remembers its flank in possessionFlank across frames.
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

static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

int32_t skillFlag0(const PlayerObject *p) { return aiF(p, 3, 31); }
int32_t skillFlag7(const PlayerObject *p) { return aiF(p, 5, 27); }
int32_t skillFlag8(const PlayerObject *p) { return aiF(p, 5, 28); }
bool owned() { return matchState.ballOwnerId != 0; }
int32_t back(const PlayerObject *p) { return (p->aimDir + 0x8000) & 0xffff; }
void setParam(PlayerObject *p, int32_t param)
{
    cpuPlanApply(p);
    cpuPlanParamW(p) = param;
}

enum Flow { STOP, SEARCH, CARRY };

// Parameters 2 and 3: receivers toward the flank being worked.
uint8_t flankReceiver(PlayerObject *p, int32_t param, int32_t m)
{
    int32_t sign = param == 2 ? 1 : -1;
    int32_t pd = p->aimDir;
    uint8_t r = 255;
    if (aiAbsTrunc(p->posZ) > 5160)
        r = cpuFindReceiver(p, pd, 2, 0x3000);
    if ((!owned() && cpuDiff(m, pd - sign * 0x4000) < 48) || r != 255 || cpuPlayInDefenceBand3(p))
        return r;
    int32_t g = (pd + sign * 0x3000) & 0xffff;
    r = cpuFindReceiver(p, g, 2, 0x3000);
    if (r == 255)
        r = cpuFindReceiver(p, g, 1, 8192);
    if (r == 255 && aiScratch.holderPlanFrames[aiSide(p)] > 2 * aiS(p, 5, 0, 40) + 128)
        r = cpuFindReceiver(p, cpuTurn(back(p), g, 0x3000), 1, 0x3000);
    return r;
}

// Parameter 4: pass back, or give up the retreat.
void retreat(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    int32_t w = cpuTurn(back(p), m, 0x4000);
    uint8_t r = cpuFindReceiver(p, w, 2, 0x3000);
    if (r == 255)
        r = cpuFindReceiver(p, w, 2, 0x8000);
    if (r == 255 && aiScratch.holderPlanFrames[side] > 128)
        r = cpuFindReceiver(p, cpuTurn(back(p), w, 0x3000), 1, 0x3000);
    if (r != 255) {
        cpuPassStart(p, r, 1, 1);
        return;
    }
    int32_t f = cpuDirPickSituational(p, 2, 5, 0);
    if (cpuNone(f))
        f = cpuDirPickSituational(p, 2, 5, 1);
    if (!cpuNone(f) && cpuPlanCountdownW(p) != 0) {
        cpuSteer(p, f, 0);
        return;
    }
    int32_t edge = aiAbsTrunc(p->posX - matchState.shapeFrontX[side]);
    cpuPlanSet(p, cpuPlayInDefenceBand1(p) && edge > 768 * (aiTeamAttitude(aiTeam(p)) + 4) ? 12 : 1);
}

// Step 10.3: the team-mates through the list; STOP when the retreat starts.
Flow teamMateSearch(PlayerObject *p, int32_t m, uint8_t *r)
{
    int32_t side = aiSide(p);
    uint8_t mode = aiScratch.attackMode[side];
    bool lanes = (mode >= 1 && mode <= 3) || mode == 10 || mode == 11;
    bool anyGrade = false;
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q == p)
            continue;
        anyGrade = anyGrade || q->ai.passGrade != 0;
        if (lanes && p->playerDistSq[id] <= cpuSq(8192) && cpuDiff(m, p->playerAngle[id]) < 64 && aiLaneToGoalOpen(q))
            *r = static_cast<uint8_t>(id);
        // The plan's own receiver is taken only on a random(3) of 0, drawn
        // whenever the search looks at him, whatever his grade.
        bool free = id != cpuPlanReceiver(p) || mtRandom(3) == 0;
        if (q->ai.passGrade >= 7 && free)
            *r = static_cast<uint8_t>(id);
    }
    int32_t pd = p->aimDir;
    if (!anyGrade && cpuLane(p, back(p), 48, cpuSq(2560)) &&
        (!cpuLane(p, pd, 32, cpuSq(2560)) || !cpuLane(p, pd, 48, cpuSq(1792)) || cpuNear(p, 1024))) {
        cpuPlanStep(p, 4, 64);
        return STOP;
    }
    return SEARCH;
}

// Steps 10 and 11: the receiver search and the release; CARRY when neither
// acted.
Flow searchAndRelease(PlayerObject *p, int32_t m, uint8_t r)
{
    int32_t side = aiSide(p);
    int32_t pd = p->aimDir;
    if (cpuNear(p, 1536) && r == 255)
        r = cpuFindReceiver(p, pd, 1, 0x3000);
    if (r == 255 && cpuPlayInOwnHalf(p) && cpuNear(p, 3072)) {
        r = cpuFindReceiver(p, cpuTurn(pd, m, 0x2000), 2, 0x2000);
        if (r == 255)
            r = cpuFindReceiver(p, cpuTurn(pd, m, 0x3000), 1, 0x2000);
    }
    int32_t frames = aiScratch.holderPlanFrames[side];
    if (r == 255 && frames > aiS(p, 5, 0, 40) + 96 && teamMateSearch(p, m, &r) == STOP)
        return STOP;
    if (owned() && r == 255) {
        int32_t t = (skillFlag7(p) ? 768 : 512) + (skillFlag8(p) ? 128 : 0) + (aiS(p, 2, 7, 30) >= 69 ? 128 : 0);
        if (frames > t && cpuNear(p, 3072))
            r = cpuFindReceiver(p, cpuTurn(pd, m, 0x2000), 2, 0x2000);
    }
    if (p->speed > cpuTopSpeed(p) && !aiScratch.holderFacingAway[side] && aiScratch.alertCount != 0)
        r = 255;
    if (r != 255 && (aiScratch.quickPassHold[side] == 0 || aiScratch.receiverExclude[side] == 255)) {
        cpuPassStart(p, r, 1, 2);
        return STOP;
    }
    int32_t k = 14;
    if (mtRandom(100) < cpuTeamValues(p)[4])
        k = 4;
    if (mtRandom(60) < cpuKeyPlayerWeight(p, 1))
        k = 2;
    if (cpuFindRunnerAhead(p) != 0 && frames > 2 * cpuFps() && !cpuPlayInAttackBand2(p) &&
        mtRandom(2 * ((99 - aiS(p, 1, 21, 40)) / 10 + 2 * k) - 18) == 0) {
        cpuPlanSet(p, 14);
        return STOP;
    }
    return CARRY;
}

// With no owner a direction far off his run gives way to the first free
// wide choice when none of his own side stands in it.
int32_t noOwnerReplace(const PlayerObject *p, int32_t d, int32_t m)
{
    if (cpuNone(d) || owned() || cpuDiff(m, d) <= 64 || cpuCountPlayersInCone(p, d, 32, cpuSq(13465) - 1, 2) != 0)
        return d;
    int32_t e = cpuDirPickSituational(p, 1, 5, 2);
    return cpuNone(e) ? d : e;
}

// Step 12.3: no direction anywhere.
void noDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuNear(p, 1792)) {
        cpuPlanSet(p, p->speed > cpuTopSpeed(p) && !aiScratch.holderFacingAway[side] ? 1 : 2);
        return;
    }
    if (aiScratch.holderFacingAway[side] && cpuPlayInDefenceBand1(p)) {
        int32_t k = cpuFirstOfSide(p);
        int32_t a = p->playerAngle[k];
        uint32_t d2 = p->playerDistSq[k];
        uint64_t wider = static_cast<uint64_t>(d2) * 6 / 5;
        if (cpuCountPlayersInCone(p, a, 12, d2, 2) == 0 &&
            cpuLane(p, a, 12, wider > 0xffffffffu ? 0xffffffffu : static_cast<uint32_t>(wider))) {
            cpuPassStart(p, k, 1, 1);
            return;
        }
    }
    if (cpuClearTest(p))
        cpuPlanSet(p, 12);
}

void carry(PlayerObject *p, int32_t m)
{
    int32_t param = cpuPlanParamW(p);
    int32_t f = skillFlag0(p) || skillFlag7(p) ? 1 : 0;
    int32_t type = param == 2 ? 3 : param == 3 ? 4 : 1;
    int32_t d = cpuDirPickSituational(p, type, 3 + f, 0);
    if (!cpuNone(d) && !owned() && cpuDiff(m, d) > 64) {
        d = noOwnerReplace(p, d, m);
        if (cpuNear(p, 2048)) {
            int32_t t = cpuTurn(d, m, 0x4000);
            if (cpuLane(p, t, 48, cpuSq(2048)))
                d = t;
        }
    }
    if (cpuNone(d))
        d = noOwnerReplace(p, cpuDirPickSituational(p, type, 5, 1), m);
    static const uint8_t kChoices[3][2] = {{5, 2}, {8, 1}, {8, 2}};
    for (const auto &c : kChoices)
        if (cpuNone(d))
            d = cpuDirPickSituational(p, 1, c[0], c[1]);
    if (cpuNone(d)) {
        noDirection(p);
        return;
    }
    if (cpuDiff(m, d) <= 24) {
        cpuSteer(p, d, 0);
        return;
    }
    uint32_t range = owned() && p->actState != ACT_ST_STRIKE ? cpuSq(1536) : cpuSq(2048);
    int32_t e = d;
    if (!cpuLane(p, d, 32, range)) {
        e = cpuPick(cpuForwardOrder(p), 6 + f, 0);
        if (cpuNone(e))
            e = d;
    }
    cpuSteer(p, e, 0);
    if (cpuTurnBackTest(p) && owned() && p->speed > 2048 && aiScratch.holderFacingAway[aiSide(p)] &&
        !cpuNear(p, 1024) && cpuLane(p, p->attackGoalAngle, 32, cpuSq(1536)))
        cpuTrickRun(p, 11);
}

// Steps 2-8: the early exits before the search.
Flow early(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    if (aiAbsTrunc(p->posZ) < 5160 && (aiScratch.alertLatch || aiScratch.holdCounter[side]) && cpuCutInWanted(p))
        return STOP;
    int32_t frames = aiScratch.holderPlanFrames[side];
    if (owned() && frames < cpuFps() && cpuDiff(m, p->aimDir) <= 32 && !cpuNear(p, 3584) &&
        p->ballDistSq <= cpuSq(256)) {
        if (p->speed != 0)
            cpuTrickRun(p, 7);
        return STOP;
    }
    if (cpuTryPassOptions(p, 0) || cpuTryWideDribble(p) || cpuTryShot(p))
        return STOP;
    if (p->actState == ACT_ST_DASH && (cpuHolderUnpressed(p) || aiScratch.alertCount != 0)) {
        cpuPlanSet(p, 1);
        return STOP;
    }
    cpuDirectionDanger(p, 1);
    int32_t band = cpuPlayDepthBand(p->id);
    if (band == 4 && (cpuWingPlayTest(p) || aiAbsTrunc(p->posX) > 12057)) {
        cpuPlanSet(p, 3);
        return STOP;
    }
    if (band == 5 && cpuHolderUnpressed(p)) {
        cpuPlanSet(p, 1);
        return STOP;
    }
    if (frames < 128 && !cpuNear(p, 4 * frames + 1536) && cpuLane(p, p->attackGoalAngle, 32, cpuSq(2048))) {
        int32_t f = cpuDirPickSituational(p, 1, 3, 1);
        if (!cpuNone(f)) {
            cpuSteer(p, f, 0);
            return STOP;
        }
    }
    uint8_t mode = aiScratch.attackMode[side];
    if (mode >= 4 && mode <= 6 && matchState.ballOwnerId != p->id && !cpuNear(p, 1024))
        return CARRY;
    return SEARCH;
}

}  // namespace

void cpuPossessionFlank(PlayerObject *p)
{
    int32_t side = aiSide(p);
    uint8_t &flank = aiScratch.possessionFlank[side];
    float y = aiSign(p) * p->posZ;
    if (flank == 1 || flank == 2) {
        bool plus = flank == 1;
        float out = plus ? -y : y;   // how far he has crossed to the other flank
        if (out > 5160.0f)
            flank = 0;
        if (out > 6184.0f) {
            flank = 0;
            setParam(p, plus ? 3 : 2);
        } else {
            setParam(p, plus ? 2 : 3);
        }
        return;
    }
    if (flank == 3 || flank == 4) {
        flank = 0;
        setParam(p, 1);
        return;
    }
    if (flank > 4)
        setParam(p, 1);
    if (y < -5160.0f) {
        flank = 2;
        setParam(p, 3);
    } else if (y > 5160.0f) {
        flank = 1;
        setParam(p, 2);
    } else {
        int32_t t = ballObject.direction;
        bool plus;
        if (cpuDiff(t, 0x4000) <= 32)
            plus = side == 0;
        else if (cpuDiff(t, 0xC000) <= 32)
            plus = side == 1;
        else
            return;
        flank = plus ? 1 : 2;
        setParam(p, plus ? 2 : 3);
    }
}

void cpuPlanPossession(PlayerObject *p)
{
    int32_t m = cpuPlayerMoveAngle(p);
    if (cpuPlanParamW(p) == 0) {
        aiScratch.possessionFlank[aiSide(p)] = 0;
        setParam(p, 1);
        cpuPossessionFlank(p);
        cpuPlanCountdownW(p) = 48;
    }
    Flow flow = early(p, m);
    if (flow == STOP)
        return;
    uint8_t r = 255;
    if (flow == SEARCH) {
        int32_t param = cpuPlanParamW(p);
        if (param == 4) {
            retreat(p, m);
            return;
        }
        if ((param == 1 || param == 5) && cpuPlanCountdownW(p) == 0) {
            cpuPossessionFlank(p);
            cpuPlanCountdownW(p) = 48;
        } else if (param == 2 || param == 3) {
            r = flankReceiver(p, param, m);
        }
        if (searchAndRelease(p, m, r) == STOP)
            return;
    }
    carry(p, m);
}
