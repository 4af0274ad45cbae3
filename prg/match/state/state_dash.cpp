// Action state 3: the dash of a controlled player while the dash bit is
// held.  Without the ball (sub-state 1) he sprints where the stick points or
// to the point where he reaches the ball; with it (2 and 3) he knocks the
// ball ahead and chases it, each knock-on longer the faster he runs and the
// more boosts he has collected by pushing the stick toward his run again.
#include <cstdlib>

#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/predict.h"
#include "prg/match/people/pads.h"
#include "prg/match/state/st_ball.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

int32_t F(const PlayerObject *p) { return actAbility(p, 2, 7, 50); }
int32_t pct(int32_t v, int32_t n) { return v * n / 100; }
// K: the knock-on speed.
int32_t knockSpeed(const PlayerObject *p)
{
    int32_t C = ctl(p), D = drb(p);
    return ((3 * D + p->topSpeed - 425 + p->speed) / 2) * (366 - C / 2) / 256 + 1280;
}
void knock(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift)
{
    ballKickSpin(p, dir, speed, lift);
    matchState.ballOwnerId = p->id;
}
// The knock of a player at whose feet the ball rests, at the entry and in
// sub-state 1.
void entryKnock(PlayerObject *p)
{
    knock(p, p->facing, knockSpeed(p), 4);
    ballPredictPath(24);
    matchState.touchCount = 4;
    ballObject.touchLock = 8;
}
int32_t stickOctant(const PlayerObject *p) { return mtPlayerFacingOctant(p); }

void entry(PlayerObject *p)
{
    p->ballTouchState = 2;
    p->act.touchPresses = 0;
    p->targetFacing = p->ballAngle;
    p->actPending = ACT_NO_STATE;
    p->act.dashBoost = 0;
    p->act.juggleCount = 0;
    p->act.dashHoldCount = 0;
    p->act.dribbleDirAlt = 0;
    p->motionBusy = 0;
    p->afterMoveMark = owns(p) ? 16 : 32;
    actDribbleSessionReset(p);
}

// Sub-state 1: dashing without the ball.  The reach point left in the
// prediction scratch is saved as P and put back after the tests that move it.
// The dash ends when play stops, the keeper holds the ball or the player
// is no longer under control.  true when it ended.
bool sprintStopped(PlayerObject *p)
{
    if (!holds(p) && (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall != 0)) {
        enter(p, ACT_ST_FREE_RUN, 48);
        return true;
    }
    if (mtPlayerControlLevel(p) == 0) {
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        if (mid(p) != 48 && p->speed > tired(p, 6400)) {
            p->act.keptSpeed = p->speed;
            p->actSub = 7;
        }
        return true;
    }
    return false;
}

// Leaving the ball to others, or pressing: the stick's run, with a
// first-time strike or a run to a ball he reaches first.  true when a strike
// started.
bool sprintPressReach(PlayerObject *p, bool pressing, int32_t &R, float &Px, float &Py, float &Pz)
{
    R = stickOctant(p);
    actPlanReachIfStale(p);
    Px = actReachX(), Py = actReachY(), Pz = actReachZ();
    if (pressing) {
        int32_t A = angleTo(p, Px, Pz);
        actWinsBallRace(p, A);
        if (distSqToPred(p, 10) < 384u * 384u && actTryFirstTimeStrike(p))
            return true;
        uint8_t owner = matchState.ballOwnerId;
        if (owner != 0 && actLastTouchNotOwnSide(p) == 1) {
            PlayerObject *o = actPlayerById(owner);
            uint32_t mine = distSqToPred(p, 0);
            if (mine < 384u * 384u && mine < distSqTo(o, ballObject.predX[0], ballObject.predZ[0]) &&
                actAutoRunToBall(p, A))
                R = A;
        }
    }
    return false;
}

