// What the open-play remarks share beyond cmt_play.h: the reading of a
// player (any id outside 0-22 reads actor 1), his team, direction flag and
// attack frame, and making him the subject of the name slots.
#pragma once

#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/motion/actor.h"

inline CommentaryContext &cmtCtx() { return *cmtGetContext(); }
inline const PlayerObject &cmtActor(int32_t id) { return motPlayers[cmtActorOr1(id)]; }
inline int32_t cmtTeamOf(const PlayerObject &p) { return p.team & 1; }
// 0 for the players attacking toward +x, 1 for the others: it indexes the
// match's per-direction values (nearest players, lines, AI bytes).
inline int32_t cmtDirFlagOf(const PlayerObject &p) { return p.aimDir == 0 ? 0 : 1; }
inline float cmtSignOf(const PlayerObject &p) { return p.aimDir == 0 ? 1.0f : -1.0f; }
// His position in his attack frame: the goal he attacks lies at +x.
inline float cmtMirX(const PlayerObject &p) { return cmtSignOf(p) * p.posX; }
inline float cmtMirZ(const PlayerObject &p) { return cmtSignOf(p) * p.posZ; }
// An angle of the world turned into his attack frame (0 toward that goal).
inline uint16_t cmtAttackAngle(const PlayerObject &p, uint32_t world) { return uint16_t(world + p.aimDir); }
inline void cmtSubjectIs(const PlayerObject &p)
{
    cmtSetSubjectSide(cmtTeamOf(p));
    cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot);
}
inline bool cmtIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
// Half the time: the general channel's draw of 2 came out 1.
inline bool cmtCoin() { return cmtRandom(2) == 1; }
