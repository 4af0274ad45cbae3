// The dribble's special moves: turns on the spot and at speed, drags and
// stops of the ball, side feints, flicks that lift the ball and carry it on
// the foot, knock-ons at full speed and a shoulder-charging run.  Each is one
// motion with one touch; they run in the dribble's frame with its touch
// procedure, its checks after the contact and its end of a motion.  The
// first touches of an arriving ball (208, 240) and the first-time kicks out
// of the run (210-212) are in state_dribble_first.cpp.
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

bool atContact(const PlayerObject *p) { return p->motion->frameNo == p->act.touchFrame; }
bool pastContact(const PlayerObject *p) { return p->motion->frameNo > p->act.touchFrame; }
bool atFrame(const PlayerObject *p, int32_t f) { return motIsAtFrame(p->motion.get(), static_cast<float>(f)) != 0; }
int32_t five(const PlayerObject *p) { return (p->speed + 4 * p->runSpeed) / 5; }
int32_t mix(const PlayerObject *p) { return (3 * p->runSpeed + p->speed) / 4; }
int32_t ten(const PlayerObject *p) { return (9 * p->topSpeed + p->speed) / 10; }
int32_t bonus(const PlayerObject *p) { return actPressureKickExtra(p); }
int32_t dashBonus(const PlayerObject *p) { return actKickBonusSpeed(p); }
int32_t presses(const PlayerObject *p) { return p->act.touchPresses; }
int32_t framesLeft(const PlayerObject *p) { return actFramesAtMotionRate(p, lengthOf(p) - tm(p) - 2); }
uint16_t spread(const PlayerObject *p, int32_t n)
{
    return static_cast<uint16_t>(d16(p->facing, p->targetFacing) / (n < 1 ? 1 : n));
}
int32_t rot(int32_t a, int32_t n) { return static_cast<uint16_t>(a + n); }
bool held(const PlayerObject *p, uint32_t bit) { return (p->inputHeld & bit) != 0; }
bool ended(PlayerObject *p)
{
    if (!finished(p))
        return false;
    actDribbleMotionEnd(p);
    return true;
}
int32_t actionCheck(PlayerObject *p) { return actChooseNextAction(p, 3); }
// Kick bonus charge: every frame with the dash bit held, below the cap.
void chargeKickBonus(PlayerObject *p)
{
    if (!held(p, ACT_IN_DASH) || p->act.kickBonus >= 2048)
        return;
    p->act.kickBonus += 256;
    if (p->act.kickBonus < 1536)
        p->act.kickBonus += 1536;
}
void restartPending(PlayerObject *p, int32_t phase)
{
    runRestart(p, phase);
    actResumePendingState(p);
}
void chainPending(PlayerObject *p, int32_t blend)
{
    motChainNext(p->motion.get());
    motBlendSelf(p->motion.get(), blend);
    actResumePendingState(p);
}
// "The pending state, or else state 1 with sub-state sub" at a move's end.
void pendingOr(PlayerObject *p, int32_t sub)
{
    if (pending(p))
        actResumePendingState(p);
    else
        enter(p, ACT_ST_FREE_RUN, sub);
}
// The ball comes to rest on the foot.
void restOnFoot(PlayerObject *p)
{
    ballObject.state = 3;
    matchState.ballHolderId = p->id;
    ballObject.holdKind = 6;
}

// ---------------------------------------------------------------------------
// The touch slots.

