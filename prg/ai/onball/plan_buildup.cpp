// Plan 2: the build-up dribble from deep or in the middle third.  Each
// frame the stronger actions come first (clearance, shot, pass options);
// then a carrying direction from the side's option tables is steered along
// or a pass looked for.  Plan 1 takes over when the build-up is done, plan 3
// on the wing, plan 12 in danger and plan 15 when caught facing his own
// goal.  Also the quick pass, a one-touch pass search plans 1, 2 and 4 use.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"

static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

static const PlayerObject *otherNearest(const PlayerObject *p) { return aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1)); }

uint8_t cpuQuickPassReceiver(PlayerObject *p, int32_t wide)
{
    int32_t side = aiSide(p);
    if (aiScratch.quickPassHold[side] || cpuKeepRunning(p) == 2)
        return 255;
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t d = p->aimDir;
    if (cpuPlayInOwnHalf(p) && cpuNear(p, 2048)) {
        d = cpuTurn(p->aimDir, m, wide ? 8192 : 16384);
        if (!aiScratch.holderFacingAway[side])
            d = m;
    }
    uint8_t r = cpuFindReceiver(p, d, 2, 0x3800);
    if (r == 255 && !cpuPlayInDefenceBand2(p))
        r = cpuFindReceiver(p, d, 1, 8192);
    if (r != 255)
        return r;
    if (!wide)
        return cpuPlayInOwnHalf(p) ? 255 : cpuFindReceiver(p, p->aimDir, 0, 0x3800);
    static const uint16_t windows[3] = {10240, 16384, 22528};
    r = cpuFindReceiver(p, m, 2, 0x4000);
    for (int k = 0; k < 3 && r == 255; k++)
        r = cpuFindReceiver(p, p->aimDir, 2, windows[k]);
    if (r == 255 && std::fabs(p->posZ) > 7193.0f)
        r = cpuFindReceiver(p, (p->aimDir + 0x8000) & 0xffff, 2, 8192);
    return r;
}

int32_t cpuQuickPass(PlayerObject *p, int32_t wide)
{
    int32_t side = aiSide(p);
    if (aiScratch.quickPassHold[side] || cpuSides.holderUnpressed[side])
        return 0;
    uint8_t r = cpuQuickPassReceiver(p, wide);
    if (r == 255)
        return 0;
    cpuPassStart(p, r, 1, 1);
    return 1;
}

int32_t cpuBuildUpDone(PlayerObject *p)
{
    int32_t side = aiSide(p);
    const PlayerObject *o = otherNearest(p);
    if (cpuOpponentPressure(p, p->aimDir, 32, cpuSq(4096)) == 1 && cpuAheadX(p, p->posX) > cpuAheadX(p, o->posX))
        return 1;
    int32_t wide = std::abs(p->posZ) > 5160.0f;
    if (aiScratch.holderPlanFrames[side] > (wide ? 3 : 5) * cpuFps())
        return 1;
    return cpuSides.holderUnpressed[side] || std::abs(p->posZ) > 7193.0f ? 1 : 0;
}

// Step 3: the marker within 768.  The holder caught facing his own goal
// while not dribbling goes over to plan 15.
static int32_t markerClose(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (p->actState != ACT_ST_DRIBBLE && cpuPlayInDefenceBand1(p) && aiScratch.holderFacingAway[side]) {
        cpuPlanSet(p, 15);
        return 1;
    }
    if (cpuTryDirectedPass(p, p->facing, 2, 10240) || cpuTryDirectedPass(p, p->facing, 2, 16384))
        return 1;
    bool danger = aiScratch.planLevel < 3 ? cpuPlayInDefenceBand2(p) != 0 : cpuClearTest(p) != 0;
    cpuPlanSet(p, danger ? 12 : 1);
    return 1;
}

