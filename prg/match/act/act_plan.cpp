// Reach planning: the speed and extra reach a player's situation gives the
// ball-reach search, the stored plan and when it is searched again, and the
// reach frame other code asks for.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include <cstdlib>

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

static int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }

// Picks speed and extra by situation, runs actBallReachFrame with them and stores the result only
// on request. A player in ACT_ST_RUN_TO_TARGET is stored even with store 0, so the caller then
// gets actStoreReachPlan's result instead of the 0 he passed.
int32_t actPlanBallReach(PlayerObject *player, int32_t minHeight, int32_t store)
{
    int32_t t = player->tiredness;
    int32_t speed, extra;
    if (matchState.ballOwnerId == player->id) {
        speed = player->topSpeed;
        extra = 256;
    } else {
        // This extra holds for the running states below; the airborne and the knocked, down or
        // tackled branches replace it with 0 and 16.
        extra = matchState.ballOwnerId != 0 ? 32
                                            : actChaseTurnAllowance(player, d8(player->heading, ballObject.direction));
        if (matchState.padFocusId[player->side ? 1 : 0][0] == player->id)
            actReachPlanOf(player)->claim = 2;
        uint8_t s = player->actState;
        if (player->motion->motionId == MOT_ID_KNOCKED_AIRBORNE_END) {
            // Speed falls with the angle between his facing and the ball: 2048 when they agree, 8
            // * (256 - 64) = 1536 at a difference of 64. Tiredness plays no part here.
            speed = 8 * (256 - d8(player->facing, player->ballAngle));
            extra = 0;
        } else if (s == ACT_ST_RUN_TO_TARGET) {
            speed = 6912 - 4 * d8(player->heading, ballObject.direction) - 12 * t;
        } else if (s == ACT_ST_KNOCKED || s == ACT_ST_DOWN || s == ACT_ST_TACKLED) {
            // A difference of 32 with tiredness 10 gives 4352 - 256 - 120 = 3976.
            speed = 4352 - 8 * d8(player->facing, player->ballAngle) - 12 * t;
            extra = 16;
        } else {
            speed = player->topSpeed * 97 / 100 - 4 * d8(player->heading, ballObject.direction);
        }
    }
    actBallReachFrame(player, player, speed, 0, extra, minHeight);
    if (store != 0 || player->actState == ACT_ST_RUN_TO_TARGET)
        return actStoreReachPlan(player);
    return store;
}

// The stored plan stands while it is recent and the player is still more
// than 288 units from the ball.
static bool planStands(PlayerObject *player)
{
    // 82944 is 288 squared. The load comes first, so it is tried even when the ball is too near
    // for the plan to stand.
    return actLoadReachPlan(player, player) && player->ballDistSq > 82944;
}

int32_t actChaseAtHeadHeight(PlayerObject *player)
{
    if (planStands(player))
        return 1;
    return actPlanBallReach(player, actScaleByHeight(player, -420), 1);
}

void actPlanReachIfStale(PlayerObject *player)
{
    // Unlike the planStands callers this has no distance test, so a plan that loads is kept even
    // with the ball inside 288 units.
    if (!actLoadReachPlan(player, player))
        actPlanBallReach(player, actScaleByHeight(player, -420), 1);
}

void actReachFrameRefresh(PlayerObject *player)
{
    if (planStands(player))
        return;
    // 16777216 is 4096 squared: up to 4096 units from his own goal the search gets -544 as its
    // height, farther out -420, both scaled to the player.
    int32_t k = actDistSqToOwnGoal(player) <= 16777216u ? -544 : -420;
    actPlanBallReach(player, actScaleByHeight(player, k), 0);
}

int32_t actPlanReachAtHeight(PlayerObject *player, int32_t minHeight)
{
    // The squared distance returned here is above 82944, so it reads as true, but it is not the 1
    // that actChaseAtHeadHeight gives.
    if (planStands(player))
        return static_cast<int32_t>(player->ballDistSq);
    return actPlanBallReach(player, minHeight, 1);
}

int32_t actBallReachFrameCached(PlayerObject *player)
{
    // Ids 1 and 12 are the first of each side, and this takes the one of the other side. His plan
    // is tried first; only if it does not load does the refresh turn to the player's own.
    PlayerObject *keeper = &motPlayers[player->side ? 1 : 12];
    if (!actLoadReachPlan(player, keeper))
        actReachFrameRefresh(player);
    return ballObject.reachFrame;
}

int32_t actBounceFrame() { return ballObject.kindCountdown > 223 ? 223 : ballObject.kindCountdown; }

