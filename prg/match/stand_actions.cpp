// Stand-ins for the player actions: their action states, the services the
// actor update calls (perception, reach) and the routines of later layers
// that the built ones call already.  The real subsystem installs its
// handlers over the states (actInstall) and registers its service table;
// the layer that builds a routine deletes its stand-in here.
#include "prg/match/act/act.h"
#include "prg/match/ai_needs.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/actors_ball.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/match.h"
#include "prg/match/records.h"
#include "prg/match/squad.h"
#include "prg/match/stand_states.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_ACTIONS, actState8)
MT_PUPPET(MT_FAMILY_ACTIONS, actState10)
MT_PUPPET(MT_FAMILY_ACTIONS, actState13)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateStrikeBall)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateKnocked)
MT_PUPPET(MT_FAMILY_ACTIONS, actStateTackled)
MT_PUPPET(MT_FAMILY_ACTIONS, actState64)

void mtStandActionsInstall()
{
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
    player->ballDist = static_cast<int32_t>(mtSqrt(static_cast<float>(player->ballDistSq)));
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        const PlayerObject *o = &motPlayers[i];
        player->playerAngle[i] = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, o->posX, o->posZ));
        player->playerDistSq[i] = static_cast<uint32_t>(mtDistSqF(player->posX, player->posZ, o->posX, o->posZ));
    }
}

static int32_t builtSecondNear(const PlayerObject *player) { return actIsSecondNearBall(player); }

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

static const MtActionsService s_quiet = {standPerception, builtSecondNear, actFramesForSpeed, standReachFrame,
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

// ---------------------------------------------------------------------------
// Routines of later layers, with the answer "nothing happened".

// Interception decision: no.
int32_t actShouldIntercept(PlayerObject *) { return 0; }
// Cutting the ball off: never tried.
int32_t actTryIntercept(PlayerObject *, int32_t) { return 0; }
// Button action choice: no action.
int32_t actButtonActionChoice(PlayerObject *, int32_t) { return 255; }
// Chase coordination: no chaser named.
int32_t actTeamChaserId(const PlayerObject *) { return 255; }
int32_t actOtherChaserId(const PlayerObject *) { return 255; }
// Reach plans: no fresh plan.
int32_t actLoadReachPlan(PlayerObject *, PlayerObject *) { return 0; }
// Ball-reach search: the ball is out of reach; the reach point is left.
int32_t actBallReachFrame(PlayerObject *, PlayerObject *, int32_t, int32_t, int32_t, int32_t)
{
    ballObject.reachFrame = MT_BALL_PRED_FRAMES - 1;
    return MT_BALL_PRED_FRAMES - 1;
}

// ---------------------------------------------------------------------------
// Services the AI calls (ai_needs.h).

// Neither a challenge nor a run at the free ball is started.
int32_t actTryChallenge(PlayerObject *) { return 0; }
int32_t actTryRunAtLooseBall(PlayerObject *) { return 0; }
// Nobody to run away from.
int32_t actAwayFromNearestOpponent(const PlayerObject *, int32_t angle, uint32_t) { return angle; }
// No tactic commands.
void mtTacticButtonsRead() {}
void mtTacticIconTimers() {}

// Ball-watch moves: the run step toward the target while facing the ball;
// the move ends at the target (arrival turn) or when its wait has run out
// away from the target (a fresh start of the run).
static void standBallWatch(PlayerObject *player, uint32_t d)
{
    int32_t dist = static_cast<int32_t>(mtSqrt(static_cast<float>(d)));
    actRunStep(player, actAngleToTarget(player), player->ballAngle, player->act.runSpeedGoal, dist);
    if (d < 0x4000)
        player->actSub = 10;
    else if (player->waitFrames == 0 && d >= 0x90000)
        player->actSub = 12;
}
void actBallWatchStep(PlayerObject *player, uint32_t d, uint32_t) { standBallWatch(player, d); }
void actBallWatchJog(PlayerObject *player, uint32_t d, uint32_t) { standBallWatch(player, d); }
// The keeper's step while he holds the ball: nothing.
void actKeeperHoldStep(PlayerObject *, int32_t) {}
// Stepping round a post: never taken.
int32_t actPostAvoidCheck(PlayerObject *) { return 0; }
int32_t actPostAvoid(PlayerObject *) { return 0; }
// The stop at the goal frame: the player stops where he is.
void actStopAtGoalFrame(PlayerObject *player) { player->speed = 0; }
// Goal-frame turns are allowed for everyone but a diving keeper.
int32_t actFrameCollideAllowed(const PlayerObject *player)
{
    uint8_t s = player->actState;
    return s == 132 || (s >= 141 && s <= 143) ? 0 : 1;
}
// The behaviour keeps nobody on his run.
int32_t aiBehaviourKeepsPlayer(const PlayerObject *) { return 0; }
// No set-piece idle pack.
int32_t mtIdlePackReady() { return 0; }
void mtStandIdleVariation(PlayerObject *, int32_t) {}
