// The next-action chooser's contexts after kicks and on loose balls: the
// follow-throughs of the strike state 14 (contexts 5, 6, 10 and 12) hand the
// player back to running, a pending kick, a dribble touch or standing at a
// motion-specific time; context 7 serves the pass receiver (state 11),
// context 11 the press (state 15), contexts 17, 18 and 20 the loose ball
// (state 27), and contexts 21 and 22 end an action.
#include "prg/match/act/act_choice_inl.h"
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/strike/act_trick.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/ball/predict.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace sk;
using actc::choice;
using actc::isEnteredCode;
using actc::isKickCode;

namespace {

// Writes only the state and sub-state. A queued kick in actPending survives, so callers that want
// it gone must clear it themselves.
int32_t enter(PlayerObject *p, int32_t s, int32_t sub = 0)
{
    p->actState = static_cast<uint8_t>(s);
    p->actSub = static_cast<uint16_t>(sub);
    return 1;
}
// Both modifier buttons held: he stays running for a second (state 1, sub-state 32).
int32_t stayInRun(PlayerObject *p)
{
    p->stayFrames = gameSettings.frameRate;
    return enter(p, ACT_ST_FREE_RUN, 32);
}
bool pending(const PlayerObject *p) { return p->actPending != ACT_NO_STATE; }
// Stricter than the helper of the same name in act_choice.cpp: the match must also flag that a
// keeper holds the ball, not just name this player as holder.
bool keeperHolds(const PlayerObject *p) { return matchState.keeperHoldsBall && matchState.ballHolderId == p->id; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
bool bothMods(const PlayerObject *p) { return (p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B); }
float tOf(const PlayerObject *p) { return p->motion->time; }
int32_t run4352(const PlayerObject *p) { return 4352 - 12 * p->tiredness; }
int32_t choice1(PlayerObject *p) { return actButtonActionChoice(p, 1); }
bool chaserWithin256(const PlayerObject *p) { return actDistSqToOpponentChaser(p) <= 65536u; }
void pushOn(PlayerObject *p) { actKeeperHoldStep(p, 1); }
// "recover(v)": the end-of-kick blend into running (or the pending state).
void recover(PlayerObject *p, int32_t v) { actEndIntoRun(p, v); }
int32_t resume(PlayerObject *p)
{
    actResumePendingState(p);
    return 1;
}
// A kick code from the choice becomes the pending state.
void storeKick(PlayerObject *p, int32_t r)
{
    // Any other code leaves an earlier queued state as it was.
    if (isKickCode(r))
        p->actPending = static_cast<uint16_t>(r);
}
// Stand still: the trick tracker reset, the motion blended to standing.
int32_t standStill(PlayerObject *p)
{
    // A queued kick is dropped here, so callers must resume it first if it is still wanted. His
    // speed is left unchanged.
    actTrickInputReset(p);
    p->act.touchFrame = 0;
    p->actPending = ACT_NO_STATE;
    p->waitFrames = 4;
    motBlendSelf(p->motion.get(), 4);
    return enter(p, ACT_ST_STAND, 2);
}

// Context 5: after the kick motions 689, 731 and 744.
int32_t context5(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // The buttons are read only while nothing is queued, so the first kick stored in this motion
    // stays until it is used or dropped.
    if (!pending(p))
        storeKick(p, choice1(p));
    float t = tOf(p);
    // With an opponent within 256 units he stops on the ball from time 16 on, but only when no
    // kick is waiting.
    if (owns(p) && !pending(p) && t >= 16.0f && chaserWithin256(p)) {
        actTrickInputReset(p);
        p->act.touchFrame = 0;
        p->waitFrames = 4;
        return enter(p, ACT_ST_STAND, 2);
    }
    uint16_t m = mi->motionId;
    bool toFive = false;
    if (m == 689 || m == 731) {
        // A computer player without a queued kick makes up his own follow-up here: he looks for a
        // team-mate, turns, and kicks.
        if (p->cpuCapable && !pending(p) && t > 18.0f && ballObject.contactKindHistory[0] == 12) {
            // The search point lies 4096 units into his own half and 1024 to the side he faces.
            // For side 1 the sign is -1, so x is +4096.
            float x = static_cast<float>(-4096 * (p->side ? -1 : 1));
            float z = p->facing <= 32768 ? 1024.0f : -1024.0f;
            mtTeamAi.nearestTwoToPoint(p->side ? 1 : 0, x, z, 0);
            p->act.contactBy = static_cast<uint8_t>(actOtherChaserId(p));
            p->act.kickKind = 0;
            matchState.strikeDone = 3;
            // Adding 32768, half a turn, makes the shared stick direction point opposite to his
            // aim. It is set before the turn choice and overwrites whatever direction was there.
            matchState.curDirBits = mtAngleToPadDirection(p->aimDir + 32768);
            ballPredictPath(24);
            if (actChooseDribbleTurn(p)) {
                // The kick is queued behind the turn just chosen, so it follows once the turn
                // hands over.
                p->actPending = ACT_ST_KICK;
                return 1;
            }
            return enter(p, ACT_ST_STAND);
        }
        // After time 18 the motion is cut short only if a kick is queued or the stick is used.
        // Without either it plays to its end.
        if (t > 18.0f && (pending(p) || hasStick())) {
            motBlendToFlip(mi, MOT_ID_RUN_WITH_BALL, 10.0f, 8);
            // The clip time is put back to 0 after the blend. Motion 744 below keeps the time the
            // blend gave it.
            mi->time = 0.0f;
            toFive = true;
        }
    } else if (m == 744 && t > 22.0f && (pending(p) || hasStick())) {
        motBlendToFlip(mi, MOT_ID_RUN_WITH_BALL, 10.0f, 8);
        toFive = true;
    }
    // A queued kick goes first, then a dribble turn, then a plain run in sub-state 55. That last
    // case does not return, so the end tests below run on the new motion and the result can be 0
    // although the state has changed.
    if (toFive) {
        p->heading = p->facing;
        if (pending(p))
            return resume(p);
        if (actChooseDribbleTurn(p))
            return 1;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 55;
    }
    // A motion that has run out leaves him at rest with speed 0, and that is set before the kick
    // or turn, so either one starts from a standstill.
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_REST, 0.0f);
        motBlendSelf(mi, 4);
        p->speed = 0;
        matchState.strikeDone = 1;
        if (pending(p))
            return resume(p);
        if (actChooseDribbleTurn(p))
            return 1;
        return enter(p, ACT_ST_STAND);
    }
    if (actChainMotionEnd(p) == 0)
        return 0;
    // A queued kick is resumed only if isLast also holds for him. Otherwise he turns, or drops the
    // kick and runs.
    if (!isLast(p) || !pending(p)) {
        if (actChooseDribbleTurn(p))
            return 1;
        p->actPending = ACT_NO_STATE;
        return enter(p, ACT_ST_FREE_RUN);
    }
    return resume(p);
}

