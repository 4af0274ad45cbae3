// Stand-in for the first-touch starter of the contact-motion starters
// (actStartFirstTouch), not built yet: no first touch starts, so the turn
// choice goes on to its own moves.  Deleted when that routine lands.
#include "prg/match/act/act_kick.h"

int32_t actStartFirstTouch(PlayerObject *, int32_t, int32_t) { return 0; }