// The touch of sub-state `sub` at its contact; the kind and the frame are
// tested by the caller.  Returns after the kick and the turn.
void slotTouch(PlayerObject *p, int32_t sub)
{
    int32_t C = ctl(p), s = sense(p), P = presses(p), K = p->act.kickBonus;
    uint16_t m = mid(p);
    Touch t{0, p->targetFacing, actTouchLift(p)};
    t.spin = -1536 - 7 * C;
    t.hold = -1;
    bool markZero = false;
    int32_t turnAfter = 1;   // 1 actTurnRateToAngle(targetFacing), 0 none, 2 set below
    switch (sub) {
    case 24: case 25:
        t.dir = p->act.dribbleDirAlt;
        t.speed = actKickSpeedAdjust(p, p->targetFacing,
                                     ten(p) + 2 * ((sub == 24 ? 1315 : 1251) - C) + (held(p, ACT_IN_MOD_B) ? 5120 : 0));
        t.adjustFirst = true;
        t.lift += 4;
        t.hold = 8;
        break;
    case 36:
        t.dir = rot(p->targetFacing, 1024 * s);
        t.speed = p->runSpeed - 3 * C + 512 * P + bonus(p) + 2857;
        t.setState = false;
        t.hold = 8;
        t.age = -2 - mtRandom(4);
        turnAfter = 2;
        break;
    case 37:
        t.dir = rot(p->targetFacing, 1024 * s);
        t.speed = 384 * P - 3 * C + 3369 + bonus(p) + p->runSpeed;
        t.hold = 8;
        t.age = -2 - mtRandom(4);
        turnAfter = 2;
        break;
    case 40:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) + 3 * (611 - C)) + bonus(p) + 512 * P + dashBonus(p) +
                  (m == 85 ? 0 : 512);
        t.adjustFirst = markZero = true;
        break;
    case 41:
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) - 3 * (C + 925)) + bonus(p) + 512 * P + dashBonus(p) + 512;
        t.adjustFirst = markZero = true;
        break;
    case 44:
        t.speed = actKickSpeedAdjust(p, p->targetFacing, mix(p) - 3 * C + 1321) + bonus(p) + 512 * P + dashBonus(p) +
                  1280;
        t.dir = p->act.dribbleDir;
        t.adjustFirst = markZero = true;
        break;
    case 48: {
        bool listed = m == 77 || m == 80;
        if (!listed)
            t.dir = rot(p->targetFacing, -4096 * s);
        int32_t base = five(p) + 3 * (227 - C) + (listed ? 1024 : 0) + (m == 80 ? 512 : 0);
        t.speed = actKickSpeedAdjust(p, t.dir, base) + bonus(p) + 256 * P;
        if (listed && t.speed < (576 - p->tiredness) * 12)
            t.speed = (576 - p->tiredness) * 12;
        if (t.lift > 0)
            t.speed -= 188 * t.lift;
        if (!listed)
            t.spin = (-3072 - mtRandom(1024)) / 2;
        t.adjustFirst = markZero = true;
        break;
    }
    case 49:
        t.speed = actKickSpeedAdjust(p, p->targetFacing, five(p) - 3 * C - 1367);
        t.lift += 2;
        t.spin = -2048 - 7 * C;
        t.adjustFirst = markZero = true;
        break;
    case 50: {
        bool wide = m == 211 || m == 486 || m == 955;
        t.dir = wide ? rot(p->facing, 16384 * s) : rot(p->facing, -8192 * s);
        t.speed = actKickSpeedAdjust(p, t.dir, (m == 486 || m == 955) ? 1536 : 2048) + bonus(p) + 256 * P;
        if (t.lift > 0)
            t.speed -= 188 * t.lift;
        t.spin = -3072 - mtRandom(1024);
        t.adjustFirst = markZero = true;
        break;
    }
    case 52:
        if (m == 976)
            t.dir = rot(p->targetFacing, -4096 * s);
        p->targetFacing = static_cast<uint16_t>(t.dir);
        t.speed = actKickSpeedAdjust(p, t.dir, m == 976 ? five(p) - 3 * C - 343 : five(p) + 3 * (739 - C)) +
                  bonus(p) + 256 * P + dashBonus(p);
        t.adjustFirst = markZero = true;
        break;
    case 57:
        p->act.dribbleDir = p->targetFacing;
        t.speed = actKickSpeedAdjust(p, t.dir, p->runSpeed + 256 * P - 3 * C + bonus(p) - 215);
        t.adjustFirst = true;
        t.hold = 8;
        t.age = -mtRandom(4);
        break;
    case 60:
        t.speed = actKickSpeedAdjust(p, t.dir, five(p) - 3 * C + 1193) + bonus(p) + 512 * P;
        t.spin = mtRandom(32) - 128;
        t.setState = false;
        t.adjustFirst = markZero = true;
        turnAfter = 2;
        break;
    case 64:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = K + (m == 60 ? 2048 : 3072) + 256 * P;
        t.hold = 16;
        t.age = -8;
        break;
    case 68:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = five(p) + 3 * (611 - C) + K + 256 * P;
        mtMotionContactPoint(p, m, tm(p), p->facing, p->motion->mirror);
        if (ballObject.predY[0] < matchState.contactPointY - 16.0f) {
            t.lift = 6 + mtRandom(4);
            t.speed -= 47 * t.lift;
        }
        t.spin = -3072 - mtRandom(1024);
        t.hold = 16;
        t.age = -2;
        break;
    case 69:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = 256 * (P + 12) + K;
        t.lift = 0;
        t.spin = -2048 - 7 * C;
        t.ground = true;
        t.hold = 16;
        t.age = -4;
        break;
    case 80:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2304) + K + 256 * P;
        t.plain = true;
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -8;
        break;
    case 81:
        t.dir = p->targetFacing = rot(p->targetFacing, 4608 * s);
        t.speed = actKickSpeedAdjust(p, t.dir, five(p) - 3 * C - 1751) + 2560;
        t.adjustFirst = true;
        t.lift = 40 + mtRandomSigned(4);
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -2;
        turnAfter = 2;
        break;
    case 82:
        t.dir = p->act.dribbleDir;
        t.speed = 256;
        t.spin = kKeepSpin;
        t.hold = 8;
        t.age = -8;
        break;
    case 88:
        t.dir = p->targetFacing;
        t.speed = bonus(p) + 384 * (P + 8) + (m == 843 ? 512 : 0) + (P == 0 ? dashBonus(p) : 0);
        t.lift = t.lift > 2 ? t.lift : 2;
        t.ground = true;
        t.hold = 8;
        t.age = -8;
        turnAfter = 0;   // at the contact frame, by the caller
        break;
    case 89:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = 3 * (128 * P - C) + p->runSpeed + bonus(p) - 215 + (P == 0 ? dashBonus(p) : 0);
        t.spin = -2048 - 7 * C;
        t.hold = 8;
        t.age = -2;
        break;
    case 96:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2048) + K;
        t.plain = true;
        t.setState = false;
        t.age = -4;
        break;
    case 104:
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = actKickSpeedAdjust(p, t.dir, 2048);
        t.plain = true;
        t.setState = false;
        t.spin = kKeepSpin;
        t.age = -2;
        turnAfter = 2;
        break;
    case 112: case 116:
        t.dir = rot(p->facing, (sub == 112 ? 15360 : -15360) * s);
        t.speed = actKickSpeedAdjust(p, t.dir, mix(p) - 3 * C - 215) + bonus(p) + (sub == 116 ? 256 : 0);
        t.adjustFirst = markZero = true;
        turnAfter = 0;
        break;
    case 176:
        t.dir = rot(p->targetFacing, -1536 * s);
        t.speed = 512 * P + p->runSpeed - 3 * C + bonus(p) - 727;
        t.setState = false;
        t.hold = 8;
        t.age = -2 - mtRandom(4);
        break;
    case 213:
        t.speed = actKickSpeedAdjust(p, t.dir, 512 * P + p->runSpeed - 3 * C + bonus(p) + 809);
        t.adjustFirst = true;
        t.spin = -2048 - mtRandom(1024);
        t.hold = 8;
        t.age = -mtRandom(4);
        break;
    default:  // 216
        t.dir = p->targetFacing = p->act.dribbleDir;
        t.speed = 3 * (128 * P - C) + p->runSpeed + bonus(p) - 215 + (P == 0 ? dashBonus(p) : 0) -
                  (m == 627 ? 512 : 0);
        t.hold = 8;
        t.age = -2;
        if (m == 627)
            turnAfter = 2;
        break;
    }
    touchKick(p, t);
    if (sub == 88)
        ballPredictPath(24);
    if (markZero)
        p->ballTouchState = 0;
    switch (sub) {
    case 24: case 25:   // the knock-on keeps its turn step: only the aim moves
        p->targetFacing = p->act.dribbleDirAlt;
        return;
    case 57:
        p->targetFacing = static_cast<uint16_t>(p->targetFacing + (m == 628 ? -1536 : 1536) * s);
        break;
    case 80: case 82:
        actTurnRateToAngle(p, p->act.dribbleDir);
        return;
    case 81: {
        int32_t n = framesLeft(p);
        int32_t d = d16(static_cast<uint16_t>(p->facing + 32768), t.dir) + 32768;
        p->turnStep = static_cast<uint16_t>(d / (n < 2 ? 2 : n));
        return;
    }
    case 176:
        p->targetFacing = p->act.dribbleDir;
        break;
    case 216:
        if (m == 627) {
            int32_t n = framesLeft(p);
            p->turnStep = static_cast<uint16_t>(40960 / (n < 1 ? 1 : n));
            return;
        }
        break;
    default:
        break;
    }
    if (turnAfter == 2)
        p->turnStep = spread(p, framesLeft(p));
    else if (turnAfter == 1)
        actTurnRateToAngle(p, p->targetFacing);
    if (sub == 213)
        p->turnStep = static_cast<uint16_t>(p->turnStep * 7 / 10);
}

