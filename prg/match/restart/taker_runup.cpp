// The dead-ball taker's run-ups to a shot or a pass, his contacts with the
// ball, the pass from the spot, and the run onto a tapped ball with its
// strides.
#include "prg/match/restart/taker_local.h"
#include "prg/match/core/act_states.h"

#include <cstdlib>

// ---------------------------------------------------------------------------
// Run-ups.

static void boxRunAndKeeperCue(PlayerObject *p)
{
    float d2 = csBallDistSq(p);
    if (mtSetPiece.boxRunPending && d2 < 1024.0f * 1024.0f) {
        mtSetPiece.boxRunPending = 0;
        mtSetPieceBoxRun(p);
    }
    if (mtSetPiece.keeperCuePending && (d2 < 160.0f * 160.0f || inPlay())) {
        mtSetPiece.keeperCuePending = 0;
        mtKeeper.setPieceReady(p->id);
    }
}

static bool styleMotionRuns(uint16_t a) { return a == 1 || a == 3 || a == 4 || a == 13 || a == 14 || a == 18; }

// The run-up drives the style kick motions (1, 3, 4, 13-16, 18) without
// stepping them: their clip time runs here.
static void styleMotionStep(PlayerObject *p, uint16_t a)
{
    if (styleMotionRuns(a) || a == 15 || a == 16)
        motStepForward(mot(p));
}

// At the sync-window start the contact is re-planned toward the facing.
static void replanAtWindow(PlayerObject *p, int32_t turnDeg)
{
    MotionInstance *mi = mot(p);
    int32_t frames = csKeyTime(p) - csTime(p);
    if (frames < 1)
        frames = 1;
    if (actPlanContactMotion(p, mi->motionId, mi->mirror, csTime(p), frames, p->facing, p->speed + 1024, mi->rate)) {
        if (turnDeg)
            p->turnStep = uint16_t(actClipTurnPerFrame(mi->motionId, turnDeg));
        actApplyContactPlan(p);
    }
}

bool spAtWindowStart(PlayerObject *p) { return motIsAtFrame(mot(p), motRecTime(mot(p)->record.syncStart)) != 0; }

// The shot motion choice of the plain run-up; 1 when a motion started.
static bool shotMotionChoice(PlayerObject *p)
{
    p->targetFacing = p->facing;
    int32_t aim = computer(p) ? p->match.shotAim : p->match.kickAim;
    if (mtTwoManPromptActive()) {
        aim = mtAngleTo(csAheadX(16), csAheadZ(16), float(p->match.aimPointX), float(p->match.aimPointZ));
        p->targetX = float(p->match.aimPointX);
        p->targetZ = float(p->match.aimPointZ);
        p->match.kickAim = aim;
    }
    int32_t diff = mtAngleDiff(p->facing, aim) / 256;
    int32_t style = p->match.setPieceStyle;
    int32_t left = spLeftFoot(p);
    bool started = false;
    for (int32_t i = 0; i <= 8; i += 2) {
        uint16_t m;
        int32_t speed = p->speed;
        if (diff >= 58)
            m = 247;
        else if (diff >= 42)
            m = 258;
        else if (diff >= 32)
            m = style == 1 ? 248 : 257;
        else if (matchState.kickPowerValue <= 256 &&
                 csDistSqTo(p, float(csSideSign(p)) * 13465.0f, 0.0f) < 10240.0f * 10240.0f) {
            speed = p->speed * 9 / 10;
            if (style == 1) {
                m = mtTakerMotion(22);
            } else {
                m = 254;
                p->targetFacing = uint16_t(p->facing + (left ? -4550 : 4550));
            }
        } else
            m = 249;
        int32_t frames = actFramesForSpeed(2 * int32_t(motGetClip(m) ? motGetClip(m)->keyFrame : 0) - i);
        if (frames < 1)
            frames = 1;
        if (!actPlanContactMotion(p, m, left, i, frames, p->facing, speed, motGetClipRate(m)))
            continue;
        MotionInstance *mi = mot(p);
        matchState.contactFrame = uint8_t(frames);
        startMotion(p, m, float(i), 4);
        mi->mirror = uint8_t(left);
        actAimContactAtBall(p, p->targetFacing, 0, frames, 0);
        p->turnStep = uint16_t(mtAngleDiff(p->facing, p->targetFacing) / frames);
        p->actSub = 8;
        started = true;
    }
    return started;
}

