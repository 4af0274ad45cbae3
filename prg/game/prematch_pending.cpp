// Stand-ins of the pre-match scene (see prematch_pending.h and
// match_standins.cpp).
#include "prg/game/prematch_pending.h"


int32_t scnNetTeamPlanStep() { return 1; }
