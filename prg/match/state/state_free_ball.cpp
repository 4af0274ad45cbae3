// The sub-states of free running (state 1) in which the player has the ball
// at his feet without a dribbling move: the plain run with the ball (16,
// entered through 18 and 19) with its touches, turns, shielding and the
// knock-on into a sprint; the short touch on after a move (20); collecting a
// ball knocked ahead (55, 56) and taking on a ball laid in front (64, 72).
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_free.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

// Callers subtract F / 10 from an approach rate, so a higher ability gives a smaller rate: 75
// takes off 7, because the division drops the remainder.
int32_t F(const PlayerObject *p) { return actAbility(p, 2, 7, 50); }
int32_t technique(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
// The standard speed approach toward V (none for V = 0).
void approach(PlayerObject *p, int32_t V)
{
    // Zero is how the speed step says that the motion has already set its own speed. Without this
    // test a sprint or a strafe would be braked toward a standstill in the same frame.
    if (V != 0)
        motApproachSpeedPlain(p, V, p->tiredness - F(p) / 10 + 28);
}
void approachRate(PlayerObject *p, int32_t V, int32_t rate) { motApproachSpeedPlain(p, V, rate); }
// The product is formed in 32 bits before the division, so v times n has to fit. The remainder is
// dropped: 70 percent of 4351 is 3045.
int32_t pct(int32_t v, int32_t n) { return v * n / 100; }
int32_t vAbs(float v) { return std::abs(tI(v)); }
bool inList(uint16_t m, std::initializer_list<int> l)
{
    for (int x : l)
        if (m == x)
            return true;
    return false;
}
int32_t dropSpeed(const PlayerObject *p)
{
    // Going after the ball never asks for more than his normal run speed, however far the ball has
    // got away.
    int32_t v = tI(actSpeedToCatchBall(p));
    return v < p->runSpeed ? v : p->runSpeed;
}
int32_t runTouchBase(const PlayerObject *p)
{
    // The mean of the wanted and the present speed, plus twice an ability term: better dribbling
    // lengthens the touch, better control shortens it. With run speed 5000, speed 4000, control 70
    // and dribbling 80 it is 4500 + 2580 = 7080.
    return (p->runSpeed + p->speed) / 2 + (1280 - ctl(p) + drb(p)) * 2;
}
int32_t sprintKnock(const PlayerObject *p)
{
    int32_t C = ctl(p), D = drb(p);
    // Control trims the knock through the factor 366 - C / 2. With C and D at 80, top speed 7000
    // and speed 6000, the half sum is 6407, times 326 / 256 is 8158, and with 1280 added the knock
    // is 9438.
    return ((3 * D + p->topSpeed - 425 + p->speed) / 2) * (366 - C / 2) / 256 + 1280;
}
void loseOwnership(PlayerObject *p)
{
    // The test keeps him from wiping out another player's ownership; zero stands for a ball
    // without an owner.
    if (owns(p))
        matchState.ballOwnerId = 0;
}

// ---------------------------------------------------------------------------
// Sub-state 16: running with the ball.

// The motion and the readings the speed by motion starts from.
struct CarrySpeed {
    MotionInstance *mi;
    // The id read at the start of the step. It stays the same when a helper changes the motion, so
    // code that needs the new motion has to ask mid(p) again.
    uint16_t m;
    // A squared distance, so the limits it is compared with are written as squares too, such as
    // 320u * 320u.
    uint32_t Q4;
    int32_t o, bs;
};

// A motion of its own gave the speed V: store it and stop looking.
bool speedFound(int32_t &V, int32_t v)
{
    // The result is always true because V alone cannot tell "found, and it is zero" from "not
    // found".
    V = v;
    return true;
}

// The run starts: from a stand, the sprint, the catch-up run and the run touch.
bool speedOnRunStart(PlayerObject *p, const CarrySpeed &c, int32_t &V)
{
    MotionInstance *mi = c.mi;
    uint16_t m = c.m;
    uint32_t Q4 = c.Q4;
    int32_t bs = c.bs;
    int32_t o = c.o;
    switch (m) {
    case 0:
        // He brakes first, then one of three things happens: a stick not pointing away gives the
        // catching speed, a slow drop speed leaves him standing with V at 0, and otherwise the run
        // starts. In the first case the motion is left alone here, and motionFixUp starts the run
        // once V reaches tired(p, 4352) or the ball is 320 or more away.
        motReduceSpeed(p, 1024);
        if (stick() && !actStickAwayFromFacing(p))
            return speedFound(V, tI(actSpeedToCatchBall(p)));
        V = dropSpeed(p);
        if (V < tired(p, 3840))
            return speedFound(V, 0);
        motStart(mi, MOT_ID_RUN_WITH_BALL, 0.0f);
        return speedFound(V, V);
    case MOT_ID_SPRINT:
        actSetRunRate(p, motGetClipRate(m));
        motApproachSpeedPlain(p, 3 * drb(p) + p->topSpeed - 937, p->accelRate - F(p) / 10 + 48);
        // The sprint ends when the ball is under 256 away, the modifier is released and the stick
        // is idle or close to his facing. The old motion time is handed over so that the stride
        // carries on from the same point.
        if (Q4 < 65536u && !(p->inputHeld & ACT_IN_MOD_B) && (!stick() || o <= 14))
            motChangeSynced(mi, MOT_ID_RUN_WITH_BALL, mi->time);
        return speedFound(V, 0);
    case MOT_ID_CATCH_UP_RUN:
        if (finished(p))
            motStartAtPhase(mi, MOT_ID_RUN_WITH_BALL, 0);
        else
            p->motionBusy = 1;
        // With run speed 5000: a ball at 4000, 300 away and the stick idle, gives 4000; at 340
        // away he runs at 5000; a ball at 6000, 400 away, gives 6600. The floor keeps a slow
        // distant ball from slowing him.
        V = p->runSpeed;
        if (Q4 < 320u * 320u && !stick() && bs < V)
            V = bs;
        if (Q4 > 352u * 352u) {
            V = pct(bs, 110);
            if (V < p->runSpeed)
                V = p->runSpeed;
        }
        return speedFound(V, V);
    case MOT_ID_RUN_TOUCH:
        V = actStickAwayFromFacing(p) ? dropSpeed(p) : p->runSpeed;
        // With the stick released and the ball slow he goes over to running onto it. Bit 0 of
        // looseBallChase then makes that run, and later the carry run, match the ball's speed.
        if (!stick() && p->dribbleExitTimer == 0 && bs < 4096) {
            p->afterMoveMark = gameSettings.frameRate;
            p->dribbleExitTimer = 8;
            motChangeSynced(mi, MOT_ID_RUN_ONTO_BALL, 0.0f);
            p->act.looseBallChase |= 1;
        } else if (V >= p->runSpeed - 256 && p->speed >= p->runSpeed - 256) {
            motChangeSynced(mi, MOT_ID_RUN_WITH_BALL, mi->time);
        }
        return speedFound(V, V);
    default:
        return false;
    }
}

// The special runs: the barge, the strafes, the drag back and the runs onto
// the ball.
bool speedOnSpecialRun(PlayerObject *p, int32_t R, bool *shieldBroken, const CarrySpeed &c, int32_t &V)
{
    MotionInstance *mi = c.mi;
    uint16_t m = c.m;
    uint32_t Q4 = c.Q4;
    int32_t bs = c.bs;
    switch (m) {
    case MOT_ID_BARGE_RUN: case 46: case 47:
        if (p->speed < tired(p, 6400))
            motApproachMotionSpeed(p, p->topSpeed, p->tiredness + 32);
        else
            motApproachMotionSpeed(p, p->topSpeed, p->accelRate - F(p) / 10 + 40);
        if (finished(p)) {
            motStartAtPhase(mi, MOT_ID_RUN_WITH_BALL, 0);
            motBlendSelf(mi, 4);
        } else {
            p->motionBusy = 1;
            motApplyClipSpeed(p);
        }
        // The push comes after the motion step. If it ends in a fall, the flag makes runWithBall
        // return 1 at once, so the fix-up, shield and touch do not act on a player who has already
        // entered the knocked state.
        actShoulderPush(p);
        if (p->getUpSkill == 0) {
            enter(p, ACT_ST_KNOCKED, 0);
            *shieldBroken = true;
        }
        return speedFound(V, 0);
    case MOT_ID_STRAFE: case MOT_ID_STRAFE_BACK: case 199: case 200: case 201: case MOT_ID_STRAFE_TURN:
        // The strafe step is handed the run speed and moves him itself, hence V = 0. When it
        // reports its end, the run is taken up 1500 further on in the phase.
        if (actStrafeStep(p, R, p->runSpeed)) {
            motStartAtPhase(mi, MOT_ID_RUN_WITH_BALL, motGetPhase(mi) + 1500);
            motBlendSelf(mi, 4);
        }
        return speedFound(V, 0);
    case MOT_ID_DRAG_BACK_START:
        if (std::abs(p->speed - bs) <= 1024)
            p->ballTouchState = 0;
        V = stick() && actStickAwayFromFacing(p) ? tI(actSpeedToCatchBall(p))
                                                 : (pct(p->speed, 90) > tired(p, 4352) ? pct(p->speed, 90)
                                                                                         : tired(p, 4352));
        // The order of these limits matters: the floors come first, so the ceiling of 80 percent
        // of run speed wins over them. With run speed and ball speed both 5000, the floor lifts V
        // to 4500 and the ceiling brings it back to 4000.
        if (V < pct(bs, 90))
            V = pct(bs, 90);
        if (V < 2048)
            V = 2048;
        if (V > pct(p->runSpeed, 80))
            V = pct(p->runSpeed, 80);
        V = actCapByBallSpeed(p, V);
        // Heights grow downward, so a value above -160 means a ball lower than that mark. Moving
        // the stick while the ball is low and steady cuts the drag back short; otherwise it plays
        // to its end.
        if (stick() && ballObject.predY[0] > -160.0f && vAbs(ballObject.vertSpeed) < 3760) {
            p->dribbleExitTimer = 8;
            start(p, MOT_ID_RUN_TOUCH, 0.0f, 4);
        } else if (finished(p)) {
            p->afterMoveMark = gameSettings.frameRate;
            p->dribbleExitTimer = 8;
            start(p, MOT_ID_RUN_ONTO_BALL, 0.0f, 4);
        }
        return speedFound(V, V);
    case MOT_ID_RUN_ONTO_BALL: case 58: {
        bool slow = m == 58;
        V = pct(p->runSpeed, slow ? 50 : 70);
        // Close to the ball he runs 5 percent faster than it, within bounds. For motion 58 a ball
        // at 3000 gives 3150, cut to 2816, and one at 1000 gives 1050, raised to 1280.
        if ((p->act.looseBallChase & 1) && Q4 < 288u * 288u) {
            V = pct(bs, 105);
            int32_t lo = slow ? 1280 : tired(p, 3328), hi = slow ? 2816 : tired(p, 4352);
            V = V < lo ? lo : (V > hi ? hi : V);
        }
        return speedFound(V, V);
    }
    case 825:
        if (finished(p))
            motStartAtPhase(mi, MOT_ID_RUN_WITH_BALL, 714);
        else
            p->motionBusy = 1;
        return speedFound(V, (p->inputHeld & ACT_IN_MOD_B) ? 3 * drb(p) + p->topSpeed - 937 : p->runSpeed);
    default:
        return false;
    }
}

// The run with the ball itself: its carry style, then the general rule.
int32_t speedOnCarry(PlayerObject *p, const CarrySpeed &c)
{
    MotionInstance *mi = c.mi;
    uint16_t m = c.m;
    int32_t bs = c.bs, V = 0;
    if (m == MOT_ID_RUN_WITH_BALL) {
        // Style 0 keeps the plain run. The others take over at the same motion time, so the step
        // does not jump.
        uint32_t style = actAbilityWord(p, 9) & 3u;
        if (style == 1)
            motChangeSynced(mi, MOT_ID_RUN_CYCLE, mi->time);
        else if (style == 2)
            motChangeSynced(mi, MOT_ID_CARRY_STYLE_B, mi->time);
        else if (style == 3)
            motChangeSynced(mi, MOT_ID_CARRY_STYLE_A, mi->time);
    }
    // The carry run plays at its control rate in the frame it changes to its
    // style's run, whichever run that is.
    if (inList(m, {MOT_ID_RUN_WITH_BALL, MOT_ID_CARRY_STYLE_A, MOT_ID_CARRY_STYLE_B, 964})) {
        // Asks mid(p) rather than m, since the style change above may just have put another clip
        // in place.
        actSetRunRate(p, motGetClipRate(mid(p)) * 1.1f);
        motLoopCycle(mi);
    }
    // The general rule.
    if ((p->act.looseBallChase & 1) && holds(p)) {
        p->ballTouchState = 0;
        if (bs < tired(p, 5888))
            start(p, MOT_ID_DRAG_BACK_START, 0.0f, 4);
        return bs;
    }
    if (!stick() || actStickAwayFromFacing(p)) {
        int32_t V1 = dropSpeed(p);
        if (stick() && V1 < tired(p, 3840)) {
            float d = mtSqrt(static_cast<float>(distSqTo(p, ballObject.posX, ballObject.posZ)));
            // The distance at which he may stop grows with the ball's speed: at 2560 it is 20 +
            // 160 = 180. Just a stick held away gets here; letting go of the stick can lead to the
            // drag back below.
            if (d < static_cast<float>(bs / 128 + 160)) {
                start(p, MOT_ID_REST, 0.0f, 4);
                return V1;
            }
        }
        if (V1 < pct(p->runSpeed, 70)) {
            start(p, MOT_ID_DRAG_BACK_START, 0.0f, 4);
            return V1;
        }
    }
    V = p->runSpeed;
    int32_t ff = d8(p->facing, p->heading);
    // A run that has almost stopped, or whose facing and heading have drifted far apart, is
    // restarted. Sub-state 55 takes effect on the next call; the rest of this frame still runs as
    // 16.
    if ((p->afterMoveMark == 0 && p->speed < 1024) || ff >= 80) {
        start(p, MOT_ID_RUN_WITH_BALL, 5.0f, 4);
        p->motionDir = p->facing;
        if (ff >= 80)
            p->speed = 0;
        p->actSub = 55;
    }
    return V;
}

// Step 6: the speed by motion; returns V (0: no approach).
int32_t speedByMotion(PlayerObject *p, int32_t R, bool *shieldBroken)
{
    MotionInstance *mi = p->motion.get();
    uint16_t m = mid(p);
    uint32_t Q4 = distSqToPred(p, 4);
    int32_t o = d8(p->facing, stickAngle(p));
    int32_t bs = ballObject.speed, V = 0;
    CarrySpeed c{mi, m, Q4, o, bs};
    // The order is fixed: both helpers answer for motions of their own, and speedOnCarry treats
    // whatever is left as a carry run.
    if (speedOnRunStart(p, c, V) || speedOnSpecialRun(p, R, shieldBroken, c, V))
        return V;
    return speedOnCarry(p, c);
}

// Step 8: the motion fix-up.
void motionFixUp(PlayerObject *p, int32_t V, int32_t B, int32_t R, int32_t f)
{
    MotionInstance *mi = p->motion.get();
    // Read anew, because the speed step may have started another motion. A motion outside the list
    // below is replaced by the run with the ball.
    uint16_t m = mid(p);
    uint32_t Q4 = distSqToPred(p, 4);
    bool keep = inList(m, {MOT_ID_SPRINT, MOT_ID_CATCH_UP_RUN, MOT_ID_RUN_TOUCH, MOT_ID_BARGE_RUN, 46, 47,
                           MOT_ID_STRAFE, MOT_ID_STRAFE_BACK, MOT_ID_DRAG_BACK_START, 199, 200, 201, MOT_ID_STRAFE_TURN,
                           825, MOT_ID_RUN_ONTO_BALL, 58, MOT_ID_RUN_CYCLE, MOT_ID_RUN_WITH_BALL, MOT_ID_CARRY_STYLE_A,
                           MOT_ID_CARRY_STYLE_B, 964});
    if (m == 0)
        keep = !(V >= tired(p, 4352) || p->ballDistSq >= 320u * 320u);
    if (!keep) {
        motChangeSynced(mi, MOT_ID_RUN_WITH_BALL, mi->time);
        p->heading = p->facing;
        return;
    }
    if (m == MOT_ID_RUN_ONTO_BALL || m == 58) {
        // Leaving the run onto the ball takes a held stick, and also either one of the 0x6000
        // inputs or a wanted direction at least 32 off his facing.
        if (stick() && !((p->inputHeld & 0x6000u) == 0 && d8(p->facing, mtPlayerFacing(p)) < 32)) {
            p->dribbleExitTimer = 8;
            motChangeSynced(mi, MOT_ID_RUN_TOUCH, mi->time);
        }
        return;
    }
    if (!inList(m, {MOT_ID_RUN_CYCLE, MOT_ID_RUN_WITH_BALL, MOT_ID_CARRY_STYLE_A, MOT_ID_CARRY_STYLE_B, 964}))
        return;
    // The turn has priority over the sprint. A ball beyond 512 does not start the sprint here but
    // sets the dash input and the direction bits for it.
    if (pastKeyFrame(p) && actTurnNeeded(p, f, R)) {
        actStartStrafe(p, R, R, 1024, V);
    } else if (ballObject.touchLock == 0 && p->dribbleExitTimer == 0 && p->speed > p->runSpeed - 256 && B == 1) {
        if (Q4 > 512u * 512u) {
            p->inputHeld |= ACT_IN_DASH;
            matchState.curDirBits = mtAngleToPadDirection(p->facing);
        } else {
            motStartAtPhase(mi, MOT_ID_SPRINT, motGetPhase(mi) + 200);
        }
    }
}

// Step 10: shielding against the opposing chaser.
void shield(PlayerObject *p)
{
    if (!inList(mid(p), {MOT_ID_SPRINT, 25, 26, MOT_ID_RUN_TOUCH, MOT_ID_STRAFE, MOT_ID_STRAFE_BACK, MOT_ID_RUN_CYCLE,
                         MOT_ID_RUN_WITH_BALL}))
        return;
    if (actDistSqToOpponentChaser(p) >= 240u * 240u)
        return;
    // The index flips the side, 0 to 1 and 1 to 0, to get the opposing player in focus.
    PlayerObject *O = actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]);
    int32_t A = angleTo(p, O->posX, O->posZ), d = d8(p->facing, A);
    if (!(d > 32 && d < 96 && O->speed > tired(p, 4352)))
        return;
    MotionInstance *mi = p->motion.get();
    // An opponent at 64 or more off his facing gets the barge; one nearer the front gets 46 or 47.
    uint16_t m = d >= 64 ? MOT_ID_BARGE_RUN : ((mtRandom(100) < 25 || O->motion->motionId == 45) ? 46 : 47);
    motStart(mi, m, 0.0f);
    // The cast wraps the difference into 16 bits, so it holds across zero: facing 60000 and A 2000
    // give 7536, which mirrors the motion.
    mi->mirror = static_cast<uint16_t>(A - p->facing) <= 32768 ? 1 : 0;
    motBlendSelf(mi, 4);
    p->motionSpeed = p->speed;
    mi->rate *= 1.3f;
    p->act.challengeTarget = O->id;
}

