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

// --- The marker's point beside his man, into the scratch target.
void    aiMarkPositionUpdate(PlayerObject *marker, uint8_t targetId);
int32_t aiMarkDistance(const PlayerObject *marker, int32_t band, const PlayerObject *target);
void    aiMarkPositionTarget(PlayerObject *marker, int32_t band, const PlayerObject *target);
void    aiMarkCoverLean(PlayerObject *marker, const PlayerObject *target);
void    aiMarkSideAdjust(PlayerObject *marker, const PlayerObject *target);
// 1 when enough back team-mates already cover the space around him.
int32_t aiMarkersCrowded(const PlayerObject *marker);

// --- The marking behaviour (39) and the recovery run (40).
void    aiMarkBehavioursInstall();
// Ends a marking job: he stops, or runs on when his target lay ahead.
void    aiMarkingEnd(PlayerObject *player, int32_t runOn);
// 1 when a team-mate marking the same man should keep him.
int32_t aiMarkDuplicateTest(PlayerObject *player, uint8_t id);

// --- The defending shape behaviours (36, 46, 47, 48, 50, 51, 53).
void    aiDefendBehavioursInstall();
// The defending gate of 36, 46, 47, 43 and 44: once his team has won the
// ball he stays in the job only while the loose ball is deep in his own
// half; otherwise the behaviour ends (0).
int32_t aiDefendingGate(PlayerObject *player);

// --- Task slots of the side out of possession.
void    aiCoverSlotUpdate();
void    aiAnchorCoverUpdate();
void    aiPressSlotUpdate();
void    aiSecondPressSlotUpdate();
void    aiGoalCoverSlotUpdate();
// The press order of a player: his squared distance to the ball less the
// signed square of how far he stands beyond it.
int64_t aiPressKey(const PlayerObject *player);

// --- Reinforcement (team step) and restart marking (the restart phases;
// flag 0 does nothing).
void    aiReinforceMarking();
void    aiRestartMarking(int32_t flag);
// Sorts ids (255 empty, skipped) by their distance across from z.
void    aiSortByZ(uint8_t *list, int32_t n, float z);

// --- The zonal line (43, 44) and lane balance (49).
void    aiZonalBehavioursInstall();
// The line defender's place in his strip of the width (the scratch target,
// after the defending place).
void    aiZonalLinePlace(PlayerObject *player);
