// Three short states that bring a low or grounded keeper back into play:
// the pick-up of a ball rolling or bouncing to him (136), the keeper down
// on the ground getting up toward the ball or, when play has stopped, into
// a plain get-up (156), and the get-up that turns him to face the ball
// (158).
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

bool holding(const PlayerObject *k) { return holder() == k->id; }
int32_t tNow(const PlayerObject *k) { return trunc(k->motion->time); }
int32_t angleToEntry(const PlayerObject *k, int32_t i) { return mtAngleTo(k->posX, k->posZ, px(i), pz(i)); }

// A get-up motion of state 156: from frame 0, the start mark cleared and
// the mirror flipped.
void getUpMotion(MotionInstance *mi, uint16_t m)
{
    motStart(mi, m, 0.0f);
    mi->changeMark = 0;
    mi->mirror ^= 1;
}

// ---------------------------------------------------------------------------
// State 136.

// Sub-state 3: a keeper with the ball stands still for 15 frames, then the
// motion runs to its end and state 129.  False when an interruption ended
// the frame.
bool pickUpFinish(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    k->keeper.holdStill += 1;
    if (holding(k) && k->keeper.holdStill < 16) {
        k->speed = 0;
    } else {
        motStepForward(mi);
        motApplyMotionSpeed(k);
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_GK_HOLD_BALL, static_cast<float>(motFrameCount(MOT_ID_GK_HOLD_BALL)));
            enter(k, ACT_ST_GK_HOLD, 0);
        }
    }
    if (holding(k))
        return true;
    mtPlayerMotionFlagSet(k->id, 1);
    uint16_t m = mi->motionId;
    if (m == 364 && gkTryGather(k, k->facing, 40, 20))
        return true;
    if (gkTryInterrupt(k, 30, 40))
        return false;
    if ((m == 363 || m == 364) && mi->time > 44.0f)
        actGoForLooseBall(k);
    return true;
}

void pickUpTail(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    if (mi->time > 10.0f && mi->time < 33.0f && gkHandsReachBall(k, 64)) {
        gkTakeBallInHands(k);
        gkMeetAttacker(k);
    }
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
    if (tNow(k) < F(12) && (lastToucher() == k->id || tc() > 16))
        return;
    if (ballBodyHit(k, 24, k->facing, k->speed, gkParryLift(), 0)) {
        k->keeper.throwTarget = 1;
        gkMeetAttacker(k);
    }
}

// ---------------------------------------------------------------------------
// State 156.

void downChoose(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    if (!gkBallPlayable(k)) {
        if (m == 547 && motIsAtFrame(mi, 12.0f)) {
            getUpMotion(mi, MOT_ID_LAND_AFTER_SIDE_VOLLEY);
            k->actSub = 16;
        } else if (m == MOT_ID_SETTLE_TO_STAND && motIsAtFrame(mi, 12.0f)) {
            getUpMotion(mi, MOT_ID_GK_TURNING_RUN_STEP);
            k->actSub = 16;
        } else {
            if (m != MOT_ID_SETTLE_TO_STAND)
                motStart(mi, MOT_ID_SETTLE_TO_STAND, 0.0f);
            k->actSub = 1;
        }
    } else if (m == 547) {
        motStepForward(mi);
        k->actSub = 1;
    } else {
        int32_t a = angleToEntry(k, 20);
        int32_t d = mtAngleDiff(k->keeper.faceAngle, k->facing);
        k->turnStep = static_cast<uint16_t>(d >= 0x5000 ? 1280 : d >= 0x2800 ? d / 8 : 2048);
        mi->mirror ^= 1;
        k->targetFacing = static_cast<uint16_t>(a);
        k->actSub = 48;
    }
    motReduceSpeed(k, 1024);
}