// Step 11: the run touch while the ball rests at his feet.
void runTouch(PlayerObject *p)
{
    int32_t C = ctl(p);
    uint16_t m = mid(p);
    // Turns at most 1792 toward the stick, then rounds to the nearest of 16 directions: 10000 +
    // 2048 = 12048, masked to 8192.
    int32_t dir = (turn(p->facing, stickAngle(p), 1792) + 2048) & 0xF000;
    int32_t S = runTouchBase(p);
    if (ballObject.predY[0] > static_cast<float>(mark(p, 64)) && p->speed > p->runSpeed - 128 && stick() &&
        (p->inputHeld & 0x6000u) != 0) {
        S = sprintKnock(p);
        motChangeSynced(p->motion.get(), MOT_ID_SPRINT, p->motion->time);
        p->dribbleExitTimer = 8;
    } else if (m == MOT_ID_SPRINT) {
        motChangeSynced(p->motion.get(), MOT_ID_RUN_WITH_BALL, p->motion->time);
        p->dribbleExitTimer = 8;
    }
    S = actKickSpeedAdjust(p, dir, S);
    int32_t spin = (-512 - C) * 4;
    // Read again because the branches above can change the motion. A barge that has just become a
    // sprint therefore does not get the 110 percent.
    m = mid(p);
    if (m == MOT_ID_BARGE_RUN || m == 46 || m == 47) {
        S = S * 110 / 100;
    } else if (m == MOT_ID_DRAG_BACK_START) {
        S = S * 75 / 100;
        spin = -512 - C;
    } else if (m == MOT_ID_RUN_ONTO_BALL || m == 58) {
        S = S * 70 / 100;
        spin = -256 - C;
    }
    int32_t lift;
    if (ballObject.posY >= static_cast<float>(mark(p, 48)))
        lift = 2;
    else
        lift = tI(ballObject.predY[0] / static_cast<float>(16 - mtRandom(technique(p) / 12)) - 4.0f);
    ballKickSpin(p, dir, S, lift);
    matchState.ballOwnerId = p->id;
    ballObject.spin = spin;
    ballObject.touchLock = 8;
    // The path is predicted again after the kick because runWithBall still tests predY for a
    // strike or a high ball later in the same frame.
    ballPredictPath(24);
    // Each touch costs speed, less with better control: C = 40 keeps 97 percent, C = 80 keeps 99
    // and C = 100 keeps all of it.
    p->speed = p->speed * (C / 20 + 95) / 100;
}

