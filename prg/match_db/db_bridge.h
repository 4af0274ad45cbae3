// Database functions that work on the match records and the 23 actors:
// the restart taker, the active strategy copied into the players and the
// side's position order after a player leaves.
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"

struct PlayerObject;

// The actor id of the taker of the current restart (MatchState
// pendingRestart at the stoppage point) for the player's team: the side's
// remembered taker while he is on the pitch and not injured, else by the
// kind of restart with the team sheet's takers as the designated ones,
// else the outfield player nearest the point (the keeper for a point in
// his own penalty area), else the first player of the side.  Remembers
// the choice.  MT_NO_ACTOR for a null player or actor 0.
int dbRestartTakerChoose(const PlayerObject *player);
// The same choice under the name the AI uses.
int dbSetPieceTaker(const PlayerObject *player);
// Forgets the team's remembered taker (a new stoppage); team 0/1, other
// values forget both.
void dbRestartTakerForget(int team);
// The remembered taker of team 0/1 as a position 0-10, 255 none.
int dbRestartTakerIndex(int team);

// Copies each position's values of both teams' active strategy slot into
// the actors of the eleven (role, instruction bytes, position flag) and
// the formation grid codes the team AI reads.
void dbApplyTeamPlanToActors();

// Depth code 0-64 and width code 0-104 of the outfield players 0-9 of
// each team, written by dbApplyTeamPlanToActors.
// They live in MatchState so that the snapshot and the state hash hold them.
inline uint8_t (&g_formationDepthCode)[2][10] = matchState.formationDepthCode;
inline uint8_t (&g_formationWidthCode)[2][10] = matchState.formationWidthCode;

// Puts the team's eleven actors back in line with its team sheet after a
// player left or came on: actor (first id + position) gets the squad
// entry the line-up names for that position (squad slot, database id,
// role).  Returns the number of actors whose squad entry changed, -1 for
// a bad team.
int mtSideOrderRebuild(int team);