// Context 6: after the other strike motions.
int32_t context6(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t r = choice1(p);
    // Unlike context 5, the buttons are read on every call, so a later kick replaces the one
    // queued before.
    storeKick(p, r);
    if (isEnteredCode(r))
        return 1;
    float t = tOf(p);
    uint16_t m = mi->motionId;
    // Returns 1 when he has been handed to the run and -1 when the motion goes on. The ball must
    // be no higher than 256 units, and there must be a queued kick or a stick to act on.
    auto rule760 = [&]() {
        if (t > 20.0f && !(ballObject.predY[0] < -256.0f) && (pending(p) || hasStick())) {
            recover(p, 3000);
            mi->time = 4.0f;
            p->heading = p->facing;
            return 1;
        }
        return -1;
    };
    int32_t res = -1;
    switch (m) {
    case 728: case 730: case 734:
        // This group goes into the run after time 34 even with no button or stick.
        if (t > 34.0f) {
            recover(p, 0);
            p->heading = p->facing;
            mi->time = 4.0f;
            return 1;
        }
        break;
    // These motions are listed so that they miss the standing test of the default case. They end
    // only through the motion chain below.
    case 729: case 735: case 763: case 764: case 765: case 774:
        break;
    case 732: case 754: case 755: case 772: case MOT_ID_RECEPTION_TOUCH: case 789:
        // Standing on the ball under pressure is tested first, because it drops the queued kick
        // that the run rule would carry on with.
        if (owns(p) && t >= 14.0f && chaserWithin256(p))
            return standStill(p);
        res = rule760();
        break;
    case 760:
        res = rule760();
        break;
    case 753:
        if (hasStick() && t > 28.0f) {
            recover(p, 0);
            mi->time = 14.0f;
            p->heading = p->facing;
            return 1;
        }
        break;
    case 759:
        if (t > 32.0f) {
            recover(p, 0);
            p->heading = p->facing;
            return 1;
        }
        break;
    case 773:
        // The limit is counted back from the end of the clip: with 60 frames he may stop from time
        // 48.
        if (owns(p) && t >= static_cast<float>(motFrameCount(773)) - 12.0f && chaserWithin256(p))
            return standStill(p);
        break;
    default:
        if (owns(p) && t >= 22.0f && chaserWithin256(p))
            return standStill(p);
        break;
    }
    if (res >= 0)
        return res;
    if (actChainMotionEnd(p)) {
        if (!isLast(p) || !pending(p)) {
            p->actPending = ACT_NO_STATE;
            if (mi->motionId == MOT_ID_ACCELERATE_ONTO_BALL) {
                motStart(mi, MOT_ID_RUN_WITH_BALL, 10.0f);
                // The turn must be measured before the heading is set to the facing on the next
                // step, where the difference becomes 0. More than 95/256 of a turn, about 134
                // degrees, costs him all his speed.
                if (d8(p->heading, p->facing) > 95)
                    p->speed = 0;
                p->heading = p->facing;
                motBlendSelf(mi, 4);
            }
            // Only the run with the ball leads on into running. After any other chained motion he
            // goes to rest and stands.
            if (mi->motionId != MOT_ID_RUN_WITH_BALL) {
                motStart(mi, MOT_ID_REST, 0.0f);
                motBlendSelf(mi, 4);
                return enter(p, ACT_ST_STAND);
            }
            enter(p, ACT_ST_FREE_RUN);
            // Entering the state has just cleared the sub-state, so 55 must be written afterwards.
            if (mi->time < static_cast<float>(motFrameCount(MOT_ID_RUN_WITH_BALL)))
                p->actSub = 55;
            return 1;
        }
        return resume(p);
    }
    return 0;
}

