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

// Frame tests compare the motion's frame counter with touchFrame and split a move into three
// parts: before, at and past the contact. Code under atContact belongs to that one frame, so a
// move that must also act when the touch is missed has to do so in the past-contact part.
bool atContact(const PlayerObject *p) { return p->motion->frameNo == p->act.touchFrame; }
bool pastContact(const PlayerObject *p) { return p->motion->frameNo > p->act.touchFrame; }
// The frames before the contact frame; the contact frame itself is neither
// before nor past it.
bool beforeContact(const PlayerObject *p) { return p->motion->frameNo < p->act.touchFrame; }
bool atFrame(const PlayerObject *p, int32_t f) { return motIsAtFrame(p->motion.get(), static_cast<float>(f)) != 0; }
bool held(const PlayerObject *p, uint32_t bit) { return (p->inputHeld & bit) != 0; }
// Runs the dribble's ordinary end of a motion once the motion has finished and reports that it
// did. A caller can then make a last correction after that end, as shortMove does for 57.
bool ended(PlayerObject *p)
{
    if (!finished(p))
        return false;
    actDribbleMotionEnd(p);
    return true;
}
// A nonzero result means another action was chosen. The moves that test it return at once, because
// the steps below would otherwise act on a state the player has already left.
int32_t actionCheck(PlayerObject *p) { return actChooseNextAction(p, 3); }
// Kick bonus charge: every frame with the dash bit held, below the cap.
void chargeKickBonus(PlayerObject *p)
{
    if (!held(p, ACT_IN_DASH) || !kickBonusFree(p) || p->act.kickBonus >= 2048)
        return;
    // The first charged frame jumps, later ones creep. From 0 the bonus goes to 256, which is
    // below 1536, so it becomes 1792; the next frame gives 2048, and the test above then stops it.
    p->act.kickBonus += 256;
    if (p->act.kickBonus < 1536)
        p->act.kickBonus += 1536;
}
void restartPending(PlayerObject *p, int32_t phase)
{
    runRestart(p, phase);
    actResumePendingState(p);
}
// Like restartPending, but goes on into the chained motion with a blend of the given length
// instead of restarting the run. The motion is changed before the pending state is resumed in both
// helpers; keep that order, since the resumed state may set up a motion of its own.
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
    // Used by the two-stage flicks, 36 and 176: the contact lays the ball on the foot here, and a
    // later fixed frame plays it on through the slot touch, provided holds() still agrees.
    ballObject.state = 3;
    matchState.ballHolderId = p->id;
    ballObject.holdKind = 6;
}

// ---------------------------------------------------------------------------
// The touch slots (their kicks are in state_dribble_touch.cpp).

// The plain touch at the contact frame (kind 1 unless given).
void touchAtContact(PlayerObject *p, int32_t sub, int32_t kind = 1)
{
    // The frame is tested first, so the contact point is looked up on the contact frame alone. A
    // ball out of reach there gets no kick, and the move goes on without one.
    if (atContact(p) && actBallAtContactPoint(p, kind))
        actDribbleSlotTouch(p, sub);
}

// ---------------------------------------------------------------------------
// The rules around the touches.

