// Action state 44, the thrower: the speed of his throw, the throw itself,
// the holds before it (run-up, aiming turn, standing) and the steps of the
// throw and after it.
#include "prg/match/restart/throwin_local.h"

#include "prg/match/act/act.h"
#include "prg/match/act/act_orders.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Action state 44.

void mtThrowInSpeedLift(PlayerObject *p, uint8_t kind, uint16_t special, uint8_t r, int32_t *outSpeed,
                        int32_t *outLift)
{
    bool hasR = validId(r);
    int32_t speed, lift;
    if (kind == 2 || kind == 6) {
        speed = special == SPECIAL_RUN_THROW ? 0x4800 : 0x4000;
        lift = special == SPECIAL_RUN_THROW ? 36 : 48;
        if (longThrower(p)) {
            speed += (20 - mtRandom(5)) * 128;
            lift += 10 - mtRandom(4);
        }
    } else if (!hasR) {
        speed = (128 + mtRandom(4)) * 128;
        lift = kind == 4 ? -8 : 4;
    } else {
        // To a receiver: the lofted-kick speed that drops the ball where he
        // can meet it, from a start speed that grows with the distance.
        PlayerObject *q = &motPlayers[r];
        int32_t d = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, q->posX, q->posZ)));
        if (kind == 4)
            d = d < 1792 ? 1792 : (d > 3328 ? 3328 : d);
        int32_t spin = 1536 + mtRandom(1024);
        ballObject.scratch.spin = spin;
        int32_t minArrival = kind == 4 ? 11264 : 6144;
        int32_t start = kind == 4 ? 6 * d + 4608 : ((d - 1280) / 8) * 48 + 11776;
        lift = kind == 4 ? -16 : -4;
        speed = actKickLoftedSpeed(p, q, p->facing, spin, 20480, minArrival, 4352 - 12 * p->tiredness, start, d, 0,
                                   lift);
    }
    if (speed < 0x3000)
        speed = 0x3000;
    *outSpeed = speed;
    *outLift = lift;
}

static void throwBall(PlayerObject *p)
{
    uint8_t kind = kindOf(p);
    if (kind == 5 || kind == 6)
        receiverOf(p) = MT_NO_ACTOR;
    uint8_t r = receiverOf(p);
    bool hasR = validId(r);
    int32_t speed = 0, lift = 0;
    mtThrowInSpeedLift(p, kind, motSpecialActionOf(p->motion->motionId), r, &speed, &lift);
    ballObject.spin = -2048;
    ballObject.curveCount = 0;
    ballKick(p, p->facing, speed, lift, 0);
    ballObject.contactSkip = 8;
    ballContactKindSet(6);
    ballLandingPointPublish();
    if (!hasR) {
        actSendChasers(p, 3, 0, float(matchState.landingX), float(matchState.landingZ));
    } else {
        PlayerObject *q = &motPlayers[r];
        mtPadPassRequest(q);
        if (q->actState != ACTION_RECEIVE || (q->padSlot < MOT_NO_PAD && kind == 4)) {
            q->actSub = q->padSlot < MOT_NO_PAD && kind == 4 ? 16 : 0;
            q->actState = ACTION_RECEIVE;
        }
    }
    matchState.contactCorrection = 20;
    mtPlayersResetForRestart();
}

// A pad thrower asking for a stick aim throws along a stick (kind 5 the
// first stick when his pad's stick-aim option asks for it, kind 6 the first stick with the kick
// button or the second with the set-piece button) once the stick points
// into the pitch.  Returns 1 when that decided the throw.
static int32_t stickThrow(PlayerObject *p)
{
    if (p->padSlot >= MT_PAD_PORTS)
        return 0;
    const PadStick *stick;
    uint8_t kind;
    if (actPadOptionRequest(p)) {
        kind = 5;
        stick = &mtPadSticks.move[p->padSlot];
    } else if (actKickButtonHeld(p)) {
        kind = 6;
        stick = &mtPadSticks.move[p->padSlot];
    } else if (actSetPieceButtonHeld(p)) {
        kind = 6;
        stick = &mtPadSticks.aux[p->padSlot];
    } else {
        return 0;
    }
    int32_t a = mtAngleToView(stick->angle);
    if (mtAngleDiff8(a, across(p)) > 80)
        return 0;
    kindOf(p) = kind;
    p->targetFacing = uint16_t(mtThrowInAimLimit(p, a));
    return 1;
}