// Context 7: the pass receiver (state 11).
int32_t context7(PlayerObject *p)
{
    if (motionOf(p) == 825)
        return 0;
    // He can break off with both buttons only while he does not own the ball and his touch is not
    // in stage 1.
    if (bothMods(p) && !owns(p) && p->act.touchStarted != 1)
        return stayInRun(p);
    uint8_t ts = p->act.touchStarted;
    // Touch stages 1 and 3 are allowed to finish. In the others he gives up the pass when his own
    // side was not the last to touch it, unless a keeper's hold is his.
    if (ts != 1 && ts != 3 && !keeperHolds(p) && actLastTouchNotOwnSide(p)) {
        p->ballTouchState = 0;
        return enter(p, ACT_ST_SETTLE);
    }
    bool exempt = p->actState == ACT_ST_MEET_PASS && p->cpuCapable == 0 && mtPadSlotDriving(p->id) >= 8 &&
                  p->act.touchFrame != 0 && ts != 1 && ts != 3;
    if (!exempt) {
        // In play he keeps going for a ball he touched last or one of contact kind 1 or 6. With
        // play stopped he settles when the ball moves away, within 96/256 of the line to it or
        // 64/256 of his facing, unless the kind is 6.
        uint16_t ck = ballObject.contactKind;
        if (inPlay()) {
            if (ts != 1 && ts != 2 && !isLast(p) && ck != 1 && ck != 6) {
                p->ballTouchState = 0;
                return enter(p, ACT_ST_SETTLE);
            }
        } else if ((d8(ballObject.direction, p->ballAngle) <= 96 || d8(ballObject.direction, p->facing) <= 64) &&
                   ck != 6) {
            p->ballTouchState = 0;
            return enter(p, ACT_ST_SETTLE);
        }
    }
    if (otherOwns(p)) {
        p->ballTouchState = 0;
        return enter(p, ACT_ST_SETTLE);
    }
    if (!pending(p)) {
        int32_t r = choice1(p);
        // The choice codes are translated into queued states here and not entered. A shot starts
        // with power 1, so it can still charge.
        if (r == 4) {
            p->act.power = 1;
            p->act.touchPush = 0;
            p->actPending = ACT_ST_SHOOT;
        } else if (r == 5) {
            // A human who does not own the ball must wait until the touch count is above 5 before
            // this kick is accepted.
            if (p->cpuCapable || owns(p) || matchState.touchCount > 5)
                p->actPending = ACT_ST_KICK;
        } else if (r == 6) {
            if (p->act.chainStage == 2)
                p->act.chainStage = 3;
            p->actPending = ACT_ST_LOFT;
        } else if (r == 9 || r == 10) {
            p->actPending = static_cast<uint16_t>(r);
        } else if (r == 8) {
            // At chain stage 2 a pass request becomes a loft with stage 4, and a real loft request
            // takes stage 3. The two are told apart again when the loft is entered.
            if (p->act.chainStage == 2) {
                p->act.chainStage = 4;
                p->actPending = ACT_ST_LOFT;
            } else {
                p->act.power = 2;
                p->actPending = ACT_ST_PASS;
            }
        }
    }
    // In these two states the kick is only stored; nothing below may change the state.
    if (p->actState == ACT_ST_DRIBBLE || p->actState == ACT_ST_STRIKE)
        return 0;
    if (keeperHolds(p) || owns(p)) {
        actHeldBallKick(p);
        return 1;
    }
    if (!pending(p) || p->act.touchStarted == 1)
        return 0;
    int32_t A = angleToPred(p, 10);
    int32_t u = d8(p->facing, A);
    // If the ball at prediction index 10 is more than 24/256 off his facing, index 4 is tried. The
    // angle then always comes from index 4 but the difference is the smaller of the two: 30 and 40
    // keep 30.
    if (u > 24) {
        int32_t A4 = angleToPred(p, 4);
        int32_t u4 = d8(p->facing, A4);
        A = A4;
        u = std::min(u, u4);
    }
    // Unless he is shooting, he waits while the line to the ball will swing by more than 79/256 of
    // a turn, about 111 degrees.
    if (p->actPending != ACT_ST_SHOOT && d8(A, angleToPred(p, 0)) > 79)
        return 0;
    if (matchState.touchCount < 7 || u > 48)
        return 0;
    // At full run, with the heading near his facing, a ball between 25 and 48 off is left for a
    // later frame.
    if (u > 24 && p->speed >= run4352(p) && d8(p->facing, p->heading) < 48)
        return 0;
    uint16_t pd = p->actPending;
    if (pd == ACT_ST_SHOOT || pd == ACT_ST_PASS || pd == ACT_ST_CROSS)
        return resume(p);
    if (pd == ACT_ST_LOFT && (p->act.chainStage == 3 || p->act.chainStage == 4)) {
        // Stage 3 gives kick kind 4 and stage 4 gives kind 3. The wait is two seconds in frames,
        // 120 at a rate of 60, and is stored in a byte.
        p->act.kickKind = static_cast<uint8_t>(p->act.chainStage == 3 ? 4 : 3);
        p->act.kickFlags |= 1;
        p->waitFrames = static_cast<uint8_t>(2 * gameSettings.frameRate);
        p->act.power = 0;
        // Despite its name, the field receives his speed at this moment.
        p->act.dribbleDir = static_cast<uint16_t>(p->speed);
        actClearCountdowns(p);
        return enter(p, ACT_ST_LOFT, 1);
    }
    return enter(p, pd);
}