// His own run to the ball: the reach plan, bent toward his steering, the
// next action or a strike, then the run to it or the stick's heading.  true
// when the frame is over.
bool sprintOwnReach(PlayerObject *p, int32_t &R, float &Px, float &Py, float &Pz)
{
    if (actLoadReachPlan(p, p) != 1) {
        if (matchState.ballOwnerId == 0 && p->speed >= pct(p->topSpeed, 90))
            actBallReachFrame(p, p, (p->speed + pct(p->topSpeed, 95)) / 2, 0, 96, -256);
        else
            actBallReachFrame(p, p, (p->speed + pct(p->topSpeed, 90)) / 2, 0, 64, -256);
        actStoreReachPlan(p);
    }
    int32_t A = angleTo(p, actReachX(), actReachZ());
    int32_t d = d8(A, p->act.steerDir);
    if (d > 48 && d <= 80 && d8(p->facing, p->heading) <= 32 && p->speed > tired(p, 4352)) {
        A = turn(p->act.steerDir, A, 12288);
        int32_t dist = tI(mtSqrt(static_cast<float>(distSqTo(p, actReachX(), actReachZ()))));
        actReachPointSet(p->posX + static_cast<float>(mtCosMul(A, dist)), actReachY(),
                         p->posZ + static_cast<float>(mtSinMul(A, dist)));
    }
    Px = actReachX(), Py = actReachY(), Pz = actReachZ();
    if (actChooseNextAction(p, 4) || actTryFirstTimeStrike(p))
        return true;
    actReachPointSet(Px, Py, Pz);
    if (actGoForBallDecision(p))
        return true;
    actReachPointSet(Px, Py, Pz);
    if (!actAutoRunToBall(p, A) && p->act.juggleCount == 0) {
        R = actRunHeadingClamp(p, stickOctant(p));
    } else {
        R = angleTo(p, Px, Pz);
        p->act.juggleCount = static_cast<uint8_t>(p->act.juggleCount == 0 ? gameSettings.frameRate / 4
                                                                         : p->act.juggleCount - 1);
    }
    if (holds(p)) {
        entryKnock(p);
        p->actSub = 2;
        return true;
    }
    return false;
}

// The stride toward R: a run step that keeps the ball in view, the last
// strides or a curved run at full speed, else the plain run.
void sprintStride(PlayerObject *p, int32_t R, int32_t dist)
{
    int32_t u = d8(p->facing, R);
    int32_t W = matchState.ballOwnerId == 0 && matchState.touchCount < 13 ? p->targetFacing : angleToPred(p, 0);
    float gx = p->side & 1 ? 13465.0f : -13465.0f;
    int32_t G = mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f);
    bool stepped = false;
    if (d8(W, G) >= 80 &&
        (d8(R, p->act.steerDir) >= 48 ||
         (d8(p->facing, W) >= 32 && distSqToPred(p, 0) < 512u * 512u && d8(R, ballObject.direction) >= 64))) {
        actRunStep(p, R, W, tired(p, 6400), dist);
        stepped = true;
    }
    if (!stepped && p->motionBusy == 0) {
        int32_t V = -1;
        if (p->speed >= tired(p, 5888) && u <= 16) {
            motChangeSynced(p->motion.get(), MOT_ID_LAST_STRIDES, p->motion->time);
            V = p->topSpeed;
        } else if (p->speed >= tired(p, 5888)) {
            if (actCurveRunStep(p, R, u, dist) == 0)
                V = pct(p->topSpeed, 95);
        } else {
            motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(W), tired(p, 6400), dist);
        }
        if (V >= 0) {
            p->facing = p->heading = p->act.steerDir = turn(p->facing, R, mid(p) == 28 ? 544 : 384);
            motApproachSpeed(p, V, p->accelRate - F(p) / 10 + 40);
        }
    }
}

