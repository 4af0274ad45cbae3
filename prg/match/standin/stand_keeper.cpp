// Stand-in for the goalkeeper: the keeper dispatcher that every action-state
// code without a handler of its own reaches, and the keeper service table's
// quiet answers.
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The keeper's own states 129-159 move as a puppet; any other code runs
// nothing.  After it the keeper's state countdown is lowered while above 0.
static void gkStateDispatch(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_KEEPER, "gkStateDispatch", player);
    if (player->actState >= ACT_ST_GK_FIRST && player->actState <= ACT_ST_GK_LAST)
        mtPuppetStep(player);
    if (player->keeper.stateCountdown > 0)
        player->keeper.stateCountdown -= 1;
}

void mtStandKeeperInstall() { mtKeeperStandInSet(gkStateDispatch); }

// ---------------------------------------------------------------------------
// The keeper service table's quiet answers.

static void    standFollowUp(PlayerObject *) {}
static void    standEnterReady(PlayerObject *player)
{
    player->actState = ACT_ST_GK_READY;
    player->actSub = 0;
}
static void    standCatchOrParry(PlayerObject *, int32_t, int32_t, int32_t) {}
static int32_t standHandsReach(PlayerObject *, int32_t) { return 0; }
static int32_t standPlayable(PlayerObject *) { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? 1 : 0; }
static void    standParryRating(PlayerObject *) {}
static int32_t standMargin(const PlayerObject *, int32_t) { return 0; }
static int32_t standDeflects(const PlayerObject *, int32_t, float) { return 0; }
static int32_t standBoost(const PlayerObject *, int32_t) { return 0; }
static void    standSetPieceReact(PlayerObject *) {}
static void    standSetPieceReady(int32_t) {}
static int32_t standPenaltyReact(int32_t) { return 0; }
static int32_t standContactImminent(PlayerObject *, int32_t) { return 0; }
static int32_t standPlaySafe(PlayerObject *) { return 0; }
static int32_t standRadius(PlayerObject *) { return 1024; }
static void    standPositionTarget(PlayerObject *, int32_t, int32_t) {}
static void    standPenaltyDiveSetup() {}
static int32_t standPenaltyPadBits() { return 0; }
// A settling keeper is given no action of his own: he settles as the others.
static int32_t standSettleIdle(PlayerObject *) { return 0; }
static int32_t standMayUseHands(PlayerObject *, int32_t) { return 0; }

static const MtKeeperService s_quiet = {standFollowUp, standEnterReady, standCatchOrParry, standHandsReach,
                                        standPlayable, standParryRating, standMargin,       standDeflects,
                                        standBoost,    standSetPieceReact, standSetPieceReady, standPenaltyReact,
                                        standContactImminent, standPlaySafe, standRadius, standPositionTarget,
                                        standPenaltyDiveSetup, standPenaltyPadBits, standSettleIdle,
                                        standMayUseHands};
MtKeeperService mtKeeper = s_quiet;

#define KEEP(field) \
    if (!mine.field) mine.field = s_quiet.field

void mtKeeperServiceSet(const MtKeeperService *svc)
{
    MtKeeperService mine = svc ? *svc : s_quiet;
    KEEP(controlFollowUp);
    KEEP(enterReady);
    KEEP(catchOrParry);
    KEEP(handsReachBall);
    KEEP(ballPlayable);
    KEEP(parryRating);
    KEEP(bodyHitMargin);
    KEEP(bodyHitDeflects);
    KEEP(bodyHitBoost);
    KEEP(setPieceReact);
    KEEP(setPieceReady);
    KEEP(penaltyReadyReact);
    KEEP(ballContactImminent);
    KEEP(playSafeTest);
    KEEP(standRadius);
    KEEP(positionTarget);
    KEEP(penaltyDiveSetup);
    KEEP(penaltyPadBits);
    KEEP(settleIdle);
    KEEP(mayUseHands);
    mtKeeper = mine;
}
