// Stand-in for a locomotion service the running, dribbling and chasing
// states call and whose rule no routine of the player actions gives: the
// turn motion started when a run's direction needs one.
#include "prg/match/state/st_ball.h"

// The run steps turn the runner themselves; no separate turn motion is played.
int32_t actTurnIfNeeded(PlayerObject *, int32_t, int32_t) { return 0; }
