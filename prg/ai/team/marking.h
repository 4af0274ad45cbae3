// Marking by the side out of possession: the assignment passes of the team
// step, the marker's position beside his man, the marking behaviour's
// services, the reinforcement and the restart marking, and the task slots
// of the defending side.
#pragma once

#include <cstdint>

struct PlayerObject;

// The side out of possession (the side selector of the team shape).
int32_t aiMarkDefendingSide();

// --- Assignments in play (team step, every 20 frames).
void    aiFlankRunnerMarking();
void    aiTacticMarking();
void    aiZonalMarking();
void    aiMarkedByRefresh();
// 2 every role-3 attacker tightly marked, 1 one loose, 0 one with open space.
int32_t aiMarkingSituation();
void    aiMarkingSwap();