void spRunUpShot(PlayerObject *p)
{
    look(p, 1);
    mtPlayerReadPad(p);
    mtSetPieceAimFromStick(p);
    mtSetPieceRunUp(p);
    if (mtSetPieceInterrupted()) {
        reset(p);
        return;
    }
    boxRunAndKeeperCue(p);
    uint16_t a = special(p);
    styleMotionStep(p, a);
    int32_t turn = 0;
    int32_t style = p->match.setPieceStyle;
    if (styleMotionRuns(a)) {
    } else if (a == 15) {
        if (motIsFinished(mot(p)))
            startSpecial(p, 14, 0.0f, 0);
    } else if (a == 16) {
        turn = 45;
    } else {
        if (mtSetPiece.styleKick && style == 3) {
            p->actSub = 8;
            return;
        }
        if (mtSetPiece.styleKick && style == 7) {
            // The kick is planned straight along the facing: its turn step
            // is the turn onto that target, none.
            uint16_t m = mtTakerMotion(14);
            uint16_t target = p->facing;
            int32_t frames = actFramesForSpeed(2 * int32_t(motGetClip(m) ? motGetClip(m)->keyFrame : 0));
            if (frames < 1)
                frames = 1;
            if (actPlanContactMotion(p, m, spLeftFoot(p), 0, frames, target, p->speed + 1024, motGetClipRate(m))) {
                startMotion(p, m, 0.0f, 8);
                mot(p)->mirror = uint8_t(spLeftFoot(p));
                p->turnStep = uint16_t(mtAngleDiff(p->facing, target) / frames);
                actApplyContactPlan(p);
                p->actSub = 8;
                return;
            }
        }
        shotMotionChoice(p);
        return;
    }
    if (spAtWindowStart(p)) {
        p->actSub = 8;
        if (style == 0 || style == 2 || style > 7)
            replanAtWindow(p, a == 16 ? turn : 0);
    }
}

// The kick motion of a pass or lofted ball.
static void passMotion(PlayerObject *p)
{
    int32_t mir = mot(p)->mirror ? -1 : 1;
    if (!computer(p) && p->match.kickVariant == 5 && p->match.kickPower < 4) {
        startMotion(p, MOT_ID_PAD_SHORT_PASS, 0.0f, 4);
        p->targetFacing = p->facing;
        actAimContactAtBall(p, p->facing, 0, actFramesForSpeed(16), 0);
        return;
    }
    int32_t diff = mtAngleDiff(p->facing, p->match.kickAim) / 256;
    int32_t aim = p->ballAngle + mir * 2730;
    if (phase() != MT_PHASE_CORNER && ballObject.contactKind == 3 && diff >= 16) {
        uint16_t m = diff >= 40 ? 9 : 248;
        aim = diff >= 40 ? p->match.kickAim - mir * 4608 : p->facing + mir * 2548;
        int32_t frames = actFramesForSpeed(16);
        startMotion(p, m, 0.0f, 8);
        p->targetFacing = uint16_t(aim);
        actAimContactAtBall(p, uint16_t(aim), 0, frames + 1, 0);
        return;
    }
    if (computer(p) && spValidId(p->match.receiverId)) {
        const PlayerObject *r = &motPlayers[p->match.receiverId];
        p->match.kickPower = csPowerAdd(0, int32_t(mtSqrt(csDistSqTo(p, r->posX, r->posZ))) / 896);
    }
    uint16_t action = 2;
    float startFrame = 0.0f;
    float beyond = float(csSideSign(p)) * ballObject.posX;
    if (phase() == MT_PHASE_CORNER || beyond <= 4096.0f || p->match.kickPower > 4) {
        action = 0;
        if (special(p) == 15)
            startFrame = 6.0f;
    }
    startSpecial(p, action, startFrame, 8);
    int32_t frames = actFramesForSpeed(16 - int32_t(startFrame));
    if (frames < 1)
        frames = 1;
    actAimContactAtBall(p, uint16_t(aim), 0, frames, 0);
    p->turnStep = uint16_t(diff / frames);
    p->targetFacing = uint16_t(aim);
    actTurnFacing(p, p->turnStep);
}

