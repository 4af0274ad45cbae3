// The partner at a two-man set piece (waiting, stepping away, the touch,
// the dummy run) and the taker after the partner's touch.
#include "prg/match/restart/taker_local.h"
#include "prg/match/core/act_states.h"

#include <cstdlib>

// ---------------------------------------------------------------------------
// The partner.

void spPartnerWaits(PlayerObject *p)
{
    look(p, 7);
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    PlayerObject *k = kicker();
    // The partner leaves only once the taker is in his own set-piece state and closer than 896
    // units to the ball; the distances are compared squared, so no root is taken.
    if (mtSetPiece.partnerStepsAway && k && k->actState == ACT_ST_SET_PIECE_TAKER &&
        csBallDistSq(k) < 896.0f * 896.0f) {
        startMotion(p, MOT_ID_STEP_AWAY, 8.0f, 6);
        p->speed = 0;
        // Half a turn is 32768, so he moves backwards while his facing stays as it was; the cast
        // wraps the result, for example facing 8192 gives heading 40960.
        p->heading = uint16_t(p->facing - 32768);
        motApplyClipSpeed(p);
        p->actSub = 56;
    }
}

void spPartnerStepsAway(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motApplyMotionSpeed(p);
    // The step-away clip is cut short at frame 36. Another motion plays to its end, such as the
    // one spDummyRun chains to when it sets sub-state 56.
    bool done = mi->motionId == MOT_ID_STEP_AWAY ? motIsAtFrame(mi, 36.0f) != 0 : motIsFinished(mi) != 0;
    if (done) {
        startMotion(p, MOT_ID_STAND, 0.0f, 4);
        p->speed = 0;
        p->actSub = 57;
    }
}