// Context 10: after a first-time strike (state 14).
int32_t context10(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (!pending(p))
        storeKick(p, choice1(p));
    float t = tOf(p);
    // Most motions here return 1 even before their hand-over time, so the end-of-clip code below
    // does not run for them.
    switch (mi->motionId) {
    case MOT_ID_STRIKE_ALONG_RUN:
        if (t >= 24.0f)
            recover(p, 6500);
        return 1;
    case MOT_ID_TRAP_TURN:
        if (t < 24.0f)
            return 1;
        recover(p, 0);
        mi->time = 5.0f;
        // The recovery may have resumed a queued state instead of the run, so the sub-state is
        // written only if he really is running.
        if (p->actState == ACT_ST_FREE_RUN) {
            p->actSub = 55;
            // With the ball within 320 units, no stick and a slow ball, sub-state 24 replaces 55.
            if (p->ballDistSq <= 102399u && !hasStick() && ballObject.speed < 2048)
                p->actSub = 24;
        }
        return 1;
    case 741:
        if (t > 32.0f)
            recover(p, 6500);
        return 1;
    case 745:
        if (t >= 33.0f)
            recover(p, 5000);
        return 1;
    case 746:
        if (t > 38.0f)
            recover(p, 6500);
        return 1;
    case 750: case 751:
        if (t >= 34.0f)
            recover(p, 5000);
        return 1;
    case 756:
        if (t > 34.0f)
            recover(p, 4000);
        return 1;
    case 771:
        // A queued kick can break this motion after time 10. Without one it plays to its end and
        // chains on.
        if (t > 10.0f && pending(p))
            return resume(p);
        break;
    default:
        break;
    }
    if (!motIsFinished(mi))
        return 0;
    // Bit 0 of the ended clip's record flags plays its follow-on on the
    // other foot.
    bool otherFoot = (mi->record.recordFlags & 0x1) != 0;
    // The flag had to be read before this call, because the chained clip brings its own record.
    motChainNext(mi);
    if (otherFoot)
        mi->mirror ^= 1;
    motBlendSelf(mi, 4);
    p->heading = p->facing;
    if (pending(p))
        return resume(p);
    if (actChooseDribbleTurn(p))
        return 1;
    uint32_t d = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(ballObject.posX), tI(ballObject.posZ)));
    // He dashes after a ball more than 312 units away (97344 is 312 squared) that is faster than
    // he is. Otherwise he runs in sub-state 18.
    if (d > 97344u && ballObject.speed > p->speed)
        return enter(p, ACT_ST_DASH, 2);
    return enter(p, ACT_ST_FREE_RUN, 18);
}