// The plain touch at the contact frame (kind 1 unless given).
void touchAtContact(PlayerObject *p, int32_t sub, int32_t kind = 1)
{
    if (atContact(p) && actBallAtContactPoint(p, kind))
        slotTouch(p, sub);
}

// ---------------------------------------------------------------------------
// The rules around the touches.

void knockOnMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    actStaminaAdd(p, -200);
    if (!pastContact(p))
        actCorrectContactCourse(p, 12);
    else if (owns(p))
        p->targetFacing = static_cast<uint16_t>(angleToPred(p, 8));
    actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub, 2);
    if (pastContact(p)) {
        motApplyMotionSpeed(p);
        if (actChallengeByNearest(p))
            return;
    }
    if (actionCheck(p))
        return;
    if (sub == 24 && !pending(p) && held(p, ACT_IN_DASH) && t > 60 && actStartRunningSideTouch(p))
        return;
    if (!owns(p) && t >= 30 && actGoForLooseBall(p))
        return;
    if (owns(p) && pending(p) && (t > (sub == 24 ? 58 : 48) || t <= 14)) {
        chainPending(p, 6);
        return;
    }
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        if (!pending(p) || p->actPending == ACT_ST_DASH) {
            p->actPending = ACT_NO_STATE;
            enter(p, ACT_ST_DASH, 2);
        } else {
            actResumePendingState(p);
        }
    }
}

