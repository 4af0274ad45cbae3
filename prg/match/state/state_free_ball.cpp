// The sub-states of free running (state 1) with the ball at the feet.
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_free.h"

int32_t actFreeBallBody(PlayerObject *) { return 0; }
