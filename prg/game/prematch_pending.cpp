// Stand-ins of the pre-match scene (see prematch_pending.h and
// match_standins.cpp).
#include "prg/game/prematch_pending.h"


void    scnApplyLineups() {}
int32_t scnAcquirePlayerTextures(int32_t) { return 1; }
int32_t scnNetTeamPlanStep() { return 1; }
void    scnMatchAssetsHeld(int32_t) {}
