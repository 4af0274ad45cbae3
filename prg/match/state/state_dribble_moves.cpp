// The dribble's special moves: turns on the spot and at speed, drags and
// stops, side feints, flicks, knock-ons and the shoulder-charging run.
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"

void actDribbleMoveBody(PlayerObject *, int32_t, bool) {}