// 36 and 37: the flicks.
void flick(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    bool is36 = sub == 36;
    if (is36 || t > 15)
        actTurnFacing(p, p->turnStep);
    if (is36) {
        if (atFrame(p, 6)) {
            if (actBallAtContactPoint(p, 1))
                restOnFoot(p);
            else
                p->ballTouchState = 3;
        }
        if (atFrame(p, 13) && holds(p))
            slotTouch(p, 36);
        if (t <= 13 && p->act.turnRequest == 0 && stick() && !pending(p) &&
            d16(stickAngle(p), p->targetFacing) >= 24576)
            p->act.turnRequest = 1;
    } else if (atFrame(p, 12) && actBallAtContactPoint(p, 2)) {
        slotTouch(p, 37);
    }
    if (t > (is36 ? 6 : 12)) {
        if (!owns(p))
            p->ballTouchState = 3;
        if (t >= (is36 ? 9 : 15)) {
            if (owns(p)) {
                p->heading = p->ballAngle;
                if (!is36 && tm(p) < 20)
                    p->speed += 192;
                motApproachSpeedPlain(p, p->runSpeed, p->tiredness + 16);
            }
        } else {
            motReduceSpeed(p, 1024);
        }
        if (actChallengeByNearest(p))
            return;
    }
    if (actionCheck(p))
        return;
    if (owns(p) && aligned(p) && (!is36 || p->cpuCapable == 0) && pending(p) && t <= 4) {
        restartPending(p, 1428);
        return;
    }
    if (is36 && !pending(p) && !pastContact(p) && !stick()) {
        start(p, 0, 0.0f, 8);
        enter(p, ACT_ST_STAND, 0);
        return;
    }
    if (finished(p)) {
        runRestart(p, 1428);
        if (!pending(p))
            p->afterMoveMark = 3;
        pendingOr(p, 18);
    }
}

