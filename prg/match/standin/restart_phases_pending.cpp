// Stand-ins for the operations of other subsystems that the corner, goal
// kick, penalty, offside and training placement call (each says what
// replaces it).  Delete a definition when its owner builds it.
#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/motion/actor.h"


// Replaced by the AiScratch near-post slot and request byte: no runner.
uint8_t aiNearPostRunnerId() { return 0; }
void    aiNearPostRequestSet(uint8_t) {}
// Replaced by the AI's partner choice of a training drill: the taker's
// side's nearest player to the ball other than the taker.
uint8_t aiDrillPartnerChoose(PlayerObject *taker)
{
    const uint8_t *c = matchState.sideChasers[taker->side ? 1 : 0];
    for (int i = 0; i < 2; i++)
        if (c[i] >= 1 && c[i] <= 22 && c[i] != taker->id)
            return c[i];
    return 1;
}
// Replaced by the model layer's kit texture stage set from each player's
// statistics value: the statistics keep no value for it, so the kits keep
// the stage they were built with.
void mtKitTextureStageAll() {}
// Replaced by the goalkeeper's reaction to a penalty: he stands still in his
// stance until play resumes, then joins it.
void gkPenaltyReact(PlayerObject *keeper)
{
    keeper->speed = 0;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    mtPlayerSpecialMotionEnd(keeper);
    keeper->actState = ACT_ST_RUN_TO_TARGET;
    keeper->actSub = 0;
}
