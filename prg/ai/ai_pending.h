// Stand-ins for the AI routines that later layers of the AI build.  They keep
// the names of the routines they stand for; the layer that builds one
// deletes it here (ai_pending.cpp).
//
// A stand-in evaluation of the team step only counts its calls (aiCalls).
#pragma once

#include <cstdint>

struct PlayerObject;

// The kick-off place of a player: a 4-4-2 shape by his place in the side,
// side 0 defending -x.
void aiStandKickoffPlace(int32_t id, float *x, float *z);
