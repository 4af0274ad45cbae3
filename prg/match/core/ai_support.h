// Small operations on the shared match records for the team AI, the
// team-plan screens, the restart phases and training: the team's active
// strategy copied into its players, tendency shifts, AI behaviours, the
// 22-frame rotation that spreads AI work over the players, the run speed of
// action state 7, the last defender, the player at a formation position, a
// keeper for an empty keeper position, interpolations and the point where
// the ball crossed a goal line.  None keeps state of its own.
#pragma once

#include <cstdint>

struct PlayerObject;

// The team's active strategy slot into its eleven players, and the slot's
// four team-level bytes into the tactics' live copy.
void    aiApplyTeamTactics(int32_t team);
// How well squad member `slot` of `team` suits a formation position (0-9)
// and whether a player may play a position class (0/1), from his
// playable-position flags.
int32_t aiSquadPositionFit(int32_t team, int32_t slot, int32_t formationPos);
int32_t aiPlayerCanPlayClass(const PlayerObject *player, int32_t cls);
// The player's fit for his own formation position, lowered for a poor
// positional ability (bits 0-6 of ability word 6), 0-9.
int32_t aiPlayerPositionFit(const PlayerObject *player);
// His positional sense 0-99 from that fit and the same ability, set when
// the players are set up for the match (after their formation positions).
void    aiPositionSenseSet(PlayerObject *player);
// Mode 0: +30; mode 2: -30; in 8 bits; above 150 (wrapped) 0, 100-150 99.
uint8_t aiTendencyShift(uint8_t value, int32_t mode);
// Players whose record is not injured stop and face the ball.
void    aiAllFaceBall();
void    aiSetBehaviour(PlayerObject *player, uint8_t behaviour);
// As aiSetBehaviour, but only when the behaviour differs.
void    aiBehaviourChange(PlayerObject *player, int32_t behaviour);
void    aiSetBehaviourAll(uint8_t behaviour);
// 0 on the player's turn (id mod 22 = matchFrame mod 22), else 1.
int32_t aiSkipThisFrame(const PlayerObject *player);
// The run speed the player aims at in action state 7, toward (tx, tz) in
// `frames` frames.
void    aiRunSpeedChoose(PlayerObject *player, float tx, float tz, int32_t frames);
// 1 when the player may press forward: by his position code (with
// usePosition), his team's press mode, where the ball lies against him, and
// whether the ball's owner faces him.
int32_t aiPressTrigger(const PlayerObject *player, int32_t usePosition);
// The AI's per-player counters of the attacking and the defending phase, on
// the player's turn of the 22-frame rotation.
void    aiPhaseCountsUpdate(PlayerObject *player);
// Keeps the AI scratch's movement target at least `distance` across (z)
// from the AI target of player *id (found by the team AI when *id is 0);
// returns *id, 0 once the two are far enough apart.
uint8_t aiKeepApart(const PlayerObject *player, float distance, uint8_t *id);
// Side 0: the shown player 2-11 with the smallest x; side 1: 13-22 with the
// largest; the keeper when none is shown.
uint8_t aiLastDefender(int32_t side);
// The first of the player's side whose formation position is `code`; 0 none.
uint8_t aiPlayerAtPosition(const PlayerObject *player, uint8_t code);
// A keeper position whose record is not on the pitch takes the first
// line-up index whose record is.
void    aiKeeperSlotFill(int32_t team);
float   aiLerpTenth(float a, float b, float t);
float   aiLerpPercent(float a, float b, float p);
float   aiStepToward(float target, float value, float step);
// Where the ball crossed |x| = 13465 between its previous and current place.
void    ballGoalLineCrossPoint(float out[3]);
