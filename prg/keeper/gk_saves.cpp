// The saves made without a full dive: the catching, collecting and blocking
// motions of state 135, and the punch, the tip over the bar and the overhead
// saves of state 159.  Each lays its motion out so that its key frame meets
// the ball, and at the key frame takes the ball in the hands, scoops it
// along, punches or blocks it away, or loses it.
#include <algorithm>
#include <cmath>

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

// Plays the keeper's standing and jumping saves as motions timed to meet the ball at a key frame,
// with the motion number choosing the outcome. State 135 starts a motion prepared beforehand,
// handles the ball once at the key frame, then follows through to hold, carry, rush or ready.
// State 159 works out start time, speed and lift itself before it takes the same path. Contact
// calls leave their result in the shared matchState.contactPoint, so it has to be read or copied
// before the next such call.
int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
bool holds(const PlayerObject *k) { return holder() == k->id; }
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
void flag(const PlayerObject *k) { mtPlayerMotionFlagSet(k->id, 1); }

// The ball put back on its path point of this frame.
void ballToEntry0()
{
    ballObject.posX = px(0);
    ballObject.posY = py(0);
    ballObject.posZ = pz(0);
}

// ---------------------------------------------------------------------------
// State 135.

void start135(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    flag(k);
    k->facing = k->targetFacing;
    gkCallOff(k, mate(k), 1);
    uint16_t m = k->keeper.diveMotion;
    // The start time is taken from the instance itself, so whoever enters the state must already
    // have put the right time there.
    motStartAtTime(mi, m, mi->time);
    motBlendSelf(mi, 8);
    k->posY = 0.0f;
    float vy = 0.0f;
    // These motions may shift him vertically to fit the ball: the height gap at n frames is spread
    // over n. A gap of -20 over 10 frames gives -2; -50 would give -5 and is held at -2. Other
    // motions stay at height 0.
    if (inRange(m, 374, 377) || m == 385 || m == 388 || m == 392 || m == 510 || inRange(m, 910, 912)) {
        int32_t n = F(12);
        mtMotionContactHeight(k, m, 12);
        vy = (py(n) - matchState.contactPointY) / static_cast<float>(n);
        vy = std::clamp(vy, -2.0f, m == 911 || m == 912 ? 3.0f : 2.0f);
    }
    k->velY = vy;
    k->keeper.holdStill = 0;
    k->actSub = 1;
}

// Motion 382 knocks a hard ball on instead of catching it; 1 when it did.
bool knockOn(PlayerObject *k)
{
    int32_t ph = phase();
    if (!((ph == MT_PHASE_IN_PLAY || ph == MT_PHASE_GOAL) && ballSpeed() > 0x3c00 && tc() < 89))
        return false;
    // A success in the ability roll prevents the knock, and otherwise one chance in three remains.
    // The ball must be lower than 80; keyFrame135() has just set its height to the contact
    // point's.
    if (mtRandomPercent(static_cast<int16_t>(keeperAbility(k))) || mtRandom(3) != 0 || !(ballObject.posY > -80.0f))
        return false;
    ballKickSpin(k, k->facing, 0xc00 + mtRandom(0x300), 2);
    matchState.ballOwnerId = k->id;
    gkParryBall(k);
    ballObject.contactSkip = 16;
    matchState.sideDefending[k->team & 1] = 0;
    ballContactKindSet(0);
    return true;
}

// Motions 374-377 scoop the ball along in front of him.
void scoop(PlayerObject *k, uint16_t m)
{
    int32_t dir = k->facing, speed;
    if (m == 376 || m == 377) {
        dir = k->facing - mirrorSign(k) * 0x2000;
        // Far out towards either end the sideways direction is first turned by up to 0x3800
        // towards aimDir.
        if (std::fabs(px(0)) > 12953.0f)
            dir = mtAngleTurnToward(dir & 0xffff, k->aimDir, 0x3800);
        // The cap cuts the random part: a ball at 0x4000 adds up to 2047 to 3072, but no more than
        // 4096 comes out.
        speed = actMinInt(0xc00 + mtRandom(ballSpeed() / 8), 0x1000);
    } else if (m == 374) {
        speed = 0x400 + mtRandom(ballSpeed() / 8);
    } else {
        speed = 0x600;
    }
    int32_t wobble = mtRandomSigned(0x800);
    ballKickSpin(k, (dir + wobble) & 0xffff, speed, mtRandom(6) - 26);
    matchState.ballOwnerId = k->id;
    gkParryBall(k);
    // Undoes the contact height that keyFrame135() wrote into the ball, so it travels on from its
    // path point.
    ballToEntry0();
    k->speed = k->speed * 8 / 10;
    // He counts as holder although the ball runs along the ground. followThrough135() ends this
    // after time 26 for 374, 376 and 377, and ending135() clears what is left, as for 375.
    matchState.ballHolderId = k->id;
    matchState.touchCount = 16;
    matchState.sideDefending[k->team & 1] = 0;
    ballObject.spin = -0x1000 - mtRandom(2048);
    ballContactKindSet(0);
}

