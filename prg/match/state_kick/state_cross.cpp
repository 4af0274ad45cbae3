// Action state 9: the cross.  The player approaches or waits for the ball,
// then plays one of the cross motions; at its contact frame actCrossStrike
// kicks the ball toward the target actChooseCrossTarget picked.  Fresh
// presses of the pass button during the state are counted in kickKind: the
// count is the kind of cross (0 lofted, 1 lower, 2 or more driven low).
#include <cstdlib>

#include "prg/match/present/look.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
float ft(const PlayerObject *p) { return p->motion->time; }
// Reduced to 0 or 1 because callers compare it directly with the 0/1 side values and store it as a
// mirror.
uint32_t footFlag(const PlayerObject *p) { return (actAbilityWord(p, 7) >> 21) & 1u; }
float sgn1(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
bool noOwner() { return matchState.ballOwnerId == 0 || matchState.ballOwnerId == MT_NO_ACTOR; }
bool cancelHeld(const PlayerObject *p)
{
    return (p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B);
}
// The prediction entry of the ball n frames on (entry 0 is one frame on).
int32_t entryOn(int32_t n) { return ballPredIndex(n - 1); }
bool beyondLine(int32_t n) { return std::abs(ballObject.predX[entryOn(n)]) > 13433.0f; }

// A controller-driven player's fresh pass press adds one to the kind.
void count(PlayerObject *p)
{
    if (p->cpuCapable == 0 && (p->inputPressed & ACT_IN_PASS))
        p->act.kickKind = static_cast<uint8_t>(p->act.kickKind + 1);
}

// Hands over to the trick state, where kickKind no longer holds the press count. The side follows
// the sign of facing minus octant once they are 14/256 of a turn apart: facing 0x1000 against
// octant 0 is 16/256 off and gives 1, 0xF000 gives 0. Nearer than that the foot flag decides.
void feint(PlayerObject *p)
{
    p->act.kickKind = 1;
    p->act.trickFrames = 0;
    int32_t oct = mtPlayerFacingOctant(p);
    if (d8(p->facing, oct) >= 14)
        p->act.trickSide = static_cast<uint16_t>(p->facing - oct) <= 0x8000 ? 1 : 0;
    else
        p->act.trickSide = static_cast<uint8_t>(footFlag(p));
    enter(p, ACT_ST_TRICK, 0);
}

// Steps shared by sub-states 1 and 2 up to the approach; true when the
// frame is over.
bool approach(PlayerObject *p)
{
    p->ballTouchState = 4;
    motStepForward(mi(p));
    count(p);
    if (actShouldLeaveBall(p)) {
        enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    return actApproachBall(p, 1) != 0;
}

void sub1(PlayerObject *p)
{
    if (approach(p))
        return;
    // The cancel is tested before the kick button here, so holding both leaves for the free run;
    // sub2 tests them in the other order and plays the feint.
    if (cancelHeld(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (p->inputHeld & ACT_IN_KICK) {
        feint(p);
        return;
    }
    // kickFlags serves as a frame counter. It is cleared in sub-state 0 and runs on into sub2, so
    // frames spent here shorten the wait there.
    p->act.kickFlags = static_cast<uint8_t>(p->act.kickFlags + 1);
    if (actBallInDribbleReach(p, 16) || beyondLine(8)) {
        if (p->actState != ACT_ST_CROSS)
            return;   // the reach test ended the state
        // Set before the choice, which changes actSub only when a motion starts: otherwise sub2
        // carries on and chooses again on a later frame.
        p->actSub = 2;
        if (noOwner())
            actChooseCrossMotion(p);
    }
}

void sub2(PlayerObject *p)
{
    if (approach(p))
        return;
    if (p->inputHeld & ACT_IN_KICK) {
        feint(p);
        return;
    }
    if (cancelHeld(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    p->act.kickFlags = static_cast<uint8_t>(p->act.kickFlags + 1);
    bool keeper = matchState.keeperHoldsBall && matchState.ballHolderId == p->id;
    if (p->act.kickFlags < 8 && !beyondLine(7) && !keeper && d8(p->facing, ballObject.direction) < 16)
        return;
    actChooseCrossMotion(p);
}

bool reached(PlayerObject *p) { return actBallAtContactPoint(p, 1) == 1; }
void strikeAt(PlayerObject *p, bool at)
{
    if (at && reached(p))
        actCrossStrike(p);
}
void breakOff(PlayerObject *p)
{
    if (actMayBreakToBall(p))
        actGoForLooseBall(p);
}
// Sub-states 3, 4 and 9 end alike: the strike at the key frame, the break,
// the settle.
void contactEnd(PlayerObject *p)
{
    strikeAt(p, motIsAtKeyFrame(mi(p)) != 0);
    breakOff(p);
    actSettleAfterMotion(p);
}
void runOn(PlayerObject *p, uint16_t motion)
{
    motStart(mi(p), motion, 0.0f);
    // Carries the run into the new clip at 256/203 of the speed: 4060 becomes 5120.
    p->motionSpeed = p->speed * 256 / 203;
    p->actSub = 10;
}

void motionSub(PlayerObject *p)
{
    // The switch works on this copy, so a change of actSub during the frame takes effect on the
    // next one.
    uint16_t sub = p->actSub;
    if (sub == 6 || sub == 7)
        return;   // nothing
    motStepForward(mi(p));   // the cross motion plays on
    motDriveActor(p);
    float key = static_cast<float>(keyT(p));
    // The run-on (10) starts a clip of its own after the kick: no turn.  The
    // straight run kick (8) is started without a per-frame turn of its own,
    // so it keeps the facing rather than turn by one an earlier motion left.
    if (sub != 10 && sub != 8)
        actTurnIntoContact(p, sub == 3 || sub == 12 ? 16.0f : (sub == 13 ? 10.0f : key), 1);
    switch (sub) {
    case 3:
        count(p);
        strikeAt(p, motIsAtFrame(mi(p), 16.0f) != 0);
        // Tested one frame after the strike at 16, so the run-on clip cannot replace the kick
        // before its contact frame.
        if (motIsAtFrame(mi(p), 17.0f) && actRunOnAfterKick(p)) {
            runOn(p, MOT_ID_STUMBLE_AFTER_TURN_KICK);
            return;
        }
        contactEnd(p);
        break;
    case 4:
        // Presses and course corrections stop counting at the key frame, when contactEnd tries the
        // strike.
        if (ft(p) < key) {
            count(p);
            actCorrectContactCourse(p, keyT(p));
        }
        contactEnd(p);
        break;
    case 5:
        count(p);
        strikeAt(p, motIsAtKeyFrame(mi(p)) != 0);
        // Motion 242 has no run-on. Unlike runOn, this start leaves motionSpeed alone and blends
        // over 8 frames.
        if (mid(p) != 242 && motIsAtFrame(mi(p), 20.0f) && actRunOnAfterKick(p)) {
            motStart(mi(p), MOT_ID_STUMBLE_AFTER_BACK_KICK, 0.0f);
            motBlendSelf(mi(p), 8);
            p->actSub = 10;
        }
        breakOff(p);
        actSettleAfterMotion(p);
        actKickBodyContact(p);
        break;
    // There is no exit here; actLeaveEndedKickClip in actStateCross releases him when the clip has
    // ended.
    case 8: strikeAt(p, motIsAtFrame(mi(p), 16.0f) != 0); break;
    case 9:
        if (ft(p) < key)
            actCorrectContactCourse(p, keyT(p));
        // A press here lifts kind 0 to 1 and no further; a higher kind counted earlier stays.
        if (p->cpuCapable == 0 && (p->inputPressed & ACT_IN_PASS) && p->act.kickKind == 0)
            p->act.kickKind = 1;
        contactEnd(p);
        break;
    case 11:
        strikeAt(p, motIsAtFrame(mi(p), key) != 0);
        if (mid(p) == 674 && ft(p) > key + 2.0f)
            actHurdleChallenge(p, 0);
        break;
    case 12:
        count(p);
        // count has already added this press, so the test catches the one that turns kind 1 into
        // 2. He returns to sub2 for a new choice, in which the distance floor for driven kinds
        // rules out the short-range motions, this one included.
        if ((p->inputPressed & ACT_IN_PASS) && p->cpuCapable == 0 && p->act.kickKind == 2) {
            motBlendSelf(mi(p), 4);
            p->actSub = 2;
            return;
        }
        strikeAt(p, motIsAtFrame(mi(p), 16.0f) != 0);
        actSettleAfterMotion(p);
        break;
    case 13:
        // Comes before the strike because a feint has already moved him to another state, and the
        // ball must not be kicked then.
        if (ft(p) <= 10.0f && actKickFeintCheck(p, 10))
            return;
        strikeAt(p, motIsAtFrame(mi(p), 10.0f) != 0);
        if (tm(p) > 14)
            actHurdleChallenge(p, 0);
        break;
    default: break;   // the run-on 10 only plays the motion
    }
}

// Step 7 of the motion choice: plans motion m facing P with mirror I for
// the contact frames 10-16; 1 when it started.
int32_t planAndStart(PlayerObject *p, uint16_t m, int32_t P, int32_t I, int32_t H, float rate)
{
    // The start frame s and the i clip frames still to play add up to 16, so each try puts the
    // contact at clip frame 16. The quickest comes first: 10 frames from clip frame 6, then 11
    // from 5, up to 16 from 0.
    for (int32_t i = 10, s = 6; i <= 16; i++, s--) {
        int32_t d = actMotionFrames(static_cast<float>(i), rate);
        if (!actPlanContactMotion(p, m, I, s, d, static_cast<uint16_t>(P), H, rate))
            continue;
        MotionInstance *x = mi(p);
        motStart(x, m, static_cast<float>(s));
        x->rate = actFramesToContactPer(p, d);
        // Spreads the turn to P over the d game frames left, so he faces P at the contact.
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, P, d));
        p->targetFacing = static_cast<uint16_t>(P);
        x->mirror = static_cast<uint8_t>(I ? 1 : 0);
        actAimContactAtBall(p, static_cast<uint16_t>(P), 0, d, 0);
        motBlendSelf(x, 4);
        return 1;
    }
    return 0;
}

}  // namespace

// Runs once a frame. The sub-state may leave the cross, yet the reach plan, goal frame collision
// and movement step below still run for that frame.
void actStateCross(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -400);
    switch (p->actSub) {
    case 0:
        // A computer-driven player keeps the kind set before he entered the state, since count
        // ignores him.
        if (p->cpuCapable == 0)
            p->act.kickKind = 0;
        p->act.power = 0;
        p->ballTouchState = 4;
        p->act.kickFlags = 0;
        p->act.shotStartSpeed = actMinInt(p->speed, p->topSpeed);
        p->act.word7 = p->facing;
        actClearReachPlan(p);
        actClearCountdowns(p);
        p->actSub = 1;
        sub1(p);
        break;
    case 1: sub1(p); break;
    case 2: sub2(p); break;
    default:
        if (p->actSub >= 3 && p->actSub <= 13)
            motionSub(p);
        break;
    }
    actLeaveEndedKickClip(p);
    if (p->actState == ACT_ST_CROSS)
        actPadRumble(p, p->act.power);
    actPlanReachIfStale(p);
    actGoalFrameCollide(p);
    mtPlayerMoveStep(p);
}

// Chooses by G, the angle between the kick direction F and the approach D, and then by B, the
// squared distance from contact point to target. actSub changes only if a planner starts a motion.
void actChooseCrossMotion(PlayerObject *p)
{
    p->act.passReceiver = actChooseCrossTarget(p);
    float rate = actContactRate(p);
    int32_t n = actMotionFrames(16.0f, rate);
    int32_t k = entryOn(n);
    float tx = p->act.passTargetX, tz = p->act.passTargetZ;
    int32_t F = mtAngleTo(ballObject.predX[k], ballObject.predZ[k], tx, tz);
    int64_t B = mtDistSq(tI(ballObject.predX[k]), tI(ballObject.predZ[k]), tI(tx), tI(tz));
    // A floor of 8192 units squared, which keeps driven crosses out of the branches for targets
    // nearer than 5120.
    if (p->act.kickKind > 1 && B < 0x4000000)
        B = 0x4000000;
    int32_t D = angleToPred(p, entryOn(8));
    // Beyond 120/256 the ball is coming almost straight at him, and the angle 8 frames on stands.
    // Otherwise the angle at the contact is preferred, then the one halfway there, provided it
    // lies within a quarter turn of the kick.
    if (d8(D, ballObject.direction) <= 120) {
        int32_t An = angleToPred(p, k);
        int32_t Ah = angleToPred(p, entryOn(n / 2));
        if (d8(An, F) <= 64)
            D = An;
        else if (d8(Ah, F) <= 64)
            D = Ah;
    }
    int32_t G = mtAngleDiff(F, D);
    p->act.word2 = G;
    int32_t H = actContactRunSpeed(p);
    // 1 when D lies up to half a turn ahead of F: D 0x3000 and F 0x1000 give 1, swapped they give
    // 0.
    int32_t side = static_cast<uint16_t>(D - F) <= 0x8000 ? 1 : 0;
    auto familyC = [&]() {
        int32_t r =
            actStartRunContactAngled(p, D, F, G, side, H, static_cast<int32_t>(B > 0x7fffffff ? 0x7fffffff : B));
        if (r == 1)
            p->actSub = 12;
        else if (r == 2)
            p->actSub = 13;
    };
    // The bands start at 157.5, 101.25 and 45 degrees, with 65536 units to a full turn.
    if (G >= 0x7000) {
        if (actTryHighContactA(p, F, D, side, H, B, B <= 0x2400000))
            p->actSub = 5;
    } else if (G >= 0x4800) {
        if (actTryHighContactB(p, F, D, side, H, B, B <= 0x2400000))
            p->actSub = 5;
        else if (sgn1(p) * ballObject.predX[entryOn(20)] > 13465.0f &&
                 d8(ballObject.direction, p->aimDir) <= 48 && actTryBlockContact(p, side, D, F, H))
            p->actSub = 11;
    } else if (G >= 0x2000) {
        if (actTryBlockContact(p, side, D, F, H)) {
            p->actSub = 11;
            return;
        }
        int32_t m = actPickCrossMotionByDistance(p, F, D, side, B);
        if (m == 875) {
            familyC();
        } else if (static_cast<uint32_t>(side) == footFlag(p) || actAbility(p, 5, 14, 40) < 85 ||
                   ((actAbilityWord(p, 7) >> 26) & 7u) > 2) {
            // planHeading and planMirror were just written by actPickCrossMotionByDistance;
            // another planner call in between could overwrite them.
            if (planAndStart(p, static_cast<uint16_t>(m), matchState.planHeading, matchState.planMirror, H, rate))
                p->actSub = 3;
        } else if (actTryLowContact(p, F, D, side, H, B)) {
            // Reached only on the side away from the foot flag, with ability 85 or more and a
            // three-bit value of 0 to 2.
            p->actSub = 13;
        }
    } else {
        // Under 11.25 degrees the foot flag, not the sign of the angle, picks the side.
        if (G < 2048)
            side = static_cast<int32_t>(footFlag(p));
        if (actTryBlockContact(p, side, D, F, H)) {
            p->actSub = 11;
            return;
        }
        // The limit is 5120 units squared; the long-range branch below begins at 9216 squared.
        bool far = B >= 0x1900000;
        if (!far && G < 4097) {
            if (actStartRunContact(p, F, side, H))
                p->actSub = 8;
        } else if (!far) {
            familyC();
        } else if (B >= 0x5100000) {
            int32_t r = actTryContact246(p, D, side, H);
            if (r == 255)
                return;
            if (r == 1) {
                p->actSub = 4;
                return;
            }
            int32_t m = actPickCrossFootMotion(p, F, D, side);
            if (planAndStart(p, static_cast<uint16_t>(m), matchState.planHeading, matchState.planMirror, H, rate))
                p->actSub = 4;
        } else if (actStartRunContactTurn(p, D, F, side, H)) {
            p->actSub = 9;
        }
    }
}

// Returns 254 for a small angle between approach and kick, else 253, and leaves heading and mirror
// in MatchState for planAndStart.
int32_t actPickCrossFootMotion(PlayerObject *p, int32_t F, int32_t D, int32_t c)
{
    int32_t d = mtAngleDiff(F, D);
    uint32_t f = static_cast<uint16_t>(D - F) <= 0x8000 ? 1u : 0u;
    uint32_t t = footFlag(p);
    if (t == f && d < 5120) {
        matchState.planMirror = static_cast<uint8_t>(t);
        if (t == static_cast<uint32_t>(c))
            matchState.planHeading = static_cast<uint16_t>(c == 1 ? F - 1820 : F + 1820);
        else
            matchState.planHeading = static_cast<uint16_t>(D);
        return 254;
    }
    if (t != f && d <= 5120) {
        matchState.planMirror = static_cast<uint8_t>(t);
        // Turns the approach toward the kick by at most 4096: D 0 and F 5000 give 4096.
        matchState.planHeading = static_cast<uint16_t>(mtAngleTurnToward(F, D, 4096));
        return 254;
    }
    int32_t g = actMotionTurnRate(253, 16, 90);
    matchState.planHeading = static_cast<uint16_t>(f == 1 ? D - g : D + g);
    matchState.planMirror = static_cast<uint8_t>(f);
    return 253;
}

int32_t actPickCrossMotionByDistance(PlayerObject *p, int32_t F, int32_t D, int32_t c, int64_t B)
{
    // Scales the turn so that a quarter turn (64) gives 256, the whole rate; 32 gives half of it.
    int32_t g = 4 * d8(F, D);
    int32_t s = c ? -1 : 1;
    int32_t n = actMotionFrames(16.0f, actContactRate(p));
    int32_t m, rate;
    // Smaller y is higher, so a ball above 96/183 of his height at the contact takes 969 whatever
    // the distance.
    if (ballObject.predY[entryOn(n)] < static_cast<float>(mark(p, 96))) {
        m = 969;
        rate = actMotionTurnRate(969, 16, 90);
    } else if (B < 0x1900000) {
        m = 875;
        rate = actMotionTurnRate(875, 16, 90);
    } else if (p->speed <= tired(p, 4864) || d8(p->facing, p->heading) > 32 || d8(p->facing, D) > 32) {
        // For a slow player, or one whose facing is over 45 degrees off his heading or the
        // approach.
        m = 9;
        rate = actTurnRateFor(36, 16, 90);
    } else if (B >= 0x2400000) {
        m = 10;
        rate = actMotionTurnRate(10, 16, 90);
    } else {
        // Left for targets from 5120 up to 6144 units away.
        m = 958;
        rate = actTurnToContact(958, 90);
    }
    matchState.planHeading = static_cast<uint16_t>(D + s * rate * g / 256);
    matchState.planMirror = static_cast<uint8_t>(c ? 1 : 0);
    return m;
}
