// Stand-in for the match engine's test that a steered player leaves the ball
// to a team-mate (mtLeaveBallToMate), not built yet: he never does, so the
// interception decision goes on.  Deleted when that test lands.
#include "prg/match/act/act_kick.h"

int32_t mtLeaveBallToMate(PlayerObject *) { return 0; }