// Motions 910-912 block the ball away off the body.
void block(PlayerObject *k, uint16_t m)
{
    // A ball at 16384 leaves at 2048 + 12288 = 14336, or at 11264 for motion 912.
    int32_t speed = ballSpeed() / 8 + (m == 912 ? 0x2400 : 0x3000);
    int32_t dir = k->facing - mirrorSign(k) * 0x1400 + mtRandomSigned(0x800);
    ballKickSpin(k, dir & 0xffff, speed, 0x30 + mtRandom(8));
    gkParryBall(k);
    ballToEntry0();
    matchState.touchCount = 0;
    matchState.sideDefending[k->team & 1] = 0;
    ballObject.spin = 0x100 - mtRandom(1024);
    ballContactKindSet(0);
}

// Any other motion: held in the hands, or fumbled away.
void catchOrFumble(PlayerObject *k, float cx, float cy, float cz)
{
    if (gkFumbleRoll(k) == 0) {
        // Passing the fumble roll is not enough: a very fast loose ball arriving within 16 frames
        // while his side is defending goes on untouched. He still slows down as after a catch.
        bool tooHot = ballSpeed() > 0x6000 && matchState.sideDefending[k->team & 1] == 1 && owner() == 0 && tc() <= 16;
        if (!tooHot) {
            gkTakeBallInHands(k);
            ballObject.posX = cx;
            // Halfway between path and hands softens the jump: -100 and -140 give -120.
            ballObject.posY = (py(0) + cy) / 2.0f;
            ballObject.posZ = cz;
            ballObject.handFrames = 7;
        }
        k->speed = k->speed * 9 / 10;
        return;
    }
    int32_t dir = k->facing + mtRandomSigned(0x2000);
    int32_t speed = 0x800 + mtRandom(2048);
    ballKickSpin(k, dir & 0xffff, speed, mtRandom(24) - 16);
    gkParryBall(k);
}

// Runs on the key frame and moves on to sub-state 2 whether or not the hands reach the ball, so
// there is a single attempt. Motion 910 reaches 96, the others 160.
void keyFrame135(PlayerObject *k)
{
    uint16_t m = motionOf(k);
    if (gkHandsReachBall(k, m == 910 ? 96 : 160)) {
        // Copied first, because the calls that follow may refill the shared contact point.
        float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
        bool knocked = false;
        if (m == MOT_ID_PICK_UP_BALL || inRange(m, 374, 377) || inRange(m, 910, 912))
            ballObject.posY = cy;
        if (m == MOT_ID_PICK_UP_BALL)
            knocked = knockOn(k);
        if (inRange(m, 374, 377))
            scoop(k, m);
        else if (inRange(m, 910, 912))
            block(k, m);
        else if (!knocked)
            catchOrFumble(k, cx, cy, cz);
    }
    // He has the ball but still travels well away from where he faces, so the collecting motion is
    // swapped for the turning one, entered at time 20.
    if (holds(k) && m == 378 && k->speed > 2048 && ad(k->facing, k->heading) >= 96) {
        motStart(k->motion.get(), MOT_ID_GK_TURN_AFTER_COLLECT, 20.0f);
        motBlendSelf(k->motion.get(), 4);
    }
    if (owner() != k->id)
        k->bumped = 3;
    actLandingVelocity(k);
    k->actSub = 2;
}

void run135(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    flag(k);
    motStepForward(mi);
    gkCallOff(k, mate(k), 1);
    actTurnFacing(k, k->turnStep);
    k->posY += k->velY;
    // A loose ball just touched sends him after it; the rest of the frame
    // waits only when he was sent.  Out of play (or told to stay) nobody is
    // sent, and a frame skipped there could be the one that passes the key
    // frame: he would never reach it again and rise by vy for good.
    if (owner() == 0 && tc() < 5 && actGoForLooseBall(k))
        return;
    if (motIsAtKeyFrame(mi))
        keyFrame135(k);
}