// Runs one frame in a fixed order: aim, turn, speed, motion, ownership, shield, touch and then the
// next action. The touch comes after the motion steps because its strength depends on the motion
// playing. Returns 1 only when a barge has knocked him down.
int32_t runWithBall(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    actHoldSprintButton(p);
    actStaminaAdd(p, -200);
    motStepForward(mi);
    p->ballTouchState = stick() ? 6 : 2;
    actChaseAtHeadHeight(p);
    int32_t R = angleToPred(p, 16);
    uint16_t bd = ballObject.direction;
    int32_t e = d16(R, bd);
    if (!(ballObject.contactKind == 5 && (ballObject.predY[0] <= -72.0f || vAbs(ballObject.vertSpeed) >= 3008))) {
        // Bends the aim away from the predicted point so that he does not cut across the ball's
        // path. In the second branch the step is half of e, at most 1024: e = 1000 gives 500, e =
        // 4000 gives 1024.
        if (e <= 12288 && (d16(p->heading, bd) <= 3072 || actMirrorBy(bd, p->heading) != actMirrorBy(R, p->heading))) {
            int32_t T1 = turn(R, mtPlayerFacingOctant(p), 2048);
            R = turn(R, T1, e / 2);
        } else if (e <= 8192) {
            R = turn(R, bd, (e < 2048 ? e : 2048) / 2);
        }
    }
    if (d8(p->facing, R) >= 32)
        p->actSub = 1;
    uint32_t Q4 = distSqToPred(p, 4);
    int32_t o = d8(p->facing, stickAngle(p));
    int32_t f = d16(p->facing, R);
    uint16_t m = mid(p);
    if (!inList(m, {MOT_ID_STRAFE, MOT_ID_STRAFE_BACK, 199, 200, 201, MOT_ID_STRAFE_TURN, MOT_ID_STOP_STRAIGHT})) {
        // In these motions facing and heading stay locked together. In the others the heading
        // turns twice as fast as the body, and the strafes are left out because they steer
        // themselves.
        if (inList(m, {MOT_ID_SPRINT, 25, 26, 27, 28, 29, MOT_ID_RUN_TOUCH, MOT_ID_BARGE_RUN, 47})) {
            p->facing = p->heading = turn(p->facing, R, 384);
        } else {
            p->facing = turn(p->facing, R, 384);
            p->heading = turn(p->heading, R, 768);
        }
    }
    bool broken = false;
    int32_t V = speedByMotion(p, R, &broken);
    if (broken)
        return 1;
    approach(p, V);
    int32_t B = 1;
    // B = 1 lets motionFixUp start a sprint. Once the bounce and touch counts allow it, a ball 300
    // away with the stick 20 off his facing keeps B at 1, while the same ball with the stick idle
    // clears it.
    if ((matchState.bounceCount == 0 && matchState.touchCount < 16) ||
        (Q4 <= 368u * 368u && (Q4 <= 336u * 336u || ballObject.speed <= tired(p, 8192)) &&
         (Q4 <= 256u * 256u || !stick() || o <= 14)))
        B = 0;
    motionFixUp(p, V, B, R, f);
    if (Q4 > 512u * 512u && matchState.bounceCount < 2) {
        // Ownership is dropped before the chase is decided and given back only if he had it and
        // stays the chaser. Otherwise the frame ends with the ball no longer his.
        bool owned = owns(p);
        loseOwnership(p);
        if (!(actChaseCoordinate(p) && mtPlayerIsHumanOrNearest(p)))
            return 0;
        if (owned)
            matchState.ballOwnerId = p->id;
    }
    shield(p);
    if (holds(p))
        runTouch(p);
    p->act.steerDir = p->heading;
    actCallOffTeammates(p, 0);
    if (!actChooseNextAction(p, 16)) {
        if (actMoveEndCheck(p))
            return 0;
        if ((ballObject.vertSpeed > 3008.0f || ballObject.predY[6] < static_cast<float>(mark(p, 96))) &&
            actChooseFirstTimeStrike(p, p->facing, 1))
            return 0;
        if (ballObject.predY[0] < static_cast<float>(mark(p, 432))) {
            loseOwnership(p);
            actChaseAtHeadHeight(p);
            actTargetAheadClamped(p);
            enter(p, ACT_ST_LOOSE_BALL, 0);
            p->act.chaseEntry = 32;
        }
    }
    actChargePower(p);
    actPadRumble(p, p->act.power);
    return 0;
}