// 40, 41, 44, 49: touches with the checks, and their ends.
void plainMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p);
    if (sub == 49)
        chargeKickBonus(p);
    if (sub == 44)
        p->facing = turn(p->facing, p->targetFacing, p->turnStep);
    else
        actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub, sub == 49 ? 2 : 1);
    if (sub == 44) {
        motApplyMotionSpeed(p);
        if (pastContact(p)) {
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return;
        }
    } else if (pastContact(p) && afterContactChecks(p)) {
        return;
    }
    if (actionCheck(p))
        return;
    if (sub == 40) {
        if (owns(p) && aligned(p) && pending(p) && t <= key - 4) {
            runRestart(p, 9282);
            p->heading = p->facing;
            actResumePendingState(p);
            return;
        }
        if (owns(p) && held(p, ACT_IN_MOD_B) && t <= 6 && actChooseDribbleTurn(p))
            return;
        ended(p);
        return;
    }
    if (sub == 44) {
        if (owns(p) && held(p, ACT_IN_MOD_B) && t <= 6 && actChooseDribbleTurn(p))
            return;
        if (owns(p) && pending(p) && t <= key - 4) {
            chainPending(p, 6);
            return;
        }
        ended(p);
        return;
    }
    if (finished(p)) {   // 41, 49
        motChainNextBlend(p->motion.get());
        p->heading = p->facing;
        p->motionDir = p->targetFacing;
        pendingOr(p, owns(p) ? 18 : 0);
    }
}

// 48, 50, 52: the drags, with the move chooser early in the motion.
void dragMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p);
    uint16_t m = mid(p);
    if (sub == 50 && !pastContact(p))
        actCorrectContactCourse(p, key);
    if (sub != 52)
        chargeKickBonus(p);
    if ((sub == 48 || sub == 52) && t <= 10 && !stick() && actChooseDribbleTurn(p))
        return;
    actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub);
    if (sub == 52) {
        if (pastContact(p) && afterContactChecks(p))
            return;
    } else if (pastContact(p)) {
        if (!owns(p))
            p->ballTouchState = 3;
        if (sub == 48)
            motApplyMotionSpeed(p);
    } else {
        if (sub == 50 || m == 77 || m == 80)
            motApplyMotionSpeed(p);
        if (actChallengeByNearest(p))
            return;
    }
    if (sub == 50 && pastContact(p))
        motApplyMotionSpeed(p);
    if (actionCheck(p))
        return;
    if (sub == 52) {
        if (owns(p) && held(p, ACT_IN_MOD_B) && t < 7 && actChooseDribbleTurn(p))
            return;
        if (owns(p) && pending(p) && t <= key - 4) {
            chainPending(p, 6);
            return;
        }
        ended(p);
        return;
    }
    if (owns(p) && aligned(p) && pending(p) && (sub == 48 ? t <= key - 4 : t <= 6)) {
        runRestart(p, 4000);
        p->heading = p->facing;
        actResumePendingState(p);
        return;
    }
    if (sub == 48 && owns(p) && held(p, ACT_IN_MOD_B) && t <= 6 && actChooseDribbleTurn(p))
        return;
    if (sub == 50 && owns(p) && stick() && (t > key + 10 || t <= key - 4) && actChooseDribbleTurn(p))
        return;
    if (!owns(p) && t >= 24) {
        actEndIntoRun(p, 20);
        return;
    }
    if (sub == 48) {
        ended(p);
        return;
    }
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        if (pending(p))
            actResumePendingState(p);
        else
            enter(p, ACT_ST_STAND, 0);
    }
}