void motionSpeed135(PlayerObject *k, uint16_t m)
{
    MotionInstance *mi = k->motion.get();
    float t = mi->time;
    switch (m) {
    case 374:
        if (t >= 23.0f)
            motReduceSpeed(k, 1024);
        break;
    case 375:
        if (t < 22.0f)
            k->speed = k->speed * 90 / 100;
        else
            motReduceSpeed(k, 1024);
        break;
    case 376:
    case 377:
        if (t > 20.0f)
            k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->ballAngle, k->facing, 1024));
        motApplyMotionSpeed(k);
        if (m == 376)
            actGoForLooseBallLate(k);
        break;
    case 380:
        if (t < 26.0f) {
            // Set again on each frame up to time 26, so the count cannot run out during this part
            // of the motion.
            ballObject.handFrames = 4;
            k->speed = k->speed * 92 / 100;
        } else {
            motReduceSpeed(k, 512);
        }
        break;
    default:
        motApplyMotionSpeed(k);
        break;
    }
}

// The scoops end with the ball in front of him: the holder mark is cleared before he goes into the
// rush state. Otherwise the ball in his hands decides, and without it he returns to ready.
void ending135(PlayerObject *k, uint16_t m)
{
    MotionInstance *mi = k->motion.get();
    if (inRange(m, 374, 377)) {
        if (holds(k))
            matchState.ballHolderId = 0;
        motStart(mi, MOT_ID_STAND_WATCH, 8.0f);
        motBlendSelf(mi, 6);
        k->motionDir = k->keeper.faceAngle;
        k->heading = k->facing;
        enter(k, ACT_ST_GK_RUSH, 0);
        return;
    }
    if (!holds(k)) {
        gkEnterReady(k);
        return;
    }
    motChainNext(mi);
    // motChainNext has just replaced the motion, so the state is chosen by what follows the save,
    // not by the save itself.
    if (mi->motionId == MOT_ID_CARRY_BALL_TO_SPOT)
        enter(k, ACT_ST_GK_CARRY, 17);
    else
        enter(k, ACT_ST_GK_HOLD, 0);
}

void followThrough135(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    if (mi->time < static_cast<float>(gkMotionWindowEnd(k)))
        k->posY -= k->velY;
    else
        k->posY = 0.0f;
    uint16_t m = motionOf(k);
    if (m == 374 || m == 376 || m == 377) {
        if (mi->time > 26.0f && holds(k)) {
            matchState.ballHolderId = 0;
            actGoForLooseBall(k);
        }
    } else if (m != 375 && !inRange(m, 910, 912) && !holds(k)) {
        actGoForLooseBall(k);
    }
    if (!motIsFinished(mi)) {
        motionSpeed135(k, m);
        return;
    }
    ending135(k, m);
}

// ---------------------------------------------------------------------------
// State 159.

bool punch(uint16_t m) { return m == 409 || m == 410; }

// The lay-out's contact point of the motion at half-frame 12: the angle from
// it to the ball's 12-frame point and the speed its distance needs.
struct Reach {
    int32_t a;
    int32_t need;
    int32_t vy;
};

// The contact point is taken at motion time 12 and the ball at n frames; layOut159() starts the
// motion so that both moments coincide.
Reach reachFor(PlayerObject *k, uint16_t m, int32_t mirror, int32_t n)
{
    contactPoint(k, m, 12, k->targetFacing, mirror);
    Reach r;
    r.a = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(n), pz(n));
    r.need = neededSpeed(contactDist(px(n), pz(n)), n);
    r.vy = liftSpeed(py(n) - matchState.contactPointY);
    return r;
}

// Needed after a change of motion, since the new one has its contact point at another height;
// overwrites the shared contact point.
int32_t verticalAgain(PlayerObject *k, uint16_t m, int32_t n)
{
    mtMotionContactHeight(k, m, 12);
    return liftSpeed(py(n) - matchState.contactPointY);
}

