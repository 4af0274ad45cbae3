// The run-out (state 145): the keeper leaves his line in a slide, smother
// or leap chosen by the coming-out try, takes the ball in his hands or
// pushes it away as he meets it, and lands; and the two rising states that
// follow a run-out: with the ball (133) and without it (134).
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Drives the keeper's coming-out action as a chain of sub-states stepped by motion time: take-off
// leads through flight and contact to landing, or straight to the long slide. After those handlers
// a common tail tests body, attacker and foul, and moves him. keeper.throwTarget marks that the
// ball was met or missed: it closes the hand attempt and opens the body test. The two rising
// states pass control on by whether he holds the ball, 133 falling back to 134 without it.
int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
bool holding(const PlayerObject *k) { return holder() == k->id; }
// The record counts its key frame in steps of two time units: key frame 10 means motion time 20,
// so landing() accepts a drop or smother up to time 38.
float keyTime(const MotionInstance *mi) { return 2.0f * static_cast<float>(mi->record.keyFrame); }
void rise(PlayerObject *k) { k->posY += k->velY; }

void takeOff(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    actTurnFacingDefault(k);
    motStepForward(mi);
    gkCallOff(k, mate(k), 1);
    rise(k);
    // The long slide has no hand-contact stage: it skips sub-states 2 to 4 and gathers the ball in
    // slide() instead.
    if (mi->time >= 9.0f)
        k->actSub = k->keeper.diveMotion == MOT_ID_GK_LONG_SLIDE ? 5 : 2;
}

void flight(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    actTurnFacingDefault(k);
    rise(k);
    if (mi->time >= 13.0f) {
        k->actSub = 3;
        // Cleared on entry to the contact stage, because meetBall() and landing() choose their
        // slow-down by this mark.
        k->bumped = 0;
    }
}

void meetBall(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    rise(k);
    // Past time 18, or once he holds the ball, speed falls by a share per frame: 4000 becomes
    // 3400, or 3680 when bumped. landing() applies the two factors the other way round.
    if (mi->time > 18.0f || holding(k))
        k->speed = k->speed * (k->bumped ? 92 : 85) / 100;
    int32_t t = trunc(mi->time);
    // The reach is 56 at whole frames 16 and 17 and 64 from 18 on. A parry sets throwTarget and so
    // ends the attempts.
    if (kb.throwTarget == 0 && t >= 16 && gkHandsReachBall(k, t < 18 ? 56 : 64)) {
        // A ball he touched last himself is taken in the hands even when the catch roll fails.
        if (gkCatchFails(k) == 1 && lastToucher() != k->id) {
            // The mirror chooses the side of the 0x1000 offset, and the mask wraps the result into
            // a 16-bit turn: 0x0800 - 0x1000 gives 0xf800.
            ballRebound(k, (k->targetFacing - mirrorSign(k) * 0x1000) & 0xffff, gkParryLift(), k->speed);
            gkParryBall(k);
            kb.throwTarget = 1;
        } else {
            gkTakeBallInHands(k);
        }
    }
    if (t < 19)
        return;
    if (!holding(k)) {
        uint16_t m = mi->motionId;
        motStart(mi,
                 m == MOT_ID_GK_QUIET_RUN_OUT  ? MOT_ID_GK_RUN_OUT_LAND_EMPTY
                 : m == MOT_ID_GK_LAND_HOLDING ? MOT_ID_GK_LAND_EMPTY
                                               : MOT_ID_GK_GET_UP_AFTER_SAVE,
                 0.0f);
        // The new motion starts at time 0, so the tail's test for frame 18 would fail again; this
        // mark keeps the body test open.
        kb.throwTarget = 1;
    }
    actLandingVelocity(k);
    k->actSub = 4;
}

