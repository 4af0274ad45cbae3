// Action state 48: the player who takes a dead-ball kick and the team-mate
// beside the ball at a two-man set piece.  The taker waits for the decision
// (pad buttons or the computer), charges the power, runs up and plays the
// ball at the contact frame of his kick motion; the partner steps away,
// touches the ball on or runs over it.  The run-ups and contacts are in
// taker_runup.cpp, the partner and the taker after a touch in
// taker_partner.cpp.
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
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/restart/taker_local.h"
#include "prg/motion/locomotion.h"

namespace {

// ---------------------------------------------------------------------------
// Waiting for the decision (sub-state 1).

void injuryAnnounce(PlayerObject *p)
{
    // Nothing runs unless an injury is pending. The flag is dropped at once if the record's injury
    // class is not 2; otherwise it stays up until the stoppage has lasted long enough for whoever
    // takes the kick.
    if (!matchState.injuryPending)
        return;
    // The masks keep both indices inside the table whatever the stored values are; the slot mask
    // wraps evenly only while MT_SQUAD_SLOTS is a power of two.
    const MatchPlayerRecord *r =
        &mtPlayerRecords[matchState.injuredTeam & 1][matchState.injuredSlot & (MT_SQUAD_SLOTS - 1)];
    if (mtInjuryClass(r) != 2) {
        matchState.injuryPending = 0;
        return;
    }
    // At 60 frames per second a computer taker keeps the injury pending for 60 frames and an idle
    // human for 90. Any held button makes the limit -1, which the frame count always exceeds, so a
    // human can cut it short.
    int32_t limit = computer(p) ? int32_t(gameSettings.frameRate)
                                : (p->inputHeld != 0 ? -1 : int32_t(3 * gameSettings.frameRate / 2));
    if (matchState.stoppageFrames > limit)
        matchState.injuryPending = 0;
}

// Turns the choice number into a kick kind and moves on to sub-state 55. Choices 0, 1 and 5 become
// kind 1 with variants 0, 1 and 13, choice 2 becomes kind 4 and choice 3 becomes kind 2. Any other
// number returns early, so the taker stays in sub-state 1 and is asked again next frame.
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
        // Only the computer needs an aim here. Within 8192 units of the point at x 13465 on his
        // attacking side he aims at the middle, at x 10649; farther out he aims at his receiver,
        // and without a valid receiver the aim stays as it was.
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
    // The prompt belongs to the waiting state, so it is taken down once, in the frame the decision
    // falls.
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

// True when the frame ends here (the prompt toggle was asked for).
bool waitDecision(PlayerObject *p)
{
    // The prompt flag is worked out afresh each waiting frame, before the request further down
    // that passes it on and before decisionTaken, which reads it to know whether there is a prompt
    // to remove.
    matchState.setPiecePromptShown = uint8_t(mtSetPiecePromptAllowed(p));
    look(p, 1);
    // The waiting taker is drawn at full detail, held there until he leaves.
    mtMdl.lodLevelSet(p->id, 0);
    mtMdl.lodLockSet(p->id, 1);
    matchState.padFocusId[sideIx(p)][0] = p->id;
    mtPlayerReadPad(p);
    mtReqSetPiecePrompt(matchState.setPiecePromptShown, sideIx(p));
    if (promptToggle(p))
        return true;
    bool cpu = computer(p);
    // A computer taker is held here completely while lineupChanged is set: neither his count nor
    // his motion advances. A human carries on regardless.
    if (!cpu || !gameSettings.lineupChanged) {
        // The restart's fast-forward runs match frames nobody sees (it puts
        // the match frame back afterwards): counted, its 100 frames would
        // use up the computer's 1.5 s before the kick is even shown.
        if (!gameSettings.fastForward)
            matchState.stoppageFrames += 1;
        injuryAnnounce(p);
        if (!cpu) {
            // The two direction bits nudge the aim by 64 of the 65536 units in a full turn, about
            // a third of a degree per frame.
            if (p->inputHeld & 8)
                p->match.kickAim += 64;
            if (p->inputHeld & 2)
                p->match.kickAim -= 64;
            // The mask brings the angle back to 16 bits, so an aim that was nudged below zero
            // wraps to the top of the range: -32 becomes 65504.
            p->match.kickAim = mtAngleTurnToward(p->match.kickAim, p->targetFacing, 6144) & 0xffff;
        }
        MotionInstance *mi = mot(p);
        motStepForward(mi);
        motLoopCycle(mi);
        motApplyMotionSpeed(p);
        if (cpu) {
            // The computer lets 1.5 seconds pass, 90 frames at 60 per second, before it decides.
            // Returning false still lets the common tail run for the frame.
            if (matchState.stoppageFrames < int32_t(3 * gameSettings.frameRate / 2))
                return false;
            mtSetPieceCpuDecide(p);
            p->inputKept = p->inputPressed;
        }
        // No choice is accepted before the fade-in has finished. A computer taker whose wait ends
        // earlier decides again each frame until then.
        if (mtFadeInDone()) {
            if (p->act.stateCount > 0)
                p->act.stateCount -= 1;
            // The power is put back to 1 on each waiting frame, so a charge in sub-state 55 starts
            // from there and not from an earlier kick's value.
            p->match.kickPower = 1;
            decisionTaken(p, mtSetPieceChoiceFromInput(p));
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Start of the kick (sub-state 2).

// The plain kick: aim error, motion by the turn and the power, contact plan.
void plainKick(PlayerObject *p)
{
    int32_t base = computer(p) ? p->match.shotAim : p->match.kickAim;
    p->targetFacing = uint16_t(base + kickError(p));
    // The cast to int16 takes the shorter way round. Facing 100 with a target of 65500 differs by
    // 136 units, not by 65400.
    int32_t turn = std::abs(int32_t(int16_t(uint16_t(p->facing - p->targetFacing))));
    // Turns below 48 * 256 = 12288 units, 67.5 degrees, use motion 967. Wider ones use 269 when
    // the power is under 8 and 966 otherwise.
    uint16_t m = turn / 256 < 48 ? 967 : (p->match.kickPower < 8 ? 269 : 966);
    startMotion(p, m, 0.0f, 6);
    MotionInstance *mi = mot(p);
    mi->mirror = uint16_t(p->facing - angleToAttackedGoal(p)) <= 32768 ? 1 : 0;
    int32_t h = csKeyTime(p);
    // The key time divides the turn below, so it must not be zero.
    if (h < 1)
        h = 1;
    // Motion 269 finishes its turn by the contact frame, so the contact is planned along the final
    // facing.
    if (m == 269) {
        p->turnStep = uint16_t(turn / h);
        actAimContactAtBall(p, p->targetFacing, 0, h, 0);
    } else {
        // The other motions spread the turn over nearly the whole clip, so he is still turning at
        // contact and the plan uses the facing he has by then. With a turn of 12000 and 42 frames
        // the step is 12000 / 40 = 300; a contact at frame 20 is planned 6000 units from his
        // starting facing.
        int32_t n = int32_t(motFrameCount(m)) - 2;
        p->turnStep = uint16_t(turn / (n > 0 ? n : 1));
        int32_t sign = mi->mirror ? -1 : 1;
        actAimContactAtBall(p, uint16_t(p->facing + sign * h * p->turnStep), 0, h, 0);
    }
    // The aim error is now part of the kick aim, so later steps see the direction he really turns
    // to.
    p->match.kickAim = p->targetFacing;
}

// Picks the action for a styled kick of kind 2 or 3. Only style 7 and the default depend on the
// phase: a free kick gives 15 and 27, any other phase 26 for both.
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

// The counterpart for kind 4. Style 2 never gets here, because kickStart sends it to the short
// touch first; the default covers style 0 and picks action 3 for a driven kick, 16 otherwise.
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

// Copies the chosen kind to the ball and picks the motion and next sub-state from it. Kicks begun
// with startSpecial go to a run-up state (16 for kinds 2 and 3, 7 for kind 4), while plainKick has
// already planned the contact and goes straight to the contact state (17 or 8).
void kickStart(PlayerObject *p)
{
    look(p, 1);
    ballContactKindSet(kindOf(p));
    mtCam.shotCueSet(2);
    matchState.stoppageHold = 1;
    matchState.stoppageFrames = 0;
    p->speed = 0;
    // A kind 1 kick drops any power charged in sub-state 55, including that of variant 13 when
    // there was no partner to pass it to.
    if (ballObject.contactKind == 1)
        p->match.kickPower = 0;
    else if (ballObject.contactKind == 4)
        mtPlayerReadPad(p);
    mot(p)->mirror = uint8_t(spLeftFoot(p));
    int32_t style = p->match.setPieceStyle;
    // Style 2 taps the ball before the real kick, so it leaves before any kick motion is chosen;
    // the kind set above stays on the ball.
    if (style == 2) {
        mtSetPieceShortTouch(p, angleToBall(p));
        p->actSub = 3;
        return;
    }
    bool styled = mtSetPiece.styleKick != 0;
    switch (ballObject.contactKind) {
    case 1: {
        uint16_t m = styled ? mtTakerMotion(style <= 1 ? 23 : 24) : mot(p)->motionId;
        // The motion is restarted only if it changes; otherwise he blends on from the pose he is
        // in.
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
    // Action 5 sends the taker straight to his kick, while action 8 makes him hold in 59. The
    // mirror flag swaps the two for styles 3 to 7, with style 7 the reverse of the rest.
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
        // The contact frame is twice the clip's key frame and is stored in a byte, so a key frame
        // above 127 would wrap.
        matchState.contactFrame = uint8_t(2 * qm->record.keyFrame);
        takerSub = 59;
    }
    // Style 2 goes to sub-state 2 whichever action was chosen, because kickStart is what begins
    // its tap.
    if (style == 2)
        takerSub = 2;
    // The partner's delay adds up: style 2 always has action 5 and waits 50 frames, style 7
    // unmirrored waits 10, and action 8 starts at once.
    q->waitFrames = uint8_t((style == 2 ? 40 : 0) + (action == 5 ? 10 : 0));
    q->speed = 0;
    q->actSub = 62;
    mtSetPiece.styleKick = 1;
    return takerSub;
}

// Holds the taker here while a human keeps the button of his kind pressed, until he lets go or the
// power reaches 16. A computer taker passes in the first frame with the power he already has.
// After that the kick is given to the taker alone, to the partner's touch, to a hand-over or to a
// dummy run.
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
        // Of the kind 1 kicks only variant 13 can be charged; the other variants fall through with
        // done still true and confirm at once.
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
        // Notice 5 is past the five-frame notice's last frame: it ends the
        // free-kick notice the set-up left standing; the distance to goal
        // it showed goes with it (nothing else hides it before the next
        // corner or penalty).
        mtReqNotice(5);
        mtReqTakerPanel(0);
        matchState.restartCuePending = 0;
    }
    mtSetPieceAimPoint(p);
    matchState.stoppageHold = 1;
    mtCam.shotCueSet(2);
    PlayerObject *q = partner();
    // Without an active prompt and a partner other than himself he takes the kick alone, in the
    // style motions.
    if (!mtTwoManPromptActive() || q == nullptr || q == p) {
        mtSetPiece.twoManReady = 0;
        mtSetPiece.styleKick = 1;
        p->actSub = 2;
        return;
    }
    if (p->match.kickVariant == 13) {
        // The partner plays the first touch with the power just charged, and the taker's own kick
        // is still open. Kind 0 marks that, and lateDecision fills it in while he waits or runs
        // up.
        kindOf(p) = 0;
        q->actSub = 61;
        q->waitFrames = uint8_t(p->match.setPieceStyle == 2 ? 56 : 0);
        q->match.kickPower = p->match.kickPower;
        p->match.kickPower = 0;
        mtSetPiece.styleKick = 0;
        if (p->match.setPieceStyle == 2) {
            p->waitFrames = 0;
            // The tap goes to a point 384 units beyond the ball along the partner's facing, not to
            // the ball itself.
            float tx = ballObject.posX + float(mtCosMul(q->facing, 384));
            float tz = ballObject.posZ + float(mtSinMul(q->facing, 384));
            mtSetPieceShortTouch(p, mtAngleTo(p->posX, p->posZ, tx, tz));
        } else {
            p->actSub = 59;
        }
        return;
    }
    mtSetPiece.twoManReady = 0;
    // The partner becomes the taker, and the old taker stands still in 57.
    if (p->inputHeld & BTN_HAND_OVER) {
        mtSetPieceHandOver(q);
        mtSetPiece.styleKick = 0;
        startMotion(p, MOT_ID_STAND, 0.0f, 4);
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
// Common work after the sub-state.

bool decidingSub(uint16_t s) { return s == 3 || s == 4 || s == 5 || s == 6 || s == 58 || s == 59 || s == 63; }
// Wider than chargingSub: sub-state 2 rumbles without charging, and 8 and 17 go on rumbling after
// the contact frame.
bool rumbleSub(uint16_t s)
{
    return s == 2 || decidingSub(s) || s == 7 || s == 8 || s == 16 || s == 17;
}
// In the contact states 8 and 17 the button adds power only before the contact frame, since the
// ball is struck there.
bool chargingSub(const PlayerObject *p)
{
    uint16_t s = p->actSub;
    if (s == 8 || s == 17)
        return int32_t(p->motion->time) < int32_t(matchState.contactFrame);
    return decidingSub(s) || s == 7 || s == 16;
}

// Gives a kick whose kind is still 0 its kind during the two-man play. It sets the ball's contact
// kind as well, which kickStart otherwise does. Choice 5 is not taken here, so a second two-man
// touch cannot be asked for.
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
    // A handler may have moved him to another action state, as sub-state 0 does. Choosing and
    // charging are then skipped, but the chase and the move step still run.
    if (p->actState == ACT_ST_SET_PIECE_TAKER) {
        // The late decision comes before the charge test, so a shot chosen in this frame with the
        // button held starts charging in the same frame.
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

// Runs once per frame for the taker and the partner alike; actSub tells which part each one plays.
// The ball's look-ahead position, the reach plan and the angle to the ball are refreshed before
// the switch, so the handlers work with this frame's values.
void actStateSetPieceTaker(PlayerObject *p)
{
    matchState.setPieceActive = 1;
    mot(p)->actionMark = 1;
    ballObject.scratch.posX = csAheadX(4);
    ballObject.scratch.posY = csAheadY(4);
    ballObject.scratch.posZ = csAheadZ(4);
    actStoreReachPlan(p);
    p->ballAngle = uint16_t(angleToBall(p));
    switch (p->actSub) {
    case 0:
        // Releases the detail lock that waitDecision set before he goes back to running.
        mtMdl.lodLockSet(p->id, 0);
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        break;
    case 1:
        // The frame ends only in the frame the toggle is asked for; the
        // toggle's fade frames run the common tail like any other.
        if (waitDecision(p))
            return;
        break;
    case 2: kickStart(p); break;
    case 3: spRunOntoTap(p); break;
    case 4: spRunUpStride(p, 512, 6400); break;
    case 5: spRunUpStride(p, 256, 6656); break;
    case 6: spLastStride(p); break;
    case 7: spRunUpShot(p); break;
    case 8:
        // A true result ends the frame here, without the charge, rumble and move step of
        // commonAfter.
        if (spShotContact(p))
            return;
        break;
    case 16: spRunUpPass(p); break;
    case 17:
        spPassContact(p);
        break;
    case 32: spPassFromSpot(p); break;
    // Sub-state 49 only plays its motion on; nothing in this switch moves him out of it.
    case 49: motStepForward(mot(p)); break;
    case 54: spPartnerWaits(p); break;
    case 55: chargeConfirm(p); break;
    case 56: spPartnerStepsAway(p); break;
    case 57: spIdles(p); break;
    case 58: spTakerAfterTouch(p); break;
    case 59: spTakerHolds(p); break;
    case 60: spAfterTouch(p); break;
    case 61: spTwoManTouch(p); break;
    case 62: spDummyRun(p); break;
    case 63: spRunsOntoTouch(p); break;
    default: break;
    }
    commonAfter(p);
}
