// Stand-in for the goalkeeper: the keeper dispatcher that every action-state
// code without a handler of its own reaches, and the control follow-up.
#include "prg/match/stand_states.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"

// The keeper's own states 129-159 move as a puppet; any other code runs
// nothing.  After it the keeper's state countdown is lowered while above 0.
static void gkStateDispatch(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_KEEPER, "gkStateDispatch", player);
    if (player->actState >= 129 && player->actState <= 159)
        mtPuppetStep(player);
    if (player->keeper.stateCountdown > 0)
        player->keeper.stateCountdown -= 1;
}

void mtStandKeeperInstall() { mtKeeperDispatcherSet(gkStateDispatch); }

static void standFollowUp(PlayerObject *) {}
// No save is recorded; body points keep their radius; no motion adds pace
// to a rebound.
static void standSaveRecord(PlayerObject *) {}
static int32_t standRadiusAdjust(const PlayerObject *, int32_t) { return 0; }
static int32_t standSpeedBonus(const PlayerObject *, int32_t) { return 0; }

static const MtKeeperService s_quiet = {standFollowUp, standSaveRecord, standRadiusAdjust, standSpeedBonus};
MtKeeperService mtKeeper = s_quiet;

void mtKeeperServiceSet(const MtKeeperService *svc)
{
    MtKeeperService mine = svc ? *svc : s_quiet;
    if (!mine.controlFollowUp) mine.controlFollowUp = s_quiet.controlFollowUp;
    if (!mine.saveRecord) mine.saveRecord = s_quiet.saveRecord;
    if (!mine.contactRadiusAdjust) mine.contactRadiusAdjust = s_quiet.contactRadiusAdjust;
    if (!mine.motionSpeedBonus) mine.motionSpeedBonus = s_quiet.motionSpeedBonus;
    mtKeeper = mine;
}