// The end of the landing motion.
void landed(PlayerObject *k, uint16_t m)
{
    MotionInstance *mi = k->motion.get();
    switch (m) {
    case MOT_ID_GK_LONG_SLIDE:
        motStart(mi, MOT_ID_GK_GET_UP_AFTER_SAVE,
                 0.0f);
        k->keeper.throwTarget = 1;
        break;
    // State and sub-state stay as they are, so landing() runs this second motion too, and its end
    // comes back here to the default case.
    case MOT_ID_GK_LAND_THEN_DROP: motStart(mi, MOT_ID_GK_DROP_ON_BALL, 30.0f); break;
    case MOT_ID_GK_LAND_HOLDING:
    case MOT_ID_GK_QUIET_RUN_OUT:
        motChainNext(mi);
        enter(k, ACT_ST_GK_HOLD, 0);
        break;
    case MOT_ID_GK_LAND_EMPTY:
    case MOT_ID_GK_RUN_OUT_LAND_EMPTY: gkEnterReady(k); break;
    case MOT_ID_GK_GET_UP_AFTER_SAVE: gkLandFromDive(k); break;
    default:
        // State 133 finds this motion already running and steps it on from time 8 instead of
        // starting it again.
        motStart(mi, MOT_ID_GK_RISE_WITH_BALL, 8.0f);
        enter(k, ACT_ST_GK_RISE_WITH_BALL, 0);
        break;
    }
}

void landing(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    // Either hand-over ends this handler, but runOutTail() still runs in the same frame.
    if (mi->time <= keyTime(mi) + 18.0f && (gkDropOnBall(k) || gkSmotherHeldBall(k)))
        return;
    // The descent takes off velY per frame; past the window the height is set to 0 outright, so no
    // remainder keeps him off the ground.
    if (mi->time < static_cast<float>(gkMotionWindowEnd(k)))
        k->posY -= k->velY;
    else
        k->posY = 0.0f;
    motStepForward(mi);
    uint16_t m = mi->motionId;
    if ((m == MOT_ID_GK_QUIET_RUN_OUT || m == MOT_ID_GK_LAND_HOLDING) && mi->time >= keyTime(mi) &&
        iabs(trunc(k->posX)) >= 9497 && iabs(trunc(k->posZ)) <= 4904)
        motApplyMotionSpeed(k);
    else
        k->speed = k->speed * (k->bumped ? 85 : 92) / 100;
    if (m == MOT_ID_GK_RUN_OUT_LAND_EMPTY || m == MOT_ID_GK_LAND_EMPTY) {
        actGoForLooseBallLate(k);
        // Leaves the bone's position in matchState.contactPoint, from which the next line takes
        // the gather angle; a call that refills the point must not come between.
        mtPlayerBonePosition(k, 16);
        gkTryGather(k, mtAngleTo(k->posX, k->posZ, matchState.contactPointX, matchState.contactPointZ), 28, 4);
    }
    if (motIsFinished(mi))
        landed(k, m);
}

void slide(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    k->speed = k->speed * 95 / 100;
    if (mi->time >= 74.0f)
        actGoForLooseBall(k);
    gkTryGather(k, k->facing, 66, 4);
    if (motIsFinished(mi))
        gkEnterReady(k);
}

