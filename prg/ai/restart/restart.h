// Restart placement: the routines that turn the restart places into AI
// targets and keep them lawful, the corner, goal-kick, penalty, free-kick
// and throw-in placement of all players, the wall, and the restart
// behaviours 1-6 that hold the places while the restart lasts.
#pragma once

#include <cstdint>

struct PlayerObject;

// --- Positioning routines.
// The distance the player must keep from the restart spot, by restart kind.
uint32_t aiRestartKeepDistance(const PlayerObject *player);
// Pushes his AI target out of the area the restart forbids him.
void     aiRestartDistance(PlayerObject *player);
// The movement target of a controller-led player before a restart, from
// his stick (run for him after his pad is read while play stands).
void     aiRestartStickTarget(PlayerObject *player);
// The restart place of behaviours 1 and 4 (and 3 for the side without the
// ball), submitted as his target.
void     aiRestartPlace(PlayerObject *player);
// One frame of behaviour 3's step machine.
void     aiThrowInPlace(PlayerObject *player);
// Sends one more team-mate of the thrower short while the throw waits.
void     aiSetPieceRecruit();
// The side's wall candidates, in order, into list (10 bytes, 255 ends).
void     aiWallPlayersChoose(uint8_t *list, int32_t side);

// --- Corner, goal kick, penalty and the shared restart services.
void    aiSetRestartTarget(PlayerObject *player, float x, float z);
void    aiRestartDistanceRule();
void    aiRestartMarkingSetup();
void    aiRestartFastForward(int32_t frames);
void    aiRestartPlaceAll();
void    aiSetPieceRolesAssign(int32_t shuffle, int32_t kind);
void    aiCornerPartnerChoose();
void    aiCornerDefendersPlace();
void    aiSetPieceTarget(PlayerObject *player);
void    aiGoalKickPlaceAll();
void    aiGoalKickTarget(PlayerObject *player);
void    aiPenaltyPlaceAll();
void    aiPenaltyTarget(PlayerObject *player);
// Both sides' two players nearest the gathering point of a restart.
void    aiGatherPointSet(float x, float z);
// outNearestId = the player nearest the ball's position 9 frames ahead
// (the first of equals), when the ball leaves the field.
void    aiOutNearestUpdate();

// --- Free kick and throw-in.
void    aiFreeKickPlaceAll();
void    aiFreeKickTarget(PlayerObject *player, int32_t kickingSide);
int32_t aiWallSize(int32_t kickingSide);
void    aiFreeKickWall();
void    aiThrowInPlaceAll();
void    aiThrowerChoose();
void    aiThrowInTarget(PlayerObject *player);

// --- Behaviours 1-6.
void    aiRestartBehavioursInstall();
// Behaviour 2's last word on the scratch point: onto a circle around the
// ball when the player stands within 2984 of it, and out of the taker's way.
void    aiFreeKickCircle(const PlayerObject *player);

// --- Shared by the restart files.
inline float rsSgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// The restart spot of the current taker (the stoppage point outside the
// restart phases).
void    rsSpot(float *x, float *z);
// v limited to magnitude lim (by its truncated value when trunc is set).
float   rsLimit(float v, float lim);
// A player who stands on the pitch and can play (his motion live, his
// action state not 255).
bool    rsActive(const PlayerObject *player);
// A normal player on the pitch: not one sent off, carried off or waiting
// beside the pitch after an injury.
bool    rsOnPitch(PlayerObject *player);
// 1 in the training mode.
bool    rsTraining();
// Players of the side that are live and not in action state 255.
int32_t rsLiveCount(int32_t side);
