// Stand-ins for the player actions: their action states and the services the
// actor update calls (perception, reach, frame scaling).  The real subsystem
// installs its handlers over the states and registers its service table.
#include "prg/match/actors_ball.h"
#include "prg/match/geometry.h"
#include "prg/match/records.h"
#include "prg/match/stand_states.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_ACTIONS, actStateRunToTarget)
MT_PUPPET(MT_FAMILY_ACTIONS, actState8)
MT_PUPPET(MT_FAMILY_ACTIONS, actState10)
MT_PUPPET(MT_FAMILY_ACTIONS, actState13)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateStrikeBall)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateKnocked)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateTackled)
MT_PUPPET(MT_FAMILY_ACTIONS, actState64)

void mtStandActionsInstall()
{
    mtActionStateSet(7, actStateRunToTarget);
    mtActionStateSet(8, actState8);
    mtActionStateSet(10, actState10);
    mtActionStateSet(65, actState10);
    mtActionStateSet(13, actState13);
    mtActionStateSet(55, actState13);
    mtActionStateSet(68, actState13);
    mtActionStateSet(14, actStateStrikeBall);
    mtActionStateSet(16, actStateKnocked);
    mtActionStateSet(20, actStateTackled);
    mtActionStateSet(64, actState64);
}

// Perception by plain geometry: the ball and every other actor.
static void standPerception(PlayerObject *player, int32_t)
{
    float bx = mtBallX(), bz = mtBallZ();
    player->ballAngle = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, bx, bz));
    player->ballDistSq = static_cast<uint32_t>(mtDistSqF(player->posX, player->posZ, bx, bz));
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        const PlayerObject *o = &motPlayers[i];
        player->playerAngle[i] = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, o->posX, o->posZ));
        player->playerDistSq[i] = static_cast<uint32_t>(mtDistSqF(player->posX, player->posZ, o->posX, o->posZ));
    }
}

static int32_t standSecondNear(const PlayerObject *) { return 0; }

// Frames at the fast game speed are halved.
static int32_t standFramesForSpeed(int32_t n) { return gameSettings.gameSpeed == 1 ? n / 2 : n; }

// The first predicted frame within a jog of the player.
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

static const MtActionsService s_quiet = {standPerception, standSecondNear, standFramesForSpeed, standReachFrame,
                                         standChasePoint};
MtActionsService mtActions = s_quiet;

void mtActionsServiceSet(const MtActionsService *svc)
{
    MtActionsService mine = svc ? *svc : s_quiet;
    if (!mine.perceptionRefresh) mine.perceptionRefresh = s_quiet.perceptionRefresh;
    if (!mine.isSecondNearBall) mine.isSecondNearBall = s_quiet.isSecondNearBall;
    if (!mine.framesForSpeed) mine.framesForSpeed = s_quiet.framesForSpeed;
    if (!mine.ballReachFrameCached) mine.ballReachFrameCached = s_quiet.ballReachFrameCached;
    if (!mine.chaseAtHeadHeight) mine.chaseAtHeadHeight = s_quiet.chaseAtHeadHeight;
    mtActions = mine;
}