void knockOnMove(PlayerObject *p, int32_t sub)
{
    // Charged on each frame the move runs, so a longer knock-on costs more stamina. 96 and 104 pay
    // 100 a frame in the same way.
    actStaminaAdd(p, -200);
    // Before the touch the player's course is bent to meet the ball; past it the facing target
    // follows the ball, but only while he owns it. On the contact frame neither runs, so the touch
    // starts from the target as it stands.
    if (beforeContact(p))
        actCorrectContactCourse(p, 12);
    else if (pastContact(p) && owns(p))
        p->targetFacing = static_cast<uint16_t>(angleToPred(p, 7));   // the ball 8 frames on
    actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub, 2);
    if (pastContact(p)) {
        motApplyMotionSpeed(p);
        if (actChallengeByNearest(p))
            return;
    }
    if (actionCheck(p))
        return;
    if (sub == 24 && !pending(p) && held(p, ACT_IN_DASH) && timeAbove(p, 60) && actStartRunningSideTouch(p))
        return;
    if (!owns(p) && timeFrom(p, 30) && actGoForLooseBall(p))
        return;
    // A pending state may leave the move early, at time 14 or less, or late, after 58 for 24 and
    // after 48 for 25. Between the two it waits, so the contact and the run after it are not cut
    // off.
    if (owns(p) && pending(p) && (timeAbove(p, sub == 24 ? 58 : 48) || timeAtMost(p, 14))) {
        chainPending(p, 6);
        return;
    }
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        // A pending dash is dropped, not resumed, because the move runs on into the dash by itself
        // with sub-state 2. Other pending states are resumed as usual.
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
    // 36 has two stages: the ball is caught on the foot at frame 6 and played on at frame 13. 37
    // has a single touch at frame 12, with contact kind 2. Both use fixed frames here, while
    // beforeContact further down still goes by touchFrame.
    int32_t t = tm(p);
    bool is36 = sub == 36;
    // 37 holds its facing until after time 15; 36 turns from its first frame.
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
            actDribbleSlotTouch(p, 36);
        // Angles are 16-bit, so a full circle is 65536 and 24576 is 135 degrees. A stick pulled at
        // least that far back from the aim up to time 13 is recorded once as a turn request; the
        // test for 0 keeps an earlier request from being replaced.
        if (timeAtMost(p, 13) && p->act.turnRequest == 0 && stick() && !pending(p) &&
            d16(stickAngle(p), p->targetFacing) >= 24576)
            p->act.turnRequest = 1;
    } else if (atFrame(p, 12) && actBallAtContactPoint(p, 2)) {
        actDribbleSlotTouch(p, 37);
    }
    // After the touch the speed is first cut by 1024 a frame. From time 9 for 36, or 15 for 37, an
    // owner steers along the ball's angle and closes in on his run speed, with 192 extra a frame
    // for 37 while the time is below 20.
    if (t > (is36 ? 6 : 12)) {
        if (!owns(p))
            p->ballTouchState = 3;
        if (t >= (is36 ? 9 : 15)) {
            if (owns(p)) {
                p->heading = p->ballAngle;
                if (!is36 && timeBelow(p, 20))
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
    if (owns(p) && aligned(p) && (!is36 || p->cpuCapable == 0) && pending(p) && timeAtMost(p, 4)) {
        restartPending(p, 1428);
        return;
    }
    // With the stick released before the contact and nothing pending, 36 is given up: the rest
    // motion starts and the player stands. 37 has no such way out and plays its motion through.
    if (is36 && !pending(p) && beforeContact(p) && !stick()) {
        start(p, MOT_ID_REST, 0.0f, 8);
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
    // 44 turns its facing straight through turn() with the target and step, while the other three
    // go through actTurnFacing. The turn comes before the touch, so the kick sees the new facing.
    if (sub == 44)
        p->facing = turn(p->facing, p->targetFacing, p->turnStep);
    else
        actTurnFacing(p, p->turnStep);
    touchAtContact(p, sub, sub == 49 ? 2 : 1);
    // 44 does its own work after the contact, marking a lost ball and testing the nearest
    // opponent, and takes the motion's speed on every frame. 40, 41 and 49 leave this to
    // afterContactChecks.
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
        // The pending state may cut in only up to 4 before the key time. With a key of 12 the last
        // chance is at 8; after that the move is carried through to its end.
        if (owns(p) && aligned(p) && pending(p) && t <= key - 4) {
            runRestart(p, 9282);
            p->heading = p->facing;
            actResumePendingState(p);
            return;
        }
        if (owns(p) && held(p, ACT_IN_MOD_B) && timeAtMost(p, 6) && actChooseDribbleTurn(p))
            return;
        ended(p);
        return;
    }
    if (sub == 44) {
        if (owns(p) && held(p, ACT_IN_MOD_B) && timeAtMost(p, 6) && actChooseDribbleTurn(p))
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
        // An owner goes on in sub-state 18 of the free run, a player who lost the ball in
        // sub-state 0. A pending state comes before either.
        pendingOr(p, owns(p) ? 18 : 0);
    }
}

// 48, 50, 52: the drags, with the move chooser early in the motion.
void dragMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p);
    uint16_t m = mid(p);
    if (sub == 50 && beforeContact(p))
        actCorrectContactCourse(p, key);
    if (sub != 52)
        chargeKickBonus(p);
    // With the stick at rest early in 48 or 52 the chooser may replace the move before it turns or
    // touches the ball. This runs ahead of the turn and the touch so that a replaced move leaves
    // no trace on the frame.
    if ((sub == 48 || sub == 52) && timeAtMost(p, 10) && !stick() && actChooseDribbleTurn(p))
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
        // Up to and including the contact frame, 48 follows its motion's speed for motions 77 and
        // 80 only; past the contact it does so for every motion.
        if (sub == 48 && (m == 77 || m == 80))
            motApplyMotionSpeed(p);
        if (actChallengeByNearest(p))
            return;
    }
    // 50 takes its motion speed after the challenge, on both sides of the touch.
    if (sub == 50)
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
    // 48 measures its window from the key time, 50 from the start of the motion. Heading is set to
    // facing before the resume, so the next state starts out moving the way the player faces.
    if (owns(p) && aligned(p) && pending(p) && (sub == 48 ? t <= key - 4 : timeAtMost(p, 6))) {
        runRestart(p, 4000);
        p->heading = p->facing;
        actResumePendingState(p);
        return;
    }
    if (sub == 48 && owns(p) && held(p, ACT_IN_MOD_B) && timeAtMost(p, 6) && actChooseDribbleTurn(p))
        return;
    // 50 lets a new turn in on either side of its touch but not around it. With a key of 12 that
    // is at 8 or earlier, or after 22.
    if (sub == 50 && owns(p) && stick() && (t > key + 10 || t <= key - 4) && actChooseDribbleTurn(p))
        return;
    if (!owns(p) && timeFrom(p, 24)) {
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
    // 89 turns steadily to the side given by sense(p) and does not look at targetFacing, so it can
    // go the long way round. Motion 627 of 216 turns by the mirror flag instead of by the target.
    if (sub == 89)
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    else if (sub == 216 && mid(p) == 627)
        actTurnFacingByMirror(p, p->turnStep, 0);
    else
        actTurnFacing(p, p->turnStep);
    // The flag matters to 69 alone, whose after-contact checks stand ahead of the touch and need a
    // nonzero time as well. The other moves make the same checks after the touch; as that needs
    // the contact frame, touch and checks do not share a frame.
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
        // The slot touch of 57 stores its aim in dribbleDir and then swings targetFacing 1536 to
        // one side. Once the motion has ended, the facing is set back to the stored aim, so the
        // swing does not outlast the move.
        if (ended(p))
            p->facing = p->act.dribbleDir;
        return;
    case 69:
        if (!owns(p) && timeFrom(p, 22) && actGoForLooseBall(p))
            return;
        break;
    case 89:
        if (owns(p) && aligned(p) && pending(p) && timeAtMost(p, 4)) {
            // The motion starts at 2.0 and not at its beginning, and heading follows facing before
            // the pending state takes over.
            motStart(p->motion.get(), MOT_ID_ACCELERATE_ONTO_BALL, 2.0f);
            p->heading = p->facing;
            actResumePendingState(p);
            return;
        }
        break;
    case 216:
        if (owns(p) && pending(p) && timeAtMost(p, 4)) {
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

// The steering before and after the touch, with the challenges once past it.
// true when a challenge or a loose-ball chase took over.
bool steerTurnMove(PlayerObject *p, int32_t sub, int32_t t, int32_t key)
{
    int32_t s = sense(p);
    bool past = pastContact(p);
    switch (sub) {
    case 64:
        if (beforeContact(p))
            actCorrectContactCourse(p, key);
        // Challenges come before the turn and the motion speed, so a frame on which one takes over
        // leaves facing and speed alone.
        if (t != 0 && past) {
            actChallengeFromBehind(p);
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return true;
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
                return true;
        }
        // The shoulder test runs on each frame of 68 that gets this far, before the touch as well
        // as after it. Its result is not used here: it knocks the players by itself and the move
        // goes on.
        actDribbleShoulderContact(p);
        motApplyMotionSpeed(p);
        break;
    case 80:
        if (p->motion->time != 0.0f && past) {
            actChallengeFromBehind(p);
            // From 135 degrees off, the turn goes to the move's own side; nearer, it takes the
            // ordinary way to the target. With facing 0, target 30000 and a sense of -1, the
            // facing runs down through 65535 until the gap, after growing to 32768, falls below
            // 24576.
            if (d16(p->facing, p->targetFacing) >= 24576)
                p->facing = static_cast<uint16_t>(p->facing + s * p->turnStep);
            else
                actTurnFacing(p, p->turnStep);
            if (!owns(p) && t >= 26 && actGoForLooseBall(p))
                return true;
            if (!owns(p))
                p->ballTouchState = 3;
            if (actChallengeByNearest(p))
                return true;
        } else if (beforeContact(p)) {
            actTurnFacing(p, p->turnStep);
        }
        motApplyMotionSpeed(p);
        break;
    case 81:
        if (past) {
            actTurnFacingByMirror(p, p->turnStep, 1);
            if (afterContactChecks(p))
                return true;
        }
        break;
    // Before the touch 82 turns to its target; past it the facing spins on to the side of sense(p)
    // without looking at the target. On the contact frame it does neither.
    case 82:
        if (past) {
            p->facing = static_cast<uint16_t>(p->facing + s * p->turnStep);
            motApplyMotionSpeed(p);
        } else if (beforeContact(p)) {
            actTurnFacing(p, p->turnStep);
        }
        break;
    case 88:
        if (timeAtMost(p, 10) && !stick() && actChooseDribbleTurn(p))
            return true;
        [[fallthrough]];
    default:  // 88, 96
        // 88 shares only the turning below with 96. The stamina cost, the course correction, the
        // challenges and the motion speed belong to 96.
        if (sub == 96) {
            actStaminaAdd(p, -100);
            if (beforeContact(p))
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
                    return true;
            }
            motApplyMotionSpeed(p);
        }
        break;
    }
    return false;
}

// The touch at the contact (88 aims it first), and the turn late in 96.
bool touchInTurnMove(PlayerObject *p, int32_t sub, int32_t len)
{
    if (sub == 88) {
        // Aim and turn rate are set even when the ball is out of reach, so the body turns the same
        // way on a miss. The slot touch of 88 asks for no turn of its own, which leaves the rate
        // set here in force.
        if (atContact(p)) {
            p->targetFacing = p->act.dribbleDir;
            if (actBallAtContactPoint(p, 1))
                actDribbleSlotTouch(p, 88);
            actTurnRateToAngle(p, p->targetFacing);
        }
        if (pastContact(p) && afterContactChecks(p))
            return true;
    } else {
        touchAtContact(p, sub);
    }
    if (sub == 96 && owns(p) && !pending(p) && timeAbove(p, len - 6) && actChooseDribbleTurn(p))
        return true;
    return false;
}

// The checks late in the move: resuming the pending state, a new turn or the
// loose ball.  true when the move is over.
bool turnMoveEndChecks(PlayerObject *p, int32_t sub, int32_t t, int32_t len, int32_t key)
{
    switch (sub) {
    case 64:
        if (owns(p) && aligned(p) && pending(p) && timeAtMost(p, 4)) {
            restartPending(p, 1428);
            return true;
        }
        if (owns(p) && !pending(p) && timeAbove(p, len - 10) && actChooseDribbleTurn(p))
            return true;
        if (!owns(p) && timeAbove(p, len - 10) && actGoForLooseBall(p))
            return true;
        break;
    // 80 answers true on every path, so turnMove does not reach its common end for it. It ends
    // here instead, with a last kick along the facing before the end of the motion.
    case 80:
        if (owns(p) && !pending(p) && t >= len - 10 && actChooseDribbleTurn(p))
            return true;
        if (t >= len - 10 && actMoveEndCheck(p))
            return true;
        if (finished(p)) {
            actDribbleKick(p, p->facing);
            actDribbleMotionEnd(p);
        }
        return true;
    case 82:
        if (t >= 2 * static_cast<int32_t>(p->motion->record.syncEnd) && !pending(p) && stick() &&
            actChooseDribbleTurn(p))
            return true;
        break;
    case 88:
        if (!owns(p) && timeAbove(p, len - 10) && actGoForLooseBall(p))
            return true;
        if (owns(p) && pending(p) && t <= key - 4) {
            chainPending(p, 6);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// 64, 68, 80, 81, 82, 88, 96: the runs past and turns.
void turnMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p), key = keyT(p), len = lengthOf(p);
    // The order matters: steering and challenges first, then the touch. When steering reports a
    // takeover, the touch is skipped, so a player who was just challenged does not kick the ball
    // on the same frame.
    if (steerTurnMove(p, sub, t, key) || touchInTurnMove(p, sub, len))
        return;
    if (actionCheck(p))
        return;
    if (turnMoveEndChecks(p, sub, t, len, key))
        return;
    ended(p);
}

// 104, 112, 116: turns away from the ball's line.
void turnAway(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    if (sub == 104) {
        actStaminaAdd(p, -100);
        actTurnFacing(p, p->turnStep);
        // After time 29 an owner has his aim moved to the ball's predicted place, and the ball is
        // driven along his current facing on each frame.
        if (t > 29) {
            if (owns(p)) {
                p->targetFacing = static_cast<uint16_t>(angleToPred(p, 7));   // the ball 8 frames on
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
        // A stick more than 8192, or 45 degrees, off the facing lets an owner with nothing pending
        // choose a new turn from time 44 on.
        if (owns(p) && !pending(p) && d16(stickAngle(p), p->facing) > 8192 && timeFrom(p, 44) && actChooseDribbleTurn(p)) {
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
    // 112 turns up to and including the contact frame, holds its facing after it until time 27,
    // then turns again unless the motion has finished. 116 does not turn its facing here at all.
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
        // The heading reached is kept as the steering direction before the next state is entered.
        // 116 also flips the mirror flag, so what follows plays on the other side.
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

// 176's steps after the contact, which it takes before its touch.  true
// when a challenge ended the frame.
bool flickAfterContact(PlayerObject *p)
{
    if (!pastContact(p))
        return false;
    motApplyMotionSpeed(p);
    if (!owns(p))
        p->ballTouchState = 3;
    return actChallengeByNearest(p) != 0;
}

// 176 and 213: the ball on the foot played on, and the late touch.
void footMove(PlayerObject *p, int32_t sub)
{
    int32_t t = tm(p);
    actTurnFacing(p, p->turnStep);
    if (sub == 176) {
        // A challenge after the contact comes before the ball is played on.
        if (flickAfterContact(p))
            return;
        // The contact lays the ball on the foot and aims at dribbleDir; frame 9 plays it on. That
        // touch sends the ball slightly to one side of the aim, then puts targetFacing back on
        // dribbleDir.
        if (atContact(p) && actBallAtContactPoint(p, 1)) {
            restOnFoot(p);
            p->targetFacing = p->act.dribbleDir;
        }
        if (atFrame(p, 9) && holds(p))
            actDribbleSlotTouch(p, 176);
    } else {
        touchAtContact(p, 213);
    }
    if (sub == 213 && pastContact(p)) {
        motApplyMotionSpeed(p);
        // From time 13 on the ball is kicked along its own present direction, so it is driven on
        // without being steered.
        if (t >= 13)
            actDribbleKick(p, ballObject.direction);
        if (!owns(p))
            p->ballTouchState = 3;
        if (actChallengeByNearest(p))
            return;
    }
    if (actionCheck(p))
        return;
    if (sub == 176) {
        if (owns(p) && p->cpuCapable == 0 && pending(p) && timeAtMost(p, 4)) {
            start(p, MOT_ID_REST, 0.0f, 4);
            actResumePendingState(p);
            return;
        }
        // From time 36 the heading is brought onto the aim and a pending state may go ahead
        // without waiting for the motion to end.
        if (timeFrom(p, 36)) {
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
        if (!pending(p) && beforeContact(p) && !stick()) {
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
    // The bone's position comes back through the shared contactPoint fields of matchState. It is
    // copied out at once because the calls for the opponent's bones below overwrite it.
    mtPlayerBonePosition(p, p->motion->mirror ? 6 : 7);
    float bx = matchState.contactPointX, bz = matchState.contactPointZ;
    int32_t a = angleTo(p, bx, bz);
    uint32_t d = distSqTo(p, bx, bz);
    // The lowest bit of side picks the other team: 0 reads row 1, and 1 reads row 0. Only the
    // player in that row's first slot is tested, and only while his motion is live.
    PlayerObject *o = actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]);
    if (!o->motion->live)
        return 0;
    bool touching = false;
    for (int bone : {7, 6}) {
        mtPlayerBonePosition(o, bone);
        float ox = matchState.contactPointX, oz = matchState.contactPointZ;
        // A bone of the opponent touches when it is above the -64 limit in Y, no farther from this
        // player than his own bone, and within 8192, or 45 degrees, of its direction. One such
        // bone is enough.
        if (matchState.contactPointY > -64.0f && distSqTo(p, ox, oz) <= d && d16(angleTo(p, ox, oz), a) <= 8192) {
            touching = true;
            break;
        }
    }
    if (!touching)
        return 0;
    // Strengths of 80 and 70 give rolls of 40, then 30 if the first fails. If either succeeds, a
    // third roll of 80 - 70 + 20 = 30 decides which way round the one knock goes; if both fail,
    // both knocks are made. The second roll is skipped after a success, so the number of random
    // draws varies.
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

// Picks the body by the player's sub-state. The flag early matters only to sub-states not listed
// here, which go to the first touches and first-time kicks.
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
