// Stand-ins of the routines listed in gk_saves_pending.h.
#include "prg/match/keeper/gk_saves_pending.h"

#include "prg/match/keeper/gk_local.h"
#include "prg/match/stand_states.h"
#include "prg/motion/motion.h"

static void note(const char *name, const PlayerObject *k) { mtStandNote(MT_FAMILY_KEEPER, name, k); }

// Replaced by the diving saves' gkDiveSpeed: the speed asked for.
int32_t gkDiveSpeed(PlayerObject *keeper, uint16_t, int32_t need, int32_t, int32_t)
{
    note("gkDiveSpeed", keeper);
    return need;
}

// Replaced by actGoForLooseBall.
int32_t gkGoForLooseBall(PlayerObject *keeper)
{
    note("actGoForLooseBall", keeper);
    return 0;
}

// Replaced by actGoForLooseBallLate.
int32_t gkGoForLooseBallLate(PlayerObject *keeper)
{
    note("actGoForLooseBallLate", keeper);
    return 0;
}

// Replaced by actSettleAfterMotion: once the motion has ended the keeper
// waits standing in the dead-ball state.
int32_t gkSettleAfterMotion(PlayerObject *keeper)
{
    note("actSettleAfterMotion", keeper);
    if (!motIsFinished(keeper->motion.get()))
        return 0;
    motStart(keeper->motion.get(), 0, 0.0f);
    keeper->speed = 0;
    gk::enter(keeper, 24, 0);
    return 1;
}

// Replaced by actAimContactAtBall.
void gkAimContactAtBall(PlayerObject *keeper, int32_t, int32_t, int32_t, int32_t) { note("actAimContactAtBall", keeper); }

// Replaced by actBodyContactCheck.
void gkBodyContactCheck(PlayerObject *keeper) { note("actBodyContactCheck", keeper); }

// Replaced by actModeTrainingOr8: 1 in the game modes 5 and 8.
int32_t gkModeTrainingOr8()
{
    return gameSettings.matchType == 5 || gameSettings.matchType == 8 ? 1 : 0;
}

// Replaced by actFoulJudge: no foul is given.
void gkFoulJudge(PlayerObject *keeper, PlayerObject *, int32_t, int32_t, int32_t) { note("actFoulJudge", keeper); }

// Replaced by the holding keeper's gkShoulderAttacker.
void gkShoulderAttacker(PlayerObject *keeper) { note("gkShoulderAttacker", keeper); }

// Replaced by the holding keeper's gkTrapWithFeet.
int32_t gkTrapWithFeet(PlayerObject *keeper)
{
    note("gkTrapWithFeet", keeper);
    return 0;
}