// Sub-state 1: the get-up in place; motion 547 keeps the bone it pushes off
// from where it was.  Play stopped early in 546 passes him to state 158
// without lowering his speed this frame; the frame's tail still runs.
void downGetUp(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    if (m == MOT_ID_SETTLE_TO_STAND && tNow(k) <= 16 && !gkBallPlayable(k)) {
        getUpMotion(mi, MOT_ID_GK_TURNING_RUN_STEP);
        enter(k, ACT_ST_GK_GET_UP_TURN, 0);
        return;
    }
    int32_t bone = mi->mirror ? 13 : 17;
    mtPlayerBonePosition(k, bone);
    float x0 = matchState.contactPointX, z0 = matchState.contactPointZ;
    motStepForward(mi);
    if (motIsFinished(mi))
        gkEnterReady(k);
    int32_t t = tNow(k);
    if (mi->motionId == 547 && t >= 30 && t <= 41) {
        mtPlayerBonePosition(k, bone);
        k->posX += x0 - matchState.contactPointX;
        k->posZ += z0 - matchState.contactPointZ;
    }
    motReduceSpeed(k, 1024);
}

// Sub-state 48: getting up toward the ball.  False when the move-across try
// took him (its state has run).
bool downToBall(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    if (mi->time >= 12.0f)
        actTurnFacing(k, k->turnStep);
    k->heading = k->keeper.faceAngle;
    if (mi->time < 12.0f)
        motReduceSpeed(k, 1024);
    else
        motApproachSpeed(k, tired(k, 4352), (k->tiredness + 32) * 14 / 10);
    if (mi->time >= 14.0f && gkTryMeetPassingBall(k)) {
        gkStateDispatch(k);
        return false;
    }
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_GET_UP_FROM_FALL, 22.0f);
        mi->changeMark = 0;
        enter(k, ACT_ST_GK_RECOVER, 0);
    }
    return true;
}

// From time 34 of motion 546 the decision may take a keeper who may use his
// hands: the coming-out try on every horizon to time 37, the whole decision
// from 38.  True when it did (the new state has run).
bool downDecision(PlayerObject *k)
{
    if (k->motion->motionId != MOT_ID_SETTLE_TO_STAND || !k->keeper.mayUseHands)
        return false;
    int32_t t = tNow(k);
    if (t < 34)
        return false;
    bool acted = false;
    if (t >= 38) {
        acted = gkDecide(k) != 0;
    } else {
        for (int32_t n = 12; n >= 0 && !acted; n -= 2)
            acted = gkTryComeOut(k, n) != 0;
    }
    if (acted)
        gkStateDispatch(k);
    return acted;
}

// ---------------------------------------------------------------------------
// State 158.

// Play stopped: a plain get-up, 572 on one draw in three, else 573.
void standUpStopped(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    if (mtRandom(3) == 0) {
        motStart(mi, MOT_ID_RECOVER_MOVING_ALT, 0.0f);
        k->actSub = 32;
    } else {
        motStart(mi, MOT_ID_LAND_AFTER_SIDE_VOLLEY, 0.0f);
        k->actSub = 16;
    }
}

// A turn of 0x2000 or more gets up with the turning motion 571.
bool turningGetUp(PlayerObject *k, int32_t a)
{
    int32_t d = mtAngleDiff(k->facing, a);
    if (d < 0x2000)
        return false;
    MotionInstance *mi = k->motion.get();
    motStart(mi, MOT_ID_GK_TURNING_GET_UP, 0.0f);
    mi->mirror = static_cast<uint16_t>(a - k->facing) > 0x8000 ? 1 : 0;
    k->turnStep = static_cast<uint16_t>(d / (static_cast<int32_t>(motFrameCount(MOT_ID_GK_TURNING_GET_UP)) - 2));
    k->actSub = 8;
    return true;
}

void riseChoose(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    if (!gkBallPlayable(k)) {
        standUpStopped(k);
        return;
    }
    int32_t a = angleToEntry(k, 38);
    k->targetFacing = static_cast<uint16_t>(a);
    if (ballObject.contactKind == 4) {
        motStart(mi, MOT_ID_KNOCK_STAND, 0.0f);
        k->actSub = 4;
        int32_t fps = gameSettings.frameRate;
        k->keeper.reactFrames = static_cast<uint8_t>(2 * fps + mtRandom(fps));
        return;
    }
    if (!turningGetUp(k, a))
        k->actSub = 1;
}

