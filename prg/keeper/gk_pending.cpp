// The stand-in of the routine listed in gk_pending.h.
#include "prg/keeper/gk_pending.h"

#include "prg/keeper/gk_local.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/motion.h"

static void note(const char *name, const PlayerObject *k) { mtStandNote(MT_FAMILY_KEEPER, name, k); }

// Turns to the point and runs at the speed, capped at his top speed.
void gkApproachStep(PlayerObject *keeper, int32_t angle, int32_t, int32_t speed, int32_t)
{
    note("actApproachStep", keeper);
    keeper->heading = static_cast<uint16_t>(angle);
    keeper->facing = static_cast<uint16_t>(angle);
    keeper->speed = actMinInt(speed, 6400 - 12 * keeper->tiredness);
    // No step clip of its own: a clip that has run out plays again from its
    // start, so a keeper this steps for long never stands in a spent motion.
    MotionInstance *mi = keeper->motion.get();
    if (motIsFinished(mi))
        motStart(mi, mi->motionId, 0.0f);
}