// Context 11: going for the ball (state 15).
int32_t context11(PlayerObject *p)
{
    if (!inPlay() || matchState.keeperHoldsBall)
        return enter(p, ACT_ST_SETTLE);
    if (bothMods(p))
        return stayInRun(p);
    int32_t r = choice(p);
    if (isKickCode(r))
        return enter(p, r);
    if (isEnteredCode(r))
        return 1;
    if (keeperHolds(p)) {
        pushOn(p);
        ballObject.state = 4;
        p->waitFrames = 5;
        return 1;
    }
    if (owns(p))
        return enter(p, ACT_ST_FREE_RUN, 18);
    if (p->actState == ACT_ST_PRESS_HOLDER && actDecideChallenge(p))
        return 0;
    int32_t own = p->side ? 1 : 0;
    PlayerObject *nearest = actPlayerById(matchState.padFocusId[own][0]);
    PlayerObject *second = actPlayerById(matchState.padFocusId[own][1]);
    // A kickFlags value of 31 skips the leave test. Otherwise he may leave when more than two
    // team-mates press the holder, or the side's nearest is within 384 units or closer than he is.
    if (p->act.kickFlags != 31 && actShouldLeaveBall(p)) {
        if (actCountSideInState(own, ACT_ST_PRESS_HOLDER) > 2 || nearest->ballDistSq < 147456u ||
            nearest->ballDistSq < p->ballDistSq)
            return enter(p, ACT_ST_FREE_RUN);
    }
    // An unowned ball that he touched last is chased as a loose ball, not pressed.
    if (matchState.ballOwnerId == 0 && isLast(p)) {
        p->kickFollowFrames = 8;
        p->act.contactBy = 255;
        return enter(p, ACT_ST_LOOSE_BALL);
    }
    // A result of 0 sends him to his target, and the others are called off around the side's
    // nearest player.
    if (actChaseCoordinate(p) == 0) {
        enter(p, ACT_ST_RUN_TO_TARGET);
        actCallOffTeammates(nearest, 1);
        return 1;
    }
    if (p->cpuCapable != 2) {
        // A player who is neither human-driven nor nearest, with a slot of 8 or more, closes the
        // ball if asked to; beyond 1024 units he goes back to running.
        if (!mtPlayerIsHumanOrNearest(p) && mtPadSlotDriving(p->id) >= 8) {
            if (p->actState == ACT_ST_PRESS && actShouldCloseBall(p))
                return 0;
            if (p->ballDistSq > 1048576u)
                return enter(p, ACT_ST_FREE_RUN);
        } else {
            // He keeps pressing while the nearest by the list is more than 384 units from the ball
            // and really farther than he is.
            if (nearest != p && nearest->ballDistSq > 147456u && nearest->ballDistSq > p->ballDistSq)
                return 0;
            if (p->cpuCapable == 0 && p->act.kickFlags == 0)
                return enter(p, ACT_ST_FREE_RUN);
        }
    }
    if (second->actState == ACT_ST_PRESS_HOLDER && nearest != p) {
        {
            // Three outcomes when the second man already presses: he goes on if he is closer than
            // a far nearest man and no farther than the second; he drops out if both are closer
            // and he comes from nearly the nearest man's direction; else the tests below decide.
            if (nearest->ballDistSq > 147456u && p->ballDistSq < nearest->ballDistSq &&
                p->ballDistSq <= second->ballDistSq)
                return 0;
            if (p->act.kickFlags == 0 && d8(p->ballAngle, nearest->ballAngle) <= 32 &&
                nearest->ballDistSq < p->ballDistSq && second->ballDistSq < p->ballDistSq)
                return enter(p, ACT_ST_FREE_RUN);
        }
    }
    // He stays with it while an opponent is within 320 units and his heading is within 48/256 of
    // the ball-to-own-goal angle.
    if (actDistSqToOpponentChaser(p) <= 102400u && d8(p->heading, actBallAngleToOwnGoal(p)) <= 48)
        return 0;
    if (p->act.kickFlags != 0)
        return 0;
    return enter(p, ACT_ST_COVER);
}