// ---------------------------------------------------------------------------
// The run to the ball's reach point.

static int32_t accelTerm(const PlayerObject *p, int32_t plus)
{
    // The division drops the remainder: an ability of 50 takes 5 off the rate, 49 takes 4.
    return p->accelRate - actAbility(p, 2, 7, 50) / 10 + plus;
}

static uint16_t turnTo(int32_t from, int32_t to, int32_t step)
{
    // mtAngleTurnToward takes the goal angle first and the current one second, the reverse of this
    // helper's order.
    return static_cast<uint16_t>(mtAngleTurnToward(to, from, step));
}

static void faceAll(PlayerObject *p, uint16_t a)
{
    // steerDir must follow along, since a kind 3 run starts its next limited turn from it.
    p->facing = p->heading = p->act.steerDir = a;
}

static int32_t wholeDist(float x0, float z0, float x1, float z1)
{
    int64_t d = mtDistSq(static_cast<int32_t>(x0), static_cast<int32_t>(z0), static_cast<int32_t>(x1),
                         static_cast<int32_t>(z1));
    return static_cast<int32_t>(mtSqrt(static_cast<float>(d)));
}

// The sprint vetoes of a run at a ball that comes back at the player.
static bool sprintVetoed(const PlayerObject *p, uint16_t face, int32_t Q, int32_t S)
{
    const BallObject &b = ballObject;
    int32_t fb = d8(face, b.direction);
    // The distance limit grows with the ball's speed: at 6400 it is 6400 / 64 + 384 = 484 units.
    if (matchState.ballOwnerId == 0 && b.predY[0] >= static_cast<float>(actScaleByHeight(p, -432)) && fb >= 112 &&
        d8(face, p->facing) <= 32 && Q < b.speed / 64 + 384) {
        const PlayerObject *o = actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
        int64_t od = mtDistSq(static_cast<int32_t>(o->posX), static_cast<int32_t>(o->posZ),
                              static_cast<int32_t>(b.predX[0]), static_cast<int32_t>(b.predZ[0]));
        // The veto needs the other side's focus player to be clearly farther from the ball than
        // this one. With S at 300 the bound is 90000 + 65536 = 155536, about 394 units. The cast
        // keeps the square from overflowing 32 bits.
        if (od > static_cast<int64_t>(S) * S + 65536)
            return true;
    }
    return Q < 512 && b.predSpeed[20] < 4096 && std::abs(b.vertSpeed) > 3008.0f && fb > 15;
}

// Motions that carry their own part of the run.  1 when the frame is done.
static bool ownMotion(PlayerObject *p, uint16_t dir, int32_t M, int32_t Q)
{
    MotionInstance *mi = p->motion.get();
    uint16_t m = mi->motionId;
    // The turn is 256 a frame. If he is still more than 15 off after clip frame 14, the run cycle
    // takes over before the clip ends. Once actArrivedAtTarget accepts the distance the result is
    // false, and the caller carries on with its transition and run steps.
    if (m == MOT_ID_SHORT_STOP) {
        p->facing = turnTo(p->facing, dir, 256);
        motApplyMotionSpeed(p);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            motBlendSelf(mi, 4);
        } else if (mi->time > 14.0f && d8(p->facing, dir) > 15) {
            motStartAtPhase(mi, MOT_ID_RUN_CYCLE, 5000);
            motBlendSelf(mi, 4);
        }
        return !actArrivedAtTarget(p, Q, 192);
    }
    if (m == MOT_ID_STRIKE_END) {
        p->facing = p->heading = turnTo(p->facing, dir, 384);
        motApproachSpeed(p, M, accelTerm(p, 48));
        if (motIsFinished(mi))
            motChangeSynced(mi, M > p->topSpeed - 768 ? MOT_ID_LAST_STRIDES : MOT_ID_SPRINT, mi->time);
        return true;
    }
    uint16_t sa = motSpecialActionOf(m);
    // Both pairs of special actions travel at the clip's pace and take the frame, but only 23 and
    // 24 are chained on here when they finish.
    if (sa == 23 || sa == 24) {
        motApplyMotionSpeed(p);
        if (motIsFinished(mi))
            motChainNext(mi);
        return true;
    }
    if (sa == 26 || sa == 27) {
        motApplyMotionSpeed(p);
        return true;
    }
    return false;
}

