// Team levels and the player actions' helpers of the team AI.
#pragma once

#include <cstdint>

struct PlayerObject;

void     aiTeamLevelButtons();
int32_t  actSecondStickHeld(PlayerObject *player);
int32_t  actPadOptionRequest(PlayerObject *player);
// 1 on the two frames of 60 that check it when the player should drop back
// to cover deep.
int32_t  aiDeepCoverCheck(PlayerObject *player);
uint32_t aiChaseValueScale(uint16_t d, uint32_t value, PlayerObject *player);
int32_t  aiTrainingSkipAbsent(PlayerObject *player, uint8_t n, uint8_t includeSelf);
// Drops ids of the side's nearest pair (sideChasers) whose player is not live.
void     aiValidateNearPair(int32_t side);