void sprint(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 2;
    motStepForward(p->motion.get());
    if (sprintStopped(p))
        return;
    bool pressing = !holds(p) && (p->inputHeld & (ACT_IN_DASH | ACT_IN_MOD_B)) == (ACT_IN_DASH | ACT_IN_MOD_B);
    int32_t R;
    float Px, Py, Pz;
    // The owner never leaves his own ball to others (see the free run).
    if ((!owns(p) && actLeaveToOthers(p)) || pressing) {
        if (sprintPressReach(p, pressing, R, Px, Py, Pz))
            return;
    } else {
        if (sprintOwnReach(p, R, Px, Py, Pz))
            return;
    }
    if (motHandleTransition(p, static_cast<uint16_t>(R), 2048))
        return;
    if (!(p->inputHeld & ACT_IN_DASH) && p->afterMoveMark == 0) {
        motChangeSynced(p->motion.get(), MOT_ID_RUN_CYCLE, p->motion->time);
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    int32_t dist = tI(mtSqrt(static_cast<float>(distSqTo(p, Px, Pz))));
    if (matchState.landingX == 0x7fff && !pressing && dist < 512 &&
        ballObject.predY[0] < static_cast<float>(mark(p, 384))) {
        actTargetAheadClamped(p);
        enter(p, ACT_ST_LOOSE_BALL, 0);
        p->act.chaseEntry = 255;
    }
    if (!actRunTurnIfNeeded(p, R, p->topSpeed))
        sprintStride(p, R, dist);
    actTargetAheadClamped(p);
}

// Sub-state 3: dashing with the ball.
void dribbleDash(PlayerObject *p)
{
    int32_t C = ctl(p), D = drb(p);
    actStaminaAdd(p, -200);
    motStepForward(p->motion.get());
    p->ballTouchState = 6;
    actChaseAtHeadHeight(p);
    if (p->ballDistSq < 512u * 512u && d8(p->facing, angleTo(p, actReachX(), actReachZ())) <= 32)
        actReachPointSet(ballObject.predX[10], ballObject.predY[10], ballObject.predZ[10]);
    int32_t V;
    if (distSqToPred(p, 0) < 268u * 268u && matchState.touchCount > 23 && ballObject.speed < p->speed)
        V = (3 * D - 425 + p->topSpeed) * (C / 10 + 85) / 100;
    else if ((C <= 80 || D <= 80) && p->act.dashBoost == 0)
        V = p->runSpeed * 12 / 10;
    else
        V = 3 * D - 425 + p->topSpeed;
    actRunToBallPoint(p, V, 1, 0);
    PlayerObject *O = actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]);
    if (matchState.ballOwnerId == 0 && O->ballDistSq < p->ballDistSq)
        p->actSub = 1;
    if (actLastTouchNotOwnSide(p) == 1 && !owns(p)) {
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    if (p->padSlot < 8) {
        // The controller's newly pressed direction, turned into the pitch's
        // frame by the camera's quarter turn before it is held to the facing.
        uint32_t newBits = mtPadBitsToView(p->inputPressed & ACT_IN_DIR_MASK);
        uint16_t nd = newBits != 0 ? mtPadDirAngle(newBits) : 0xffff;
        if (p->act.dashBoost < 2 && nd != 0xffff && d8(nd, p->facing) <= 16) {
            p->act.dashBoost += 1;
        } else if (p->act.dashBoost < 2 && mtStickAimTest(p, p->facing)) {
            if (p->act.dashTapArmed != 0) {
                p->act.dashBoost += 1;
                matchState.aimStickBest = 4;   // a boost needs the stick pushed as far again
            }
        } else {
            p->act.dashTapArmed = 1;
        }
    }
    if (p->inputPressed & ACT_IN_DASH) {
        p->act.dashHoldCount += 1;
        if (p->act.dashHoldCount >= 2)
            p->act.dashBoost = 2;
    }
    if (p->act.dashBoost > 2)
        p->act.dashBoost = 2;
    int32_t S = knockSpeed(p) - 1280 + 1280 * p->act.dashBoost - 2 * C + 611;
    if (mid(p) == MOT_ID_BARGE_RUN || mid(p) == 46)
        S = (mtRandom(11) + 105) * S / 100;
    if ((p->inputHeld & ACT_IN_DASH) && stick())
        p->afterMoveMark = 8;
    bool knockOn = false;
    if (actChooseNextAction(p, 4)) {
        if (!holds(p))
            return;
        knockOn = true;
    } else {
        int32_t vs = std::abs(tI(ballObject.vertSpeed));
        if (matchState.ballOwnerId == 0 && (ballObject.predY[0] <= -160.0f || vs >= 3760) &&
            actChooseFirstTimeStrike(p, p->ballAngle, 1))
            return;
        if ((!stick() || !(p->inputHeld & ACT_IN_DASH)) && p->afterMoveMark == 0) {
            if (!actChooseDribbleTurn(p) && p->motionBusy == 0 && distSqToPred(p, 8) < 384u * 384u &&
                ballObject.speed <= tired(p, 6784)) {
                if (mid(p) == MOT_ID_LAST_STRIDES)
                    start(p, MOT_ID_CATCH_UP_RUN, 0.0f, 4);
                enter(p, ACT_ST_FREE_RUN, 18);
                if (holds(p)) {
                    knock(p, p->facing, (p->runSpeed + p->speed) / 2 + (1280 - C + D) * 2 + 1280, 0);
                    ballObject.spin = -512;
                    ballPredictPath(24);
                    p->act.dashBoost = 0;
                    p->act.dashHoldCount = 0;
                    ballObject.touchLock = 24;
                    matchState.touchCount = 4;
                }
            }
            return;
        }
        if (!holds(p)) {
            if (!(mid(p) == MOT_ID_STRIKE_END && actChooseDribbleTurn(p)))
                actStartRunningSideTouch(p);
            return;
        }
        knockOn = true;
    }
    if (!knockOn)
        return;
    int32_t dir = turn(p->facing, stickOctant(p), 4096);
    int32_t lift =
        ballObject.posY > static_cast<float>(mark(p, 48)) ? mtRandom(3) + 6 : tI(ballObject.predY[0] / 12.0f);
    knock(p, dir, S, lift);
    ballObject.spin = -512;
    ballPredictPath(24);
    p->act.dashHoldCount = 0;
    p->act.dashBoost = 0;
    ballObject.touchLock = 8;
    matchState.touchCount = 4;
}

}  // namespace