// ---------------------------------------------------------------------------
// Sub-state 20: a short touch on.

void touchOn(PlayerObject *p)
{
    int32_t C = ctl(p);
    p->ballTouchState = 0;
    actHoldSprintButton(p);
    actStaminaAdd(p, -200);
    motStepForward(p->motion.get());
    approach(p, pct(p->runSpeed, 80));
    p->heading = p->targetFacing;
    if (actChooseNextAction(p, 16) || actStartBallTurn(p))
        return;
    int32_t A0 = angleToPred(p, 0);
    if (distSqToPred(p, 0) <= 192u * 192u && d8(p->facing, A0) < 80) {
        // He plays the ball when the way to go leads well away from it or when he faces it almost
        // squarely. If neither holds, he stays in this sub-state and tries again next frame.
        if (ballObject.touchLock == 0 && owns(p) && (d8(p->targetFacing, A0) >= 64 || d8(p->facing, A0) <= 16)) {
            ballKickSpin(p, p->targetFacing, runTouchBase(p) * 9 / 10, 4);
            matchState.ballOwnerId = p->id;
            ballObject.spin = -1536 - 7 * C;
            ballObject.touchLock = 4;
        }
        return;
    }
    p->act.steerDir = p->heading;
    p->actSub = 0;
    if (owns(p) && d8(A0, p->heading) <= 32) {
        p->facing = p->heading;
        motBlendSelf(p->motion.get(), 4);
    }
}

