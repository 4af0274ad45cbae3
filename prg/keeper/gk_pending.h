// The keeper's approach step through a stand-in: the players' run step is
// built, but with it a keeper rushing at a firm rising shot brakes facing
// the ball at his meet point and no longer takes the save he took; held
// until that is read.  The stand-in notes its call in the stand-in recorder.
#pragma once

#include <cstdint>

struct PlayerObject;

// actRunStep: turns to the point and runs at the speed, capped at his top speed.
void    gkApproachStep(PlayerObject *keeper, int32_t angle, int32_t facing, int32_t speed, int32_t step);