// 57, 60, 69, 89, 216: touches with the checks and short windows.
void shortMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p);
    if (sub == 60)
        chargeKickBonus(p);
    if (sub == 89)
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    else if (sub == 216 && mid(p) == 627)
        actTurnFacingByMirror(p, p->turnStep, 0);
    else
        actTurnFacing(p, p->turnStep);
    bool checks = sub != 69 || (t != 0 && pastContact(p));
    if (sub == 69 && checks && afterContactChecks(p))
        return;
    touchAtContact(p, sub);
    if (sub != 69 && pastContact(p) && afterContactChecks(p))
        return;
    if (actionCheck(p))
        return;
    switch (sub) {
    case 57:
        if (owns(p) && aligned(p) && p->cpuCapable == 0 && pending(p) && t <= key - 4) {
            actResumePendingState(p);
            return;
        }
        if (ended(p))
            p->facing = p->act.dribbleDir;
        return;
    case 69:
        if (!owns(p) && t >= 22 && actGoForLooseBall(p))
            return;
        break;
    case 89:
        if (owns(p) && aligned(p) && pending(p) && t <= 4) {
            motStart(p->motion.get(), MOT_ID_ACCELERATE_ONTO_BALL, 2.0f);
            p->heading = p->facing;
            actResumePendingState(p);
            return;
        }
        break;
    case 216:
        if (owns(p) && pending(p) && t <= 4) {
            restartPending(p, 714);
            p->heading = p->facing;
            return;
        }
        break;
    default:
        break;
    }
    ended(p);
}

