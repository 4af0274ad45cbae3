// The ball holder's choices: the button action choice, which turns the
// buttons in a player's input words into the action state they ask for, and
// the next-action chooser, which the on-ball states call at their decision
// points (the first frames of a run, the end of a motion, the frame a kick
// has left the foot) to enter the chosen state now, queue it in actPending,
// or leave the caller to carry on.  Human and computer holders take the same
// road: the computer's ball-holder plans write the same input bits.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/act/act_choice_inl.h"
#include "prg/match/act/act_orders.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

// Multiplying an x by this sign gives a coordinate that grows toward the end he attacks, so one
// comparison serves both sides.
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// A height limit for the player: trunc(-k x h / d), negative is up.
int32_t limitBy(const PlayerObject *p, int32_t k, int32_t d) { return -k * actHeightCm(p) / d; }
// A ball nobody has touched counts as the other side's too. The two id tests come first so that
// the player lookup runs only for a real id.
bool lastToucherIsOther(const PlayerObject *p)
{
    uint8_t t = matchState.lastTouchers[0];
    return t == MT_NO_ACTOR || t == 0 || actPlayerById(t)->side != p->side;
}
bool inPenaltyAreaOf(const PlayerObject *p, int32_t end) { return mtCpuAi.inPenaltyAreaOf(p, end) != 0; }
// Returns 1 so that a caller can enter a state and report it in one statement. Leaving out sub
// clears the sub-state of the previous state.
int32_t enterState(PlayerObject *p, int32_t state, int32_t sub = 0)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
    return 1;
}
// Both points are truncated to whole units before squaring. Callers compare with squared limits,
// such as 9437184 for 3072 units and 65536 for 256.
uint32_t distSqToPred(const PlayerObject *p, int32_t k)
{
    return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                          static_cast<int32_t>(ballObject.predX[k]),
                                          static_cast<int32_t>(ballObject.predZ[k])));
}

// Step 6: the stick requests of a human holder.  inputHeld stands in for
// this step only as W = pressed | (held & 0x1000).
int32_t stickRequest(PlayerObject *p)
{
    uint32_t saved = p->inputHeld;
    uint32_t w = p->inputPressed | (p->inputHeld & ACT_IN_MOD_A);
    // The requests below read the held word: for this choice it is the
    // fresh presses plus a held modifier.
    p->inputHeld = w;
    // With the modifier held, a second-stick request is asked first and means 8. Each early return
    // puts the saved word back, because otherwise later readers of inputHeld would see only the
    // masked one.
    if ((w & ACT_IN_MOD_A) && actSecondStickRequest(p, 1) != 0) {
        p->inputHeld = saved;
        return 8;
    }
    if (actPadOptionRequest(p) != 0) {
        p->inputHeld = saved;
        return 8;
    }
    // The real held word is restored before the last request, so this one sees all held buttons. A
    // hit here gives 5 instead of 8.
    p->inputHeld = saved;
    return actSecondStickRequest(p, 1) != 0 ? 5 : 255;
}

// Step 8: the kick buttons when the ball is his to play.
int32_t pressedWithBall(PlayerObject *p, uint32_t P)
{
    // The order is the priority: kick, then loft, then pass. The result -1 means that no button
    // decided, and the caller goes on to the held buttons.
    if (P & ACT_IN_KICK)
        return 5;
    // A loft is refused while the ball is unowned with contact kind 1 and his own side was not the
    // last to touch it. A pass pressed in the same frame is then still considered.
    if ((P & ACT_IN_LOFT) && !(matchState.ballOwnerId == 0 && lastToucherIsOther(p) && ballObject.contactKind == 1))
        return 6;
    if (P & ACT_IN_PASS) {
        uint8_t opt1 = actPadOptions(p)->option[1];
        if (p->inputHeld & ACT_IN_MOD_A)
            return 9;
        if (opt1 == 3 || opt1 == 4)
            return 8;
        // The positions are compared as they are: a fraction beyond 9241 counts.
        float s = static_cast<float>(sideSign(p));
        // For side 1 the sign is -1, so a player at x = -9300 compares 9300 with 9241 and gets 9.
        if (ballObject.predX[0] * s > 9241.0f || p->posX * s > 9241.0f)
            return 9;
        // A human gets 8 here. A computer player gets it only when contactBy is set, and otherwise
        // 9.
        return (p->cpuCapable == 0 || p->act.contactBy != 0) ? 8 : 9;
    }
    return -1;
}

