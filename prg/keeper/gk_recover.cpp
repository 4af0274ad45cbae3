// After a save: the landing and the get-up (state 132), and the short
// recovery actions between saves (state 131): standing up and turning back
// to the play, waiting out a dead ball, gathering a loose ball in front of
// him, trapping it, and dropping onto or smothering a held ball.
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
bool holds(const PlayerObject *k) { return holder() == k->id; }
void flag(const PlayerObject *k) { mtPlayerMotionFlagSet(k->id, 1); }
float timeOf(const PlayerObject *k) { return k->motion->time; }
bool finished(const PlayerObject *k) { return motIsFinished(k->motion.get()) != 0; }
void step(PlayerObject *k) { motStepForward(k->motion.get()); }
bool comeOutHeld(const PlayerObject *k) { return (k->inputHeld & 0x800) != 0; }

// Turns the facing by turnStep toward the motion's hand side.
void turnBySide(PlayerObject *k, int32_t amount)
{
    k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * amount);
}

// The ball's second position copy.
float refX() { return ballObject.scratch.posX; }
float refZ() { return ballObject.scratch.posZ; }
int32_t angleToRef(const PlayerObject *k) { return mtAngleTo(k->posX, k->posZ, refX(), refZ()); }

// The ball against his body at the end of a landing or recovery frame; a
// slow ball he touched last is left alone.
void bodyTest(PlayerObject *k)
{
    mtPlayerMoveStep(k);
    int32_t d = ballDeflectDirection(k);
    bool ownSlow = lastToucher() == k->id && ballSpeed() <= 0x300;
    if (!ownSlow && ballBodyHit(k, 24, d, 0, 0, 0))
        gkMeetAttacker(k);
    gkKeepBallInArea(k);
}

// ---------------------------------------------------------------------------
// State 132.

// The get-up: a quarter turn, then the standing-up motion and its state.
void getUp(PlayerObject *k, uint16_t motion, int32_t fade, bool flip, uint8_t state)
{
    turnBySide(k, 16384);
    MotionInstance *mi = k->motion.get();
    if (flip)
        motBlendToFlip(mi, motion, 0.0f, fade);
    else
        motBlendTo(mi, motion, 0.0f, fade);
    enter(k, state, 0);
}

// At the landing motion's end: the low get-up (570, state 158) after the
// landing that leads to it, else the standing-up motion 564 into state 131.
void getUpAtEnd(PlayerObject *k, bool low, int32_t lowFade, bool lowFlip, int32_t fade)
{
    if (!finished(k))
        return;
    if (low)
        getUp(k, MOT_ID_GK_TURNING_RUN_STEP, lowFade, lowFlip, ACT_ST_GK_GET_UP_TURN);
    else
        getUp(k, MOT_ID_GET_UP_FROM_FALL, fade, false, ACT_ST_GK_RECOVER);
}

// The side landings' frame: the motion at its own speed, and at its end the
// ready stance.  True when it ended.
bool sideLandingStep(PlayerObject *k)
{
    flag(k);
    step(k);
    motApplyMotionSpeed(k);
    if (!finished(k))
        return false;
    k->speed = 0;
    gkEnterReady(k);
    return true;
}

void landingWithBall(PlayerObject *k)
{
    gkTakeBallInHands(k);
    step(k);
    float t = timeOf(k);
    switch (k->actSub) {
    case 64:
        k->speed = k->speed * 90 / 100;
        break;
    case 128:
        if (t <= 16.0f)
            turnBySide(k, k->turnStep);
        if (t > 68.0f) {
            k->heading = k->facing;
            k->speed = 768;
        } else {
            k->speed = k->speed * 90 / 100;
        }
        break;
    default:
        motApplyMotionSpeed(k);
        if (finished(k))
            k->speed = 0;
        break;
    }
    if (finished(k)) {
        motStart(k->motion.get(), MOT_ID_GK_HOLD_BALL, static_cast<float>(motFrameCount(MOT_ID_GK_HOLD_BALL)));
        enter(k, ACT_ST_GK_HOLD, 0);
    }
}

