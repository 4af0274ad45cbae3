// Stand-in of the rush state (157) until the rush is built: while the
// positioning step holds the rush input (2048) the keeper runs at the point
// it left in the ball's scratch point; when it lets go he is back in the
// ready stance.  The decision still runs for him every frame (saves, coming
// out).  The issue that builds the rush deletes this file and its table row.
#include "prg/match/keeper/gk_local.h"
#include "prg/match/keeper/gk_pending.h"
#include "prg/match/stand_states.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

using namespace gk;

void gkRushStandIn(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    mtStandNote(MT_FAMILY_KEEPER, "gkState157", k);
    motStepForward(k->motion.get());
    if (k->inputHeld != 2048) {
        k->keeper.stanceMode = 0;
        enter(k, 130);
        return;
    }
    float s = static_cast<float>(sideSign(k));
    float x = ballObject.scratch.posX, z = ballObject.scratch.posZ;
    if (s * x < -13385.0f)
        x = -13385.0f * s;
    float d = mtSqrt(mtDistSqF(k->posX, k->posZ, x, z));
    if (d > 80.0f)
        gkApproachStep(k, mtAngleTo(k->posX, k->posZ, x, z), k->keeper.faceAngle,
                       static_cast<int32_t>(d) * gameSettings.speedDivisor, 512);
    else
        motReduceSpeed(k, 1024);
    mtPlayerMoveStep(k);
}