// The body test, the attacker's hurdle and the referee's look, every frame
// of sub-states 1 to 5.
void runOutTail(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    int32_t t = trunc(mi->time);
    gkKeepBallInArea(k);
    int32_t tf = k->targetFacing;
    // The ball bounces as off a mirror facing targetFacing, plus a random spread: with
    // targetFacing 0 and a ball travelling 0x9000, the reversed path lies 0x1000 to one side and
    // the result 0x1000 to the other, 0xf000.
    int32_t d = mtAngleTurnToward(ballDir(), tf, mtAngleDiff(tf, (ballDir() + 0x8000) & 0xffff)) + mtRandomSigned(6144);
    int32_t n = (t < 21 && tc() > 23 && owner() == 0) || ad(tf, ballDir()) < 65 ? 22 : 24;
    // Takes back the 22 that the angle clause may have given; the other clause needs tc() above 23
    // and cannot hold here.
    if (owner() == 0 && tc() < 17)
        n = 24;
    // Read before the hurdle and the body hit, which may change owner or holder, so the foul is
    // judged on the situation before contact.
    bool foulAllowed = owner() != 0 && !holding(k);
    gkAttackerHurdles(k);
    int32_t lift = gkParryLift();
    if (ad(tf, ballDir()) >= 80)
        lift += mtRandom(trunc(static_cast<float>(k->speed) / gameSettings.speedDivisor));
    if (kb.throwTarget || t >= 18 || ballSpeed() > 4096) {
        if (ballBodyHit(k, n, d & 0xffff, k->speed * 12 / 10, lift, 0))
            kb.throwTarget = 1;
    }
    // The referee looks on the motion's own time, not its whole frames: time
    // 19.5 is already past the window.
    if (!holding(k) && mi->time >= 12.0f && mi->time <= 19.0f) {
        // Called even where no foul can be judged; the mode tests below hold back the judgement
        // alone.
        int32_t o = gkMeetAttacker(k);
        bool judged = gameSettings.matchType != 5 || mtTrainingSceneSpecial();
        if (judged && o != 0 && foulAllowed && actModeTrainingOr8() == 0)
            judgeCollision(k, o);
    }
    mtPlayerBonePosition(k, 16);
    actBodyContactCheck(k);
    mtMotionContactPoint(k, mi->motionId, trunc(mi->time + 0.5f), k->facing, mi->mirror);
    actBodyContactCheck(k);
    mtPlayerMoveStep(k);
}

// State 134's decision: the coming-out try on every horizon, then the
// move-across try; 1 when one entered a state (whose handler has run).
bool riseDecision(PlayerObject *k)
{
    // Seven horizons, the farthest first, so an early start wins over a late one when both would
    // do.
    for (int32_t n = 12; n >= 0; n -= 2) {
        if (gkTryComeOut(k, n) || gkTryMeetPassingBall(k)) {
            gkStateDispatch(k);
            return true;
        }
    }
    return false;
}

}  // namespace

void gkState145(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    mtPlayerMotionFlagSet(k->id, 1);
    actStaminaAdd(k, -1000);
    switch (k->actSub) {
    case 0:
        k->actSub = 1;
        mtPlayerMoveStep(k);
        return;
    case 1: takeOff(k); break;
    case 2: flight(k); break;
    case 3: meetBall(k); break;
    case 4: landing(k); break;
    case 5: slide(k); break;
    default: break;
    }
    runOutTail(k);
}

void gkState133(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    actStaminaAdd(k, -400);
    if (k->actSub == 0) {
        if (!holding(k)) {
            enter(k, ACT_ST_GK_RISE, 0);
            gkState134(k);
            return;
        }
        if (mi->motionId == MOT_ID_GK_RISE_WITH_BALL)
            motStepForward(mi);
        else
            motStart(mi, MOT_ID_GK_RISE_WITH_BALL, 0.0f);
        k->actSub = 1;
        gkKeepBallInArea(k);
        return;
    }
    motStepForward(mi);
    if (holding(k)) {
        if (motIsFinished(mi)) {
            // Starting at the motion's own frame count puts him in its final pose at once.
            motStart(mi, MOT_ID_GK_HOLD_BALL, static_cast<float>(motFrameCount(MOT_ID_GK_HOLD_BALL)));
            enter(k, gkMatch.shootoutKeeperLive ? ACT_ST_GK_KICK_OUT : ACT_ST_GK_HOLD, 0);
            return;
        }
    } else if (motIsAtFrame(mi, 12.0f)) {
        enter(k, ACT_ST_GK_RISE, 0);
        return;
    }
    gkKeepBallInArea(k);
}

void gkState134(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    if (k->actSub == 0) {
        motStart(mi, MOT_ID_GK_GET_UP_NO_BALL, 0.0f);
        k->actSub = 1;
        k->speed = 0;
    } else {
        motStepForward(mi);
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_KEEPER_STAND, 0.0f);
            k->keeper.standX = static_cast<float>(trunc(k->posX));
            k->keeper.standZ = static_cast<float>(trunc(k->posZ));
            enter(k, ACT_ST_GK_READY, 0);
        }
    }
    if (riseDecision(k))
        return;
    // Turns by at most 1024 a frame: a gap of 3000 closes in three frames.
    k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->keeper.faceAngle, k->facing, 1024));
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
}
