// Stand-ins for the AI routines that later layers of the AI build.  They keep
// the names of the routines they stand for; the layer that builds one
// deletes it here (stand_ai.cpp).
//
// A stand-in evaluation of the team step only counts its calls (aiCalls).
#pragma once

#include <cstdint>

struct PlayerObject;

// The kick-off place of a player: a 4-4-2 shape by his place in the side,
// side 0 defending -x.
void aiStandKickoffPlace(int32_t id, float *x, float *z);

// Player actions: the first chaser may give up his role (1), and the
// weight of a second chaser deep in the own half.
int32_t aiChaserReleaseTest(const PlayerObject *player);
int64_t aiDeepBandWeight(int32_t angle, int32_t r, const PlayerObject *player);
// Action states: a loose ball he may kick at once.
int32_t actLooseBallKickTest(PlayerObject *player, float x, float z);