void riseWaitCross(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    k->speed = k->speed * 90 / 100;
    if (phase() == MT_PHASE_IN_PLAY && ballObject.contactKind == 4 && k->keeper.reactFrames != 0)
        return;
    if (!gkBallPlayable(k)) {
        standUpStopped(k);
        return;
    }
    if (turningGetUp(k, angleToEntry(k, 38)))
        return;
    if (mi->motionId != MOT_ID_GK_TURNING_RUN_STEP) {
        motStart(mi, MOT_ID_GK_TURNING_RUN_STEP, 0.0f);
        motBlendSelf(mi, 4);
    }
    k->actSub = 1;
}

// Sub-state 1: the plain get-up.  False when an interruption ended the frame.
bool riseRun(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    if (motIsFinished(mi))
        gkEnterReady(k);
    motApplyMotionSpeed(k);
    if (gkTryInterrupt(k, 8, 20))
        return false;
    if (phase() == MT_PHASE_IN_PLAY && mi->time >= 18.0f)
        actGoForLooseBall(k);
    return true;
}

// Sub-state 8: the turning get-up.  False when an interruption ended the
// frame.
bool riseTurn(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    actTurnFacing(k, k->turnStep);
    motApplyMotionSpeed(k);
    if (motIsFinished(mi))
        gkEnterReady(k);
    if (gkTryInterrupt(k, 8, 20))
        return false;
    if (mi->time < 14.0f || !actGoForLooseBall(k))
        gkTryGather(k, k->facing, 8, 4);
    return true;
}

void riseStopped(PlayerObject *k, uint16_t after)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    motApplyMotionSpeed(k);
    if (motIsFinished(mi)) {
        if (after)
            motStart(mi, after, 0.0f);
        gkEnterReady(k);
    }
}

}  // namespace

void gkState136(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    actStaminaAdd(k, -800);
    switch (k->actSub) {
    case 0:
        motStart(mi, k->keeper.diveMotion, 0.0f);
        motBlendSelf(mi, 6);
        k->actSub = 1;
        gkCallOff(k, mate(k), 0);
        k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->facing, k->targetFacing) / F(12));
        k->keeper.holdStill = 0;
        break;
    case 1:
        actTurnFacing(k, k->turnStep);
        motStepForward(mi);
        gkCallOff(k, mate(k), 1);
        if (mi->time >= 11.0f)
            k->actSub = 2;
        break;
    case 2:
        motStepForward(mi);
        motApplyMotionSpeed(k);
        if (mi->time >= 21.0f)
            k->actSub = 3;
        break;
    case 3:
        if (!pickUpFinish(k))
            return;
        break;
    default: break;
    }
    pickUpTail(k);
}

void gkState156(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -200);
    switch (k->actSub) {
    case 0: downChoose(k); break;
    case 1: downGetUp(k); break;
    case 48:
        if (!downToBall(k))
            return;
        break;
    default: break;   // 16: the get-up plays on until other code moves him
    }
    k->bumped = 3;
    if (downDecision(k))
        return;
    mtPlayerMoveStep(k);
    k->keeper.reactFrames = 3;
    gkKeepBallInArea(k);
}

void gkState158(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -400);
    switch (k->actSub) {
    case 0: riseChoose(k); break;
    case 1:
        if (!riseRun(k))
            return;
        break;
    case 4: riseWaitCross(k); break;
    case 8:
        if (!riseTurn(k))
            return;
        break;
    case 16: riseStopped(k, 540); break;
    case 32: riseStopped(k, 0); break;
    default: break;
    }
    mtPlayerMoveStep(k);
    int32_t d = ballDeflectDirection(k);
    if (!(lastToucher() == k->id && ballSpeed() <= 0x300) && ballBodyHit(k, 24, d, 0, 0, 0))
        gkMeetAttacker(k);
    gkKeepBallInArea(k);
}