void spRunUpPass(PlayerObject *p)
{
    look(p, 1);
    mtPlayerReadPad(p);
    mtSetPieceAimFromStick(p);
    mtSetPieceRunUp(p);
    if (mtSetPieceInterrupted()) {
        reset(p);
        return;
    }
    p->match.kickVariant = stickSpinVariant(p);
    boxRunAndKeeperCue(p);
    uint16_t a = special(p);
    styleMotionStep(p, a);
    int32_t style = p->match.setPieceStyle;
    if (styleMotionRuns(a)) {
    } else if (a == 15) {
        if (motIsFinished(mot(p)))
            startSpecial(p, 14, 0.0f, 0);
    } else {
        float d2 = csBallDistSq(p);
        bool ends = style == 7 ? d2 <= 336.0f * 336.0f
                               : (phase() == MT_PHASE_CORNER ? csTime(p) >= 40 : d2 <= 448.0f * 448.0f);
        if (ends) {
            p->actSub = 17;
            passMotion(p);
        }
        return;
    }
    if (spAtWindowStart(p)) {
        p->actSub = 17;
        if (style != 3 && style != 4 && style != 7)
            replanAtWindow(p, 0);
    }
}

// ---------------------------------------------------------------------------
// Contacts.

// The motion driving before a contact; false when the driver moved the
// player out of state 48.
static bool driveToContact(PlayerObject *p, bool shot)
{
    MotionInstance *mi = mot(p);
    uint16_t m = mi->motionId;
    uint16_t a = special(p);
    bool keyed = m == 269 || m == 966 || m == 967 || (!shot && (a == 1 || a == 14 || a == 18 || a == 19));
    if (shot) {
        if (m < MOT_ID_GENERIC_FIRST)
            matchState.contactFrame = uint8_t(2 * mi->record.keyFrame);
    } else {
        matchState.contactFrame = uint8_t(keyed ? 2 * mi->record.keyFrame : 16);
    }
    motStepForward(mi);
    // The shot's motion 269 only corrects its course; the pass contact
    // drives every motion, 269 as well, and 269 then corrects its course.
    if (!shot || m != 269) {
        // A kick motion started with its contact aimed at the ball keeps
        // the planned approach up to the contact: the clip's own speed
        // would leave the foot short of the ball.  The style kicks were
        // placed by their clip's travel and keep the clip's speed.
        bool planned = !styleMotionRuns(a) && csTime(p) < int32_t(matchState.contactFrame);
        uint16_t heading = p->heading;
        int32_t speed = p->motionSpeed;
        mtSetPieceStyleDrive(p);
        if (planned) {
            p->motionSpeed = p->speed = speed;
            p->heading = heading;
        }
        if (p->actState != ACT_ST_SET_PIECE_TAKER)
            return false;
    }
    if (m == 269)
        actCorrectContactCourse(p, matchState.contactFrame);
    if (shot && m >= MOT_ID_GENERIC_FIRST)
        matchState.contactFrame = uint8_t(2 * mi->record.keyFrame);
    return p->actState == ACT_ST_SET_PIECE_TAKER;
}

// The aim at the contact frame: the prompt's aimed point, the plain kick's
// facing or the decision's aim.
static int32_t contactAim(PlayerObject *p)
{
    uint16_t m = mot(p)->motionId;
    if (m == 269 || m == 966 || m == 967)
        return p->targetFacing;
    if (mtTwoManPromptActive()) {
        int32_t k = int32_t(matchState.contactFrame) - csTime(p);
        float px = csAheadX(k), pz = csAheadZ(k);
        p->targetX = float(p->match.aimPointX);
        p->targetZ = float(p->match.aimPointZ);
        return mtAngleTo(px, pz, float(p->match.aimPointX), float(p->match.aimPointZ));
    }
    return computer(p) ? p->match.shotAim : p->match.kickAim;
}