// Sub-state 0; false when the punch is given up (the frame ends at once).
bool layOut159(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    int32_t n = F(12);
    uint16_t m = k->keeper.diveMotion;
    flag(k);
    gkSaveFacing(k, n);
    int32_t mirror;
    if (punch(m)) {
        if (ad(ballDir(), mtAngleTo(k->posX, k->posZ, px(n), pz(n))) > 63) {
            gkFinishAction(k);
            return false;
        }
        mirror = actMotionMirrorCloser(k, m, 12, k->targetFacing, n);
    } else {
        // The 16-bit subtraction wraps, so the side comes out right across zero: target 0x1000 and
        // face 0xf000 differ by 0x2000 and mirror; swapped, they give 0xe000 and do not.
        mirror = static_cast<uint16_t>(k->targetFacing - k->keeper.faceAngle) <= 0x8000 ? 1 : 0;
    }
    Reach r = reachFor(k, m, mirror, n);
    // Motion 371 cannot carry him quickly against his facing, so he gives up for the ready state.
    // Returning true still lets frameEnd159() run.
    if (m == 371 && ad(k->targetFacing, r.a) >= 96 && r.need > 4096) {
        enter(k, ACT_ST_GK_READY, 0);
        return true;
    }
    // The motion time covered in n frames; starting that much before 12 brings the contact pose
    // round exactly when the ball arrives. With n 10 and a step of 1.2 the start is 0.
    float back = static_cast<float>(n) * motTimeStep;
    mi->mirror = static_cast<uint8_t>(mirror);
    motStartAtTime(mi, m, 12.0f - back);
    motBlendSelf(mi, 4);
    int32_t vy = r.vy;
    int32_t t = k->tiredness;
    // A punch keeps his run: the present speed, capped by tiredness and at least 3072, but never
    // above the need. At tiredness 100 the cap is 5200, so speed 6000 with a need of 9000 gives
    // 5200.
    if (punch(m))
        k->speed = actMinInt(r.need, actMaxInt(actMinInt(k->speed, 6400 - 12 * t), 3072));
    else
        k->speed = r.need;
    if (m == 371 && k->speed > 4352 - 12 * t && ad(k->facing, r.a) <= 32) {
        m = 505;
        motStartAtTime(mi, m, 12.0f - back);
        // Motion 505 has its own contact point, so direction, speed and lift are worked out again
        // before heading is set from them below.
        r = reachFor(k, m, mirror, n);
        k->speed = r.need;
        vy = r.vy;
    }
    k->heading = static_cast<uint16_t>(r.a);
    if (m == 365 && ad(k->targetFacing, r.a) >= 96 && k->speed > 1152) {
        motStartAtTime(mi, MOT_ID_GK_TURN_AFTER_COLLECT, mi->time);
        actAimContactAtBall(k, k->targetFacing, 0, n, 0);
        vy = verticalAgain(k, MOT_ID_GK_TURN_AFTER_COLLECT, n);
    }
    k->velY = static_cast<float>(motClampInt(vy, 0, -1024));
    k->posY = 0.0f;
    k->motionSpeed = k->speed;
    k->bumped = 0;
    // Spreads the turn over the frames left to contact: 6144 over 12 frames is 512 a frame.
    k->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(k, k->targetFacing, n));
    k->actSub = 1;
    return true;
}

void keyFrame159(PlayerObject *k)
{
    uint16_t m = motionOf(k);
    if (!punch(m)) {
        if (gkHandsReachBall(k, 96)) {
            if (gkFumbleRoll(k) == 0) {
                gkTakeBallInHands(k);
            } else {
                int32_t dir = k->facing + mtRandomSigned(0x2000);
                int32_t speed = 0x800 + mtRandom(2048);
                ballKickSpin(k, dir & 0xffff, speed, 16 + mtRandom(32));
                gkParryBall(k);
            }
        }
    } else if (gkHandsReachBall(k, 96)) {
        int32_t dir, speed;
        // Two punches in three go back where the ball came from; far out at either end it is
        // always so.
        bool back = mtRandom(3) != 0 || std::fabs(k->posX) >= 13177.0f;
        if (back) {
            dir = ballDir() - 0x8000 + mtRandomSigned(0x3400);
            speed = mtRandom(2048) - 512;
        } else {
            dir = ballDir() + mtRandomSigned(0x2800);
            speed = 0x300 + mtRandom(4096);
        }
        // Motion 410 punches a quarter turn to the side instead, but keeps the speed drawn above.
        if (m == 410)
            dir = k->facing - mirrorSign(k) * 0x4000 + mtRandomSigned(0x1800);
        int32_t lift = 44 + mtRandom(16);
        ballRebound(k, dir & 0xffff, lift, speed);
        gkParryBall(k);
    }
    // Set after a miss too: the motion goes on to its landing and the hands are not tried again.
    k->bumped = 3;
    actLandingVelocity(k);
    k->motionSpeed = k->speed;
    k->actSub = 3;
}