// Context 12: after a kick that may be followed by a turn (state 14).
int32_t context12(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (!pending(p)) {
        storeKick(p, choice1(p));
        if (!pending(p)) {
            // With nothing queued the stick may still turn him or move an owned ball on. Without
            // either he waits for the motion to end and then stands.
            if (hasStick()) {
                if (actChooseDribbleTurn(p))
                    return 1;
                if (owns(p)) {
                    pushOn(p);
                    return 1;
                }
            }
            if (!motIsFinished(mi))
                return 0;
            motChainNextBlend(mi);
            return enter(p, ACT_ST_STAND);
        }
    }
    if (inPlay()) {
        // In play a queued kick may cut in after twice the sync start plus 4. With a sync start of
        // 10, times up to 24 wait and 25 goes on. With play stopped the whole motion must finish.
        if (static_cast<int32_t>(mi->time) <= 2 * mi->record.syncStart + 4)
            return 0;
    } else if (!motIsFinished(mi)) {
        return 0;
    }
    // A queued dash is not resumed like a kick: he goes into the run cycle and his speed is moved
    // toward his run speed.
    if (p->actPending == ACT_ST_DASH) {
        if (keeperHolds(p)) {
            pushOn(p);
        } else {
            motStartAtPhase(mi, MOT_ID_RUN_CYCLE, 0);
            enter(p, ACT_ST_FREE_RUN);
        }
        int32_t a = actAbility(p, 2, 7, 50);
        // The rate rises with tiredness and falls with ability: tiredness 10 and ability 50 give
        // 10 - 5 + 28 = 33.
        motApproachSpeed(p, p->runSpeed, p->tiredness - a / 10 + 28);
        return 1;
    }
    motStart(mi, MOT_ID_REST, 0.0f);
    actResumePendingState(p);
    // The speed is cleared after the resume, so the resumed state starts from a standstill
    // whatever it set.
    p->speed = 0;
    return 1;
}

// The chase of the loose ball handed over: to him when he is the side's
// nearest and coordination gives it him, or from the nearest when he reaches
// the ball first.  True when he now runs to the ball.
static bool looseChaseTaken(PlayerObject *p, PlayerObject *nearest)
{
    const BallObject &b = ballObject;
    if (nearest == p) {
        if (actChaseCoordinate(p) == 0) {
            enter(p, ACT_ST_RUN_TO_TARGET);
            actCallOffTeammates(p, 1);
            return true;
        }
    } else {
        PlayerObject *opp = oppChaser(p);
        uint32_t dOpp = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(opp->posX), tI(opp->posZ)));
        // The nearest man is compared with him only if the ball runs away from him, the opposing
        // chaser is more than 2048 units off, or he is more than 4608 from his own goal.
        if (d8(p->ballAngle, b.direction) <= 48 || dOpp > 2048u * 2048u || actDistSqToOwnGoal(p) > 4608u * 4608u) {
            // Both plans write the same reachFrame in the ball, so his own value is copied before
            // the second call. If the nearest man's frame is earlier, this player goes to his
            // target.
            actLoadReachPlan(p, p);
            int32_t mine = b.reachFrame;
            if (actLoadReachPlan(nearest, p) && b.reachFrame < mine) {
                enter(p, ACT_ST_RUN_TO_TARGET);
                actCallOffTeammates(nearest, 1);
                return true;
            }
        }
    }
    return false;
}