enum Approach { APPROACH_ON, APPROACH_FRAME_ENDS, APPROACH_RESET };

// The frames up to a contact: the motion runs; interrupted before the
// contact the set piece is reset.  The frame ends when the motion driver
// moved the player out of state 48.
static Approach contactApproach(PlayerObject *p, bool shot)
{
    if (!driveToContact(p, shot))
        return APPROACH_FRAME_ENDS;
    bool early = csClipTime(p) < float(int32_t(matchState.contactFrame) - 4);
    if (early && mtSetPieceInterrupted()) {
        reset(p);
        return APPROACH_RESET;
    }
    if (csClipTime(p) > float(int32_t(matchState.contactFrame) + 6))
        look(p, 1);
    return APPROACH_ON;
}

static bool atContactFrame(PlayerObject *p) { return motIsAtFrame(mot(p), float(matchState.contactFrame)) != 0; }

bool spShotContact(PlayerObject *p)
{
    switch (contactApproach(p, true)) {
    case APPROACH_FRAME_ENDS: return true;
    case APPROACH_RESET: return false;   // the common tail runs, as after every reset
    default: break;
    }
    if (atContactFrame(p)) {
        int32_t aim = contactAim(p);
        int32_t error = kickError(p);
        p->match.aimPointX = csTired(p, 6400);
        mtPlayerReadPad(p);
        if (contactInLine(p))
            mtActions.shotKick(p, matchState.kickPowerValue, aim + error, 0);
        PlayerObject *keeper = &motPlayers[p->side ? 1 : 12];
        mtKeeper.setPieceReact(keeper);
        matchState.kickOrigin = 8;
        matchState.kickTakenFlag = 1;
        mtSetPieceResetPlay();
    }
    // The frame ends with the settle that the motion's end hands him to.
    return actSettleAfterMotion(p) != 0;
}

void spPassContact(PlayerObject *p)
{
    mtPlayerReadPad(p);
    if (contactApproach(p, false) != APPROACH_ON)
        return;
    if (atContactFrame(p) && contactInLine(p)) {
        PlayerObject *q = partner();
        bool cpu = computer(p) && (!mtTwoManPromptActive() || q == nullptr || computer(q));
        if (cpu) {
            float beyond = float(csSideSign(p)) * ballObject.posX;
            if (ballObject.contactKind == 3 || beyond > 4096.0f) {
                p->match.receiverId = mtActions.crossReceiverChoose(p);
                p->match.aimPointX = p->speed;
                mtActions.crossKick(p);
            } else {
                if (spValidId(p->match.receiverId)) {
                    const PlayerObject *r = &motPlayers[p->match.receiverId];
                    p->match.kickPower = csPowerAdd(0, int32_t(mtSqrt(csDistSqTo(p, r->posX, r->posZ))) / 896);
                }
                mtActions.passReceiverChoose(p, 0);
                // A ground pass to the receiver, whatever kind the choice
                // found: the pass kick reads it from the action block.
                p->match.kickVariant = 0;
                p->act.kickKind = 0;
                actPassKick(p);
            }
        } else {
            p->match.receiverId = 0;
            p->match.kickVariant = mot(p)->motionId == MOT_ID_PAD_SHORT_PASS ? 5 : stickSpinVariant(p);
            mtSetPieceCurveChoice(p, p->match.kickAim);
            // The pass kick reads the receiver, kind and power from the
            // action block: they are the set piece's, not a stale kick's.
            p->act.passReceiver = p->match.receiverId;
            p->act.kickKind = p->match.kickVariant;
            p->act.power = p->match.kickPower;
            p->act.passTargetZ = static_cast<float>(p->match.kickAim);   // kinds 5-7 read their direction here
            actPassKick(p);
            mtActions.kickErrorDraw(p);
            ballPredictUntil(0, 1);
            matchState.landingX = int32_t(ballObject.scratch.posX);
            matchState.landingZ = int32_t(ballObject.scratch.posZ);
        }
        PlayerObject *keeper = &motPlayers[p->side ? 1 : 12];
        if (csDistSqTo(keeper, ballObject.posX, ballObject.posZ) < 7168.0f * 7168.0f &&
            csWithin(mtAngleTo(ballObject.posX, ballObject.posZ, keeper->posX, keeper->posZ), p->match.kickAim, 4))
            matchState.contactCorrection += 8;
        if (matchState.landingPubX != BALL_NO_LANDING)
            ballLandingPointPublish();
        mtSetPieceResetPlay();
        p->targetFacing = p->facing;
        actPadRumble(p, p->match.kickPower);
    }
    // A contact that missed made no kick: he is still the owner his
    // placement made him, and waiting for him to lose the ball the restart
    // would never end.  The motion over, play resumes with the ball where
    // it lies, as a missed shot's contact resumes it.
    uint8_t ph = phase();
    if (motIsFinished(mot(p)) && matchState.ballOwnerId == p->id &&
        (ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK)) {
        matchState.ballOwnerId = 0;
        mtSetPieceResetPlay();
    }
    if (motIsFinished(mot(p)) && matchState.ballOwnerId != p->id) {
        motChainNext(mot(p));
        motBlendSelf(mot(p), 4);
        csEnter(p, ACT_ST_SETTLE, 0);
    }
}