void actStateDash(PlayerObject *player)
{
    PlayerObject *p = player;
    p->motion->actionMark = 1;   // the motion is driven by the state
    actStaminaAdd(p, -300);
    switch (p->actSub) {
    case 1:
        sprint(p);
        break;
    case 2:
        p->act.dashTapArmed = 0;
        p->act.dashHoldCount = 0;
        p->act.dashBoost = 0;
        matchState.aimStickBest = 4;   // a boost needs the stick pushed as far again
        p->act.touchPresses = 0;
        actDribbleSessionReset(p);
        if (mid(p) != MOT_ID_STRIKE_END)
            p->motionBusy = 0;
        p->actSub = 3;
        dribbleDash(p);
        break;
    case 3:
        dribbleDash(p);
        break;
    default:
        entry(p);
        if (!owns(p)) {
            p->actSub = static_cast<uint16_t>(p->actSub + 1);
            if (p->actSub == 1)
                sprint(p);
            break;
        }
        if (holds(p))
            entryKnock(p);
        motStepForward(p->motion.get());
        if (d8(p->facing, p->ballAngle) <= 16) {
            if (mid(p) != MOT_ID_LAST_STRIDES && p->speed < 3 * drb(p) - 425 + p->topSpeed) {
                if (motGetPhase(p->motion.get()) > 5000)
                    p->motion->mirror ^= 1;
                start(p, MOT_ID_STRIKE_END, 0.0f, 6);
                p->motionBusy = 2;
            }
        } else {
            motMovePlayer(p, p->ballAngle, p->ballAngle, tired(p, 6400), 1024);
        }
        p->actSub = 2;
        if (!actChooseNextAction(p, 4))
            actChooseDribbleTurn(p);
        break;
    }
    actReturnToPitch(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