// A kick is pending on the loose ball: a shot charges, and the kick resumes
// unless the ball comes at him awkwardly.
static int32_t looseBallKickPending(PlayerObject *p)
{
    const BallObject &b = ballObject;
    bool lowAhead = actBallComingLowAhead(p) != 0;
    if (p->actPending == ACT_ST_SHOOT) {
        // A reception found for the shot takes over at once. Otherwise the shot gains power on
        // each call until it is released.
        if (actChooseReception(p, 0) != 255)
            return 1;
        actChargePower(p);
        actPadRumble(p, p->act.power);
    }
    if (lowAhead) {
        if (keeperHolds(p))
            pushOn(p);
        return resume(p);
    }
    // A shot aimed near his heading waits while no opponent is within 384 units and the coming
    // ball is high and off to the side. It goes on waiting only if the ball's path or its later
    // position also misses his heading.
    if (p->actPending == ACT_ST_SHOOT && d8(p->heading, p->aimDir) <= 32) {
        PlayerObject *opp = oppChaser(p);
        uint32_t dOpp = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(opp->posX), tI(opp->posZ)));
        int32_t lim192 = -192 * actHeightCm(p) / 183;
        if (dOpp > 384u * 384u && predY(10) < static_cast<float>(lim192) &&
            predY(10) < static_cast<float>(actScaleByHeight(p, -384)) && d8(p->heading, p->ballAngle) > 47) {
            if (d8(b.direction, p->heading) > 31 || d8(angleToPred(p, 16), p->heading) > 47)
                return 0;
        }
    }
    // With the ball more than 48/256 off his facing he waits if it travels along his heading, or
    // if neither prediction 8 nor 16 brings it in front of him.
    if (d8(p->facing, p->ballAngle) > 48) {
        if (d8(p->heading, b.direction) < 32 ||
            (d8(p->heading, angleToPred(p, 8)) > 48 && d8(p->heading, angleToPred(p, 16)) > 48))
            return 0;
    }
    if (keeperHolds(p))
        pushOn(p);
    return resume(p);
}

// Context 17: the loose ball (state 27).
int32_t context17(PlayerObject *p)
{
    const BallObject &b = ballObject;
    if (bothMods(p))
        return stayInRun(p);
    int32_t own = p->side ? 1 : 0;
    PlayerObject *nearest = actPlayerById(matchState.padFocusId[own][0]);
    // The hand-over is tried only while chaseFlag is set, and before the other tests, because it
    // may already have changed his state.
    if (p->act.chaseFlag != 0 && looseChaseTaken(p, nearest))
        return 1;
    bool controlledOrNearest = mtPlayerIsHumanOrNearest(p) != 0;
    bool twoNearest = nearest == p || actPlayerById(matchState.padFocusId[own][1]) == p;
    if (p->outfield && !controlledOrNearest && !twoNearest)
        return enter(p, ACT_ST_RUN_TO_TARGET);
    if (std::fabs(p->posZ) > 8921.0f && std::fabs(b.predZ[0]) > 8921.0f)
        return enter(p, ACT_ST_RUN_TO_TARGET);
    // A queued kick skips the button choice and the leave tests below, so it is charged or resumed
    // from call to call.
    if (pending(p))
        return looseBallKickPending(p);
    int32_t r = actBufferedButtonChoice(p);
    // A shot is only started here with power 1. Later calls find it queued and charge it.
    if (r == 4) {
        if (actChooseReception(p, 0) != 255)
            return 1;
        p->act.power = 1;
        p->act.touchPush = 0;
        actPadRumble(p, 1);
        p->actPending = ACT_ST_SHOOT;
        return 0;
    }
    if (r == 5 || r == 6 || r == 8 || r == 9 || r == 10) {
        p->actPending = static_cast<uint16_t>(r);
        return 0;
    }
    if (isEnteredCode(r) || r == 63)
        return 1;
    if (p->turningFrames != 0)
        return 0;
    // With play stopped he still follows a ball whose landing point lies inside these limits. The
    // value 0x7fff marks that there is no landing point.
    if (!inPlay() && matchState.landingX != 0x7fff && std::abs(matchState.landingX) < 8985 &&
        std::abs(matchState.landingZ) < 4904)
        return 0;
    // At the end of a period he goes on inside these bounds as long as the ball is not running
    // away from him.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PERIOD_END && std::fabs(p->posX) < 13209.0f &&
        std::fabs(p->posZ) < 8473.0f && d8(p->ballAngle, b.direction) > 63)
        return 0;
    if (!inPlay() || matchState.keeperHoldsBall)
        return enter(p, ACT_ST_SETTLE);
    if (!actBallNotFree(p) && matchState.touchCount > 1)
        return 0;
    if (keeperHolds(p)) {
        pushOn(p);
        return 1;
    }
    if (owns(p) && d8(p->facing, p->heading) <= 32)
        return enter(p, ACT_ST_DASH, 2);
    if (owns(p) || (matchState.ballOwnerId == 0 && isLast(p)))
        return 0;
    // Deep in his own half: the positions as they are, a fraction of a unit
    // beyond -9241 already counts.
    float sgn = p->side ? -1.0f : 1.0f;
    // For side 1 the sign is -1, so an x of 9300 becomes -9300 and passes. There, within 5160 of
    // the centre line, he stays with an unowned ball.
    if ((sgn * b.predX[0] < -9241.0f || sgn * p->posX < -9241.0f) && std::fabs(p->posZ) < 5160.0f &&
        matchState.ballOwnerId == 0)
        return 0;
    p->kickFollowFrames = 8;
    return enter(p, ACT_ST_FREE_RUN);
}