// ---------------------------------------------------------------------------
// Sub-states 55/56 and 64/72: collecting the ball.

// Steps 3 and 4 of sub-state 56: the ball is played on when it is at his feet
// or within his reach.  `laid` gives the rules of 64 and 72.
void collectTouch(PlayerObject *p, bool laid)
{
    int32_t C = ctl(p);
    if (timeBelow(p, 8) && holds(p))
        ballObject.state = 0;
    uint32_t Q = distSqToPred(p, 0);
    // The body test runs last, and only if he neither holds the ball nor has it within 48.
    if (!(holds(p) || Q < 48u * 48u || ballBodyHit(p, 24, p->facing, 0, 0, 255) != 0))
        return;
    // The touch is the weaker of two speeds, so a slow player does not knock the ball far ahead:
    // at speed 4000 the first is 6000 + 512 = 6512.
    int32_t a = p->speed * 15 / 10 + 512, b = runTouchBase(p);
    ballKickSpin(p, p->facing, a < b ? a : b, tI(ballObject.predY[0] / 32.0f));
    matchState.ballOwnerId = p->id;
    // A laid or low ball adds to the bounce count, while one taken higher up starts both counts
    // afresh. runWithBall reads them when it allows a sprint or gives up a distant ball.
    if (laid || ballObject.posY >= static_cast<float>(mark(p, 48))) {
        matchState.bounceCount += 1;
    } else {
        matchState.bounceCount = 0;
        matchState.touchCount = 0;
    }
    ballObject.spin = laid ? -3072 - mtRandom(1024) : -1536 - 7 * C;
    ballPredictPath(24);
    ballObject.touchLock = 2;
}

