// The dribble's first touches of an arriving ball and its first-time kicks
// out of the run.
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"

void actDribbleFirstBody(PlayerObject *, bool) {}