// The tackle-distance test: the ball within 2048 (1024 for contact kinds
// 10, 11 and 15), free or last kicked by the other team.
bool tackleDistanceOk(const PlayerObject *p, uint32_t D)
{
    // Here 4194304 is 2048 squared. The contact-kind test below uses 1048576, which is 1024
    // squared.
    if (D > 4194304u)
        return false;
    if (matchState.ballOwnerId != 0 && !lastToucherIsOther(p))
        return false;
    uint16_t k = ballObject.contactKind;
    return !((k == 10 || k == 11 || k == 15) && D > 1048576u);
}

// Step 9: the buttons when the ball is not his to play now.
int32_t pressedWithoutBall(PlayerObject *p, uint32_t P, uint32_t D)
{
    // The ball's height meets the truncated limits as it is.
    float head = static_cast<float>(limitBy(p, 160, 180));
    // Negative is up, so "y0 < head" means the ball is above the limit. A height of 175 gives
    // -28000 / 180, which truncates to -155.
    float y0 = ballObject.predY[0];
    float vs = std::fabs(ballObject.vertSpeed);   // compared as it is
    if ((P & ACT_IN_SLIDE) && actSlideEntryTest(p) != 0)
        return enterState(p, ACT_ST_SLIDE), 13;
    // A low ball is at or below the head limit and moves vertically no faster than 6016. The slide
    // belongs to this case, the header to the other.
    bool low = !(y0 < head) && vs <= 6016.0f;
    if (low) {
        if (P & ACT_IN_SLIDE) {
            if (tackleDistanceOk(p, D))
                return enterState(p, ACT_ST_SLIDE), 13;
            // Returning 255 rather than -1 ends the whole choice, so a slide pressed too far from
            // the ball does not turn into a request from the held buttons.
            return 255;
        }
    } else if ((P & ACT_IN_PASS) && D < 9437184u) {
        // Inside the area of the other side's index the press answers 10 and leaves the state
        // alone. Elsewhere the header state is entered at once, and 42 reports it.
        if (inPenaltyAreaOf(p, p->side ^ 1))
            return 10;
        return enterState(p, ACT_ST_HEADER), 42;
    }
    if ((P & ACT_IN_KICK) && matchState.ballOwnerId == 0) {
        // The ball is out of range only if it is at least 3072 units away both now and at
        // prediction index 32. A ball that will come near still passes.
        if (D >= 9437184u && distSqToPred(p, 32) >= 9437184u)
            return -1;
        if (!(y0 < head))
            return -1;
        // A human more than 1024 units away gets nothing while the ball is below the higher limit.
        // For a height of 183 that covers balls between -162 and -384.
        if (p->cpuCapable == 0 && p->ballDistSq > 1048576u && y0 > static_cast<float>(limitBy(p, 384, 183)))
            return 255;
        return enterState(p, ACT_ST_HIGH_BALL), 36;
    }
    return -1;
}

// Reached when no press has decided. It enters no state itself: it returns 15, 3, or 255 for
// nothing.
int32_t heldRequests(PlayerObject *p)
{
    uint32_t h = p->inputHeld;
    // This bit counts only while the ball is unowned or the other side touched it last. With dash
    // and the second modifier also held it gives 255, and the dash test below is not reached.
    if (h & 0x200) {
        if (matchState.ballOwnerId == 0 || lastToucherIsOther(p))
            return ((h & ACT_IN_DASH) && (h & ACT_IN_MOD_B)) ? 255 : 15;
    }
    if ((h & ACT_IN_DASH) && p->actState != ACT_ST_DASH) {
        uint8_t t = matchState.lastTouchers[0];
        bool ownLast = t != MT_NO_ACTOR && t != 0 && actPlayerById(t)->side == p->side;
        // A dash is granted when somebody owns the ball, his own side touched it last, or the
        // touch count has reached 16. Until then an unowned ball last touched by the other side
        // gives no dash.
        if (matchState.ballOwnerId != 0 || ownLast || matchState.touchCount >= 16)
            return 3;
        return 255;
    }
    return 255;
}

} // namespace