// Steps 5.3 and 5.4 of sub-state 56; 1 when the frame ends.
int32_t stickAtRest(PlayerObject *p, bool blend)
{
    if (!stick() && holds(p)) {
        ballKickSpin(p, p->facing, 512, 0);
        matchState.ballOwnerId = p->id;
        if (blend)
            motBlendSelf(p->motion.get(), 4);
        motStart(p->motion.get(), MOT_ID_STOP, 5.0f);
        motReduceSpeed(p, 1024);
        p->ballTouchState = 0;
        p->afterMoveMark = 4;
        p->actSub = 24;
        return 1;
    }
    // A slow ball he does not hold also asks for sub-state 24, but the frame goes on and a later
    // step may still replace it.
    if (!stick() && ballObject.speed <= 1024)
        p->actSub = 24;
    return 0;
}

// A ball gone over his head after a collecting touch: he chases it as a loose
// ball.  `replan` re-plans his reach at head height first (sub-state 56 does;
// 64 and 72 keep the plan of the frame's start).
void highBallAway(PlayerObject *p, bool replan)
{
    approachRate(p, ballObject.speed, p->tiredness + 16);
    // A pending state is resumed before ownership is given up, so the ball stays his for it.
    if (pending(p)) {
        actResumePendingState(p);
        p->actSub = 0;
        return;
    }
    loseOwnership(p);
    if (replan)
        actChaseAtHeadHeight(p);
    actSetTargetClamped(p, ballObject.predX[0], ballObject.predZ[0]);
    enter(p, ACT_ST_LOOSE_BALL, 0);
    p->act.chaseEntry = 40;
}