int32_t cpuBuildUpDirection(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t fa = aiScratch.holderFacingAway[side];
    int32_t m = cpuPlayerMoveAngle(p);
    const PlayerObject *o = otherNearest(p);
    uint32_t d2 = cpuDistSqPlayers(p, o);
    if (d2 < cpuSq(1280) && fa && cpuPlayInOpponentHalf(p) && cpuQuickPass(p, 1))
        return 1;
    if (d2 < cpuSq(768))
        return markerClose(p);
    int32_t d = cpuDirPickSituational(p, 1, 8, 0);
    if (cpuNone(d))
        d = cpuPick(cpuForwardOrder(p), 8, 1);
    // "Within 256" of the ball: strictly, as the marker's distances here and
    // the other distances to a player of the on-ball rules.
    if (fa && d2 < cpuSq(2048) && p->ballDistSq < cpuSq(256) && cpuDiff(d, m) < 32) {
        cpuPlanFlagsW(p) = 0;
        d = kNone;
        if (aiScratch.holderPlanFrames[side] > 80 && cpuTryDirectedPass(p, p->facing, 2, 0x4000))
            return 1;
    }
    if (std::abs(p->posZ) > 7961.0f && !cpuNone(d) && (cpuDiff(d, 0x4000) <= 48 || cpuDiff(d, 0xC000) <= 48)) {
        int32_t e = actEvadeAngle(p, d, 0x40000u);
        d = cpuDiff(e, p->aimDir) >= 64 ? (p->aimDir + 0x8000) & 0xffff : p->aimDir;
    }
    if (cpuNone(d))
        return 255;
    if (cpuTurnBackTest(p) && fa && p->speed > 2048 && cpuDiff(d, p->attackGoalAngle) <= 32 &&
        cpuDiff(m, p->attackGoalAngle) > 64) {
        cpuTrickRun(p, 11);
        return 1;
    }
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(d);
    return 0;
}

// Step 13: no direction, a pass along his run or play, else the first free
// forward direction.
static void noDirection(PlayerObject *p, int32_t m)
{
    cpuPlanFlagsW(p) = 0;
    if (cpuTryDirectedPass(p, m, 2, 0x4800) || cpuTryDirectedPass(p, p->aimDir, 1, 0x3800))
        return;
    int32_t d = kNone;
    for (int32_t tol = 0; tol <= 2 && cpuNone(d); tol++)
        d = cpuPick(cpuForwardOrder(p), 8, tol);
    cpuSteer(p, d, 0);
    if (aiScratch.holderPlanFrames[aiSide(p)] > 768)
        cpuPlanSet(p, 1);
}

void cpuPlanBuildUp(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuPlanParamW(p) == 0)
        cpuPlanStep(p, 1, 16);
    cpuDirectionDanger(p, 1);
    int32_t m = cpuPlayerMoveAngle(p);
    if (cpuClearTest(p)) {
        cpuPlanSet(p, 12);
        return;
    }
    if (cpuTryShot(p))
        return;
    if (cpuPlayDepthBand(p->id) == 4) {
        cpuPlanSet(p, 3);
        return;
    }
    if (cpuTryPassOptions(p, 0))
        return;
    if (cpuPlanCountdownW(p) == 0 && cpuBuildUpDone(p)) {
        cpuPlanSet(p, 1);
        return;
    }
    if (cpuPlanParamW(p) != 1)
        return;
    uint8_t mode = aiScratch.attackMode[side];
    if (cpuPlanCountdownW(p) == 0 && mode >= 1 && mode <= 3) {
        cpuPlanSet(p, 1);
        return;
    }
    if (cpuDiff(m, p->aimDir) <= 48 && cpuPlayInDefenceBand2(p) && p->tiredness >= 3 * actFramesForSpeed(20) / 4) {
        cpuClearKick(p);
        return;
    }
    int32_t r = cpuBuildUpDirection(p);
    if (r == 1)
        return;
    int32_t d = r == 0 ? aiScratch.holderInputAngle[side] : kNone;
    if (cpuPlayInOwnHalf(p) && (cpuNone(d) || cpuDiff(p->facing, p->aimDir) <= 32) && cpuPassUnderPressure(p))
        return;
    if (cpuNone(d)) {
        noDirection(p, m);
        return;
    }
    if (cpuDiff(p->facing, d) < 64 && (cpuDiff(d, p->aimDir) <= 72 || aiScratch.holderFacingAway[side])) {
        cpuSteer(p, d, 0);
        return;
    }
    if (cpuTryDirectedPass(p, m, 2, 0x2000) || cpuTryDirectedPass(p, m, 2, 0x3800) ||
        (cpuPlayInOwnHalf(p) && cpuTryDirectedPass(p, m, 1, 0x3800)))
        return;
    cpuSteer(p, d, 0);
}
