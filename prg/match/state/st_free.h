// Free running (state 1) shares its frame with the sub-states of running
// with the ball at the feet.
#pragma once

#include <cstdint>

struct PlayerObject;

// The body of sub-states 16-20, 55, 56, 64 and 72; 1 when the frame ends at
// once, without the common tail (a broken shield).
int32_t actFreeBallBody(PlayerObject *player);