// In line for a sprint but below its pace or not quite facing the point:
// the curving run, or the stride turned toward the point.  m is the motion
// playing when the run step began.
static void closeInOnSprintLine(PlayerObject *p, uint16_t m, uint16_t dir, int32_t o, int32_t Q, int32_t w)
{
    if (actCurveRunStep(p, dir, o, Q))
        return;
    int32_t step = m == 28 ? 544 : 384;
    // While kickFollowFrames runs the turn is halved, 544 to 272 or 384 to 192.
    if (p->kickFollowFrames)
        step /= 2;
    faceAll(p, turnTo(p->facing, dir, step));
    // The requested speed plays no part here. With a top speed of 7600 the cap is 7220, while an
    // owner with ability 0 has w = 7600 - 425 = 7175 and is held to that.
    int32_t cap = p->topSpeed * 95 / 100;
    motApproachSpeed(p, cap < w ? cap : w, accelTerm(p, 40));
}

// A sprint under way goes on toward the point: the last strides, the
// sprint and the catch-up run.  True when one of them took the frame.
static bool sprintUnderWay(PlayerObject *p, uint16_t m, uint16_t dir, int32_t M, int32_t o, int32_t plus, int32_t S)
{
    const BallObject &b = ballObject;
    MotionInstance *mi = p->motion.get();
    int32_t t = p->tiredness;
    if (m == MOT_ID_LAST_STRIDES || m == MOT_ID_SPRINT_WATCHING_BALL) {
        // The last strides are easier to keep than to enter from the sprint below. With a top
        // speed of 8000 and no tiredness, M must pass 7680 to enter, but they go on while M stays
        // above 7424.
        int32_t less = m == MOT_ID_LAST_STRIDES ? 1280 : 768;
        motChangeSynced(mi, M > p->topSpeed - less && M > 7424 - 12 * t ? MOT_ID_LAST_STRIDES : MOT_ID_SPRINT,
                        mi->time);
        actSetRunRate(p, motGetClipRate(mi->motionId));
        faceAll(p, turnTo(p->facing, dir, 384));
        motApproachSpeed(p, M, accelTerm(p, plus));
        return true;
    }
    if (m == MOT_ID_SPRINT && o <= 48) {
        actSetRunRate(p, motGetClipRate(m));
        faceAll(p, turnTo(p->facing, dir, 768));
        // The plain sprint is held 1024 below top speed. At a top speed of 8000 and M of 7800 he
        // runs at 6976, and moves up to the last strides only once he has that pace and faces the
        // point exactly.
        int32_t Z = p->topSpeed - 1024 < M ? p->topSpeed - 1024 : M;
        motApproachSpeed(p, Z, accelTerm(p, plus));
        if (p->facing == dir && p->speed >= Z && M > p->topSpeed - 512 && M > 7680 - 12 * t)
            motChangeSynced(mi, MOT_ID_LAST_STRIDES, mi->time);
        return true;
    }
    if (m == MOT_ID_CATCH_UP_RUN) {
        p->facing = p->heading = turnTo(p->facing, dir, 384);
        if (motIsFinished(mi))
            motStart(mi, MOT_ID_RUN_CYCLE, 2.0f);   // at clip frame 2, as the curving run's catch-up hands on
        else
            p->stepHoldFrames = 1;
        // Within 320 units of the ball's first predicted point he drops to the ball's speed if
        // that is below his run speed.
        int32_t v = S < 320 && b.speed < p->runSpeed ? b.speed : p->runSpeed;
        motApproachSpeed(p, v, accelTerm(p, 40));
        return true;
    }
    return false;
}

// Whether a new sprint may start now: early in the play, out of a receiving
// motion, or while a computer defender waits by his level, it may not
// (unless the ball was just struck by the owner or last touched by him).
static bool sprintAllowedNow(const PlayerObject *p, uint16_t m)
{
    // This must come before the vetoes, as it lifts all of them, the early-play one included.
    bool exempt = (matchState.ballOwnerId != 0 && matchState.strikeDone) || matchState.lastTouchers[0] == p->id;
    if (exempt)
        return true;
    if (matchState.touchCount < 21)
        return false;
    if (m == 50 || m == 103 || m == MOT_ID_ACCELERATE_ONTO_BALL || m == 107 || m == MOT_ID_TURN_TO_RECEIVE)
        return false;
    static const int16_t waitByLevel[6] = {64, 56, 48, 32, 8, 8};
    // Levels above 5 use the last entry. Level 2 waits until touchCount is 48; from level 4 on the
    // 21 required above already exceeds the 8 here.
    int32_t level = matchSetup.cpuLevel < 6 ? matchSetup.cpuLevel : 5;
    if (matchState.ballOwnerId == 0 && matchState.sideDefending[p->team & 1] == 1 && p->cpuCapable &&
        matchState.touchCount < waitByLevel[level])
        return false;
    return true;
}

