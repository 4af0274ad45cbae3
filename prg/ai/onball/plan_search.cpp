// Plan 11: the holder looks for a pass at once around the direction he
// moves in, turns toward the receiver until the angle is small enough and
// releases the kick, or gives up into plan 1.  The plan step is the plan
// parameter: 0 entry, 1 search, 2 aim and release; the receiver is kept in
// the behaviour parameter.  Also the aim margin that decides how closely a
// holder must face a receiver before the kick goes (shared with plan 10).
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"

int32_t cpuPassAimMargin(PlayerObject *p, int32_t dir, uint32_t d2)
{
    const PlayerObject *r = aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p)));
    uint32_t b;
    if (p->actState == ACT_ST_DRIBBLE || p->actState == ACT_ST_MEET_PASS || p->actState == ACT_ST_STRIKE)
        b = d2 < 0x1000000u ? 48 : 56;
    else
        b = d2 < 0x400000u ? 24 : d2 < 0x900000u ? 40 : d2 < 0x1000000u ? 44 : 48;
    static const struct { int32_t w; uint32_t l; } cones[3] = {{24, 0x240000u}, {48, 0x100000u}, {64, 0x40000u}};
    for (const auto &c : cones)
        if (cpuOpponentPressure(p, dir, c.w, c.l) == 0)
            b = 2 * b / 3;
    if (d2 > 0x1440000u && cpuOpponentPressure(p, dir, 48, 0x400000u) == 1 && b < 48)
        b = 48;
    if (cpuOpponentPressure(p, p->facing, 32, 0x100000u) == 0)
        b = b / 2;
    uint8_t g = r->ai.passGrade;
    if (g <= 2)
        b = d2 < 0x900000u ? b / 4 : d2 < 0x1000000u ? b / 2 : 6 * b / 8;
    else if (g == 3)
        b = d2 < 0x900000u ? 5 * b / 8 : d2 < 0x1000000u ? 6 * b / 8 : 7 * b / 8;
    int32_t side = aiSide(p);
    if (cpuPlayInDefenceBand2(p) ||
        (cpuPlayInOwnHalf(p) && aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 3072)) {
        uint32_t l = p->ballDistSq > 0x10000u ? 0x900000u : 0x400000u;
        if (cpuOpponentPressure(p, dir, 32, l) == 0)
            b = d2 < 0x900000u ? b / 4 : d2 < 0x1440000u ? 2 * b / 4 : 3 * b / 4;
        else if (cpuOpponentPressure(p, dir, 32, 2 * l) == 0)
            b = d2 < 0x900000u ? 5 * b / 8 : d2 < 0x1440000u ? 6 * b / 8 : 7 * b / 8;
    }
    if (d2 < 0x1000000u && (matchState.ballOwnerId == 0 || cpuPlayInAttackBand3(p)))
        b = b / 4;
    return static_cast<int32_t>(b);
}

// The searches of step 1, in order: angle (0 his run, 1 goalAngle, 2 his
// play direction), kind, window and whether the last toucher is skipped.
static const struct { uint8_t angle, kind; uint16_t window; bool exclude; } kSearches[9] = {
    {0, 2, 0x4000, true}, {0, 1, 0x4000, true}, {0, 2, 0x8000, true}, {0, 1, 0x4000, true}, {0, 1, 0x4000, false},
    {0, 1, 0x8000, true}, {0, 1, 0x8000, false}, {1, 0, 0x3000, true}, {2, 0, 0x4000, true},
};

static void search(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    for (const auto &s : kSearches) {
        if (s.exclude)
            aiScratch.receiverExclude[side] = matchState.lastTouchers[0];
        int32_t a = s.angle == 0 ? m : s.angle == 1 ? p->attackGoalAngle : p->aimDir;
        uint8_t r = cpuFindReceiver(p, a, s.kind, s.window);
        if (r != 255) {
            cpuPlanApply(p);
            cpuPlanParamW(p) = 2;
            cpuPlanReceiver(p) = r;
            cpuPlanCountdownW(p) = 64;
            return;
        }
    }
    if (cpuPlanCountdownW(p) != 0 && matchState.ballOwnerId == 0 && p->ballDistSq >= 0x10000u)
        cpuSteer(p, AI_NO_DIR, 0);
    else
        cpuPlanSet(p, 1);
}

static void aimAndRelease(PlayerObject *p, int32_t m)
{
    int32_t r = cpuPlanReceiver(p);
    const PlayerObject *t = aiPlayerOr1(static_cast<uint8_t>(r));
    int32_t d = p->playerAngle[t->id];
    int32_t f = cpuPassAimMargin(p, d, p->playerDistSq[t->id]);
    if (cpuDiff(m, d) < 80 - f) {
        cpuKickStart(p, r, 0, 32);
        return;
    }
    int32_t h = d;
    if (cpuNear(p, 768) || !cpuLane(p, d, 32, 0x510000u) || !cpuLane(p, d, 48, 0x310000u) ||
        !cpuLane(p, d, 64, 0x190000u)) {
        int32_t failed = 0;
        h = cpuEvadeDirection(p, d, &failed);
    }
    if (cpuPlanCountdownW(p) == 0)
        h = cpuTurn(d, p->facing, 0x2000);
    cpuSteer(p, h, 0);
    if (t->ai.passGrade == 0) {
        cpuPlanApply(p);
        cpuPlanParamW(p) = 1;
    }
}

void cpuPlan11(PlayerObject *p)
{
    int32_t m = cpuPlayerMoveAngle(p);
    aiScratch.quickPassHold[aiSide(p)] = 0;
    switch (cpuPlanParamW(p)) {
    case 0:
        if (p->actState == ACT_ST_MEET_PASS && ballObject.kindCountdown > 24) {
            cpuSteer(p, AI_NO_DIR, 0);
            return;
        }
        cpuPlanStep(p, 1, 32);
        search(p, m);
        return;
    case 1: search(p, m); return;
    case 2: aimAndRelease(p, m); return;
    default: return;
    }
}