// The sources are asked in a fixed order: block, shot, stick, fresh presses, held buttons. The
// first answer ends the choice. The result 255 means nothing was asked for; 13, 36 and 42 come
// back after their state has already been entered, so callers must tell them from codes that still
// need entering.
int32_t actButtonActionChoice(PlayerObject *p, int32_t mayPlayBall)
{
    if (p->inputHeld & ACT_IN_BLOCK)
        return 255;
    // Holding both buttons switches off playing the ball, so the presses below go through the
    // branch for a ball that is not his.
    if ((p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B))
        mayPlayBall = 0;

    bool shootPath;
    // A fresh press always opens the shot path. Otherwise a computer player needs a shot chance,
    // and a human must hold the button in the area tested, without having touched the ball last.
    if (p->inputPressed & ACT_IN_SHOOT)
        shootPath = true;
    else if (p->cpuCapable != 0)
        shootPath = actShotChance(p) != 0;
    else
        shootPath = inPenaltyAreaOf(p, p->side) && matchState.lastTouchers[0] != p->id &&
                    (p->inputHeld & ACT_IN_SHOOT) != 0;
    if (shootPath) {
        if (mayPlayBall) {
            // The ball's x as it is: half a unit into his own half is not 0.
            if (ballObject.posX * static_cast<float>(sideSign(p)) >= 0.0f)
                return 4;
            // This is reached with the ball in his own half: a fresh press gives 10, while a held
            // button or a computer's chance goes on to the reception choice.
            if (p->inputPressed & ACT_IN_SHOOT)
                return 10;
        }
        int32_t r = actChooseReception(p, mayPlayBall);
        if (r != 255)
            return r;
    }

    // Stick requests are for humans only. With option 4 set, the ball must also be closer than 640
    // units (409600 is 640 squared).
    if (mayPlayBall && p->cpuCapable == 0 && (actPadOptions(p)->option[4] == 0 || p->ballDistSq < 409600u)) {
        int32_t r = stickRequest(p);
        if (r != 255)
            return r;
    }

    // The low four bits of the press word are dropped, so a press found only there leaves P at 0
    // and goes straight to the held buttons.
    uint32_t P = p->inputPressed & 0xfff0u;
    if (P != 0) {
        uint32_t D = distSqToPred(p, 0);
        // A result of 255 is not negative and therefore ends the choice here. Only -1 lets the
        // held buttons speak.
        int32_t r = mayPlayBall ? pressedWithBall(p, P) : pressedWithoutBall(p, P, D);
        if (r >= 0)
            return r;
    }
    return heldRequests(p);
}

// ---------------------------------------------------------------------------
// The next-action chooser.

