// Stand-ins for two locomotion services the running, dribbling and chasing
// states call and whose rules no routine of the player actions gives: the
// head-on meeting of a dribbler with the nearest opponent (the geometric
// test of a head-on meeting exists, actHeadOnBump, but not what follows
// it) and the turn motion started when a run's direction needs one.
#include "prg/match/state/st_ball.h"

// A head-on meeting changes nothing.
void actOpponentEvade(PlayerObject *) {}

// The run steps turn the runner themselves; no separate turn motion is played.
int32_t actTurnIfNeeded(PlayerObject *, int32_t, int32_t) { return 0; }
