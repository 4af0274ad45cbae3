// Nearest players and chasers: the searches that fill a side's pair of the
// last search (MatchState sideChasers, read back at once by the caller),
// the chaser update of the team step with the defending chaser choice and
// the chase grades, and the near-ball pair.
#pragma once

#include <cstdint>

struct PlayerObject;

void    aiNearestTwoPlain(int32_t side, float x, float z, int32_t withKeeper, int32_t usePosition);
void    aiNearestTwoPredicted(int32_t side, float x, float z, int32_t withKeeper);
// type 1 as the action states use it, 2 doubles and 3 skips the back-line
// codes 1, 3, 4, 5 and 7.
void    aiNearestTwoFiltered(int32_t side, float x, float z, int32_t withKeeper, int32_t type);
// The filtered search of type 1; also returns the side's first of the pair.
uint8_t aiNearestTwoToPoint(int32_t side, float x, float z, int32_t withKeeper);
void    aiNearestTwoToReach(int32_t side, int32_t withKeeper);
void    aiNearestTwoFacing(const PlayerObject *excluded, int32_t side, float x, float z, int32_t withKeeper);
// Two players placed on the line from the point along the direction
// (tolerance in 256ths of a turn) within the squared limit; returns the
// first, 255 none.
uint8_t aiFindChasers(int32_t side, float x, float z, int32_t dir, int32_t tolerance, uint32_t limitSq);
// Modes: 0 and 3 skip the player, 2 only free runners and the second
// chaser, 3 only players near the ball or free to chase, 4 by current
// position.
void    aiFindNearestOfSide(const PlayerObject *player, float x, float z, int32_t withKeeper, int32_t mode);

// The team step's per-side updates (first outfield id 2 or 13).
void    aiChaserUpdate(int32_t firstId);
void    aiNearBallUpdate(int32_t firstId);
void    aiChaserChooseDefending(int32_t firstId);
// Raises the hand-over request when the first chaser (behaviour 37) has
// been beaten and enough team-mates cover near the ball.
void    aiChaserSwapTest(PlayerObject *chaser);
// The entry (and stay) test of the second chaser's press, behaviour 41.
int32_t aiPressEntryTest(PlayerObject *player);
// 0-4 (mode 1 may add 16): how freely he may leave his place to chase.
int32_t aiChaseGrade(const PlayerObject *player, int32_t mode);

// Controller tests of the chaser rules: a pad leads him, and his slot's
// switch hold is running.
bool    aiPadLed(const PlayerObject *p);
bool    aiPadHoldRunning(const PlayerObject *p);
