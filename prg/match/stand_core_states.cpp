// Stand-ins for the match engine's own action states that are built with the
// restarts, the wall, the referee and the settle/stumble/support states.
// Each replaces itself by installing its real handler over the code.
#include "prg/match/ai_needs.h"
#include "prg/match/stand_states.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_CORE, actStateStumble)
MT_PUPPET(MT_FAMILY_CORE, actStateSettle)
MT_PUPPET(MT_FAMILY_CORE, actStateKickoff)
MT_PUPPET(MT_FAMILY_CORE, actStateThrowIn)
MT_PUPPET(MT_FAMILY_CORE, actState45GoalKeeperKick)
MT_PUPPET(MT_FAMILY_CORE, actState47CornerTaker)
MT_PUPPET(MT_FAMILY_CORE, actStateSetPieceTaker)
MT_PUPPET(MT_FAMILY_CORE, actState49PenaltyWait)
MT_PUPPET(MT_FAMILY_CORE, actStateWall)
MT_PUPPET(MT_FAMILY_CORE, actStateSupportRun)
MT_PUPPET(MT_FAMILY_CORE, actState224Referee)

// Off the pitch: stands where he is.
static void actStateOffPitch(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_CORE, "actStateOffPitch", player);
    player->speed = 0;
}

void mtStandCoreStatesInstall()
{
    mtActionStateSet(18, actStateStumble);
    mtActionStateSet(24, actStateSettle);
    mtActionStateSet(43, actStateKickoff);
    mtActionStateSet(44, actStateThrowIn);
    mtActionStateSet(45, actState45GoalKeeperKick);
    mtActionStateSet(47, actState47CornerTaker);
    mtActionStateSet(48, actStateSetPieceTaker);
    mtActionStateSet(49, actState49PenaltyWait);
    mtActionStateSet(53, actStateWall);
    mtActionStateSet(69, actStateSupportRun);
    mtActionStateSet(224, actState224Referee);
    mtActionStateSet(255, actStateOffPitch);
}

// ---------------------------------------------------------------------------
// Services the AI calls (ai_needs.h): no statistic yet, no training sub-mode.
int32_t mtStatQueryA(int32_t, int32_t, int32_t) { return 0; }
int32_t mtTrainingSubModeIs1() { return 0; }
