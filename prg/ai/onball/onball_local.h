// Notation the on-ball AI's decision files share: the plan work words under
// their names, the lane test L(p, a, w, d²) as a yes/no, the side sign as a
// whole number, the holder's top speed and the side-signed x.
#pragma once

#include <cstdint>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"

// The plan words are the ball holder's work words.
inline int32_t &cpuPlanCode(PlayerObject *p) { return p->aiWork[0]; }
inline int32_t &cpuPlanParamW(PlayerObject *p) { return p->aiWork[1]; }
inline int32_t &cpuPlanReceiver(PlayerObject *p) { return p->aiWork[2]; }
inline int32_t &cpuPlanFlagsW(PlayerObject *p) { return p->aiWork[3]; }
inline int32_t &cpuPlanWorkW(PlayerObject *p) { return p->aiWork[4]; }
inline int32_t &cpuPlanCountdownW(PlayerObject *p) { return p->aiWork[5]; }

// "Toward goal" for the holder p: from the ball's next predicted point to
// the goal his side attacks (the ball step keeps it for the last toucher's
// side, which is his own goal while he has not yet controlled a ball an
// opponent touched last).
inline int32_t cpuBallGoalAngle(const PlayerObject *p) { return mtBallGoalAngleFor(p->side); }

// L(p, a, w, d²): 1 when the lane is free.
inline bool cpuLane(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq)
{
    return cpuOpponentPressure(p, dir & 0xffff, window, limitSq) == 1;
}
inline uint32_t cpuSq(int32_t n) { return static_cast<uint32_t>(n) * static_cast<uint32_t>(n); }
inline int32_t cpuTopSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
// s x posX, the x measured toward the goal he attacks.
inline float cpuAheadX(const PlayerObject *p, float x) { return aiSign(p) * x; }
inline int32_t cpuHolderUnpressed(const PlayerObject *p) { return cpuSides.holderUnpressed[aiSide(p)]; }
inline const uint8_t *cpuTeamValues(const PlayerObject *p) { return g_teamTactics[aiTeam(p)].tacticRow; }
inline int32_t cpuFirstOfSide(const PlayerObject *p) { return p->side ? 12 : 1; }
inline int32_t cpuFirstOfOther(const PlayerObject *p) { return p->side ? 1 : 12; }
// Squared distance between two players' positions truncated to integers.
uint32_t cpuDistSqPlayers(const PlayerObject *a, const PlayerObject *b);

// Applying a plan: when his input word is empty the plan flags go into it
// and the side's plan counts as changed.
inline void cpuPlanApply(PlayerObject *p)
{
    if (p->inputHeld == 0) {
        cpuPlanApplyInput(p);
        aiScratch.planChanged[aiSide(p)] = 1;
    }
}
// Apply, then the plan step and its countdown.
inline void cpuPlanStep(PlayerObject *p, int32_t param, int32_t countdown)
{
    cpuPlanApply(p);
    cpuPlanParamW(p) = param;
    cpuPlanCountdownW(p) = countdown;
}
// t(a, b, n): a when it lies within n of b, else b turned by n toward a.
inline int32_t cpuTurn(int32_t a, int32_t b, int32_t n)
{
    return mtAngleTurnToward(a & 0xffff, b & 0xffff, n) & 0xffff;
}
inline int32_t cpuDiff(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
inline int32_t cpuPick(int32_t order, int32_t len, int32_t threshold)
{
    return cpuDirPick(aiScratch.dirOrder[order], len, threshold);
}
inline bool cpuNone(int32_t dir) { return dir == static_cast<int32_t>(AI_NO_DIR); }
inline bool cpuNear(const PlayerObject *p, int32_t d) { return cpuOpponentWithin(p, d) != 0; }
// The forward preference order of his side (0 for side 0, 4 for side 1).
inline int32_t cpuForwardOrder(const PlayerObject *p) { return p->side ? AI_ORDER_4 : AI_ORDER_0; }
inline void cpuSteer(PlayerObject *p, int32_t dir, int32_t dash) { aiInputSetDirection(p, dir & 0xffff, dash); }
inline int32_t cpuFps() { return gameSettings.frameRate; }