static bool decideThrow(PlayerObject *p, bool computer)
{
    if (!gameSettings.restartPrompt)
        return false;
    if (stickThrow(p)) {
        mtThrowIn.throwFlags |= 1;
        return true;
    }
    uint32_t b = p->inputPressed;
    int kind = b & BUTTON_SHORT ? 0 : b & BUTTON_LONG ? 2 : b & BUTTON_KIND4 ? 4 : -1;
    if (kind < 0)
        return false;
    kindOf(p) = uint8_t(kind);
    mtThrowIn.throwFlags |= kind == 4 ? 3 : 1;
    if (!computer)
        p->targetFacing = uint16_t(mtThrowInPadAim(p, uint8_t(kind)));
    return true;
}

// The run-up hold (special action 58): quick up to the contact window, then
// looping fast once the throw is decided and slowly while it is not; a
// decided thrower goes over to the standing hold at its end.
static void runUpHold(PlayerObject *p, bool decided)
{
    MotionInstance *mi = p->motion.get();
    float base = motGetClipRate(mi->motionId);
    mi->rate = base * (mi->time < motRecTime(mi->record.syncStart) ? 1.4f : decided ? 2.0f : 0.5f);
    motStepForward(mi);
    if (decided && motIsFinished(mi)) {
        motStart(mi, mtTakerMotion(SPECIAL_HOLD), 0.0f);
        return;
    }
    motLoopCycle(mi);
}

// The aiming turn (special action 62): toward the aim by the turn step,
// back to the standing hold at the contact frame or the end.
static void aimTurnHold(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, p->turnStep));
    if (motIsAtFrame(mi, motRecTime(mi->record.keyFrame)) || motIsFinished(mi))
        motStart(mi, mtTakerMotion(SPECIAL_HOLD), 0.0f);
}

// The standing hold (special action 61): played forward and back at half
// rate, the aim drifting with the pad until the throw is decided.
static void standingHold(PlayerObject *p, bool decided)
{
    MotionInstance *mi = p->motion.get();
    uint8_t &mode = moveModeOf(p);
    mi->rate = motGetClipRate(mi->motionId) * 0.5f;
    if (mode == 1 || mode == 255) {
        motStepBackward(mi);
        if (mi->time <= 0.0f) {
            mi->time = 0.0f;
            if (mode == 1) {
                mode = 2;
                p->waitFrames = 0;
            } else {
                mode = 0;
                uint32_t r = gameSettings.frameRate;
                p->waitFrames = uint8_t(2 * r + mtRandom(int32_t(2 * r)));
            }
        }
    } else if (p->waitFrames == 0 || decided) {
        motStepForward(mi);
        if (mi->time >= 6.0f || decided)
            mode = mode == 0 ? (mtRandom(100) > 49 ? 255 : 1) : 255;
    }
    if (!decided)
        mtThrowInAimDrift(p);
}

