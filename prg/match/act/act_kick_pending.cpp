// Routines of the contact choosers that the kicks call before their layer
// lands; each answers "no" so the caller takes its plain path.  The contact
// choosers' layer replaces every one of them: delete this file then.
#include "prg/match/act/act_kick.h"

// Replaced by the side-foot chooser of the contact choosers: no side-foot
// kick starts.
int32_t actSideFootChooser(PlayerObject *, int32_t, int32_t, int32_t, int32_t) { return 0; }
// Replaced by the turn-and-kick chooser of the contact choosers: no
// turn-and-kick starts.
int32_t actTurnAndKickChooser(PlayerObject *, int32_t, int32_t, int32_t, int32_t) { return 0; }
