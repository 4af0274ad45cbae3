// Stand-ins of the pre-match scene (see prematch_pending.h and
// match_standins.cpp).
#include "prg/game/prematch_pending.h"

#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_loading.h"

// The screen would show itself from under the cover the front end left
// up: the front end's help bar goes (the screen would show its own and
// take it down at "start"), the cover is lowered, then "start" is answered.
int32_t fePreMatchScreenStep()
{
    uiHelpBarHide();
    uiHelpBarHideBackground();
    return uiUncoverScreen() ? 0 : 2;
}

void    scnApplyLineups() {}
int32_t scnAcquirePlayerTextures(int32_t) { return 1; }
int32_t scnNetTeamPlanStep() { return 1; }
