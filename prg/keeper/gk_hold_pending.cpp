// Stand-ins of the neighbour services listed in gk_hold_pending.h.
#include "prg/keeper/gk_hold_pending.h"

#include "prg/keeper/gk_local.h"
#include "prg/match/pending/stand_states.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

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

// The distance's worth of speed within the cap.
int32_t gkPassSpeed(PlayerObject *player, PlayerObject *, int32_t, int32_t, int32_t, int32_t cap, int32_t, int32_t,
                    int32_t d, int32_t)
{
    note("actPassSpeed", player);
    return actMinInt(d + 4096, cap);
}

void gkSupportRunsStep(PlayerObject *keeper) { note("actSupportRunsStep", keeper); }

// Stops, faces the angle and plays the stance motion.
int32_t gkStandFacing(PlayerObject *player, int32_t angle, uint16_t motion)
{
    note("actStandFacing", player);
    motReduceSpeed(player, 1024);
    if (player->speed != 0)
        return 0;
    player->facing = static_cast<uint16_t>(mtAngleTurnToward(angle & 0xffff, player->facing, 2048));
    if (player->facing != static_cast<uint16_t>(angle))
        return 0;
    if (player->motion->motionId != motion)
        motBlendTo(player->motion.get(), motion, 0.0f, 6);
    return 1;
}

int32_t gkBallBounceCount(PlayerObject *asker)
{
    note("ballBounceCount", asker);
    return 0;
}
