// Stand-ins of the player actions listed in gk_comeout_pending.h.
#include "prg/keeper/gk_comeout_pending.h"

#include "prg/match/pending/stand_states.h"

static void note(const char *name, const PlayerObject *p) { mtStandNote(MT_FAMILY_KEEPER, name, p); }

// The high motion for a ball above knee height.
int32_t gkPickMotionByHeight(PlayerObject *player, float y, int32_t low, int32_t high)
{
    note("actPickMotionByHeight", player);
    return y < -160.0f ? high : low;
}

int32_t gkPlayerInBallLine(PlayerObject *player, int32_t)
{
    note("actPlayerInBallLine", player);
    return 1;
}