// One frame of the run to the point given by actReachX and actReachZ. The duel, the motions with
// their own travel and the transitions may each take the frame, in that order; then come the
// ordinary run, the closing in, a sprint under way and the start of a new one. Each stage returns
// once it has moved the player, so he is not moved twice in a frame.
void actRunToBallPoint(PlayerObject *player, int32_t speed, int32_t sprint, int32_t kind)
{
    PlayerObject *p = player;
    const BallObject &b = ballObject;
    MotionInstance *mi = p->motion.get();
    int32_t t = p->tiredness;
    float rx = actReachX(), rz = actReachZ();
    uint16_t dir = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, rx, rz));
    uint16_t face = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? p->ballAngle : dir;
    // Limits the change of direction to 4096 a call, counted from the last steerDir.
    if (kind == 3)
        dir = turnTo(p->act.steerDir, dir, 4096);
    if (kind == 4 && b.speed > p->speed)
        face = turnTo(dir, face, 6144);
    bool owner = matchState.ballOwnerId == p->id;
    int32_t w = owner ? p->topSpeed + 3 * actAbility(p, 3, 0, 40) - 425 : p->topSpeed;
    uint16_t m = mi->motionId;
    bool L = sprint != 0;
    // Starting a sprint asks for more speed than keeping one, so a request near the limit does not
    // flip him in and out. At tiredness 20 he starts from 6416 and keeps on down to 6160.
    if (!actIsSprinting(p)) {
        if (speed < 6656 - 12 * t || m == MOT_ID_ACCELERATE_ONTO_BALL || m == MOT_ID_TURN_TO_RECEIVE)
            L = false;
    } else if (speed < 6400 - 12 * t) {
        L = false;
    }
    int32_t M = speed < w ? speed : w;
    p->act.prevAimDir = dir;
    int32_t o = d8(p->facing, dir);
    int32_t Q = wholeDist(p->posX, p->posZ, rx, rz);
    int32_t S = wholeDist(p->posX, p->posZ, b.predX[0], b.predZ[0]);
    if (sprintVetoed(p, face, Q, S))
        L = false;
    if (actShoulderDuelStep(p, dir, w))
        return;
    if (ownMotion(p, dir, M, Q))
        return;
    if (motHandleTransition(p, dir, Q))
        return;
    if (!(o < 36 && L)) {
        if (kind != 0 || sprint != 0)
            motMovePlayer(p, dir, face, M, Q);
        else
            motMovePlayerLimited(p, dir, face, M, Q);
        return;
    }
    if (p->speed < 6400 - 12 * t || o > 8 || p->stepHoldFrames != 0) {
        closeInOnSprintLine(p, m, dir, o, Q, w);
        return;
    }
    if (sprintUnderWay(p, m, dir, M, o, owner ? 48 : 40, S))
        return;
    if (!sprintAllowedNow(p, m))
        L = false;
    // Setting Q to 512 lets a sprinter near the point, or a player running the ball's way, pass
    // the Q > 256 test below. In the second case it also shortens a longer distance.
    if ((actIsSprinting(p) && Q < 512) || (b.speed > 6400 - 12 * t && d8(p->heading, b.direction) <= 16))
        Q = 512;
    if (L && actNotInMotion106(p) && p->speed >= 5888 - 12 * t && Q > 256 && d8(p->facing, dir) <= 16 &&
        d8(p->heading, dir) <= 16) {
        motStartAtPhase(mi, MOT_ID_SPRINT, motGetPhase(mi) + 1000);
        // Scales the rate of the clip just started, so it has to follow the start: an ability of
        // 40 gives 1040 / 1000, 4 percent faster.
        mi->rate = mi->rate * static_cast<float>(actAbility(p, 2, 0, 40) + 1000) / 1000.0f;
        p->steerHoldFrames = 8;
        motBlendSelf(mi, 4);
        return;
    }
    // Without a new sprint he runs on at no more than 6400 less 12 per unit of tiredness. The
    // choice of mover follows the caller's sprint request, not L, which may have been cleared
    // above.
    int32_t cap = 6400 - 12 * t < w ? 6400 - 12 * t : w;
    if (sprint)
        motMovePlayer(p, dir, face, cap, Q);
    else
        motMovePlayerLimited(p, dir, face, cap, Q);
}
