// What the attacking behaviours of the side in possession share: the
// scratch target, the submit, work-word timers, the team-mate spacing and
// the lines they play on.
#pragma once

#include <cmath>
#include <cstdint>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

namespace atk {

inline float &tx() { return aiScratch.scratchTargetX; }
inline float &tz() { return aiScratch.scratchTargetZ; }
inline void submit(PlayerObject *p) { aiMoveTarget(p, tx(), tz()); }
inline PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
inline float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
inline void lower(int32_t &w)
{
    if (w)
        w -= 1;
}
// Keeps the scratch target `distance` across from the team-mate noted in
// the work word (found afresh while it is 0).
inline void keepClear(PlayerObject *p, float distance, int32_t &word)
{
    uint8_t mate = static_cast<uint8_t>(word);
    word = aiKeepApart(p, distance, &mate);
}
// The opponents' back line now, and predicted n frames ahead.
inline float oppLine(const PlayerObject *p) { return matchState.defenceLineX[1 - aiSide(p)]; }
inline float oppLineAhead(const PlayerObject *p, int32_t n) { return aiPredictedLastLine(1 - aiSide(p), n); }
// Team-mates in the square of half-size d around (x, z), the player
// himself counted when he stands in it.
inline int32_t matesInBox(const PlayerObject *p, float x, float z, int32_t d)
{
    return cpuCountPlayersNear(aiSide(p), x, z, d);
}
inline int32_t opponentsNear(const PlayerObject *p, float x, float z, int32_t d)
{
    return cpuCountPlayersNear(1 - aiSide(p), x, z, d);
}
// The ball's owner, or null.
inline PlayerObject *ownerOrNull()
{
    uint8_t o = matchState.ballOwnerId;
    return o >= 1 && o <= 22 ? &motPlayers[o] : nullptr;
}
// The owner faces the player within the window (in 256ths of a turn).
inline bool ownerFaces(const PlayerObject *o, const PlayerObject *p, int32_t window)
{
    return o && mtAngleDiff8(o->facing, o->playerAngle[p->id]) < window;
}
// The ball travels toward the player within the window.
inline bool ballComing(const PlayerObject *p, int32_t window)
{
    return mtAngleDiff8(ballObject.direction, p->ballAngle + 32768) < window;
}
// |v| limited to the bound, to the unit: anything beyond it lands on it.
inline void limitAbs(float &v, float bound)
{
    if (std::fabs(v) > bound)
        v = bound * sgn(v);
}
inline void clampAbsX(float limit)
{
    if (aiAbsTrunc(tx()) > static_cast<int32_t>(limit))
        tx() = limit * sgn(tx());
}
inline void clampAbsZ(float limit)
{
    if (aiAbsTrunc(tz()) > static_cast<int32_t>(limit))
        tz() = limit * sgn(tz());
}

}  // namespace atk

// The point 1024 along his reversed aim (mode 1: only beyond the opponents'
// line) into the scratch target.
void aiTurnBackPoint(int32_t mode, PlayerObject *player);
void aiRunnerBehavioursInstall();
void aiSupportBehavioursInstall();
void aiWideBehavioursInstall();