// The break-offs of the side and rolling landings; true when the frame ends.
bool sideLandingBreakOff(PlayerObject *k, float trapAfter, int32_t angle, int32_t fromTime, int32_t startFrame,
                         bool late)
{
    if ((timeOf(k) > trapAfter && gkTrapWithFeet(k)) || gkOpponentFirst(k) == 0)
        return false;
    if (gkTryInterrupt(k, 20, 40))
        return true;
    if (gkTryGather(k, angle, fromTime, startFrame))
        return false;
    if (late)
        actGoForLooseBallLate(k);
    else if (actMotionInterruptible(k))
        actGoForLooseBall(k);
    return false;
}

// Returns true when a break-off ended the frame.
bool land132(PlayerObject *k)
{
    int32_t s = mirrorSign(k);
    uint16_t m = motionOf(k);
    uint16_t sub = k->actSub;
    switch (sub) {
    case 0:
        step(k);
        flag(k);
        if (m == 983) {
            motDriveActor(k);
            actSettleAfterMotion(k);
            break;
        }
        k->speed = k->speed * 94 / 100;
        getUpAtEnd(k, m == 562, 8, false, 8);
        break;
    case 4:
        step(k);
        flag(k);
        k->turnStep = static_cast<uint16_t>(actTurnPerFrame(k, 45));
        turnBySide(k, k->turnStep);
        motApplyMotionSpeed(k);
        getUpAtEnd(k, m == MOT_ID_GK_LAND_AFTER_STEP, 2, true, 4);
        break;
    case 8:
        step(k);
        flag(k);
        turnBySide(k, k->turnStep);
        k->speed = k->speed * 95 / 100;
        if (timeOf(k) < 22.0f)
            k->speed = actMaxInt(k->speed, 1024);
        if (finished(k))
            getUp(k, MOT_ID_GET_UP_FROM_FALL, 2, false, ACT_ST_GK_RECOVER);
        break;
    case 64:
    case 128:
    case 132:
    case 133:
        landingWithBall(k);
        break;
    case 136:
    case 137: {
        flag(k);
        step(k);
        motApplyMotionSpeed(k);
        bool cut = actMotionInterruptible(k) != 0;
        if (cut || finished(k)) {
            k->speed = 0;
            gkEnterReady(k);
        }
        if (gkTryInterrupt(k, 20, 40))
            return true;
        if (sub == 137)
            gkTryGather(k, k->facing - s * 0x2000, 26, 4);
        else if (!(cut && actGoForLooseBall(k)))
            gkTryGather(k, k->facing, 18, 4);
        break;
    }
    case 138:
        sideLandingStep(k);
        gkShoulderAttacker(k);
        if (sideLandingBreakOff(k, 10.0f, k->facing, 22, 4, false))
            return true;
        break;
    case 139:
        if (!sideLandingStep(k) && sideLandingBreakOff(k, 4.0f, k->facing - s * 0x2800, 18, 24, true))
            return true;
        break;
    case 160:
    case 176:
    case 192:
        step(k);
        motApplyMotionSpeed(k);
        if (sub == 192 && timeOf(k) > 58.0f)
            flag(k);
        if (finished(k))
            gkEnterReady(k);
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// State 131.

void startMotion(PlayerObject *k, uint16_t motion, uint16_t sub)
{
    motStart(k->motion.get(), motion, 0.0f);
    k->actSub = sub;
}

// The positioning ability: the field at bit 0 of ability word 6, floor 40.
int32_t positioningAbility(const PlayerObject *k) { return actAbility(k, 6, 0, 40); }

// Sub-state 0: the get-up that fits where the ball is.
void chooseGetUp(PlayerObject *k, int64_t U)
{
    k->keeper.reactFrames = static_cast<uint8_t>(8 + mtRandom(16));
    k->speed = 0;
    if (gkBallPlayable(k)) {
        int32_t ae = mtAngleTo(k->posX, k->posZ, px(38), pz(38));
        int32_t ag = mtAngleDiff(k->facing, ae);
        k->targetFacing = static_cast<uint16_t>(ae);
        // A bare "within" of an angle is strict here (the gathers' 23 is the
        // one edge glossed by its complement, "more than 23", so it is not).
        if (owner() != 0 && actLastTouchNotOwnSide(k) == 1 && ad(k->keeper.faceAngle, ballObject.goalAngle) < 48)
            U = 0;
        uint8_t mirror = static_cast<uint16_t>(ae - k->facing) > 32768 ? 1 : 0;
        uint16_t motion;
        if (ag < 9216) {
            bool slow = !comeOutHeld(k) || (ad(k->facing, k->keeper.faceAngle) > 32 && U > 0x240000);
            motion = slow ? MOT_ID_GET_UP_SLOW : MOT_ID_GET_UP_FROM_FALL;
            startMotion(k, motion, slow ? 8 : 4);
        } else {
            motion = ag < 20480 ? 567 : 566;
            startMotion(k, motion, ag < 20480 ? 128 : 161);
            k->motion->mirror = mirror;
        }
        k->turnStep = static_cast<uint16_t>(ag / (static_cast<int32_t>(motFrameCount(motion)) - 2));
        return;
    }
    if (mtRandom(4) != 0) {
        startMotion(k, MOT_ID_RECOVER_FROM_LYING, 16);
        return;
    }
    if (k->tiredness < F(20) / 2 && mtRandom(3) == 0 && positioningAbility(k) > 69) {
        startMotion(k, MOT_ID_GET_UP_SLOW, 8);
        return;
    }
    int32_t fps = gameSettings.frameRate;
    int32_t hold = mtRandom(fps);
    if (mtRandom(4) != 0)
        hold = 3 * fps;
    k->keeper.holdStill = static_cast<uint8_t>(hold);
    startMotion(k, MOT_ID_RECOVER_MOVING, 32);
}

// The end of an idle motion: the goal scene after a goal, else the ready stance.
void idleEnd(PlayerObject *k, uint16_t next)
{
    motStart(k->motion.get(), next, 0.0f);
    enter(k, phase() == MT_PHASE_GOAL ? ACT_ST_CELEBRATION : ACT_ST_GK_READY, 0);
}

void smotherEnding(PlayerObject *k)
{
    if (!finished(k))
        return;
    if (holds(k)) {
        motChainNext(k->motion.get());
        enter(k, ACT_ST_GK_HOLD, 0);
    } else {
        gkEnterReady(k);
    }
}

// The gathers of sub-states 64 and 80; true when a break-off ended the frame.
bool gatherStep(PlayerObject *k)
{
    step(k);
    k->bumped = 2;
    int32_t toRef = angleToRef(k);
    int32_t G = comeOutHeld(k) && ad(toRef, k->keeper.faceAngle) <= 23 ? toRef : k->keeper.faceAngle;
    k->facing = static_cast<uint16_t>(mtAngleTurnToward(G, k->facing, 512));
    k->keeper.prevMoveDir = k->heading;
    motApplyMotionSpeed(k);
    if (gkTryInterrupt(k, 8, 8))
        return true;
    if (holds(k)) {
        ballKickSpin(k, k->facing, k->speed * 12 / 10 + 512, trunc(4.0f - ballObject.vertSpeed / 188.0f));
        ballObject.spin = -(3072 + mtRandom(1024));
        ballContactKindSet(11);
        ballObject.contactSkip = 8;
    }
    if (timeOf(k) >= 20.0f && ad(k->facing, G) > 39) {
        gkEnterReady(k);
    } else if (finished(k)) {
        uint16_t m = motionOf(k);
        gkEnterReady(k);
        motStartAtPhase(k->motion.get(), m, 19);
        enter(k, ACT_ST_GK_RUSH, 0);
    }
    return false;
}

bool gatherTurnStep(PlayerObject *k)
{
    step(k);
    if (comeOutHeld(k)) {
        int32_t toRef = angleToRef(k);
        k->targetFacing = static_cast<uint16_t>(ad(toRef, k->keeper.faceAngle) > 23 ? k->keeper.faceAngle : toRef);
        k->keeper.standX = refX();
        k->keeper.standZ = refZ();
    }
    actTurnFacing(k, k->turnStep);
    k->keeper.prevMoveDir = k->heading;
    motApplyMotionSpeed(k);
    if (gkTryInterrupt(k, 8, 8))
        return true;
    mtPlayerBonePosition(k, 12);
    actBodyContactCheck(k);
    if (!finished(k))
        return false;
    motChainNextBlend(k->motion.get());
    k->actSub = 0;
    if (comeOutHeld(k)) {
        k->actState = ACT_ST_GK_RUSH;
        return false;
    }
    k->keeper.stanceMode = 0;
    k->actState = ACT_ST_GK_READY;
    if (ad(k->facing, k->targetFacing) < 32 &&
        distSqTo(k, k->keeper.standX, k->keeper.standZ) > static_cast<int64_t>(512) * 512)
        k->keeper.stanceMode = 3;
    return false;
}

// The turning and recovery motions with a break-off window; true when a
// break-off ended the frame.
bool turnAndRun(PlayerObject *k)
{
    step(k);
    actTurnFacing(k, k->turnStep);
    motApplyMotionSpeed(k);
    float t = timeOf(k);
    switch (k->actSub) {
    case 128:
        if (finished(k))
            gkEnterReady(k);
        else if (t >= 22.0f && comeOutHeld(k))
            enter(k, ACT_ST_GK_RUSH, 0);
        return gkTryInterrupt(k, 8, 20) != 0;
    case 144:
        if (gkTryInterrupt(k, 12, 28))
            return true;
        if (gkTryGather(k, k->facing, 54, 4))
            return true;
        if (finished(k))
            gkEnterReady(k);
        return false;
    case 160:
        if (finished(k)) {
            motStart(k->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            enter(k, ACT_ST_GK_RUSH, 0);
        }
        if (t > 28.0f && gkTryMeetPassingBall(k)) {
            gkStateDispatch(k);
            return true;
        }
        return gkTryInterrupt(k, 23, 28) != 0;
    default:   // 161
        if (finished(k))
            gkEnterReady(k);
        else if (t >= 35.0f && comeOutHeld(k))
            enter(k, ACT_ST_GK_RUSH, 0);
        return gkTryInterrupt(k, 6, 14) != 0;
    }
}

// Getting up to stand (sub-state 4): he turns back to his facing, may
// break off for the ball, and stands ready (or celebrates a goal) at the end.
// Returns true when a break-off ended the frame.
bool riseToStand(PlayerObject *k)
{
    step(k);
    if (timeOf(k) > 11.0f && phase() == MT_PHASE_IN_PLAY)
        k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->keeper.faceAngle, k->facing, 256));
    motApplyMotionSpeed(k);
    if (gkTryInterrupt(k, 10, 14) || gkTryGather(k, k->facing, 14, 4))
        return true;
    if (timeOf(k) > 20.0f)
        actGoForLooseBall(k);
    if (finished(k)) {
        k->keeper.standX = k->posX;
        k->keeper.standZ = k->posZ;
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        if (phase() == MT_PHASE_GOAL)
            enter(k, ACT_ST_CELEBRATION, 0);
        else
            gkEnterReady(k);
    }
    return false;
}

// Getting up while turning (sub-state 8): ready at the end unless a break-off
// or a gather ends the frame first.
bool riseTurning(PlayerObject *k)
{
    step(k);
    actTurnFacing(k, k->turnStep);
    motApplyMotionSpeed(k);
    if (finished(k))
        gkEnterReady(k);
    if (gkTryInterrupt(k, 12, 18))
        return true;
    if (gkTryGather(k, k->facing, 10, 4))
        return true;
    if (timeOf(k) > 12.0f)
        actGoForLooseBall(k);
    return false;
}

// Getting up with the ball at his feet (sub-state 48): a break-off or a trap,
// else he settles ready at the end.
bool riseToTrap(PlayerObject *k)
{
    step(k);
    motApplyMotionSpeed(k);
    if (gkTryInterrupt(k, 20, 30))
        return true;
    if (timeOf(k) > 10.0f && gkTrapWithFeet(k))
        return true;
    actGoForLooseBallLate(k);
    if (finished(k)) {
        gkSettle(k);
        enter(k, ACT_ST_GK_READY, 0);
    }
    return false;
}

// Returns true when a break-off ended the frame.
bool recover131(PlayerObject *k, int64_t U)
{
    float t;
    switch (k->actSub) {
    case 0:
        chooseGetUp(k, U);
        return false;
    case 4:
        return riseToStand(k);
    case 8:
        return riseTurning(k);
    case 16:
        step(k);
        motApplyMotionSpeed(k);
        if (finished(k))
            idleEnd(k, 540);
        return false;
    case 32:
        motApplyMotionSpeed(k);
        if (timeOf(k) >= 100.0f && k->keeper.holdStill > 0)
            k->keeper.holdStill -= 1;
        else
            step(k);
        if (finished(k))
            idleEnd(k, 0);
        return false;
    case 48:
        return riseToTrap(k);
    case 64:
        return gatherStep(k);
    case 80:
        return gatherTurnStep(k);
    case 96:
        step(k);
        t = timeOf(k);
        if (motIsAtKeyFrame(k->motion.get()) && gkHandsReachBall(k, 16384))
            gkTakeBallInHands(k);
        if (t > motRecTime(k->motion->record.keyFrame))
            motApplyMotionSpeed(k);
        smotherEnding(k);
        return false;
    case 112:
        step(k);
        k->turnStep = static_cast<uint16_t>(actTurnPerFrame(k, 180));
        turnBySide(k, k->turnStep);
        motApplyMotionSpeed(k);
        smotherEnding(k);
        return false;
    case 113:
        step(k);
        turnBySide(k, k->turnStep);
        motApplyMotionSpeed(k);
        smotherEnding(k);
        return false;
    case 128:
    case 144:
    case 160:
    case 161:
        return turnAndRun(k);
    default:
        return false;
    }
}

}  // namespace

