// Stand-in for the goalkeeper: the keeper dispatcher that every action-state
// code without a handler of its own reaches, the keeper service table's
// quiet answers, and the one stand-in that runs every keeper state not
// built yet.
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/kick.h"
#include "prg/match/match.h"
#include "prg/match/records.h"
#include "prg/match/stand_states.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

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

void mtStandKeeperInstall() { mtKeeperStandInSet(gkStateDispatch); }

static bool holdingState(int32_t st) { return st == 129 || st == 146 || st == 148 || st == 149 || st == 151; }

// A held ball goes upfield along the attack direction after 2 s.
static void holdAndRelease(PlayerObject *k)
{
    k->speed = 0;
    if (matchState.ballHolderId != k->id) {
        mtKeeper.enterReady(k);
        return;
    }
    if (k->keeper.holdFrames < 255)
        k->keeper.holdFrames += 1;
    if (k->keeper.holdFrames >= 2 * gameSettings.frameRate) {
        ballKick(k, k->aimDir, 0x6000, 40, 1);
        mtKeeper.enterReady(k);
    }
}

// Sub-state 0 starts the save motion, then it runs toward the meet point;
// at the key frame the hands take or parry the ball if they reach it; the
// motion's end (or a held ball) ends the save.
static void playSave(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    if (k->actSub == 0) {
        uint16_t m = k->keeper.diveMotion;
        motStart(mi, m != 0 && m != 255 ? m : 374, 0.0f);
        k->facing = k->targetFacing;
        k->actSub = 1;
        return;
    }
    motStepForward(mi);
    int32_t a = mtAngleTo(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ);
    if (mtDistSqF(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ) > 64.0f * 64.0f) {
        k->heading = static_cast<uint16_t>(a);
        mtPlayerMoveStep(k);
    }
    if (motIsAtKeyFrame(mi) && mtKeeper.handsReachBall(k, 96))
        mtKeeper.catchOrParry(k, k->facing, ballObject.speed, static_cast<int32_t>(ballObject.vertSpeed) / -188);
    if (matchState.ballHolderId == k->id) {
        k->actState = 129;
        k->actSub = 0;
        k->keeper.holdFrames = 0;
        return;
    }
    if (motIsFinished(mi))
        mtKeeper.enterReady(k);
}

void mtStandKeeperState(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_KEEPER, "gkKeeperState", player);
    int32_t st = player->actState;
    if (holdingState(st))
        holdAndRelease(player);
    else if (st == 130)
        player->facing = player->ballAngle;
    else
        playSave(player);
}

// ---------------------------------------------------------------------------
// The keeper service table's quiet answers.

static void    standFollowUp(PlayerObject *) {}
static void    standEnterReady(PlayerObject *player)
{
    player->actState = 130;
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

static const MtKeeperService s_quiet = {standFollowUp, standEnterReady, standCatchOrParry, standHandsReach,
                                        standPlayable, standParryRating, standMargin,       standDeflects,
                                        standBoost,    standSetPieceReact, standSetPieceReady, standPenaltyReact,
                                        standContactImminent, standPlaySafe, standRadius, standPositionTarget,
                                        standPenaltyDiveSetup, standPenaltyPadBits};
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
    mtKeeper = mine;
}
