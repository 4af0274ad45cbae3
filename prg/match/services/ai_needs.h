// Services of the match engine and the player actions that the AI calls
// and whose owners have not built them yet.  Each has a quiet stand-in in
// its owner's stand-in file (actions_pending.cpp); the
// owner that builds one deletes its stand-in and keeps the declaration.
#pragma once

#include "prg/match/record/stats.h"   // mtStatQueryA, the statistics the AI reads

#include <cstdint>

struct PlayerObject;

// Player actions.
// In play and while the player moves: adds the amount to his current
// stamina (not below 0) and to his record's staminaFrameSum.
void    actStaminaAdd(PlayerObject *player, int32_t amount);
// The angle leading away from the other side's player nearest to him when
// that player is within the squared limit, else the given angle.
int32_t actAwayFromNearestOpponent(const PlayerObject *player, int32_t angle, uint32_t limitSq);
// The tactic buttons of the controllers that lead a side.
void    mtTacticButtonsRead();

// Match engine.
// 1 in game mode 5 when the training sub-mode byte is 1.
int32_t mtTrainingSubModeIs1();