static void holdStep(PlayerObject *p)
{
    motSetNearbyFlag(p, 0);
    matchState.stoppageFrames += 1;
    p->speed = 0;
    if (mtThrowIn.aimCountdown > 0)
        mtThrowIn.aimCountdown -= 1;
    bool computer = p->padSlot >= MOT_NO_PAD;
    // A network client's computer thrower throws when the host's does.
    if (computer && !netClient())
        mtThrowInCpuAim(p);
    // The computer's directions are the pitch's own; only a pad's turn with
    // the view, so a computer thrower turns alike under every camera.
    uint32_t dirBits = p->inputHeld & MT_PAD_DIR_MASK;
    matchState.curDirBits = computer ? dirBits : mtPadBitsToView(dirBits);
    bool decided = mtThrowIn.throwFlags & 1;
    if (!decided)
        decided = decideThrow(p, computer);
    else if (!computer && kindOf(p) <= 4)
        // A pad thrower who chose his throw with a button keeps aiming it
        // with the pad until he throws; a stick throw keeps its stick's aim.
        p->targetFacing = uint16_t(mtThrowInPadAim(p, kindOf(p)));
    MotionInstance *mi = p->motion.get();
    uint16_t action = motSpecialActionOf(mi->motionId);
    if (action == SPECIAL_RUN_UP_HOLD) {
        runUpHold(p, decided);
        return;
    }
    if (action == SPECIAL_AIM_TURN) {
        aimTurnHold(p);
        return;
    }
    standingHold(p, decided);
    if (!decided || mi->time > 0.0f)
        return;
    int32_t diff = mtAngleDiff(p->facing, p->targetFacing);
    if (float(diff) > 5461.33f) {
        uint16_t turnId = mtTakerMotion(SPECIAL_TURN);
        motStart(mi, turnId, 0.0f);
        mi->mirror = uint16_t(p->targetFacing - p->facing) <= 0x8000 ? 1 : 0;
        int32_t len = int32_t(motFrameCount(turnId)) - 2;
        p->turnStep = uint16_t(float(diff / (len > 0 ? len : 1)) * 1.2f);
        mi->rate = motGetClipRate(turnId) * 1.2f;
        p->actSub = SUB_TURNING;
    } else {
        motBlendTo(mi, mtTakerMotion(uint16_t(mtThrowInMotion(p))), 0.0f, 8);
        p->facing = p->targetFacing;
        p->actSub = SUB_THROWING;
    }
    uint8_t r = receiverOf(p);
    if (kindOf(p) == 0 && validId(r)) {
        motPlayers[r].match.kickCurve = 0;
        motPlayers[r].actState = ACTION_RECEIVE;
        motPlayers[r].actSub = 32;
    }
}

static void turnStep(PlayerObject *p)
{
    mtPlayerReadPad(p);
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    // The mirrored clip is the one that turns toward a target on the
    // positive side (see holdStep): the facing follows the clip.
    p->facing = uint16_t(p->facing + (mi->mirror ? int32_t(p->turnStep) : -int32_t(p->turnStep)));
    if (motIsFinished(mi)) {
        uint16_t id = mtTakerMotion(uint16_t(mtThrowInMotion(p)));
        motStart(mi, id, 0.0f);
        mi->rate = motGetClipRate(id) * 1.3f;
        p->actSub = SUB_THROWING;
    }
}

static void throwingStep(PlayerObject *p)
{
    mtPlayerReadPad(p);
    matchState.stoppageHold = 1;
    motSetNearbyFlag(p, 1);
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    // The release, in half-frames, as the kick motions publish their contact.
    matchState.contactFrame = uint8_t(2 * mi->record.keyFrame);
    float release = motRecTime(mi->record.keyFrame);
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN && (motIsAtFrame(mi, release) || motIsFinished(mi))) {
        throwBall(p);
        return;
    }
    if (motIsFinished(mi)) {
        motChainNext(mi);
        p->actSub = SUB_AFTER;
        p->waitFrames = 40;
        receiverOf(p) = MT_NO_ACTOR;
    }
}

static void afterStep(PlayerObject *p)
{
    motStepForward(p->motion.get());
    if (p->waitFrames == 0) {
        p->actState = ACTION_PLAY;
        p->actSub = 0;
        return;
    }
    if (p->posZ > -8601.0f && p->posZ < 8601.0f) {
        p->facing = uint16_t(mtAngleTurnToward(p->ballAngle, p->facing, 1024));
        return;
    }
    p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, p->posX, 0.0f));
    p->speed = 6400 - 12 * p->tiredness;
    p->targetX = p->posX + 16.0f * p->velX;
    p->targetZ = p->posZ + 16.0f * p->velZ;
}

void actStateThrowIn(PlayerObject *p)
{
    switch (p->actSub) {
    case SUB_HOLD: holdStep(p); break;
    case SUB_TURNING: turnStep(p); break;
    case SUB_THROWING: throwingStep(p); break;
    case SUB_AFTER: afterStep(p); break;
    case 0:
        motStepForward(p->motion.get());
        p->actSub = 4;
        break;
    case 4:
        motStepForward(p->motion.get());
        p->speed = 0;
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
            p->actState = ACTION_PLAY;
            p->actSub = 0;
        }
        break;
    default: break;
    }
    mtPlayerMoveStep(p);
}
