// Notation the on-ball AI's decision files share: the plan work words under
// their names, the lane test L(p, a, w, d²) as a yes/no, the side sign as a
// whole number, the holder's top speed and the side-signed x.
#pragma once

#include <cstdint>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"

// The plan words are the ball holder's work words.
inline int32_t &cpuPlanCode(PlayerObject *p) { return p->aiWork[0]; }
inline int32_t &cpuPlanParamW(PlayerObject *p) { return p->aiWork[1]; }
inline int32_t &cpuPlanReceiver(PlayerObject *p) { return p->aiWork[2]; }
inline int32_t &cpuPlanFlagsW(PlayerObject *p) { return p->aiWork[3]; }
inline int32_t &cpuPlanWorkW(PlayerObject *p) { return p->aiWork[4]; }
inline int32_t &cpuPlanCountdownW(PlayerObject *p) { return p->aiWork[5]; }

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
