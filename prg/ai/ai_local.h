// Notation shared inside the AI: side signs, the ability fields A(w, b),
// S(v, f) and flags, the side's chasers and possession bytes under the
// AI's names, and small guards.
#pragma once

#include <cstdint>

#include "prg/ai/ai_scratch.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

enum : uint32_t { AI_NO_DIR = 0xFFFF };

inline int32_t aiSide(const PlayerObject *p) { return p->side ? 1 : 0; }
inline int32_t aiTeam(const PlayerObject *p) { return p->team & 1; }
inline float   aiSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
inline int32_t aiSignI(const PlayerObject *p) { return p->side ? -1 : 1; }
// The kick target and kick mode the on-ball plans hand to the kicking states
// are the action block's scratch byte A and word B (the kick receiver and kick
// kind); the action states also use them as the loose-ball entry code and,
// in the pressing state, the contest kind.
inline uint8_t &aiPassTargetId(PlayerObject *p) { return p->act.passReceiver; }
inline uint8_t aiPassTargetId(const PlayerObject *p) { return p->act.passReceiver; }
inline int32_t &aiPassTargetId2(PlayerObject *p) { return p->act.kickKind; }
inline int32_t aiPassTargetId2(const PlayerObject *p) { return p->act.kickKind; }

// The dribble directions the AI reads while a player dribbles are the
// dribbling state's own direction words: the facing he turns toward (the
// direction of the next touch), his dribble direction and his second
// direction (after a turn or a feint).  The state keeps them (in a few
// sub-states, for part of the move, the dribble word holds a turn amount
// rather than an angle, as the state's own rules write it); words of the
// AI block of their own would never be written.
inline uint16_t aiDribbleDirA(const PlayerObject *p) { return p->targetFacing; }
inline uint16_t aiDribbleDirB(const PlayerObject *p) { return p->act.dribbleDir; }
inline uint16_t aiDribbleDirC(const PlayerObject *p) { return p->act.dribbleDirAlt; }

inline int32_t aiAbsTrunc(float v)
{
    int32_t i = static_cast<int32_t>(v);
    return i < 0 ? -i : i;
}

// A(w, b): the 7-bit field at bit b of ability word w (word 0 first).
inline int32_t aiA(const PlayerObject *p, int32_t w, int32_t b)
{
    return static_cast<int32_t>((actAbilityWord(p, w + 1) >> b) & 0x7f);
}
// S(A(w, b), f).
inline int32_t aiS(const PlayerObject *p, int32_t w, int32_t b, int32_t f) { return mtAbilityScale(aiA(p, w, b), f); }
// F(w, b): the single bit b of ability word w.
inline int32_t aiF(const PlayerObject *p, int32_t w, int32_t b)
{
    return static_cast<int32_t>((actAbilityWord(p, w + 1) >> b) & 1);
}

// The side's player nearest the ball and its second chaser.
inline uint8_t aiNearestToBall(int32_t side) { return matchState.padFocusId[side ? 1 : 0][0]; }
inline uint8_t aiSecondToBall(int32_t side) { return matchState.padFocusId[side ? 1 : 0][1]; }
// A byte id as a player; 255 (or any id out of range) counts as actor 1.
inline PlayerObject *aiPlayerOr1(uint8_t id) { return &motPlayers[id >= 1 && id <= 22 ? id : 1]; }
// The team's possession byte: 1 when the other team played the ball last.
inline int32_t aiOutOfPossession(const PlayerObject *p) { return matchState.sideDefending[aiTeam(p)]; }
// The urges the behaviours read are the phase counters of the other phase:
// while his side attacks the attacking-phase counter stays up for a player
// held back behind the shape (he is urged to defend); while it defends the
// defending-phase counter stays up for a player left high (urged to attack).
inline uint8_t aiUrgeAttack(const PlayerObject *p) { return p->defencePhaseCount; }
inline uint8_t aiUrgeDefend(const PlayerObject *p) { return p->attackPhaseCount; }
inline int32_t aiMotionLive(const PlayerObject *p) { return p->motion->live != 0; }
inline uint32_t aiU32(int64_t v) { return static_cast<uint32_t>(v); }

// The team's strategy bytes as the AI reads them: the modes are the active
// slot's four team-level bytes (strategy, press, line discipline, forward);
// the three tendencies have no field of the team records yet and read as
// the middle of their ranges (stand-ins until the team data carries them).
inline int32_t aiStrategyMode(int32_t team) { return g_teamTactics[team & 1].teamLevelLive[0]; }
inline int32_t aiPressMode(int32_t team) { return g_teamTactics[team & 1].teamLevelLive[1]; }
inline int32_t aiForwardMode(int32_t team) { return g_teamTactics[team & 1].teamLevelLive[3]; }
inline int32_t aiTeamTendency(int32_t) { return 4; }
inline int32_t aiPressTendency(int32_t) { return 50; }
inline int32_t aiForwardTendency(int32_t) { return 50; }
// The team's run and stay settings: the two team values after the ten
// tactic values of its tactic row.  The run setting is the chance in
// percent of a forward run in the middle third; the computer manager
// weighs the two against each other for the team's attitude.
inline int32_t aiRunChance(int32_t team) { return g_teamTactics[team & 1].tacticRow[10]; }
inline int32_t aiStayChance(int32_t team) { return g_teamTactics[team & 1].tacticRow[11]; }
// The marking system of the team's active strategy: its key-player mode
// (1 the key player, a sweeper, stays free of marking; 2 man to man by the
// tactics; other values zonal) and the key player's line-up slot.
inline int32_t aiMarkingSystem(int32_t team) { return mtActiveStrategy(team & 1).keyMode; }
inline int32_t aiFreePlayerSlot(int32_t team) { return mtActiveStrategy(team & 1).keyPlayer; }
// The team's attitude 0-4 (2 normal).
inline int32_t aiTeamAttitude(int32_t team) { return matchState.pressMode[team & 1]; }
