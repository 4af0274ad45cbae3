// Routines of the strike starters and choosers that the striking sub-states
// call before that layer lands.  Replaced by the strike starters/choosers:
// delete this file then.
#include "prg/match/state/st_strike.h"

// Replaced by the running contact starters' lift share: actElevationSpread
// of min(|n|, 48) with base 1.
int32_t actElevationSpreadSmall(const PlayerObject *p, int32_t n)
{
    n = n < 0 ? -n : n;
    return actElevationSpread(p, n < 48 ? n : 48, 1);
}

// Replaced by the next-action chooser after kicks: it chooses nothing, except
// that a strike-ball motion that has played out ends through the common end
// of a strike, so nobody stays in a finished strike.
int32_t actChooseNextActionAfterKick(PlayerObject *p, int32_t)
{
    if (p->actState != ACT_ST_STRIKE || !motIsFinished(p->motion.get()))
        return 0;
    actStrikeEnd(p);
    return 1;
}
