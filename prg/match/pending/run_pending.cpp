// Stand-in for the turn the running, dribbling and chasing states ask for
// when a run's direction needs one.  The one call is built
// (actRunTurnIfNeeded); it is held back while a frozen actor it leads to in
// the scripted cross meeting is looked into.
#include "prg/match/state/st_ball.h"

// The run steps turn the runner themselves; no separate turn motion is played.
int32_t actTurnIfNeeded(PlayerObject *, int32_t, int32_t) { return 0; }
