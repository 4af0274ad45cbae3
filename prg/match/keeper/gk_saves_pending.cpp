// Stand-ins of the routines listed in gk_saves_pending.h.
#include "prg/match/keeper/gk_saves_pending.h"

#include "prg/match/keeper/gk_local.h"
#include "prg/match/stand_states.h"
#include "prg/motion/motion.h"

static void note(const char *name, const PlayerObject *k) { mtStandNote(MT_FAMILY_KEEPER, name, k); }

// Replaced by actBodyContactCheck.
void gkBodyContactCheck(PlayerObject *keeper) { note("actBodyContactCheck", keeper); }

// Replaced by actModeTrainingOr8: 1 in the game modes 5 and 8.
int32_t gkModeTrainingOr8()
{
    return gameSettings.matchType == 5 || gameSettings.matchType == 8 ? 1 : 0;
}

// Replaced by actFoulJudge: no foul is given.
void gkFoulJudge(PlayerObject *keeper, PlayerObject *, int32_t, int32_t, int32_t) { note("actFoulJudge", keeper); }

