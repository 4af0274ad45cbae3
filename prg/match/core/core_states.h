// The match engine's own action states: the set-piece taker and partner
// (48), settling after an action (24), the stumble (18), the support run
// (69), the kick-off (43) and the free-kick wall (53), and the small
// notation their files share.
#pragma once

#include <cstdint>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

void actStateSetPieceTaker(PlayerObject *player);
void actStateSettle(PlayerObject *player);
void actStateStumble(PlayerObject *player);
void actStateSupportRun(PlayerObject *player);
void actStateKickoff(PlayerObject *player);
void actStateWall(PlayerObject *player);
// 1 when the player went to state 24 sub-state 7 to watch a lofted pass.
int32_t actSettleWatchPass(PlayerObject *player);
// Looks at the opposing keeper when he stands within 384 units.
void actSettleLookAtKeeper(PlayerObject *player);
// A wall member's jump speed (velY) for a jump ability and the kick's
// contact kind: kicks other than lofted balls and shots shorten it.
int32_t mtWallJumpVelocity(int32_t jump, uint16_t contactKind);
// Installs the six handlers into the action-state table.
void mtCoreStatesInstall();

// Two angles within n x 256 of each other.
inline bool csWithin(int32_t a, int32_t b, int32_t n) { return mtAngleDiff8(a, b) <= n; }
inline void csEnter(PlayerObject *p, int32_t state, int32_t sub)
{
    p->actState = uint8_t(state);
    p->actSub = uint16_t(sub);
}
inline int32_t csTired(const PlayerObject *p, int32_t base) { return base - 12 * p->tiredness; }
// The motion time truncated, for the rules that count whole half-frames; the
// rules written on the motion time itself read csClipTime.
inline int32_t csTime(const PlayerObject *p) { return int32_t(p->motion->time); }
inline float csClipTime(const PlayerObject *p) { return p->motion->time; }
inline int32_t csKeyTime(const PlayerObject *p) { return 2 * int32_t(p->motion->record.keyFrame); }
// The ball's predicted path at entry k (the ball k + 1 frames ahead; the
// index clamped to the path).
inline float csPredX(int32_t k) { return ballObject.predX[ballPredIndex(k)]; }
inline float csPredY(int32_t k) { return ballObject.predY[ballPredIndex(k)]; }
inline float csPredZ(int32_t k) { return ballObject.predZ[ballPredIndex(k)]; }
// The ball k frames ahead: entry k - 1 (entry 0 for k of 0 or less).
inline float csAheadX(int32_t k) { return csPredX(k - 1); }
inline float csAheadY(int32_t k) { return csPredY(k - 1); }
inline float csAheadZ(int32_t k) { return csPredZ(k - 1); }
inline int32_t csAngleToAhead(const PlayerObject *p, int32_t k)
{
    return mtAngleTo(p->posX, p->posZ, csAheadX(k), csAheadZ(k));
}
inline float csDistSqTo(const PlayerObject *p, float x, float z) { return mtDistSqF(p->posX, p->posZ, x, z); }
inline float csBallDistSq(const PlayerObject *p) { return csDistSqTo(p, ballObject.posX, ballObject.posZ); }
inline int32_t csSideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// kickPower after a charge step: never above 16, whoever adds to it.
inline uint8_t csPowerAdd(uint8_t power, int32_t add)
{
    int32_t v = int32_t(power) + add;
    return uint8_t(v > 16 ? 16 : v);
}
