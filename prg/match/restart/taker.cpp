// Action state 48: the player who takes a dead-ball kick and the team-mate
// beside the ball at a two-man set piece.  The taker waits for the decision
// (pad buttons or the computer), charges the power, runs up and plays the
// ball at the contact frame of his kick motion; the partner steps away,
// touches the ball on or runs over it.
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/core_states.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/training/training.h"
#include "prg/motion/locomotion.h"

namespace {

enum : uint32_t { BTN_LONG = 0x10, BTN_SHOT = 0x40, BTN_HAND_OVER = 0x1000, BTN_TOUCH = 0x8000000 };

int32_t &kindOf(PlayerObject *p) { return p->match.setPieceKind; }
bool computer(const PlayerObject *p) { return spComputer(p); }
MotionInstance *mot(PlayerObject *p) { return p->motion.get(); }
uint16_t special(PlayerObject *p) { return motSpecialActionOf(mot(p)->motionId); }
void look(const PlayerObject *p, uint8_t mode) { mtPlayerMotionFlagSet(p->id, mode); }
int32_t sideIx(const PlayerObject *p) { return p->side ? 1 : 0; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
PlayerObject *kicker() { return spValidId(matchState.kickerId) ? &motPlayers[matchState.kickerId] : nullptr; }
PlayerObject *partner() { return spValidId(matchState.secondActorId) ? &motPlayers[matchState.secondActorId] : nullptr; }

void startSpecial(PlayerObject *p, uint16_t action, float frame, int32_t blend)
{
    motStart(mot(p), mtTakerMotion(action), frame);
    if (blend > 0)
        motBlendSelf(mot(p), blend);
}

void startMotion(PlayerObject *p, uint16_t id, float frame, int32_t blend)
{
    motStart(mot(p), id, frame);
    if (blend > 0)
        motBlendSelf(mot(p), blend);
}

int32_t angleToBall(const PlayerObject *p) { return mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ); }

// The angle from the player to the centre of the goal he attacks.
int32_t angleToAttackedGoal(const PlayerObject *p)
{
    return mtAngleTo(p->posX, p->posZ, float(csSideSign(p)) * 13465.0f, 0.0f);
}

void reset(PlayerObject *p)
{
    mtSetPieceResetPlay();
    csEnter(p, 24, 0);
}

void chargeAdd(PlayerObject *p)
{
    p->match.kickPower = csPowerAdd(p->match.kickPower, int32_t((gameSettings.matchFrame >> 1) & 1));
}

// Turns facing and heading by at most step toward the ball's predicted
// position k frames ahead while the ball moves, else toward targetFacing.
void turnTowardBall(PlayerObject *p, int32_t step, int32_t k)
{
    int32_t want = ballObject.speed != 0 ? csAngleToPred(p, k) : p->targetFacing;
    p->facing = uint16_t(mtAngleTurnToward(want, p->facing, step));
    p->heading = p->facing;
}

int32_t runUpIndex(const PlayerObject *p)
{
    float d2 = csBallDistSq(p);
    return 2 * int32_t(d2 / 82944.0f);
}

// The contact of the running kick motion at the contact frame: in reach
// and in line with the facing.
bool contactInLine(PlayerObject *p)
{
    mtMotionContactPoint(p, mot(p)->motionId, matchState.contactFrame, p->facing, mot(p)->mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    float d2 = mtDistSqF(cx, cz, ballObject.posX, ballObject.posZ);
    if (d2 >= 256.0f * 256.0f)
        return false;
    int32_t dir = mtAngleTo(cx, cz, ballObject.posX, ballObject.posZ);
    return csWithin(dir, p->facing, 64) || d2 < 48.0f * 48.0f;
}

int32_t kickError(const PlayerObject *p) { return mtRandomSigned(2038 - 18 * spAcc(p)); }

// ---------------------------------------------------------------------------
// Waiting for the decision (sub-state 1).

void injuryAnnounce(PlayerObject *p)
{
    if (!matchState.injuryPending)
        return;
    const MatchPlayerRecord *r = &mtPlayerRecords[matchState.injuredTeam & 1][matchState.injuredSlot & (MT_SQUAD_SLOTS - 1)];
    if (mtInjuryClass(r) != 2) {
        matchState.injuryPending = 0;
        return;
    }
    int32_t limit = computer(p) ? int32_t(gameSettings.frameRate)
                                : (p->inputHeld != 0 ? -1 : int32_t(3 * gameSettings.frameRate / 2));
    if (matchState.stoppageFrames > limit)
        matchState.injuryPending = 0;
}

void decisionTaken(PlayerObject *p, int32_t c)
{
    switch (c) {
    case 0:
        mtSetPieceAimCorrect(p);
        p->match.kickVariant = 0;
        kindOf(p) = 1;
        break;
    case 1:
        mtSetPieceAimCorrect(p);
        p->match.kickVariant = 1;
        kindOf(p) = 1;
        break;
    case 2:
        if (computer(p))
            mtSetPieceCpuShotAim(p);
        kindOf(p) = 4;
        break;
    case 3:
        if (computer(p)) {
            float gx = float(csSideSign(p)) * 10649.0f;
            if (csDistSqTo(p, float(csSideSign(p)) * 13465.0f, 0.0f) < 8192.0f * 8192.0f)
                p->match.kickAim = mtAngleTo(p->posX, p->posZ, gx, 0.0f);
            else if (spValidId(p->match.receiverId))
                p->match.kickAim = mtAngleTo(p->posX, p->posZ, motPlayers[p->match.receiverId].posX,
                                             motPlayers[p->match.receiverId].posZ);
        }
        kindOf(p) = 2;
        break;
    case 5:
        p->match.kickVariant = 13;
        kindOf(p) = 1;
        break;
    default: return;
    }
    p->actSub = 55;
    if (matchState.setPiecePromptShown) {
        mtReqSetPiecePrompt(0, 0);
        matchState.setPiecePromptShown = 0;
    }
}

// 1 when the frame ends in the network or prompt-toggle step.
bool promptToggle(PlayerObject *p)
{
    if (mtNet.isActive()) {
        // The host acts on the toggle once the network game's wait is over;
        // the request bytes themselves belong to the network session.
        return false;
    }
    if (mtSetPieceNetChoice(p) != 0) {
        mtPhaseSet(MT_LEVEL_STEP, 9);
        return true;
    }
    return false;
}

void waitDecision(PlayerObject *p)
{
    matchState.setPiecePromptShown = uint8_t(mtSetPiecePromptAllowed(p));
    look(p, 1);
    matchState.padFocusId[sideIx(p)][0] = p->id;
    mtPlayerReadPad(p);
    mtReqSetPiecePrompt(matchState.setPiecePromptShown, sideIx(p));
    if (promptToggle(p))
        return;
    bool cpu = computer(p);
    if (!cpu || !gameSettings.lineupChanged) {
        // The restart's fast-forward runs match frames nobody sees (it puts
        // the match frame back afterwards): counted, its 100 frames would
        // use up the computer's 1.5 s before the kick is even shown.
        if (!gameSettings.fastForward)
            matchState.stoppageFrames += 1;
        injuryAnnounce(p);
        if (!cpu) {
            if (p->inputHeld & 8)
                p->match.kickAim += 64;
            if (p->inputHeld & 2)
                p->match.kickAim -= 64;
            p->match.kickAim = mtAngleTurnToward(p->match.kickAim, p->targetFacing, 6144) & 0xffff;
        }
        MotionInstance *mi = mot(p);
        motStepForward(mi);
        motLoopCycle(mi);
        motApplyMotionSpeed(p);
        if (cpu) {
            if (matchState.stoppageFrames < int32_t(3 * gameSettings.frameRate / 2))
                return;
            mtSetPieceCpuDecide(p);
            p->inputKept = p->inputPressed;
        }
        if (mtFadeInDone()) {
            if (p->act.stateCount > 0)
                p->act.stateCount -= 1;
            p->match.kickPower = 1;
            decisionTaken(p, mtSetPieceChoiceFromInput(p));
        }
    }
}

// ---------------------------------------------------------------------------
// Start of the kick (sub-state 2).

// The plain kick: aim error, motion by the turn and the power, contact plan.
void plainKick(PlayerObject *p)
{
    int32_t base = computer(p) ? p->match.shotAim : p->match.kickAim;
    p->targetFacing = uint16_t(base + kickError(p));
    int32_t turn = std::abs(int32_t(int16_t(uint16_t(p->facing - p->targetFacing))));
    uint16_t m = turn / 256 < 48 ? 967 : (p->match.kickPower < 8 ? 269 : 966);
    startMotion(p, m, 0.0f, 6);
    MotionInstance *mi = mot(p);
    mi->mirror = uint16_t(p->facing - angleToAttackedGoal(p)) <= 32768 ? 1 : 0;
    int32_t h = csKeyTime(p);
    if (h < 1)
        h = 1;
    if (m == 269) {
        p->turnStep = uint16_t(turn / h);
        actAimContactAtBall(p, p->targetFacing, 0, h, 0);
    } else {
        int32_t n = int32_t(motFrameCount(m)) - 2;
        p->turnStep = uint16_t(turn / (n > 0 ? n : 1));
        int32_t sign = mi->mirror ? -1 : 1;
        actAimContactAtBall(p, uint16_t(p->facing + sign * h * p->turnStep), 0, h, 0);
    }
    p->match.kickAim = p->targetFacing;
}

uint16_t loftStyleAction(int32_t style)
{
    bool fk = phase() == MT_PHASE_FREE_KICK;
    switch (style) {
    case 3: return 18;
    case 4: return 1;
    case 7: return fk ? 15 : 26;
    default: return fk ? 27 : 26;
    }
}

uint16_t shotStyleAction(int32_t style)
{
    switch (style) {
    case 1: return 3;
    case 3: return 18;
    case 4: return 1;
    case 5: return 13;
    case 6: return 4;
    case 7: return 15;
    default: return mtSetPiece.drivenKick ? 3 : 16;
    }
}

void kickStart(PlayerObject *p)
{
    look(p, 1);
    ballContactKindSet(kindOf(p));
    mtCam.shotCueSet(2);
    matchState.stoppageHold = 1;
    matchState.stoppageFrames = 0;
    p->speed = 0;
    if (ballObject.contactKind == 1)
        p->match.kickPower = 0;
    else if (ballObject.contactKind == 4)
        mtPlayerReadPad(p);
    mot(p)->mirror = uint8_t(spLeftFoot(p));
    int32_t style = p->match.setPieceStyle;
    if (style == 2) {
        mtSetPieceShortTouch(p, angleToBall(p));
        p->actSub = 3;
        return;
    }
    bool styled = mtSetPiece.styleKick != 0;
    switch (ballObject.contactKind) {
    case 1: {
        uint16_t m = styled ? mtTakerMotion(style <= 1 ? 23 : 24) : mot(p)->motionId;
        if (m != mot(p)->motionId)
            motStart(mot(p), m, 0.0f);
        motBlendSelf(mot(p), 8);
        p->actSub = 32;
        break;
    }
    case 2:
    case 3:
        if (!styled) {
            if (special(p) == 7) {
                startSpecial(p, 6, 0.0f, 8);
                p->actSub = 16;
            } else {
                plainKick(p);
                p->actSub = 17;
            }
        } else {
            startSpecial(p, loftStyleAction(style), 0.0f, 8);
            p->actSub = 16;
        }
        break;
    case 4:
        p->actSub = 7;
        if (!styled) {
            if (special(p) == 7) {
                startSpecial(p, 6, 0.0f, 8);
            } else {
                plainKick(p);
                p->actSub = 8;
            }
        } else {
            startSpecial(p, shotStyleAction(style), 0.0f, 8);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Charge and confirm (sub-state 55).

// The partner's play at the two-man prompt; returns the taker's sub-state.
int32_t partnerPlays(PlayerObject *p, PlayerObject *q)
{
    int32_t style = p->match.setPieceStyle;
    bool mirror = mtSetPiece.mirrorStyle != 0;
    uint16_t action;
    switch (style) {
    case 0: case 1: action = 8; break;
    case 2: action = 5; break;
    case 7: action = mirror ? 8 : 5; break;
    default: action = mirror ? 5 : 8; break;
    }
    MotionInstance *qm = mot(q);
    motStart(qm, mtTakerMotion(action), 0.0f);
    int32_t takerSub;
    if (action == 5) {
        q->turnStep = uint16_t(actClipTurnPerFrame(qm->motionId, 45));
        motApplyClipSpeed(q);
        takerSub = 2;
    } else {
        qm->mirror = uint16_t(q->facing - q->aimDir) <= 32768 ? 1 : 0;
        q->turnStep = uint16_t(actClipTurnPerFrame(qm->motionId, 202));
        matchState.contactFrame = uint8_t(2 * qm->record.keyFrame);
        takerSub = 59;
    }
    if (style == 2)
        takerSub = 2;
    q->waitFrames = uint8_t((style == 2 ? 40 : 0) + (action == 5 ? 10 : 0));
    q->speed = 0;
    q->actSub = 62;
    mtSetPiece.styleKick = 1;
    return takerSub;
}

void chargeConfirm(PlayerObject *p)
{
    look(p, 1);
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    mtPlayerReadPad(p);
    bool done = true;
    if (!computer(p)) {
        uint32_t held = p->inputHeld;
        int32_t kind = kindOf(p);
        bool charging = false;
        if (kind == 1)
            charging = p->match.kickVariant == 13 && (held & BTN_TOUCH);
        else if (kind == 2 || kind == 3)
            charging = (held & BTN_LONG) != 0;
        else if (kind == 4) {
            charging = (held & BTN_SHOT) != 0;
            if (!charging)
                mtSetPieceKickPower(p);
        } else
            p->match.kickPower = 0;
        if (charging) {
            chargeAdd(p);
            done = p->match.kickPower >= 16;
        }
        actPadRumble(p, p->match.kickPower);
    }
    if (!done)
        return;
    mtReqChargeEnd(0);
    if (matchState.restartCuePending) {
        mtEffectCue(5);
        matchState.restartCuePending = 0;
    }
    mtSetPieceAimPoint(p);
    matchState.stoppageHold = 1;
    mtCam.shotCueSet(2);
    PlayerObject *q = partner();
    if (!mtTwoManPromptActive() || q == nullptr || q == p) {
        mtSetPiece.twoManReady = 0;
        mtSetPiece.styleKick = 1;
        p->actSub = 2;
        return;
    }
    if (p->match.kickVariant == 13) {
        kindOf(p) = 0;
        q->actSub = 61;
        q->waitFrames = uint8_t(p->match.setPieceStyle == 2 ? 56 : 0);
        q->match.kickPower = p->match.kickPower;
        p->match.kickPower = 0;
        mtSetPiece.styleKick = 0;
        if (p->match.setPieceStyle == 2) {
            p->waitFrames = 0;
            float tx = ballObject.posX + float(mtCosMul(q->facing, 384));
            float tz = ballObject.posZ + float(mtSinMul(q->facing, 384));
            mtSetPieceShortTouch(p, mtAngleTo(p->posX, p->posZ, tx, tz));
        } else {
            p->actSub = 59;
        }
        return;
    }
    mtSetPiece.twoManReady = 0;
    if (p->inputHeld & BTN_HAND_OVER) {
        mtSetPieceHandOver(q);
        mtSetPiece.styleKick = 0;
        startMotion(p, 540, 0.0f, 4);
        p->speed = 0;
        p->actSub = 57;
        return;
    }
    if (mtSetPiece.partnerStepsAway) {
        mtSetPiece.styleKick = 0;
        return;
    }
    p->actSub = uint16_t(partnerPlays(p, q));
}

// ---------------------------------------------------------------------------
// Run-ups.

void boxRunAndKeeperCue(PlayerObject *p)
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

bool styleMotionRuns(uint16_t a) { return a == 1 || a == 3 || a == 4 || a == 13 || a == 14 || a == 18; }

// The run-up drives the style kick motions (1, 3, 4, 13-16, 18) without
// stepping them: their clip time runs here.
void styleMotionStep(PlayerObject *p, uint16_t a)
{
    if (styleMotionRuns(a) || a == 15 || a == 16)
        motStepForward(mot(p));
}

// At the sync-window start the contact is re-planned toward the facing.
void replanAtWindow(PlayerObject *p, int32_t turnDeg)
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

bool atWindowStart(PlayerObject *p) { return motIsAtFrame(mot(p), motRecTime(mot(p)->record.syncStart)) != 0; }

// The shot motion choice of the plain run-up; 1 when a motion started.
bool shotMotionChoice(PlayerObject *p)
{
    p->targetFacing = p->facing;
    int32_t aim = computer(p) ? p->match.shotAim : p->match.kickAim;
    if (mtTwoManPromptActive()) {
        aim = mtAngleTo(csPredX(16), csPredZ(16), float(p->match.aimPointX), float(p->match.aimPointZ));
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
        else if (matchState.kickPowerValue <= 256 && csDistSqTo(p, float(csSideSign(p)) * 13465.0f, 0.0f) < 10240.0f * 10240.0f) {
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

void runUpShot(PlayerObject *p)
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
            uint16_t m = mtTakerMotion(14);
            int32_t frames = actFramesForSpeed(2 * int32_t(motGetClip(m) ? motGetClip(m)->keyFrame : 0));
            if (frames < 1)
                frames = 1;
            if (actPlanContactMotion(p, m, spLeftFoot(p), 0, frames, p->facing, p->speed + 1024, motGetClipRate(m))) {
                startMotion(p, m, 0.0f, 8);
                mot(p)->mirror = uint8_t(spLeftFoot(p));
                p->turnStep = uint16_t(mtAngleDiff(p->facing, p->targetFacing) / frames);
                actApplyContactPlan(p);
                p->actSub = 8;
                return;
            }
        }
        shotMotionChoice(p);
        return;
    }
    if (atWindowStart(p)) {
        p->actSub = 8;
        if (style == 0 || style == 2 || style > 7)
            replanAtWindow(p, a == 16 ? turn : 0);
    }
}

// The kick motion of a pass or lofted ball.
void passMotion(PlayerObject *p)
{
    int32_t mir = mot(p)->mirror ? -1 : 1;
    if (!computer(p) && p->match.kickVariant == 5 && p->match.kickPower < 4) {
        startMotion(p, 13, 0.0f, 4);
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

void runUpPass(PlayerObject *p)
{
    look(p, 1);
    mtPlayerReadPad(p);
    mtSetPieceAimFromStick(p);
    mtSetPieceRunUp(p);
    if (mtSetPieceInterrupted()) {
        reset(p);
        return;
    }
    uint32_t dir = p->inputHeld & MT_PAD_DIR_MASK;
    p->match.kickVariant = dir == 1 ? 6 : (dir == 4 ? 7 : 5);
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
    if (atWindowStart(p)) {
        p->actSub = 17;
        if (style != 3 && style != 4 && style != 7)
            replanAtWindow(p, 0);
    }
}

// ---------------------------------------------------------------------------
// Contacts.

// The motion driving before a contact; false when the driver moved the
// player out of state 48.
bool driveToContact(PlayerObject *p, bool shot)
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
    if (m == 269) {
        actCorrectContactCourse(p, matchState.contactFrame);
    } else {
        // A kick motion started with its contact aimed at the ball keeps
        // the planned approach up to the contact: the clip's own speed
        // would leave the foot short of the ball.  The style kicks were
        // placed by their clip's travel and keep the clip's speed.
        bool planned = !styleMotionRuns(a) && csTime(p) < int32_t(matchState.contactFrame);
        uint16_t heading = p->heading;
        int32_t speed = p->motionSpeed;
        motDriveActor(p);
        if (planned) {
            p->motionSpeed = p->speed = speed;
            p->heading = heading;
        }
    }
    if (shot && m >= MOT_ID_GENERIC_FIRST)
        matchState.contactFrame = uint8_t(2 * mi->record.keyFrame);
    return p->actState == 48;
}

// The aim at the contact frame: the prompt's aimed point, the plain kick's
// facing or the decision's aim.
int32_t contactAim(PlayerObject *p)
{
    uint16_t m = mot(p)->motionId;
    if (m == 269 || m == 966 || m == 967)
        return p->targetFacing;
    if (mtTwoManPromptActive()) {
        int32_t k = int32_t(matchState.contactFrame) - csTime(p);
        float px = csPredX(k), pz = csPredZ(k);
        p->targetX = float(p->match.aimPointX);
        p->targetZ = float(p->match.aimPointZ);
        return mtAngleTo(px, pz, float(p->match.aimPointX), float(p->match.aimPointZ));
    }
    return computer(p) ? p->match.shotAim : p->match.kickAim;
}

// The frames up to a contact: the motion runs; interrupted before the
// contact the set piece is reset.  False when the frame ends here.
bool contactApproach(PlayerObject *p, bool shot)
{
    if (!driveToContact(p, shot))
        return false;
    bool early = csTime(p) < int32_t(matchState.contactFrame) - 4;
    if (early && mtSetPieceInterrupted()) {
        reset(p);
        return false;
    }
    if (csTime(p) > int32_t(matchState.contactFrame) + 6)
        look(p, 1);
    return true;
}

bool atContactFrame(PlayerObject *p) { return motIsAtFrame(mot(p), float(matchState.contactFrame)) != 0; }

void shotContact(PlayerObject *p)
{
    if (!contactApproach(p, true))
        return;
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
    actSettleAfterMotion(p);
}

void passContact(PlayerObject *p)
{
    mtPlayerReadPad(p);
    if (!contactApproach(p, false))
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
            uint32_t dir = p->inputHeld & MT_PAD_DIR_MASK;
            p->match.kickVariant = mot(p)->motionId == 13 ? 5 : (dir == 1 ? 6 : (dir == 4 ? 7 : 5));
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
        csEnter(p, 24, 0);
    }
}

// The kick state reads its receiver and its kind in its own bytes: a pass
// handed over to it carries the set piece's receiver and variant there.
void kickStateHandOver(PlayerObject *p)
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
bool standsAtBall(PlayerObject *p)
{
    if (p->speed != 0 || ballObject.speed != 0 || matchState.ballHolderId == p->id)
        return false;
    return actBallInDribbleReach(p, 2) != 0;
}

void passFromSpot(PlayerObject *p)
{
    look(p, 1);
    bool atBall = standsAtBall(p);
    if (p->actState != 48)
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
        uint32_t dir = p->inputHeld & MT_PAD_DIR_MASK;
        if (dir == 8)
            p->act.passAim = uint16_t(p->act.passAim + 4608);
        else if (dir == 2)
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
    kickStateHandOver(p);
    csEnter(p, 5, 1);
    p->waitFrames = uint8_t(2 * gameSettings.frameRate);
    ballContactKindSet(7);
}

// ---------------------------------------------------------------------------
// The partner.

void partnerWaits(PlayerObject *p)
{
    look(p, 7);
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    PlayerObject *k = kicker();
    if (mtSetPiece.partnerStepsAway && k && k->actState == 48 && csBallDistSq(k) < 896.0f * 896.0f) {
        startMotion(p, 282, 8.0f, 6);
        p->speed = 0;
        p->heading = uint16_t(p->facing - 32768);
        motApplyClipSpeed(p);
        p->actSub = 56;
    }
}

void partnerStepsAway(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motApplyMotionSpeed(p);
    bool done = mi->motionId == 282 ? motIsAtFrame(mi, 36.0f) != 0 : motIsFinished(mi) != 0;
    if (done) {
        startMotion(p, 540, 0.0f, 4);
        p->speed = 0;
        p->actSub = 57;
    }
}

void idles(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    if (phase() != MT_PHASE_FREE_KICK) {
        look(p, 1);
        csEnter(p, 1, 0);
    }
}

void twoManTouch(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    if (p->waitFrames != 0) {
        look(p, 1);
        motLoopCycle(mi);
        motApplyMotionSpeed(p);
        return;
    }
    if (special(p) != 9) {
        startSpecial(p, 9, 0.0f, 4);
        mtCam.shotCueSet(3);
        return;
    }
    int32_t key = csKeyTime(p);
    if (csTime(p) < key) {
        look(p, 1);
    } else {
        look(p, 2);
        mtPlayerMotionParamSet(p->id, matchState.kickerId);
    }
    motApplyMotionSpeed(p);
    if (csTime(p) > key - 4)
        mtSetPiece.partnerLookPending = 0;
    if (motIsAtFrame(mi, float(key))) {
        if (computer(p))
            p->match.kickPower = 8;
        int32_t power = p->match.kickPower;
        ballObject.curveCount = 0;
        ballObject.spin = -48 * power - 1280;
        int32_t dir = p->facing;
        if (mtSetPiece.mirrorStyle)
            dir += (mi->mirror ? -1 : 1) * 320 * power;
        ballKick(p, dir, 176 * power + 1152, 0, 0);
        ballObject.contactSkip = 8;
        ballContactKindSet(1);
        ballPredictPath(100);
        mtSetPieceResetPlay();
        PlayerObject *k = kicker();
        if (k) {
            int32_t style = k->match.setPieceStyle;
            if (style != 2) {
                k->waitFrames = uint8_t(style == 3 || style == 4 || style == 6 ? 12 : 0);
                k->actSub = 63;
            }
        }
    }
    if (csTime(p) > key)
        matchState.setPieceTouchMark[p->team & 1][actIndexInSide(p) % 11] = 2;
    if (motIsFinished(mi)) {
        startMotion(p, 540, 0.0f, 4);
        p->speed = 0;
        p->actSub = 60;
    }
}

void turnByStep(PlayerObject *p)
{
    int32_t s = mot(p)->mirror ? -1 : 1;
    p->facing = uint16_t(p->facing + s * p->turnStep);
}

void dummyRun(PlayerObject *p)
{
    if (p->waitFrames != 0)
        return;
    p->ballTouchState = 3;
    MotionInstance *mi = mot(p);
    uint16_t a = special(p);
    motStepForward(mi);
    if (a == 8) {
        if (atWindowStart(p)) {
            int32_t s = mi->mirror ? -1 : 1;
            int32_t left = int32_t(matchState.contactFrame) - csTime(p);
            actAimContactAtBall(p, uint16_t(p->facing + s * left * p->turnStep), csTime(p), matchState.contactFrame, 0);
        }
        turnByStep(p);
        motApplyMotionSpeed(p);
        PlayerObject *k = kicker();
        if (motIsAtFrame(mi, 28.0f) && k && k->actState == 48 && k->actSub == 59)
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
            csEnter(p, 0, 0);
        }
    }
}

void afterTouch(PlayerObject *p)
{
    motStepForward(mot(p));
    matchState.setPieceTouchMark[p->team & 1][actIndexInSide(p) % 11] = 2;
    if (matchState.lastTouchers[0] != p->id)
        csEnter(p, 7, 0);
}

// ---------------------------------------------------------------------------
// The taker after a touch.

void takerAfterTouch(PlayerObject *p)
{
    mtSetPieceRunUp(p);
    if (csBallDistSq(p) < 256.0f * 256.0f) {
        csEnter(p, 27, 0);
        return;
    }
    switch (kindOf(p)) {
    case 1:
        kickStateHandOver(p);
        csEnter(p, p->match.kickVariant == 1 ? 6 : 5, 0);
        break;
    case 2: csEnter(p, 8, 8); break;
    case 4:
        if (mtSetPiece.mirrorStyle) {
            csEnter(p, 4, 1);
        } else {
            if (computer(p))
                mtSetPieceCpuShotAim(p);
            mtSetPieceKickPower(p);
            kindOf(p) = 4;
            p->actSub = 7;
        }
        break;
    default: break;
    }
}

void takerHolds(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    motStepForward(mi);
    look(p, 1);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
}

void runsOntoTouch(PlayerObject *p)
{
    MotionInstance *mi = mot(p);
    if (mi->motionId == 106) {
        p->speed = (int32_t(p->act.stateCount) + 12) * 256;
        p->act.stateCount += 1;
        motStepForward(mi);
        if (!mi->fading) {
            if (computer(p)) {
                mtSetPieceCpuDecide(p);
                p->inputKept = p->inputPressed;
            }
            p->actSub = 58;
            takerAfterTouch(p);
        }
        return;
    }
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    if (p->waitFrames == 0) {
        p->facing = uint16_t(csAngleToPred(p, 40));
        motBlendTo(mi, 106, 16.0f, 8);
        mi->mirror ^= 1;
        p->act.stateCount = 0;
    }
}

// ---------------------------------------------------------------------------
// Run onto the tapped ball and the run-up strides (sub-states 3-6).

void runOntoTap(PlayerObject *p)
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

void runUpStride(PlayerObject *p, int32_t turn, int32_t target)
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
        motChangeSynced(mi, 19, mi->time);
        motBlendSelf(mi, 6);
        p->actSub = 6;
    }
    motApproachSpeed(p, csTired(p, target), p->tiredness + 32);
}

void lastStride(PlayerObject *p)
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
            csEnter(p, 27, 0);
        } else {
            mtCam.shotCueSet(3);
            p->actSub = 32;
        }
        break;
    case 2:
        if (inPlay()) {
            csEnter(p, 8, 8);
        } else if (d <= 384.0f) {
            look(p, 3);
            passMotion(p);
            p->actSub = 17;
        }
        break;
    case 4: {
        if (inPlay()) {
            csEnter(p, 4, 1);
            break;
        }
        int32_t frames = actFramesForSpeed(16);
        MotionInstance *mi = mot(p);
        if (!actPlanContactMotion(p, 249, mi->mirror, 0, frames, p->facing, p->speed, motGetClipRate(249)))
            break;
        look(p, 3);
        startMotion(p, 249, 0.0f, 4);
        actAimContactAtBall(p, p->facing, 16, frames, 0);
        uint32_t dir = p->inputHeld & MT_PAD_DIR_MASK;
        if ((dir == 2 && !mi->mirror) || (dir == 8 && mi->mirror)) {
            int32_t side = mi->mirror ? 16384 : -16384;
            matchState.contactPointX += float(mtCosMul(p->facing + side, 24));
            matchState.contactPointZ += float(mtSinMul(p->facing + side, 24));
            p->heading = uint16_t(mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.posX, ballObject.posZ));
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

// ---------------------------------------------------------------------------
// Common work after the sub-state.

bool decidingSub(uint16_t s) { return s == 3 || s == 4 || s == 5 || s == 6 || s == 58 || s == 59 || s == 63; }
bool rumbleSub(uint16_t s)
{
    return s == 2 || decidingSub(s) || s == 7 || s == 8 || s == 16 || s == 17;
}
bool chargingSub(const PlayerObject *p)
{
    uint16_t s = p->actSub;
    if (s == 8 || s == 17)
        return int32_t(p->motion->time) < int32_t(matchState.contactFrame);
    return decidingSub(s) || s == 7 || s == 16;
}

void lateDecision(PlayerObject *p)
{
    if (!computer(p))
        mtPlayerReadPad(p);
    switch (mtSetPieceChoiceFromInput(p)) {
    case 0:
    case 1:
        mtSetPieceAimCorrect(p);
        ballContactKindSet(1);
        p->match.kickVariant = uint8_t(mtSetPieceChoiceFromInput(p));
        kindOf(p) = 1;
        break;
    case 2:
        ballContactKindSet(4);
        kindOf(p) = 4;
        break;
    case 3:
        ballContactKindSet(2);
        kindOf(p) = 2;
        break;
    default: break;
    }
}

void commonAfter(PlayerObject *p)
{
    if (p->actState == 48) {
        if (decidingSub(p->actSub) && kindOf(p) == 0)
            lateDecision(p);
        if (chargingSub(p)) {
            mtPlayerReadPad(p);
            int32_t kind = kindOf(p);
            uint32_t held = p->inputHeld;
            if (((kind == 2 || kind == 3) && (held & BTN_LONG)) || (kind == 4 && (held & BTN_SHOT)))
                chargeAdd(p);
        }
        if (rumbleSub(p->actSub))
            actPadRumble(p, p->match.kickPower);
    }
    actChaseAtHeadHeight(p);
    mtPlayerMoveStep(p);
}

}  // namespace

void actStateSetPieceTaker(PlayerObject *p)
{
    matchState.setPieceActive = 1;
    mot(p)->actionMark = 1;
    ballObject.scratch.posX = csPredX(4);
    ballObject.scratch.posY = csPredY(4);
    ballObject.scratch.posZ = csPredZ(4);
    actStoreReachPlan(p);
    p->ballAngle = uint16_t(angleToBall(p));
    switch (p->actSub) {
    case 0:
        csEnter(p, 7, 0);
        break;
    case 1:
        waitDecision(p);
        if (p->actState == 48 && p->actSub == 1 && mtPhaseGet(MT_LEVEL_STEP) == 9)
            return;
        break;
    case 2: kickStart(p); break;
    case 3: runOntoTap(p); break;
    case 4: runUpStride(p, 512, 6400); break;
    case 5: runUpStride(p, 256, 6656); break;
    case 6: lastStride(p); break;
    case 7: runUpShot(p); break;
    case 8:
        shotContact(p);
        if (p->actState != 48)
            return;
        break;
    case 16: runUpPass(p); break;
    case 17:
        passContact(p);
        break;
    case 32: passFromSpot(p); break;
    case 49: motStepForward(mot(p)); break;
    case 54: partnerWaits(p); break;
    case 55: chargeConfirm(p); break;
    case 56: partnerStepsAway(p); break;
    case 57: idles(p); break;
    case 58: takerAfterTouch(p); break;
    case 59: takerHolds(p); break;
    case 60: afterTouch(p); break;
    case 61: twoManTouch(p); break;
    case 62: dummyRun(p); break;
    case 63: runsOntoTouch(p); break;
    default: break;
    }
    commonAfter(p);
}