void gkState132(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    if (land132(k))
        return;
    bodyTest(k);
}

void gkState131(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (!holds(k))
        flag(k);
    int64_t U = distSqTo(k, refX(), refZ());
    actStaminaAdd(k, -400);
    k->keeper.prevMoveDir = k->heading;
    if (recover131(k, U))
        return;
    mtPlayerMoveStep(k);
    int32_t d = ballDeflectDirection(k);
    if (owner() != k->id) {
        if (lastToucher() == k->id && ballSpeed() < 769) {
            gkKeepBallInArea(k);
            return;
        }
        if (ballBodyHit(k, 24, d, 0, 0, 0))
            gkMeetAttacker(k);
    }
    gkKeepBallInArea(k);
}

int32_t gkTryGather(PlayerObject *keeper, int32_t angle, int32_t fromTime, int32_t startFrame)
{
    PlayerObject *k = keeper;
    if (!(phase() == MT_PHASE_IN_PLAY && gkOpponentFirst(k) == 1))
        return 0;
    MotionInstance *mi = k->motion.get();
    if (mi->motionId == 555 && mtPlayerBonePosition(k, 16))
        angle = mtAngleTo(k->posX, k->posZ, matchState.contactPointX, matchState.contactPointZ);
    int32_t d = ad(angle, k->ballAngle);
    float t = mi->time;
    bool lowOrFar = k->keeper.stateWork >= 512 || py(8) > -128.0f;
    if (!lowOrFar || d > 96 || t < static_cast<float>(fromTime) || t >= static_cast<float>(fromTime + 10) ||
        !comeOutHeld(k))
        return 0;
    k->facing = static_cast<uint16_t>(angle);
    if (d <= 32) {
        motStart(mi, MOT_ID_SETTLE_TO_STAND_B, static_cast<float>(startFrame));
        k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->ballAngle, k->facing, 0x1800));
        k->actSub = 64;
    } else {
        k->targetFacing = static_cast<uint16_t>(angleToRef(k));
        uint16_t m = d <= 72 ? 927 : 988;
        motStart(mi, m, static_cast<float>(d <= 72 ? actMaxInt(startFrame, 20) : startFrame));
        float left = static_cast<float>(static_cast<int32_t>(motFrameCount(m)) - 2) - mi->time;
        int32_t f = actMotionFrames(left, mi->rate);
        if (f < 1)
            f = 1;
        int32_t turn = mtAngleDiff(k->targetFacing, k->facing) / f;
        k->turnStep = static_cast<uint16_t>(d <= 72 ? turn : turn * 12 / 10);
        mi->mirror = static_cast<uint16_t>(k->ballAngle - k->facing) <= 32768 ? 1 : 0;
        k->actSub = 80;
    }
    k->actState = ACT_ST_GK_RECOVER;
    motBlendSelf(mi, 10);
    return 1;
}