void spIdles(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    if (phase() != MT_PHASE_FREE_KICK) {
        look(p, 1);
        csEnter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Runs in three stages: he loops his motion until waitFrames is zero, starts action 9, then plays
// it through the touch at its key frame, which also sets the taker going.
void spTwoManTouch(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    if (p->waitFrames != 0) {
        look(p, 1);
        motLoopCycle(mi);
        motApplyMotionSpeed(p);
        return;
    }
    // The frame that starts the touch motion returns at once, so the key-frame tests below read
    // only a clip that is already action 9.
    if (special(p) != 9) {
        startSpecial(p, 9, 0.0f, 4);
        mtCam.shotCueSet(3);
        return;
    }
    int32_t key = csKeyTime(p);
    if (csClipTime(p) < float(key)) {
        look(p, 1);
    } else {
        look(p, 2);
        mtPlayerMotionParamSet(p->id, matchState.kickerId);
    }
    motApplyMotionSpeed(p);
    if (csClipTime(p) > float(key - 4))
        mtSetPiece.partnerLookPending = 0;
    if (motIsAtFrame(mi, float(key))) {
        if (computer(p))
            p->match.kickPower = 8;
        // A computer partner has just been given power 8, which makes the spin -1664 and the kick
        // speed 2560; with mirrorStyle the direction swings 2560 angle units, about 14 degrees, to
        // the side his motion is mirrored to.
        int32_t power = p->match.kickPower;
        ballObject.curveCount = 0;
        ballObject.spin = -48 * power - 1280;
        int32_t dir = p->facing;
        if (mtSetPiece.mirrorStyle)
            dir += (mi->mirror ? -1 : 1) * 320 * power;
        ballKick(p, dir, 176 * power + 1152, 0, 0);
        ballObject.contactSkip = 8;
        ballContactKindSet(1);
        // The prediction has to follow the kick, as it works from the ball's new motion.
        ballPredictPath(100);
        mtSetPieceResetPlay();
        PlayerObject *k = kicker();
        if (k) {
            int32_t style = k->match.setPieceStyle;
            // A taker of style 2 is left in his present sub-state; styles 3, 4 and 6 set off after
            // a 12-frame wait, the others without one.
            if (style != 2) {
                k->waitFrames = uint8_t(style == 3 || style == 4 || style == 6 ? 12 : 0);
                k->actSub = 63;
            }
        }
    }
    if (csClipTime(p) > float(key))
        matchState.setPieceTouchMark[p->team & 1][actIndexInSide(p) % 11] = 2;
    if (motIsFinished(mi)) {
        startMotion(p, MOT_ID_STAND, 0.0f, 4);
        p->speed = 0;
        p->actSub = 60;
    }
}

static void turnByStep(PlayerObject *p)
{
    // A mirrored motion turns the opposite way, and the cast keeps the angle within 16 bits.
    int32_t s = mot(p)->mirror ? -1 : 1;
    p->facing = uint16_t(p->facing + s * p->turnStep);
}

void spDummyRun(PlayerObject *p)
{
    if (p->waitFrames != 0)
        return;
    p->ballTouchState = 3;
    MotionInstance *mi = mot(p);
    // The action is read before the motion advances, so a clip change during this frame is handled
    // on the next call.
    uint16_t a = special(p);
    motStepForward(mi);
    if (a == 8) {
        if (spAtWindowStart(p)) {
            int32_t s = mi->mirror ? -1 : 1;
            // The facing expected at contact is today's facing plus the turn still to come: with
            // contact at frame 16, time 10 and step 200, an unmirrored run aims 1200 units further
            // round.
            int32_t left = int32_t(matchState.contactFrame) - csTime(p);
            actAimContactAtBall(p, uint16_t(p->facing + s * left * p->turnStep), csTime(p), matchState.contactFrame, 0);
        }
        turnByStep(p);
        motApplyMotionSpeed(p);
        PlayerObject *k = kicker();
        // Frame 28 of the dummy run releases the taker, but only from sub-state 59; in another
        // sub-state he is not disturbed.
        if (motIsAtFrame(mi, 28.0f) && k && k->actState == ACT_ST_SET_PIECE_TAKER && k->actSub == 59)
            k->actSub = 2;
        if (motIsFinished(mi)) {
            motChainNext(mi);
            p->actSub = 56;
        }
    } else if (a == 5) {
        turnByStep(p);
        motApplyMotionSpeed(p);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            csEnter(p, ACT_ST_STAND, 0);
        }
    }
}

void spAfterTouch(PlayerObject *p)
{
    motStepForward(mot(p));
    matchState.setPieceTouchMark[p->team & 1][actIndexInSide(p) % 11] = 2;
    // He stays here, renewing his touch mark each frame, until somebody else is the last toucher.
    if (matchState.lastTouchers[0] != p->id)
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
}

// ---------------------------------------------------------------------------
// The taker after a touch.

void spTakerAfterTouch(PlayerObject *p)
{
    mtSetPieceRunUp(p);
    // This close to the ball the chosen kind no longer matters: the loose-ball state takes over
    // before the switch is reached.
    if (csBallDistSq(p) < 256.0f * 256.0f) {
        csEnter(p, ACT_ST_LOOSE_BALL, 0);
        return;
    }
    switch (kindOf(p)) {
    case 1:
        spKickStateHandOver(p);
        csEnter(p, p->match.kickVariant == 1 ? ACT_ST_LOFT : ACT_ST_KICK, 0);
        break;
    case 2: csEnter(p, ACT_ST_PASS, 8); break;
    case 4:
        if (mtSetPiece.mirrorStyle) {
            csEnter(p, ACT_ST_SHOOT, 1);
        } else {
            if (computer(p))
                mtSetPieceCpuShotAim(p);
            mtSetPieceKickPower(p);
            // The kind is set again after the power call, so the shot goes on as kind 4 whatever
            // that call leaves there.
            kindOf(p) = 4;
            p->actSub = 7;
        }
        break;
    // With another kind he keeps his sub-state, and the distance and kind are tested again on the
    // next call.
    default: break;
    }
}

void spTakerHolds(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    look(p, 1);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
}

void spRunsOntoTouch(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    if (mi->motionId == MOT_ID_ACCELERATE_ONTO_BALL) {
        // The speed comes from the frame count, not the clip: 3072 on the first frame, then 256
        // more on each one.
        p->speed = (int32_t(p->act.stateCount) + 12) * 256;
        p->act.stateCount += 1;
        motStepForward(mi);
        // The decision waits until the blend is over; spTakerAfterTouch then acts on it in the
        // same frame.
        if (!mi->fading) {
            if (computer(p)) {
                mtSetPieceCpuDecide(p);
                p->inputKept = p->inputPressed;
            }
            p->actSub = 58;
            spTakerAfterTouch(p);
        }
        return;
    }
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    if (p->waitFrames == 0) {
        p->facing = uint16_t(csAngleToAhead(p, 40));
        motBlendTo(mi, MOT_ID_ACCELERATE_ONTO_BALL, 16.0f, 8);
        mi->mirror ^= 1;
        // The count must start from zero here, or the speed ramp above would begin too fast.
        p->act.stateCount = 0;
    }
}
