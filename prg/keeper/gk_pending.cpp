// Stand-in of the routine listed in gk_pending.h.
#include "prg/keeper/gk_pending.h"

#include "prg/match/pending/stand_states.h"

int32_t gkPlanStrikeMotion(PlayerObject *keeper, uint16_t, int32_t, int32_t, int32_t)
{
    mtStandNote(MT_FAMILY_KEEPER, "actPlanStrikeMotion", keeper);
    return 1;
}