namespace {

using actc::choice;
using actc::isEnteredCode;
using actc::isKickCode;
// The angle comes from the shared curDirBits, not from the player passed in, so that field must
// hold this player's direction before the chooser runs. The same goes for hasStick.
int32_t stickAngle(const PlayerObject *) { return mtPadDirAngle(matchState.curDirBits); }
bool hasStick(const PlayerObject *) { return matchState.curDirBits != 0; }
// The speed that counts as a full run drops by 12 per point of tiredness: 10 points give 4232.
int32_t run4352(const PlayerObject *p) { return 4352 - 12 * p->tiredness; }
uint16_t motionId(const PlayerObject *p) { return p->motion->motionId; }
bool keeperHolds(const PlayerObject *p) { return matchState.ballHolderId == p->id; }
bool owns(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
// The computer asks the turn choice only when his stick is within 112/256 of
// the way away from the opposing chaser.
bool turnAllowed(const PlayerObject *p, int32_t d)
{
    return p->cpuCapable == 0 || mtAngleDiff8(d, actEvadeAngle(p, d, 409600)) <= 112;
}
// The motion-52 change that runs before a pending kick or a trick.
void change52(PlayerObject *p)
{
    if (motionId(p) == 52) {
        motStartAtPhase(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0);
        motBlendSelf(p->motion.get(), 8);
    }
}

// Counts repeated requests in wantDir. Context 1 takes 1 off and this adds 2, so steady requests
// leave 2, 3, 4 and so on, reaching 8 on the seventh call. With the shortcut, a player who touched
// the ball last presses at once. Until then a challenge is tried.
int32_t stateFifteenRequest(PlayerObject *p, bool lastToucherShortcut)
{
    p->act.wantDir = static_cast<uint16_t>(p->act.wantDir + 2);
    bool go = lastToucherShortcut ? (matchState.lastTouchers[0] == p->id || p->act.wantDir >= 8)
                                  : p->act.wantDir > 7;
    if (go)
        return enterState(p, ACT_ST_PRESS);
    return actTryChallenge(p) != 0 ? 1 : 0;
}

// Returns 1 when the step has been dealt with, even if the state stays the same, and 0 when the
// caller should carry on.
int32_t context0(PlayerObject *p)
{
    int32_t r = choice(p);
    if (r == 3) {
        if (p->waitFrames == 0 && keeperHolds(p)) {
            actKeeperHoldStep(p, 1);
            return 1;
        }
        if (hasStick(p))
            return enterState(p, ACT_ST_FREE_RUN);
    } else if (isKickCode(r) || r == 15) {
        return enterState(p, r);
    } else if (isEnteredCode(r)) {
        return 1;
    }
    if (mtPlayerControlLevel(p) == 0)
        return enterState(p, ACT_ST_RUN_TO_TARGET);
    if (owns(p)) {
        int32_t d = stickAngle(p);
        // A slow ball of contact kind 5, higher than 256 units and within 256 of him, is handled
        // first. If no turn is chosen he waits while it is above 384 or the stick is at least
        // 32/256 (45 degrees) off his facing.
        if (ballObject.contactKind == 5 && ballObject.speed < 2048 && p->waitFrames == 0 &&
            ballObject.predY[0] < -256.0f && distSqToPred(p, 0) <= 65536u) {
            if (turnAllowed(p, d) && actChooseDribbleTurn(p))
                return 1;
            if (ballObject.predY[0] < -384.0f || mtAngleDiff8(d, p->facing) >= 32)
                return 0;
        }
        if (actTrickInputStep(p))
            return 1;
        // With no stick and the modifier held he turns toward the attacked goal. Below 24/256 off
        // he stays as he is; from 96/256 he starts running; in between he takes sub-state 6 unless
        // a dribble turn was chosen. The sub-state test keeps this from starting again.
        if (p->actSub != 6 && ballObject.speed < 1024 && !hasStick(p) && (p->inputHeld & ACT_IN_MOD_B)) {
            int32_t u = mtAngleDiff8(p->facing, static_cast<int32_t>(actAngleToAttackedGoal(p)));
            if (u < 24)
                return 1;
            if (actChooseDribbleTurn(p))
                return 1;
            if (u >= 96)
                return enterState(p, ACT_ST_FREE_RUN);
            // A ball he holds is first kicked along his facing, and he is then written back as its
            // owner.
            if (keeperHolds(p)) {
                ballKickSpin(p, p->facing, 128, 0);
                matchState.ballOwnerId = p->id;
            }
            p->actSub = 6;
            p->ballTouchState = 0;
            return 1;
        }
    }
    if (!hasStick(p))
        return 0;
    int32_t d = stickAngle(p);
    if (motionId(p) == 114)
        d = mtAngleTurnToward(d, p->facing, 16384);
    if (turnAllowed(p, d) && actChooseDribbleTurn(p))
        return 1;
    // The heading follows the stick only for a human when the ball is owned and his own side did
    // not touch it last. In the other cases he sets off along his facing.
    p->heading = (p->cpuCapable == 0 && matchState.ballOwnerId != 0 && actLastTouchNotOwnSide(p))
                     ? static_cast<uint16_t>(d) : p->facing;
    if (motionId(p) == 114) {
        motStart(p->motion.get(), MOT_ID_ACCELERATE_ONTO_BALL, 0.0f);
        actTrickFollowUp(p);
        p->act.shotMemoryFrames = 0;
        return enterState(p, ACT_ST_FREE_RUN, 72);
    }
    // A ball he holds, or owns within 128 units, goes through the hold step first. He stays in his
    // state and returns 1 instead of starting to run.
    if (keeperHolds(p) || (owns(p) && mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                               static_cast<int32_t>(ballObject.posX),
                                               static_cast<int32_t>(ballObject.posZ)) < 16384)) {
        actKeeperHoldStep(p, 1);
        return 1;
    }
    if (motionId(p) != 0)
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    return enterState(p, ACT_ST_FREE_RUN);
}

int32_t context1(PlayerObject *p)
{
    int32_t r = actBufferedButtonChoice(p);
    // The request count fades by 1 per call, so it builds up only while code 15 keeps coming.
    if (p->act.wantDir != 0)
        p->act.wantDir = static_cast<uint16_t>(p->act.wantDir - 1);
    if (r == 3)
        return p->speed >= run4352(p) ? enterState(p, ACT_ST_DASH) : 0;
    if (isKickCode(r))
        return enterState(p, r);
    if (isEnteredCode(r))
        return 1;
    if (r == 15)
        return stateFifteenRequest(p, true);
    // The position is compared as it is: a fraction beyond 9241 counts.
    float s = static_cast<float>(sideSign(p));
    // A human deep toward the attacked end, within 5160 of the centre line, stays in the run under
    // an unowned ball at least 384 high, provided he was not the last to touch it.
    if (p->cpuCapable == 0 && matchState.ballOwnerId == 0 && ballObject.contactKind != 11 &&
        ballObject.contactKind != 13 && ballObject.predY[0] <= -384.0f && matchState.lastTouchers[0] != p->id &&
        std::fabs(p->posZ) < 5160.0f && p->posX * s > 9241.0f)
        return enterState(p, ACT_ST_FREE_RUN, 32);
    if (hasStick(p)) {
        // The stick refills this count, and while it is not 0 the stop below is put off.
        p->runGaitFrames = 3;
        return actChooseDribbleTurn(p);
    }
    if (p->runGaitFrames != 0)
        return 0;
    if (owns(p) && matchState.ballHolderId == 0)
        return 0;
    p->actSub = 24;
    if (keeperHolds(p))
        return 1;
    actBrakeStep(p, 0);
    return 1;
}

int32_t context3(PlayerObject *p)
{
    p->act.steerDir = p->facing;
    if (p->actPending == ACT_NO_STATE) {
        int32_t r = actButtonActionChoice(p, 1);
        // A kick is only queued here, never entered, so the current motion plays on.
        if (isKickCode(r)) {
            p->actPending = static_cast<uint16_t>(r);
            return 0;
        }
    }
    if (motIsFinished(p->motion.get()) && !owns(p)) {
        // An opposing chaser closer than 288 units may knock him over. The second draw is taken
        // only when the ability draw has succeeded, so a better ability lowers the chance without
        // removing it.
        if (actDistSqToOpponentChaser(p) < 82944u) {
            int32_t b = actAbility(p, 1, 18, 50);
            if (!mtRandomPercent(b + 20) || mtRandom(10) == 0)
                return enterState(p, ACT_ST_KNOCKED);
        }
        return enterState(p, ACT_ST_FREE_RUN);
    }
    return 0;
}

int32_t context4(PlayerObject *p)
{
    int32_t r = actBufferedButtonChoice(p);
    if (p->act.wantDir != 0)
        p->act.wantDir = static_cast<uint16_t>(p->act.wantDir - 1);
    if (isEnteredCode(r))
        return 1;
    if (r == 15) {
        p->act.wantDir = static_cast<uint16_t>(p->act.wantDir + 2);
        // The press needs the full count here, as there is no shortcut for the last toucher.
        if (p->act.wantDir > 7)
            return enterState(p, ACT_ST_PRESS);
        if (actTryChallenge(p))
            return 1;
    } else if (isKickCode(r)) {
        return enterState(p, r);
    }
    if (owns(p) && actTrickInputStep(p))
        return 1;
    return 0;
}

int32_t context8(PlayerObject *p)
{
    int32_t r = choice(p);
    if (r == 3)
        return hasStick(p) ? enterState(p, ACT_ST_FREE_RUN) : 0;
    if (isKickCode(r))
        return enterState(p, r);
    if (isEnteredCode(r))
        return 1;
    // Motion 53 shuts out the stick until its time has passed 6.
    if (hasStick(p) && !(motionId(p) == 53 && p->motion->time <= 6.0f))
        return enterState(p, ACT_ST_FREE_RUN, 1);
    return 0;
}

int32_t context15(PlayerObject *p)
{
    int32_t r = actBufferedButtonChoice(p);
    // Only 3, 4 and 9 are entered from this context; other kick codes have no effect.
    if (r == 3 || r == 4 || r == 9)
        return enterState(p, r);
    if (isEnteredCode(r))
        return 1;
    if (p->stayFrames == 0 && ballObject.speed <= 4096)
        return enterState(p, ACT_ST_FREE_RUN);
    return 0;
}

int32_t context16(PlayerObject *p)
{
    actButtonActionChoice(p, 1);
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && matchState.keeperHoldsBall == 0;
    uint8_t t = matchState.lastTouchers[0];
    bool otherLast = t != MT_NO_ACTOR && t != 0 && actPlayerById(t)->side != p->side;
    // He gives up the ball run when the other side touched it last, play has stopped, the keeper
    // holds the ball, or somebody else owns it.
    if (otherLast || !inPlay || (matchState.ballOwnerId != 0 && !owns(p))) {
        motChangeSynced(p->motion.get(), MOT_ID_RUN_CYCLE, p->motion->time);
        return enterState(p, ACT_ST_SETTLE);
    }
    // A state already queued goes before a new choice.
    int32_t r = p->actPending != ACT_NO_STATE ? p->actPending : choice(p);
    if (r == 3) {
        if (hasStick(p) && actChooseDribbleTurn(p))
            return 1;
        // The dash needs 8/10 of his run speed: with a run speed of 5000 that is 4000. Below it he
        // falls through to the trick and stick steps.
        if (p->speed >= p->runSpeed * 8 / 10) {
            change52(p);
            p->facing = p->heading;
            actDribbleKick(p, p->heading);
            // The lock left by the kick is cut to at most 2.
            if (ballObject.touchLock > 2)
                ballObject.touchLock = 2;
            return enterState(p, ACT_ST_DASH);
        }
    } else if (isKickCode(r)) {
        change52(p);
        p->actPending = static_cast<uint16_t>(r);
        actResumePendingState(p);
        return 1;
    } else if (r != 3) {
        if (p->actPending != ACT_NO_STATE && motionId(p) != MOT_ID_CATCH_UP_RUN) {
            actResumePendingState(p);
            return 1;
        }
        p->act.touchStarted = 0;
    }
    if (actTrickInputStep(p)) {
        change52(p);
        return 1;
    }
    if (inPlay || owns(p)) {
        if (p->actState == ACT_ST_FREE_RUN && p->actSub == 20)
            return 0;
        if (hasStick(p) || (p->inputHeld & ACT_IN_MOD_B)) {
            if (p->speed > run4352(p))
                p->waitFrames = 3;
            return actChooseDribbleTurn(p);
        }
        if (!(p->inputHeld & ACT_IN_DASH) && !(motionId(p) == 58 && p->waitFrames == 0))
            return 0;
        int32_t vs = static_cast<int32_t>(ballObject.vertSpeed);
        if (vs < 0) vs = -vs;
        // A slow player stops the ball when it is within 160 units, no higher than 96 scaled by
        // his height, and moving vertically below 1128. Otherwise he tries a running strike along
        // his facing.
        if (p->speed < 1024 && !(ballObject.predY[0] < static_cast<float>(limitBy(p, 96, 183))) && vs < 1128 &&
            distSqToPred(p, 0) < 25600u) {
            matchState.ballHolderId = p->id;
            ballObject.state = 3;
            p->actSub = 24;
            return 1;
        }
        p->targetFacing = p->facing;
        return actTryRunStrike(p, p->facing);
    }
    return enterState(p, ACT_ST_SETTLE);
}

int32_t context23(PlayerObject *p)
{
    if (p->cpuCapable != 0 && (matchState.ballOwnerId == 0 || owns(p))) {
        int32_t r = choice(p);
        if (isKickCode(r))
            return enterState(p, r);
    }
    return 0;
}

} // namespace

// Only the low byte of context selects the case, so 0x110 runs context 16. Nonzero means the step
// was taken or a state entered or queued; 0 leaves the caller to carry on.
int32_t actChooseNextAction(PlayerObject *p, int32_t context)
{
    switch (context & 0xff) {
    case 0: return context0(p);
    case 1: return context1(p);
    case 2: {
        int32_t r = choice(p);
        if (isKickCode(r)) {
            p->actPending = static_cast<uint16_t>(r);
            return 1;
        }
        // A state entered by the choice itself clears the queue, so an older kick is not resumed
        // on top of it.
        if (isEnteredCode(r)) {
            p->actPending = ACT_NO_STATE;
            return 1;
        }
        return 0;
    }
    case 3: return context3(p);
    case 4: return context4(p);
    case 8: return context8(p);
    case 13: return isEnteredCode(choice(p)) ? 1 : 0;
    case 15: return context15(p);
    case 16: return context16(p);
    case 23: return context23(p);
    case 5: case 6: case 7: case 10: case 11: case 12: case 17: case 18: case 20: case 21: case 22:
        return actChooseNextActionAfterKick(p, context & 0xff);
    default: return 0;
    }
}