// 64, 68, 80, 81, 82, 88, 96: the runs past and turns.
void turnMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p), len = lengthOf(p), s = sense(p);
    bool past = pastContact(p);
    switch (sub) {
    case 64:
        if (!past)
            actCorrectContactCourse(p, key);
        if (t != 0 && past) {
            actChallengeFromBehind(p);
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return;
        }
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
        break;
    case 68:
        actTurnFacing(p, p->turnStep);
        if (t != 0 && past) {
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return;
        }
        actDribbleShoulderContact(p);
        motApplyMotionSpeed(p);
        break;
    case 80:
        if (t != 0 && past) {
            actChallengeFromBehind(p);
            if (d16(p->facing, p->targetFacing) >= 24576)
                p->facing = static_cast<uint16_t>(p->facing + s * p->turnStep);
            else
                actTurnFacing(p, p->turnStep);
            if (!owns(p) && t >= 26 && actGoForLooseBall(p))
                return;
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return;
        } else if (!past) {
            actTurnFacing(p, p->turnStep);
        }
        motApplyMotionSpeed(p);
        break;
    case 81:
        if (past) {
            actTurnFacingByMirror(p, p->turnStep, 1);
            if (afterContactChecks(p))
                return;
        }
        break;
    case 82:
        if (past) {
            p->facing = static_cast<uint16_t>(p->facing + s * p->turnStep);
            motApplyMotionSpeed(p);
        } else {
            actTurnFacing(p, p->turnStep);
        }
        break;
    case 88:
        if (t <= 10 && !stick() && actChooseDribbleTurn(p))
            return;
        [[fallthrough]];
    default:  // 88, 96
        if (sub == 96) {
            actStaminaAdd(p, -100);
            if (!past)
                actCorrectContactCourse(p, key);
        }
        if (d16(p->facing, p->targetFacing) >= 24576)
            p->facing = static_cast<uint16_t>(p->facing + s * p->turnStep);
        else
            actTurnFacing(p, p->turnStep);
        if (sub == 96) {
            if (past) {
                actChallengeFromBehind(p);
                if (!owns(p))
                    p->ballTouchState = 3;
                if (actChallengeByNearest(p))
                    return;
            }
            motApplyMotionSpeed(p);
        }
        break;
    }
    if (sub == 88) {
        if (atContact(p)) {
            p->targetFacing = p->act.dribbleDir;
            if (actBallAtContactPoint(p, 1))
                slotTouch(p, 88);
            actTurnRateToAngle(p, p->targetFacing);
        }
        if (pastContact(p) && afterContactChecks(p))
            return;
    } else {
        touchAtContact(p, sub);
    }
    if (sub == 96 && owns(p) && !pending(p) && t > len - 6 && actChooseDribbleTurn(p))
        return;
    if (actionCheck(p))
        return;
    switch (sub) {
    case 64:
        if (owns(p) && aligned(p) && pending(p) && t <= 4) {
            restartPending(p, 1428);
            return;
        }
        if (owns(p) && !pending(p) && t > len - 10 && actChooseDribbleTurn(p))
            return;
        if (!owns(p) && t > len - 10 && actGoForLooseBall(p))
            return;
        break;
    case 80:
        if (owns(p) && !pending(p) && t >= len - 10 && actChooseDribbleTurn(p))
            return;
        if (t >= len - 10 && actMoveEndCheck(p))
            return;
        if (finished(p)) {
            actDribbleKick(p, p->facing);
            actDribbleMotionEnd(p);
        }
        return;
    case 82:
        if (t >= 2 * static_cast<int32_t>(p->motion->record.syncEnd) && !pending(p) && stick() &&
            actChooseDribbleTurn(p))
            return;
        break;
    case 88:
        if (!owns(p) && t > len - 10 && actGoForLooseBall(p))
            return;
        if (owns(p) && pending(p) && t <= key - 4) {
            chainPending(p, 6);
            return;
        }
        break;
    default:
        break;
    }
    ended(p);
}

// 104, 112, 116: turns away from the ball's line.
void turnAway(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    if (sub == 104) {
        actStaminaAdd(p, -100);
        actTurnFacing(p, p->turnStep);
        if (t > 29) {
            if (owns(p)) {
                p->targetFacing = static_cast<uint16_t>(angleToPred(p, 8));
                actDribbleKick(p, p->facing);
            }
            if (actChallengeByNearest(p))
                return;
        }
        if (pastContact(p)) {
            motApplyMotionSpeed(p);
            if (!owns(p))
                p->ballTouchState = 3;
        }
        touchAtContact(p, 104);
        actionCheck(p);
        if (owns(p) && !pending(p) && d16(stickAngle(p), p->facing) > 8192 && t >= 44 && actChooseDribbleTurn(p)) {
            motBlendSelf(p->motion.get(), 8);
            return;
        }
        if (finished(p)) {
            p->ballTouchState = 2;
            runRestart(p, 5712);
            motBlendSelf(p->motion.get(), 4);
            pendingOr(p, 18);
        }
        return;
    }
    if (sub == 112 && (!pastContact(p) || t > 27) && !finished(p))
        actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub);
    if (pastContact(p)) {
        if (!owns(p))
            p->ballTouchState = 3;
        if (actChallengeByNearest(p))
            return;
    }
    motApplyMotionSpeed(p);
    if (actionCheck(p))
        return;
    if (owns(p) && !pending(p) && t >= 24 && actStartBallTurn(p))
        return;
    if (sub == 112 && !owns(p) && t >= 25 && actGoForLooseBall(p))
        return;
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        p->act.steerDir = p->heading;
        if (sub == 116)
            p->motion->mirror ^= 1;
        if (pending(p)) {
            p->facing = p->heading;
            actResumePendingState(p);
        } else {
            actDribbleSessionReset(p);
            enter(p, ACT_ST_FREE_RUN, 20);
        }
    }
}