// The kick state reads its receiver and its kind in its own bytes: a pass
// handed over to it carries the set piece's receiver and variant there.
void spKickStateHandOver(PlayerObject *p)
{
    p->act.passReceiver = p->match.receiverId;
    p->act.kickKind = p->match.kickVariant;
}

// Sub-state 32: the pass from the spot.
//
// A taker who stands with the still ball already in his reach passes from
// where he stands: he is handed to the kick state at rest.  The run-up moves
// at its clip's own pace (a run-up that kept his standing speed would never
// bring a taker placed farther back to the ball), and one step of it took a
// taker placed at the ball from rest to full running pace almost onto the
// ball; no kick fitted there any more, the kick state braked him beside it
// and its kick on the run, planned at a ball behind its contact point, ran
// him past the ball without a touch.
static bool standsAtBall(PlayerObject *p)
{
    if (p->speed != 0 || ballObject.speed != 0 || matchState.ballHolderId == p->id)
        return false;
    return actBallInDribbleReach(p, 2) != 0;
}

void spPassFromSpot(PlayerObject *p)
{
    look(p, 1);
    bool atBall = standsAtBall(p);
    if (p->actState != ACT_ST_SET_PIECE_TAKER)
        return;   // the reach test gave the ball up
    if (atBall)
        p->ballAngle = uint16_t(angleToBall(p));
    else
        mtSetPieceRunUp(p);
    mtPlayerReadPad(p);
    if (mtSetPieceInterrupted()) {
        reset(p);
        return;
    }
    if (!atBall && !actBallInDribbleReach(p, 2))
        return;
    mtSetPieceBoxRun(p);
    uint8_t ph = phase();
    if (ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK) {
        p->match.receiverId = matchState.secondActorId;
    } else {
        p->match.receiverId = mtSetPieceReceiverChoose(p, p->act.passAim, p->match.kickAim);
    }
    if (spValidId(p->match.receiverId)) {
        const PlayerObject *r = &motPlayers[p->match.receiverId];
        p->act.passAim = uint16_t(mtAngleTo(p->posX, p->posZ, r->posX, r->posZ));
    }
    if (ph != MT_PHASE_CORNER && ph != MT_PHASE_GOAL_KICK) {
        if (dirHeld(p, 8))
            p->act.passAim = uint16_t(p->act.passAim + 4608);
        else if (dirHeld(p, 2))
            p->act.passAim = uint16_t(p->act.passAim - 4608);
    }
    if (mtTrainingKind0Variant1()) {
        p->match.kickVariant = 9;
        p->match.receiverId = matchState.secondActorId;
    }
    ballContactKindSet(0);
    p->act.stateCount &= uint8_t(~1u);
    actClearReachPlan(p);
    p->match.shotAim = uint16_t(p->speed & 0xffff);
    actClearCountdowns(p);
    p->kickFollowFrames = uint8_t(gameSettings.frameRate);
    spKickStateHandOver(p);
    csEnter(p, ACT_ST_KICK, 1);
    p->waitFrames = uint8_t(2 * gameSettings.frameRate);
    ballContactKindSet(7);
}

