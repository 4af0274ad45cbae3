// Stand-ins for the player actions: their action states, the services the
// actor update calls (perception, reach) and the routines of later layers
// that the built ones call already.  The real subsystem installs its
// handlers over the states (actInstall) and registers its service table;
// the layer that builds a routine deletes its stand-in here.
#include "prg/match/act/act.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/people/squad.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_ACTIONS, actState64)

void mtStandActionsInstall()
{
    mtActionStateSet(ACT_ST_TRICK, actState64);
}

// The table's defaults until the player actions register their services
// (actServicesInstall, from actInstall and the game's wiring): perception
// by plain geometry, the first predicted frame within a jog of the player,
// and the ball's next predicted point as the chase point.
static void standPerception(PlayerObject *player, int32_t)
{
    float bx = mtBallX(), bz = mtBallZ();
    player->ballAngle = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, bx, bz));
    player->ballDistSq = static_cast<uint32_t>(mtDistSqF(player->posX, player->posZ, bx, bz));
    player->ballDist = static_cast<int32_t>(mtSqrt(static_cast<float>(player->ballDistSq)));
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        const PlayerObject *o = &motPlayers[i];
        player->playerAngle[i] = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, o->posX, o->posZ));
        player->playerDistSq[i] = static_cast<uint32_t>(mtDistSqF(player->posX, player->posZ, o->posX, o->posZ));
    }
}

static int32_t standSecondNear(const PlayerObject *player) { return actIsSecondNearBall(player); }

static int32_t standReachFrame(PlayerObject *player)
{
    for (int32_t k = 0; k < MT_BALL_PRED_FRAMES; k++) {
        float x, y, z;
        mtBallPredPoint(k, &x, &y, &z);
        float reach = 20.0f * static_cast<float>(k + 1);
        if (mtDistSqF(player->posX, player->posZ, x, z) <= reach * reach)
            return k;
    }
    return MT_BALL_PRED_FRAMES - 1;
}

static void standChasePoint(PlayerObject *, float out[2])
{
    float y;
    mtBallPredPoint(0, &out[0], &y, &out[1]);
}

// The engine alone (its tests run it without the player actions' table):
// no action claims a ball that hits the body; nobody stretches beyond his
// reach; a fall is the knocked-down state.
static int32_t standClaimsBall(const PlayerObject *) { return 0; }
static int32_t standCanStretch(const PlayerObject *) { return 0; }
static void standFall(PlayerObject *player)
{
    player->actState = ACT_ST_KNOCKED;
    player->actSub = 0;
}

// The set-piece kicks of the engine alone: the shot and the cross go through
// ballKick with the set piece's aim and power (the cross to the chosen
// receiver, lofted); the receiver stays the one already chosen; no kick
// error, no reaction to the ball.
static void standShotKick(PlayerObject *player, int32_t power, int32_t dir, int32_t)
{
    ballKick(player, dir, power * 64, 0, 0);
}
static uint8_t standCrossReceiver(PlayerObject *player) { return player->match.receiverId; }
static void standCrossKick(PlayerObject *player)
{
    uint8_t r = player->match.receiverId;
    int32_t aim = player->match.kickAim;
    if (r >= 1 && r < MOT_ACTOR_COUNT && r != player->id)
        aim = mtAngleTo(mtBallX(), mtBallZ(), motPlayers[r].posX, motPlayers[r].posZ);
    ballKick(player, aim, 22528, 36, 0);
}
static uint8_t standPassReceiver(PlayerObject *player, int32_t) { return player->match.receiverId; }
static void standKickError(PlayerObject *) {}
static int32_t standNoReaction(PlayerObject *, int32_t) { return 0; }

static const MtActionsService s_quiet = {standPerception,    standSecondNear,   actFramesForSpeed, standReachFrame,
                                         standChasePoint,    standClaimsBall,   standCanStretch,   standFall,
                                         standShotKick,      standCrossReceiver, standCrossKick,   standPassReceiver,
                                         standKickError,     standNoReaction,   standNoReaction};
MtActionsService mtActions = s_quiet;

void mtActionsServiceSet(const MtActionsService *svc)
{
    MtActionsService mine = svc ? *svc : s_quiet;
    if (!mine.perceptionRefresh) mine.perceptionRefresh = s_quiet.perceptionRefresh;
    if (!mine.isSecondNearBall) mine.isSecondNearBall = s_quiet.isSecondNearBall;
    if (!mine.framesForSpeed) mine.framesForSpeed = s_quiet.framesForSpeed;
    if (!mine.ballReachFrameCached) mine.ballReachFrameCached = s_quiet.ballReachFrameCached;
    if (!mine.chaseAtHeadHeight) mine.chaseAtHeadHeight = s_quiet.chaseAtHeadHeight;
    if (!mine.claimsBall) mine.claimsBall = s_quiet.claimsBall;
    if (!mine.canStretch) mine.canStretch = s_quiet.canStretch;
    if (!mine.fall) mine.fall = s_quiet.fall;
    if (!mine.shotKick) mine.shotKick = s_quiet.shotKick;
    if (!mine.crossReceiverChoose) mine.crossReceiverChoose = s_quiet.crossReceiverChoose;
    if (!mine.crossKick) mine.crossKick = s_quiet.crossKick;
    if (!mine.passReceiverChoose) mine.passReceiverChoose = s_quiet.passReceiverChoose;
    if (!mine.kickErrorDraw) mine.kickErrorDraw = s_quiet.kickErrorDraw;
    if (!mine.ballReaction) mine.ballReaction = s_quiet.ballReaction;
    if (!mine.kickBlockReaction) mine.kickBlockReaction = s_quiet.kickBlockReaction;
    mtActions = mine;
}

// ---------------------------------------------------------------------------
// Routines the ball-holder choices and the kicks call, until their layers
// land: no slide entry.
int32_t actSlideEntryTest(PlayerObject *) { return 0; }

// ---------------------------------------------------------------------------
// Routines the running and dribbling states call, until their layers land.

// The AI's training question (ai_needs.h): no training sub-mode.
int32_t mtTrainingSubModeIs1() { return 0; }