// 176 and 213: the ball on the foot played on, and the late touch.
void footMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    actTurnFacing(p, p->turnStep);
    if (sub == 176) {
        if (atContact(p) && actBallAtContactPoint(p, 1)) {
            restOnFoot(p);
            p->targetFacing = p->act.dribbleDir;
        }
        if (atFrame(p, 9) && holds(p))
            slotTouch(p, 176);
    } else {
        touchAtContact(p, 213);
    }
    if (pastContact(p)) {
        motApplyMotionSpeed(p);
        if (sub == 213 && t >= 13)
            actDribbleKick(p, ballObject.direction);
        if (!owns(p))
            p->ballTouchState = 3;
        if (actChallengeByNearest(p))
            return;
    }
    if (actionCheck(p))
        return;
    if (sub == 176) {
        if (owns(p) && p->cpuCapable == 0 && pending(p) && t <= 4) {
            start(p, 0, 0.0f, 4);
            actResumePendingState(p);
            return;
        }
        if (t >= 36) {
            p->heading = p->targetFacing;
            if (pending(p)) {
                actResumePendingState(p);
                return;
            }
        }
        ended(p);
        return;
    }
    if (owns(p) && aligned(p) && p->cpuCapable == 0) {
        if (pending(p) && t < 5) {
            actResumePendingState(p);
            return;
        }
        if (!pending(p) && !pastContact(p) && !stick()) {
            enter(p, ACT_ST_STAND, 0);
            return;
        }
    }
    if (finished(p)) {
        motChainNext(p->motion.get());
        motBlendSelf(p->motion.get(), 10);
        if (!pending(p))
            p->afterMoveMark = 3;
        pendingOr(p, 55);
    }
}

}  // namespace

int32_t actDribbleShoulderContact(PlayerObject *player)
{
    PlayerObject *p = player;
    mtPlayerBonePosition(p, p->motion->mirror ? 6 : 7);
    float bx = matchState.contactPointX, bz = matchState.contactPointZ;
    int32_t a = angleTo(p, bx, bz);
    uint32_t d = distSqTo(p, bx, bz);
    PlayerObject *o = actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]);
    if (!o->motion->live)
        return 0;
    bool touching = false;
    for (int bone : {7, 6}) {
        mtPlayerBonePosition(o, bone);
        float ox = matchState.contactPointX, oz = matchState.contactPointZ;
        if (matchState.contactPointY > -64.0f && distSqTo(p, ox, oz) <= d && d16(angleTo(p, ox, oz), a) <= 8192) {
            touching = true;
            break;
        }
    }
    if (!touching)
        return 0;
    int32_t B1 = p->bodyStrength, B2 = o->bodyStrength;
    bool first = mtRandomPercent(static_cast<int16_t>(B1 - 40)) != 0;
    bool second = first || mtRandomPercent(static_cast<int16_t>(B2 - 40)) != 0;
    if (second) {
        if (mtRandomPercent(static_cast<int16_t>(B1 - B2 + 20)))
            actKnockByBody(p, o, 0);
        else
            actKnockByBody(o, p, 0);
    } else {
        actKnockByBody(p, o, 0);
        actKnockByBody(o, p, 0);
    }
    return 1;
}

void actDribbleMoveBody(PlayerObject *player, int32_t, bool early)
{
    PlayerObject *p = player;
    int32_t sub = p->actSub;
    switch (sub) {
    case 24: case 25: knockOnMove(p, sub); break;
    case 36: case 37: flick(p, sub); break;
    case 40: case 41: case 44: case 49: plainMove(p, sub); break;
    case 48: case 50: case 52: dragMove(p, sub); break;
    case 57: case 60: case 69: case 89: case 216: shortMove(p, sub); break;
    case 64: case 68: case 80: case 81: case 82: case 88: case 96: turnMove(p, sub); break;
    case 104: case 112: case 116: turnAway(p, sub); break;
    case 176: case 213: footMove(p, sub); break;
    default: actDribbleFirstBody(p, early); break;
    }
}
