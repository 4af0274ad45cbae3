// The task slots of the side in possession and the attack counters, run by
// the team step's timetable (see team_step.cpp).
#pragma once

#include <cstdint>

struct PlayerObject;

// A side named by possession (0 the side in possession, 1 the other): its
// first outfield player, pitch side, team and side sign.
struct AttSide {
    PlayerObject *first;
    int32_t side, team, firstId;
    float s;
};
AttSide attSideOf(int32_t which);

void    aiSupportRunnersUpdate();
void    aiAnchorSlotUpdate();
void    aiChallengeSlotUpdate();
void    aiOutletSlotUpdate();
void    aiForwardRunSlotUpdate();
void    aiAttackCounters();
void    aiBallCounters();
void    aiTaskSlotsUpdate();
void    aiSectorRunsUpdate();
// Whether the player may take the task of behaviour 21, 22, 23 or 28 now.
int32_t aiTaskCandidate(PlayerObject *player, int32_t behaviour);
void    aiDeepRunSlotUpdate();
void    aiCarryRunSlotUpdate();
void    aiLateRunSlotUpdate();
void    aiJoinSlotsUpdate();
// 1 while a run in support of the holder (behaviour 19) may start or go on.
int32_t aiSupportRunOn(PlayerObject *player);