void collect(PlayerObject *p)
{
    actStaminaAdd(p, -200);
    p->ballTouchState = 0;
    motStepForward(p->motion.get());
    int32_t R = p->facing;
    // While another player owns the ball he keeps running the way he faces instead of aiming at
    // it.
    if (matchState.ballOwnerId == 0 || owns(p)) {
        actChaseAtHeadHeight(p);
        R = angleToPred(p, 4);
    }
    p->motionDir = static_cast<uint16_t>(R);
    p->facing = turn(p->facing, R, 2048);
    p->heading = static_cast<uint16_t>(R);
    collectTouch(p, false);
    // Measured after the touch, which may have kicked the ball and predicted its path again.
    uint32_t Q = distSqToPred(p, 0);
    if (!actChooseNextAction(p, 3) && !pending(p)) {
        if (actChooseDribbleTurn(p))
            return;
        if (actStickAwayFromFacing(p)) {
            // With the stick held away, a fast player whose drop speed is under 70 percent drags
            // the ball back, and a slow ball within 256 lets him stand. Both go on through 18,
            // which starts the carry run afresh.
            if (p->speed > tired(p, 4352) && dropSpeed(p) < pct(p->runSpeed, 70)) {
                start(p, MOT_ID_DRAG_BACK_START, 0.0f, 4);
                p->actSub = 18;
                return;
            }
            if (ballObject.speed < 4096 && Q < 256u * 256u) {
                start(p, MOT_ID_REST, 0.0f, 4);
                motReduceSpeed(p, 1024);
                p->ballTouchState = 0;
                p->afterMoveMark = 4;
                p->actSub = 18;
                return;
            }
        }
        if (stickAtRest(p, true))
            return;
    }
    if (ballObject.predY[0] < static_cast<float>(mark(p, 384))) {
        // A ball over his head: with a state pending he does not chase it,
        // and the ownership decides below as for a low ball.
        if (!pending(p)) {
            highBallAway(p, true);
            return;
        }
        approachRate(p, ballObject.speed, p->tiredness + 16);
    } else {
        motApplyClipSpeed(p);
    }
    if (!owns(p)) {
        enter(p, ACT_ST_SETTLE, 0);
    } else if (pending(p)) {
        actResumePendingState(p);
        p->actSub = 0;
    } else if (pastKeyFrame(p)) {
        actKeeperHoldStep(p, 1);
    }
}

