// Stand-ins for the AI routines that later layers of the AI build.  They keep
// the names of the routines they stand for; the layer that builds one
// deletes it here (team/stand_team.cpp).
//
// Stand-in behaviours walk the player to his place in the shape (the
// chasers 14 and 37 to the expected ball point) and end after 60 frames; a
// stand-in evaluation of the team step only counts its calls (aiCalls).
#pragma once

#include <cstdint>

struct PlayerObject;

// Fills the unbuilt entries of the behaviour table.
void aiStandBehavioursInstall();
// The kick-off place of a player: a 4-4-2 shape by his place in the side,
// side 0 defending -x.
void aiStandKickoffPlace(int32_t id, float *x, float *z);

// Team AI (off-ball).
void    aiRestartDistance(PlayerObject *player);
// Player actions: the first chaser may give up his role (1), and the
// weight of a second chaser deep in the own half.
int32_t aiChaserReleaseTest(const PlayerObject *player);
int64_t aiDeepBandWeight(int32_t angle, int32_t r, const PlayerObject *player);
// Action states: a loose ball he may kick at once.
int32_t actLooseBallKickTest(PlayerObject *player, float x, float z);