// ---------------------------------------------------------------------------
// Run onto the tapped ball and the run-up strides (sub-states 3-6).

void spRunOntoTap(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    turnTowardBall(p, 512, runUpIndex(p));
    if (motIsAtFrame(mi, motRecTime(mi->record.syncEnd))) {
        if (p->act.stateCount < 2) {
            motStartAtTime(mi, mi->motionId, motRecTime(mi->record.syncStart));
            p->act.stateCount += 1;
        } else {
            p->actSub = 4;
        }
    }
    motApproachSpeed(p, csTired(p, 4352), p->tiredness + 32);
}

void spRunUpStride(PlayerObject *p, int32_t turn, int32_t target)
{
    mtSetPieceAimFromStick(p);
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    turnTowardBall(p, turn, runUpIndex(p));
    if (p->actSub == 4 && motIsFinished(mi)) {
        motChainNext(mi);
        p->waitFrames = uint8_t(actFramesForSpeed(10));
        p->actSub = 5;
    } else if (p->actSub == 5 && p->waitFrames == 0) {
        motChangeSynced(mi, MOT_ID_LAST_STRIDES, mi->time);
        motBlendSelf(mi, 6);
        p->actSub = 6;
    }
    motApproachSpeed(p, csTired(p, target), p->tiredness + 32);
}

void spLastStride(PlayerObject *p)
{
    mtPlayerReadPad(p);
    mtSetPieceAimFromStick(p);
    float d = mtSqrt(csBallDistSq(p));
    turnTowardBall(p, 512, 2 * int32_t(d / 256.0f));
    motStepForward(mot(p));
    motApproachSpeed(p, p->topSpeed, p->tiredness + 32);
    if (mtSetPieceInterrupted()) {
        reset(p);
        return;
    }
    if (inPlay() && d > 800.0f)
        return;
    switch (kindOf(p)) {
    case 0:
        if (mtTwoManPromptActive()) {
            csEnter(p, ACT_ST_LOOSE_BALL, 0);
        } else {
            mtCam.shotCueSet(3);
            p->actSub = 32;
        }
        break;
    case 2:
        if (inPlay()) {
            csEnter(p, ACT_ST_PASS, 8);
        } else if (d <= 384.0f) {
            look(p, 3);
            passMotion(p);
            p->actSub = 17;
        }
        break;
    case 4: {
        if (inPlay()) {
            csEnter(p, ACT_ST_SHOOT, 1);
            break;
        }
        int32_t frames = actFramesForSpeed(16);
        MotionInstance *mi = mot(p);
        if (!actPlanContactMotion(p, MOT_ID_DEFAULT_SHOT, mi->mirror, 0, frames, p->facing, p->speed,
                                  motGetClipRate(MOT_ID_DEFAULT_SHOT)))
            break;
        look(p, 3);
        startMotion(p, MOT_ID_DEFAULT_SHOT, 0.0f, 4);
        actAimContactAtBall(p, p->facing, 16, frames, 0);
        if ((dirHeld(p, 2) && !mi->mirror) || (dirHeld(p, 8) && mi->mirror)) {
            int32_t side = mi->mirror ? 16384 : -16384;
            matchState.contactPointX += float(mtCosMul(p->facing + side, 24));
            matchState.contactPointZ += float(mtSinMul(p->facing + side, 24));
            p->heading = uint16_t(
                mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.posX, ballObject.posZ));
        }
        p->targetFacing = p->facing;
        p->actSub = 8;
        break;
    }
    default:
        look(p, 3);
        p->actSub = 32;
        break;
    }
}