void afterContact159(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t m = motionOf(k);
    motStepForward(mi);
    if (m == 366) {
        // A quarter turn is spread over twice syncEnd: at syncEnd 20 it is 16384 / 40 = 409 a
        // frame. A zero length becomes 1 to avoid dividing by zero.
        int32_t w = 2 * mi->record.syncEnd;
        k->turnStep = static_cast<uint16_t>(0x4000 / (w > 0 ? w : 1));
        k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * k->turnStep);
        motApplyMotionSpeed(k);
    } else if (m == 365 || m == 371 || m == 410) {
        motApplyMotionSpeed(k);
    } else {
        k->speed = k->speed * 98 / 100;
    }
    k->posY -= k->velY;
    // Stops him at the ground when a step overshoots it: at height -2 with velY -3 the result 1
    // becomes 0.
    if ((k->velY < 0.0f && k->posY > 0.0f) || (k->velY > 0.0f && k->posY < 0.0f))
        k->posY = 0.0f;
    if (m == 365) {
        if (mi->time < static_cast<float>(gkMotionWindowEnd(k)))
            return;
        if (gkPlayerCrowding(k)) {
            motStart(mi, MOT_ID_GK_OVERHEAD_CROWDED, 0.0f);
            motBlendSelf(mi, 6);
            // The time is set after the new motion has been started, so that he enters it at the
            // end of its window and not at the beginning.
            mi->time = static_cast<float>(gkMotionWindowEnd(k));
            enter(k, ACT_ST_GK_JUMP, 4);
        } else {
            k->actSub = 4;
        }
        return;
    }
    if (mi->time >= static_cast<float>(2 * mi->record.syncEnd))
        k->actSub = 4;
}

void run159(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    switch (k->actSub) {
    case 1:
    case 2:
        flag(k);
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        if (k->actSub == 1) {
            // Height and key frame are handled in sub-state 2 only, so he stays on the ground
            // until time 5.
            if (mi->time >= 5.0f)
                k->actSub = 2;
            break;
        }
        k->posY += k->velY / gameSettings.speedDivisor;
        if (motIsAtKeyFrame(mi))
            keyFrame159(k);
        break;
    case 3:
        afterContact159(k);
        break;
    case 4:
        motStepForward(mi);
        k->posY = 0.0f;
        motApplyMotionSpeed(k);
        if (motIsFinished(mi)) {
            if (!holds(k)) {
                gkEnterReady(k);
            } else {
                motChainNextBlend(mi);
                enter(k, ACT_ST_GK_HOLD, 0);
            }
        }
        break;
    case 5:
        motStepForward(mi);
        motApplyMotionSpeed(k);
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_GK_TAKE_IN_HANDS, static_cast<float>(motFrameCount(MOT_ID_GK_TAKE_IN_HANDS)));
            enter(k, ACT_ST_GK_HOLD, 0);
        }
        break;
    default:
        break;
    }
}

void frameEnd159(PlayerObject *k)
{
    // Repeated while he holds the ball, which renews the hold on the frames after the catch as
    // well.
    if (holds(k))
        gkTakeBallInHands(k);
    mtPlayerMoveStep(k);
    int32_t d = ballDir() + 0x8000 + mtRandomSigned(0x1000);
    // Strongest when he moves straight against the ball: at speed 4000 the push is 2666, and with
    // an angle of 64 it falls to 2333.
    int32_t speed = (128 - ad(d, k->heading) / 4) * k->speed / 192;
    // The division also flips the sign: a vertical speed of 1880 gives -10 before the random part.
    int32_t lift = trunc(ballObject.vertSpeed) / -188 - mtRandom(8);
    ballBodyHit(k, 22, d & 0xffff, speed, lift, 0);
    gkKeepBallInArea(k);
}

}  // namespace

void gkState135(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (phase() != MT_PHASE_IN_PLAY)
        k->keeper.mayUseHands = 1;
    // Worked out before the handler runs, so a value that the key frame writes holds for the rest
    // of this frame and is replaced on the next.
    if (phase() == MT_PHASE_IN_PLAY && tc() <= T(k, 23))
        k->bumped = 3;
    else
        k->bumped = k->actSub >= 2 && owner() != k->id ? 3 : 0;
    actStaminaAdd(k, -600);
    switch (k->actSub) {
    case 0:
        start135(k);
        break;
    case 1:
        run135(k);
        break;
    case 2:
        followThrough135(k);
        break;
    default:
        break;
    }
    // The motion is read again here because the handler may have changed it. The bone's position
    // has to be filled in before the contact check.
    if (inRange(motionOf(k), 910, 912)) {
        mtPlayerBonePosition(k, 18);
        actBodyContactCheck(k);
    }
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
}

void gkState159(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    if (k->actSub == 0) {
        // A punch given up has already finished the action, so the body hit and move step are
        // skipped.
        if (!layOut159(k))
            return;
    } else {
        run159(k);
    }
    frameEnd159(k);
}
