// Stand-ins of the neighbour services listed in gk_hold_pending.h.
#include "prg/keeper/gk_hold_pending.h"

#include "prg/keeper/gk_local.h"
#include "prg/match/standin/stand_states.h"

static void note(const char *name, const PlayerObject *p) { mtStandNote(MT_FAMILY_KEEPER, name, p); }

// A flat pass: a little lift that grows with the distance.
int32_t gkPassLift(PlayerObject *player, int32_t d, int32_t h)
{
    note("actPassLift", player);
    return h / 16 + d / 1024;
}

// Straight at the target.
int32_t gkPassAim(PlayerObject *player, PlayerObject *target, int32_t)
{
    note("actPassAim", player);
    return mtAngleTo(player->posX, player->posZ, target->posX, target->posZ);
}