// Context 18: the loose ball (state 27).
int32_t context18(PlayerObject *p)
{
    if (bothMods(p))
        return stayInRun(p);
    int32_t r = actBufferedButtonChoice(p);
    if (isKickCode(r))
        return enter(p, r);
    if (isEnteredCode(r))
        return 1;
    // An owned ball no higher than 256 units and nearly still vertically lets him dash straight
    // away.
    if (owns(p) && !(ballObject.predY[0] < -256.0f) && std::fabs(ballObject.vertSpeed) < 1504.0f)
        return enter(p, ACT_ST_DASH, 2);
    int32_t own = p->side ? 1 : 0;
    bool twoNearest = actPlayerById(matchState.padFocusId[own][0]) == p ||
                      actPlayerById(matchState.padFocusId[own][1]) == p;
    bool controlledOrNearest = mtPlayerIsHumanOrNearest(p) != 0;
    if (p->outfield && !controlledOrNearest && !twoNearest)
        return enter(p, ACT_ST_RUN_TO_TARGET);
    // This branch returns 0 even where it has entered another state, so the caller cannot tell the
    // change from the result.
    if (actBallNotFree(p)) {
        if (keeperHolds(p)) {
            pushOn(p);
            return 0;
        }
        if (owns(p)) {
            p->act.contactBy = 255;
            enter(p, ACT_ST_LOOSE_BALL);
        } else {
            enter(p, ACT_ST_FREE_RUN);
        }
        return 0;
    }
    // Outfield players who fail both tests have already left above, so only one without the
    // outfield flag gets here. Deep near either end and within 5160 of the centre line he stays;
    // elsewhere he runs.
    if (ballObject.contactKind != 4 && !twoNearest && !controlledOrNearest) {
        if (std::fabs(p->posX) > 9241.0f && std::fabs(p->posZ) < 5160.0f)
            return 0;
        enter(p, ACT_ST_FREE_RUN);
        return 0;
    }
    return 0;
}

// Context 20: state 27 and the routine of state 15.
int32_t context20(PlayerObject *p)
{
    if (bothMods(p))
        return stayInRun(p);
    // A queued state is used in place of a new choice and goes through the same tests, so a queued
    // kick is entered here.
    int32_t r = pending(p) ? p->actPending : actBufferedButtonChoice(p);
    if (isKickCode(r))
        return enter(p, r);
    if (isEnteredCode(r))
        return 1;
    if (actBallPlayChoice(p, p->ballAngle))
        return 1;
    if (owns(p) && !(ballObject.predY[0] < -256.0f) && std::fabs(ballObject.vertSpeed) < 1504.0f)
        return enter(p, ACT_ST_DASH, 2);
    if (inPlay() && !matchState.keeperHoldsBall) {
        if (matchState.ballOwnerId == 0)
            return 0;
        if (owns(p) && !keeperHolds(p))
            return 0;
        return enter(p, ACT_ST_FREE_RUN);
    }
    return enter(p, ACT_ST_SETTLE);
}

// Contexts 21 and 22: the end of an action stores a kick, never enters it.
int32_t contextEnd(PlayerObject *p)
{
    // A kick that is already queued is reported as 1 without reading the buttons, so it cannot be
    // replaced at this point.
    if (pending(p))
        return 1;
    int32_t r = actBufferedButtonChoice(p);
    if (isKickCode(r)) {
        p->actPending = static_cast<uint16_t>(r);
        return 1;
    }
    return isEnteredCode(r) ? 1 : 0;
}

}  // namespace

// Receives the context already cut to its low byte by actChooseNextAction and keeps the same
// meaning: 0 lets the caller carry on, nonzero says the step has been handled.
int32_t actChooseNextActionAfterKick(PlayerObject *p, int32_t context)
{
    switch (context) {
    case 5: return context5(p);
    case 6: return context6(p);
    case 7: return context7(p);
    case 10: return context10(p);
    case 11: return context11(p);
    case 12: return context12(p);
    case 17: return context17(p);
    case 18: return context18(p);
    case 20: return context20(p);
    case 21: case 22: return contextEnd(p);
    default: return 0;
    }
}
