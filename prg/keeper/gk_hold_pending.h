// Neighbour services the holding, throwing and stance states call that are
// not built yet: the lift and the aim of a pass.
// Each stand-in notes its call in the stand-in recorder and gives a plain
// answer; the issue that builds the service deletes its stand-in here
// (gk_hold_pending.cpp).
#pragma once

#include <cstdint>

struct PlayerObject;

// actPassLift: the lift of a pass over distance d at base height h.
int32_t gkPassLift(PlayerObject *player, int32_t d, int32_t h);
// actPassAim: the direction of a pass to the target for distance d.
int32_t gkPassAim(PlayerObject *player, PlayerObject *target, int32_t d);
