// Stand-ins for operations of other subsystems the foul scenes call; each
// is replaced by the subsystem that builds it under the same name.
#include "prg/match/scenes/foul_local.h"

// The player actions' test of the fall and stumble motions 614-625: until
// it is built no falling offender turns his fall into a gesture.
int32_t actMotionTurnsToReferee(const PlayerObject *) { return 0; }