void takeOn(PlayerObject *p)
{
    actStaminaAdd(p, -200);
    p->ballTouchState = 0;
    motStepForward(p->motion.get());
    actChaseAtHeadHeight(p);
    // He heads for the reach point planned by the call above, not for the ball itself, so the two
    // calls must stay in this order.
    int32_t R = angleTo(p, actReachX(), actReachZ());
    p->motionDir = static_cast<uint16_t>(R);
    p->facing = turn(p->facing, R, mid(p) == MOT_ID_TURN_STEP ? 4096 : 2048);
    p->heading = static_cast<uint16_t>(R);
    collectTouch(p, true);
    uint32_t Q = distSqToPred(p, 0);
    if (!actChooseNextAction(p, 3) && !pending(p)) {
        // Sub-state 72 does not offer the dribble turn.
        if (p->actSub == 64 && actChooseDribbleTurn(p))
            return;
        if (stickAtRest(p, false))
            return;
    }
    if (ballObject.predY[0] < static_cast<float>(mark(p, 384))) {
        highBallAway(p, false);
        return;
    }
    MotionInstance *mi = p->motion.get();
    if (mid(p) == MOT_ID_RUN_WITH_BALL) {
        motApplyClipSpeed(p);
    } else {
        int32_t rate = p->tiredness + 16;
        if (Q < 320u * 320u && actStickAwayFromFacing(p)) {
            approachRate(p, dropSpeed(p), rate);
            p->actSub = 18;
        } else {
            approachRate(p, p->runSpeed, rate);
        }
        // A short burst on top of the approach, 128 a frame from time 2 until 6.
        if (timeFrom(p, 2) && timeBelow(p, 6))
            p->speed += 128;
    }
    if (pending(p)) {
        actResumePendingState(p);
        p->actSub = 0;
        return;
    }
    // This motion returns whether or not it has ended, so actKeeperHoldStep has to wait for its
    // last frame here.
    if (mid(p) == MOT_ID_ACCELERATE_ONTO_BALL) {
        if (finished(p)) {
            motStartAtPhase(mi, MOT_ID_RUN_WITH_BALL, 0);
            motBlendSelf(mi, 8);
            actKeeperHoldStep(p, 1);
        }
        return;
    }
    if (!owns(p))
        return;
    // During the run the key frame decides; in another motion it is enough that he has reached
    // tired(p, 4352).
    if (mid(p) != MOT_ID_RUN_WITH_BALL ? p->speed >= tired(p, 4352) : pastKeyFrame(p))
        actKeeperHoldStep(p, 1);
}

}  // namespace

// The entry sub-states fall through to the one they prepare, so no frame is lost on the set-up and
// it runs once. The result is nonzero only when runWithBall reports a fall.
int32_t actFreeBallBody(PlayerObject *player)
{
    PlayerObject *p = player;
    switch (p->actSub) {
    case 18:
        // Entering by 18 throws away the charged power and the pending state; entering by 19 keeps
        // both.
        p->act.power = 0;
        p->actPending = ACT_NO_STATE;
        [[fallthrough]];
    case 19:
        p->act.touchFrame = 0;
        p->act.touchPresses = 0;
        p->dribbleExitTimer = 6;
        // While this mark is not zero, speedOnCarry does not restart the run merely because he is
        // slow.
        p->afterMoveMark = mid(p) == MOT_ID_RUN_ONTO_BALL ? gameSettings.frameRate : 6;
        p->actSub = 16;
        actDribbleSessionReset(p);
        p->act.turnRequest = 0;
        [[fallthrough]];
    case 16:
        return runWithBall(p);
    case 20:
        touchOn(p);
        return 0;
    case 55:
        p->actPending = ACT_NO_STATE;
        actDribbleSessionReset(p);
        p->act.touchPresses = 0;
        p->actSub = 56;
        [[fallthrough]];
    case 56:
        collect(p);
        return 0;
    default:  // 64, 72
        takeOn(p);
        return 0;
    }
}
