// Action state 64: the trick move.  kickKind names the trick: a feint or
// drag (0), a turn that may repeat (1), a drag of another style (2), a
// flick-up carried on the body (3), a flick kick (4), a step-over (5); sub-
// state 7 is the carry with motion 946.  Sub-state 0 plans the trick motion
// against the ball; the later sub-states play it, touch the ball at fixed
// frames with ability-scaled random speeds and hand the player back.
#include "prg/match/strike/act_trick.h"

#include "prg/match/present/look.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Bit 21 of the ability word gives 0 or 1, so the result serves directly as a mirror flag and can
// be compared with the side in planTurn.
int32_t foot(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1); }
int32_t touchSkill(const PlayerObject *p) { return actAbility(p, 2, 21, 40); }
int32_t strikeSkill(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
// Holding differs from owning: a holder is set together with ball state 3, and a release must
// clear the holder and change the ball state as well.
bool carries(const PlayerObject *p) { return matchState.ballHolderId == p->id; }
bool atFrame(const PlayerObject *p, float f) { return motIsAtFrame(p->motion.get(), f) != 0; }
// The key frame comes from the record of the playing motion, so the touch follows whichever clip
// sub-state 0 chose.
bool atKey(const PlayerObject *p) { return atFrame(p, motRecTime(p->motion->record.keyFrame)); }
// The trick touch speed before the direction's adjustment.  Every term
// takes its draw, also for a zero range (a fresh player, a touch skill of
// 99), so the match sequence advances the same way for every player.
int32_t touchSpeed(const PlayerObject *p)
{
    // The division drops the remainder: a strike skill of 49 gives 50 / 10 + 4 = 9 and a range of
    // 1152, while 99 still leaves a range of 512.
    int32_t s = p->runSpeed + mtRandom(((99 - strikeSkill(p)) / 10 + 4) * 128);
    s += mtRandom((99 - touchSkill(p)) * 18);
    return s + mtRandom(p->tiredness * 256);
}

// The settings every touch of the ball makes.
void touchSettings(const PlayerObject *p, int32_t spinBase, bool height)
{
    // Skill drives the spin further below the base: base -2048 with a touch skill of 50 gives
    // -2398.
    ballObject.spin = spinBase - 7 * touchSkill(p);
    ballObject.touchLock = 4;
    matchState.touchCount = 0;
    if (height)
        ballObject.posY = ballObject.predY[0];
}

// Shared ending of planTurn and planStepOver once a plan fits: at is the start frame within the
// clip, f the frames left to the contact. The rate is derived from f, so both must be the values
// the plan was tested with.
void startPlanned(PlayerObject *p, uint16_t m, int32_t mirror, float at, int32_t f, int32_t aim)
{
    motStart(p->motion.get(), m, at);
    p->motion->mirror = static_cast<uint8_t>(mirror);
    p->motion->rate = actFramesToContactPer(p, f);
    actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, f, 0);
}

// Tries start frames from 0 upwards and takes the first that fits. On failure actSub stays 0, so
// subChoose plans again on the next frame against the ball's new path.
bool planTurn(PlayerObject *p, int32_t W, float M)
{
    // The lower limit of 4 guarantees at least five start frames, 0 to 4, even when trickFrames
    // was left at zero.
    if (p->act.trickFrames < 4)
        p->act.trickFrames = 4;
    for (int32_t k = 0; k <= p->act.trickFrames; k++) {
        int32_t A = angleToPred(p, 10);
        int32_t Y = p->act.trickSide ? 1 : 0;
        uint16_t m = 100;
        int32_t H = p->facing;
        // Motion 99 needs the trick side to match the foot and the ball to lie at least 512 angle
        // units off, on that same side. The 16-bit cast handles the wrap: facing 0xF000 and ball
        // angle 0x1000 give 0x2000, which is the positive half and so needs Y = 1.
        if (Y == foot(p) && mtAngleDiff(p->facing, A) >= 512 &&
            (static_cast<uint16_t>(A - p->facing) <= 0x8000) == (Y != 0)) {
            m = 99;
            // The clip's own turn is added to the facing for side 1 and subtracted for side 0, so
            // the plan aims at the heading he has at contact.
            H = p->facing - (Y ? -1 : 1) * actTurnToContact(99, 45);
        } else {
            // Motion 100 plays on the opposite side and keeps the current facing. Y is read again
            // from trickSide in each pass, so the flip does not carry over to the next start
            // frame.
            Y = 1 - Y;
        }
        int32_t f = actFramesToContactFrom(m, static_cast<float>(k), M);
        if (actPlanContactMotion(p, m, Y, k, f, static_cast<uint16_t>(H), W, M)) {
            startPlanned(p, m, Y, static_cast<float>(k), f, H);
            p->targetFacing = static_cast<uint16_t>(H);
            p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, H, f));
            // Both values lead to subTurn, which uses the difference to pick the direction, speed
            // and lift of the touch.
            p->actSub = m == 99 ? 2 : 3;
            return true;
        }
    }
    return false;
}

bool planCarryFlick(PlayerObject *p, int32_t W)
{
    int32_t t = actMinInt(W + 2048, p->topSpeed);
    int32_t e = matchState.trickInput.turnSide ? 1 : 0;
    // The body turns about 62 degrees to one side; turnSide selects the side and also the
    // mirroring of the clip.
    int32_t Y = p->facing + (e ? -11284 : 11284);
    // Late start frames come first because they reach the ball soonest: start 4 asks for 6 frames
    // to contact, start 0 for 10.
    for (int32_t start = 4; start >= 0; start--) {
        int32_t frames = actFramesForSpeed(10 - start);
        if (!actPlanContactMotion(p, 89, e, start, frames, static_cast<uint16_t>(Y), t, motTimeStep))
            continue;
        // Planned at the base rate, the flick plays at the rate its start
        // gives: no contact timing of the clip.
        motStart(p->motion.get(), 89, static_cast<float>(start));
        p->motion->mirror = static_cast<uint8_t>(e);
        actAimContactAtBall(p, static_cast<uint16_t>(Y), 0, frames, 0);
        p->targetFacing = static_cast<uint16_t>(Y);
        // The ball is to leave on the other side from the body's turn. With facing 16384 and
        // turnSide clear, the body aims at 27668 and the ball at 11264; subCarry reads this
        // direction at frame 18.
        p->act.dribbleDir = static_cast<uint16_t>(e ? p->facing + 5120 : p->facing - 5120);
        // Spreads the turn over the frames to contact: 11284 units over 6 frames is 1880 a frame.
        p->turnStep = static_cast<uint16_t>(mtAngleDiff(p->facing, Y) / frames);
        p->actSub = 4;
        return true;
    }
    return false;
}

// The body keeps its facing throughout, and the sideways part is added to the ball's direction by
// subStepOver. The five tries share one contact time and differ in the start frame given to the
// plan.
bool planStepOver(PlayerObject *p, int32_t W, float M)
{
    for (int32_t start = 0; start <= 4; start++) {
        int32_t f = actFramesToContact(507, M);
        if (!actPlanContactMotion(p, 507, foot(p), start, f, p->facing, W, M))
            continue;
        startPlanned(p, 507, foot(p), static_cast<float>(start), f, p->facing);
        p->targetFacing = p->facing;
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, p->facing, f));
        p->actSub = 6;
        return true;
    }
    return false;
}

// The drag's plan: 1 planned (or the dribble turn took over), 0 not yet,
// -1 never: the drag meets the ball at a contact point ahead of his foot,
// and a ball he owns that lies nearer than that point (held at his feet)
// fits no frame of its plan, so sub-state 0 would try again for ever.  A
// loose ball may still roll into the plan.
int32_t planDrag(PlayerObject *p, int32_t W, float M)
{
    // The dribble turn has set up its own action when it accepts, so the result 1 keeps subChoose
    // from planning over it.
    if (actChooseDribbleTurn(p))
        return 1;
    int32_t kind = p->act.kickKind;
    uint16_t m = kind == 0 ? 102 : 115;
    int32_t f = actFramesToContact(m, M);
    // The contact point is returned through matchState, so the distances below must be taken
    // before another call replaces it.
    mtMotionContactPoint(p, m, 0, p->heading, foot(p));
    uint32_t contactDsq = static_cast<uint32_t>(
        mtDistSq(tI(p->posX), tI(p->posZ), tI(matchState.contactPointX), tI(matchState.contactPointZ)));
    // Measured with the first clip's contact point, before the choice below may switch to another
    // clip.
    bool heldAtFeet = owns(p) && static_cast<uint32_t>(distSqToPred(p, 0)) < contactDsq;
    int32_t k = ballPredIndex(f);
    float dist = mtSqrt(static_cast<float>(mtDistSq(tI(matchState.contactPointX), tI(matchState.contactPointZ),
                                                    tI(ballObject.predX[k]), tI(ballObject.predZ[k]))));
    // The speed needed to bring the contact point to where the ball will be at frame f. The + 1
    // keeps the divisor above zero for a contact at frame 0.
    int32_t need = tI(static_cast<float>(tI(dist)) * gameSettings.speedDivisor / static_cast<float>(f + 1));
    int32_t run = tired(p, 4352);
    // A ball that needs less than his running speed gets the other clip of the pair. The contact
    // time belongs to the clip, so f is computed again.
    if (need < run) {
        m = kind == 0 ? 581 : 360;
        f = actFramesToContact(m, M);
    }
    // The order of the three limits matters, as the last one wins. With speed 3000, a run value of
    // 4352 and a top speed of 4000, W becomes at most 3256, then 4352, then 3800.
    W = actMinInt(W, p->speed + 256);
    W = actMaxInt(W, run);
    W = actMinInt(W, p->topSpeed * 95 / 100);
    bool planned = actPlanContactMotion(p, m, foot(p), 0, f, p->facing, W, M) != 0;
    if (planned) {
        motStart(p->motion.get(), m, 0.0f);
        p->motion->mirror = static_cast<uint8_t>(foot(p));
        p->motion->rate = actFramesToContactPer(p, f);
        motBlendSelf(p->motion.get(), 4);
        p->targetFacing = p->facing;
        actAimContactAtBall(p, p->facing, 0, f, 0);
        p->speed += 256;
        // Counts the drag's passes through frame 20 in subDrag, which limits how long an undecided
        // stick keeps the drag going.
        p->act.stateCount = 0;
        p->ballTouchState = 0;
        // The dash push in subDrag stays closed until this has reached zero.
        p->waitFrames = 24;
        p->actSub = 1;
    }
    if (ballObject.speed > 2048)
        ballObject.touchLock = 1;
    return planned ? 1 : heldAtFeet ? -1 : 0;
}

void stopDrag(PlayerObject *p);

// Runs each frame until a planner succeeds and moves actSub on. The exits come first, so a trick
// is planned while play is on and the ball is still his or free to take.
void subChoose(PlayerObject *p)
{
    motStepForward(p->motion.get());
    p->ballTouchState = 4;
    if (actApproachBall(p, 1))
        return;
    // Catches a fast ball that runs away from him, its direction close to the angle at which he
    // sees it. The height limit scales with the body: -48 for a height of 183.
    if (ballObject.speed > tired(p, 6400) && mtAngleDiff8(p->ballAngle, ballObject.direction) <= 16 &&
        ballObject.predY[0] < static_cast<float>(-(48 * actHeightCm(p) / 183)))
        p->ballTouchState = 0;
    // Comparing with the full mask demands both buttons; a plain non-zero test would already
    // accept one of them.
    if ((p->inputHeld & (ACT_IN_DASH | ACT_IN_MOD_B)) == (ACT_IN_DASH | ACT_IN_MOD_B)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    // An owner of 0 means that nobody owns the ball, which does not end the trick.
    bool otherOwns = matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id;
    if (!inPlay() || matchState.keeperHoldsBall ||
        (matchState.lastTouchers[0] != p->id && matchState.touchCount < 3) || otherOwns) {
        p->ballTouchState = 0;
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    // The floor is applied last: speed 3000 with a top speed of 6000 gives 4024, which is then
    // raised to 4352 if tiredness takes nothing off.
    int32_t W = actMaxInt(actMinInt(p->speed + 1024, p->topSpeed), tired(p, 4352));
    float M = actContactRate(p);
    bool started;
    switch (p->act.kickKind) {
    case 1: started = planTurn(p, W, M); break;
    case 3: started = planCarryFlick(p, W); break;
    case 4:
        // The start routine leaves actSub alone, so it is set here once the motion has been
        // accepted.
        started = actTrickFlickStart(p) != 0;
        if (started)
            p->actSub = 5;
        break;
    case 5: started = planStepOver(p, W, M); break;
    default: {
        int32_t drag = planDrag(p, W, M);
        if (drag < 0) {
            stopDrag(p);
            return;
        }
        started = drag > 0;
        break;
    }
    }
    if (!started && !inPlay())
        enter(p, ACT_ST_SETTLE, 0);
}

// Changes to the run with the ball before handing over, so the next state does not inherit the
// drag clip. A pending action goes before free running.
void stopDrag(PlayerObject *p)
{
    start(p, MOT_ID_RUN_WITH_BALL, 12.0f, 6);
    if (pending(p))
        actResumePendingState(p);
    else
        enter(p, ACT_ST_FREE_RUN, 18);
}

// One frame of the drag: push the ball if it is close, decide at frame 20 whether to repeat, then
// offer the later frames to turns, other actions and the dash push. Each branch that hands over
// returns at once, so later steps do not act on a changed state.
void subDrag(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    actChargePower(p);
    // A quarter turn to the side given by the mirror flag; u is how far the stick direction lies
    // from it.
    int32_t side = mi->mirror ? p->facing - 0x4000 : p->facing + 0x4000;
    int32_t u = mtAngleDiff8(mtPlayerFacingOctant(p), side);
    // Within 32 units the ball is pushed on at 120 percent of his speed, 5000 giving 6000, so that
    // it stays ahead of him. The path is predicted anew because the old one no longer holds after
    // the kick.
    if (distSqToPred(p, 0) <= 1024) {
        ballKickSpin(p, p->facing, p->speed * 12 / 10, 0);
        matchState.ballOwnerId = p->id;
        ballPredictPath(24);
    }
    if (atFrame(p, 20.0f)) {
        p->act.stateCount = static_cast<uint8_t>(p->act.stateCount + 1);
        bool back = u <= 48 && !pending(p);
        bool stop = pending(p) || ballObject.speed < 4096 ||
                    (p->stick2Level >= 6 && mtAngleDiff8(p->stick2Angle, p->facing) >= 112);
        // Without a stop reason, u of 48 or less ends the drag at once and 80 or more repeats it.
        // Values between, such as 60, repeat at the first two passes and end at the third.
        if (!back && !stop && (u >= 80 || p->act.stateCount < 3)) {
            if (p->act.kickKind == 2)
                return;
            // The repeat plays the same clip mirrored, which also moves the side tested above to
            // his other side.
            mi->mirror ^= 1;
            start(p, mi->motionId, 0.0f, 4);
            matchState.touchCount = 2;
            actAimContactAtBall(p, p->facing, 0, actFramesForSpeed(22), 0);
            p->speed = actMaxInt(p->speed + 256, tired(p, 4352));
            return;
        }
        stopDrag(p);
        return;
    }
    // Facing and heading are set to the same value, following the ball by at most 0x200 units,
    // about 3 degrees, a frame.
    if (timeFrom(p, 22))
        p->facing = p->heading = static_cast<uint16_t>(mtAngleTurnToward(ballObject.direction, p->facing, 0x200));
    if (mi->motionId == 115 && timeAbove(p, 20))
        actDribbleKick(p, p->facing);
    if (stick() && mtAngleDiff8(p->facing, mtPlayerFacingOctant(p)) <= 40 && actChooseDribbleTurn(p)) {
        // A non-zero side also lets actTrickEnd choose the dash ending.
        p->act.trickSide = 6;
        return;
    }
    if (actChooseNextAction(p, 22) || actStrikeFollowUp(p))
        return;
    if (!pending(p) && p->waitFrames == 0 && (p->inputHeld & ACT_IN_DASH)) {
        // The push needs an owned ball within 128 units; otherwise the run motion and the strike
        // state still start, but the ball is left alone.
        if (owns(p) && p->ballDistSq <= 0x4000) {
            int32_t s = actAbility(p, 3, 0, 40);
            // With s = 80, top speed 6000, speed 5000 and touch skill 60: 10815 / 2 = 5407, times
            // 336 / 256 is 7096, plus 3328 gives 10424. A higher touch skill shortens the push.
            int32_t v = ((3 * s + p->topSpeed + p->speed - 425) / 2) * (366 - touchSkill(p) / 2) / 256 + 3328;
            ballKickSpin(p, p->facing, v, mtRandom(4) + 8);
            matchState.ballOwnerId = p->id;
            matchState.touchCount = -4;
            ballObject.touchLock = 8;
            ballObject.spin = -2048 - mtRandom(1024);
        }
        // The phase must be read before start() replaces the motion it belongs to.
        if (motGetPhase(mi) <= 5000)
            mi->mirror ^= 1;
        start(p, 699, 6.0f, 6);
        enter(p, ACT_ST_STRIKE, 128);
        return;
    }
    if (timeAbove(p, 22))
        motApproachSpeed(p, p->runSpeed, p->tiredness - actAbility(p, 2, 7, 50) / 10 + 28);
    // Losing the ball ends the drag at once, without waiting for the motion to finish.
    if (owns(p) && !finished(p))
        return;
    if (pending(p)) {
        actResumePendingState(p);
    } else {
        motChainNextBlend(mi);
        enter(p, ACT_ST_FREE_RUN, 18);
    }
}

// The trick motion of sub-states 2-7 plays on one step a frame and moves
// the player with it.  The motion driver only moves him: a clip nobody
// steps stands at its start frame, and the trick never reaches its touch
// or its end.  Sub-state 3 steps once like the others, not twice: a second
// step a frame would run past the contact frame that sub-state 0 planned for
// its motion.
void playOn(PlayerObject *p)
{
    motStepForward(p->motion.get());
    motDriveActor(p);
}

// Sub-states 2-7 end here: the chooser may take over, else the trick ends
// with its motion.
void commonEnd(PlayerObject *p)
{
    if (actChooseNextAction(p, 3))
        return;
    if (finished(p))
        actTrickEnd(p);
}

void subTurn(PlayerObject *p)
{
    actChargePower(p);
    actPadRumble(p, p->act.power);
    // Comes on top of the 400 that actStateTrick takes, so the turn costs 800 a frame, while the
    // drag and the flick kick cost 400.
    actStaminaAdd(p, -400);
    playOn(p);
    bool two = p->actSub == 2;
    // Both conditions must hold in the same frame. If the ball is not at the contact point, it
    // goes untouched and the motion plays out.
    if (atKey(p) && actBallAtContactPoint(p, 1)) {
        int32_t m = p->motion->mirror ? -1 : 1;
        // The two turns send the ball to opposite sides. Unmirrored with a target of 16384,
        // sub-state 2 gives 22528 and sub-state 3 gives 8192; mirroring swaps the signs.
        int32_t D = two ? p->targetFacing + m * 6144 : p->targetFacing - m * 8192;
        int32_t S = two ? touchSpeed(p) + 1024 : touchSpeed(p);
        int32_t lift = two ? mtRandom(2) + 4 : mtRandom(3) + 8;
        ballKickSpin(p, D, actKickSpeedAdjust(p, D, S), lift);
        matchState.ballOwnerId = p->id;
        ballObject.state = 4;
        touchSettings(p, -2048, true);
        // From the touch on the body turns after the ball. D was built from the old target, so
        // this assignment must follow it.
        p->targetFacing = static_cast<uint16_t>(D);
        actTurnRateToAngle(p, D);
    }
    // An exhausted or bumped player may fall at frame 17. The percentage is drawn after the other
    // tests, so no random number is used up when there is no reason to fall.
    if (atFrame(p, 17.0f) && (actStaminaScaled(p) <= 0 || p->bumped) && !mtRandomPercent(p->getUpSkill)) {
        if (owns(p))
            matchState.ballOwnerId = 0;
        start(p, 825, 2.0f, 4);
        p->motionSpeed = p->speed;
        enter(p, ACT_ST_KNOCKED, 6);
        return;
    }
    commonEnd(p);
}

// Picks the ball up at frame 10 and lets it go at frame 18. A missed pick-up leaves the holder
// unset, so the release is skipped while the body still completes its turn.
void subCarry(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    actChargePower(p);
    actPadRumble(p, p->act.power);
    actStaminaAdd(p, -400);
    playOn(p);
    if (atFrame(p, 10.0f)) {
        // The two cases are symmetric through the 16-bit wrap: mirrored is facing - 0x5000,
        // unmirrored is facing - 0xB000, which equals facing + 0x5000.
        p->targetFacing = static_cast<uint16_t>(p->facing - 0x5000 - (mi->mirror ? 0 : 0x6000));
        p->turnStep = static_cast<uint16_t>(static_cast<int32_t>(1092.0f * motTimeStep));
        if (actBallAtContactPoint(p, 1)) {
            ballObject.state = 3;
            matchState.ballHolderId = p->id;
        }
    }
    if (atFrame(p, 18.0f)) {
        if (carries(p)) {
            int32_t dir = p->act.dribbleDir;
            // A passed check sends the ball along the planned direction and makes it his. A failed
            // one sends it slowly backwards or hard forwards, each with a random spread, and
            // claims no ownership.
            if (actSkillCheck(p)) {
                int32_t speed = actKickSpeedAdjust(p, dir, touchSpeed(p) + 1024);
                ballKickSpin(p, dir, speed, mtRandom(3));
                matchState.ballOwnerId = p->id;
            } else if (mtRandom(2) == 0) {
                int32_t d = dir + 0x8000 + mtRandomSigned(0x3000);
                int32_t speed = 3072 + mtRandom(1024);
                ballKickSpin(p, d, speed, mtRandom(3) + 2);
            } else {
                int32_t d = dir + mtRandomSigned(0x3000);
                int32_t speed = 14336 + mtRandom(2048);
                ballKickSpin(p, d, speed, mtRandom(3) + 2);
            }
            // Needed for all three outcomes: with the holder still set, he would count as carrying
            // a ball that has been kicked.
            matchState.ballHolderId = 0;
            ballObject.state = 4;
            touchSettings(p, -1536, true);
        }
        p->targetFacing = p->act.dribbleDir;
        // Speeds the turn up by 5 percent; a step of 1092 becomes 1146.
        p->turnStep = static_cast<uint16_t>(p->turnStep * 105 / 100);
    }
    commonEnd(p);
}

void subFlickKick(PlayerObject *p)
{
    playOn(p);
    // Frame 16 takes the ball and frame 19 kicks it; each tests the contact point for itself.
    if (atFrame(p, 16.0f) && actBallAtContactPoint(p, 1)) {
        ballObject.holdKind = 7;
        matchState.ballHolderId = p->id;
        ballObject.state = 3;
    }
    if (atFrame(p, 19.0f) && actBallAtContactPoint(p, 1)) {
        // Set ahead of the pass kick. The trick kind is no longer needed here, as the plan that
        // read it was finished in sub-state 0.
        p->act.kickKind = 8;
        actPassKick(p);
        matchState.touchCount = -3;
    }
    mtPlayerMotionFlagSet(p->id, 1);
    if (timeFrom(p, 20) && timeAtMost(p, 28)) {
        // The chance is drawn only when the button has not asked already.
        bool asked = (p->inputPressed & ACT_IN_MOD_B) && !(p->inputHeld & 0x8000);
        // Drawn again in each frame of the window: one in five from a touch skill of 50, one in
        // ten below it. The hurdle also needs an opponent sliding close by.
        bool chance = !asked && (touchSkill(p) >= 50 ? mtRandom(5) == 1 : mtRandom(10) == 1);
        if ((asked || chance) && actSlideTackleNear(p)) {
            actTrickHurdle(p);
            return;
        }
    }
    if (finished(p)) {
        motChainNext(p->motion.get());
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

void subStepOver(PlayerObject *p)
{
    actChargePower(p);
    actStaminaAdd(p, -400);
    playOn(p);
    if (atKey(p) && actBallAtContactPoint(p, 1)) {
        // The ball leaves about 25 degrees to the side, while his own facing stays as it is.
        int32_t dir = p->motion->mirror ? p->facing + 4608 : p->facing - 4608;
        int32_t speed = 3328 + mtRandom(512);
        ballKickSpin(p, dir, speed, mtRandom(2) + 4);
        matchState.ballOwnerId = p->id;
        touchSettings(p, -2048, true);
    }
    commonEnd(p);
}

void subSideCarry(PlayerObject *p)
{
    actChargePower(p);
    actStaminaAdd(p, -400);
    playOn(p);
    // While he holds the ball it gets a kick of speed 16 along its own angle each frame, and the
    // ownership is renewed with it.
    if (carries(p)) {
        ballKickSpin(p, p->ballAngle, 16, 0);
        matchState.ballOwnerId = p->id;
    }
    commonEnd(p);
}

}  // namespace

// The sub-state runs before the move step, so the speed and facing it sets take effect in the same
// frame, and the goal frame is tested against the new position. These last steps also run when the
// sub-state has just entered another state.
void actStateTrick(PlayerObject *p)
{
    actStaminaAdd(p, -400);
    switch (p->actSub) {
    case 1: subDrag(p); break;
    case 2: case 3: subTurn(p); break;
    case 4: subCarry(p); break;
    case 5: subFlickKick(p); break;
    case 6: subStepOver(p); break;
    case 7: subSideCarry(p); break;
    default: subChoose(p); break;
    }
    if (actPadOptions(p)->option[4])
        p->trickWindow = static_cast<uint8_t>(gameSettings.frameRate / 2);
    actPadRumble(p, p->act.power);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

// Returns 1 with the flick motion started, or 0 with the current motion untouched when none of the
// four timings fits.
int32_t actTrickFlickStart(PlayerObject *p)
{
    int32_t a = actContactRunSpeed(p) - 1024;
    a = actMinInt(a, static_cast<int32_t>(motGetClip(MOT_ID_FLICK_KICK)->baseSpeed) * 90 / 100);
    // Each pair holds the frames to contact and the start frame. They add up to 16, the frame at
    // which subFlickKick takes the ball, so a changed pair must keep that sum. The quickest
    // contact is tried first.
    static const int32_t kTries[4][2] = {{10, 6}, {12, 4}, {14, 2}, {16, 0}};
    for (const auto &tr : kTries) {
        int32_t f = actFramesForSpeed(tr[0]);
        if (!actPlanContactMotion(p, MOT_ID_FLICK_KICK, foot(p), 0, f, p->facing, a, motTimeStep))
            continue;
        motStart(p->motion.get(), MOT_ID_FLICK_KICK, static_cast<float>(tr[1]));
        p->motion->mirror = static_cast<uint8_t>(foot(p));
        actAimContactAtBall(p, p->facing, 0, f, 0);
        motBlendSelf(p->motion.get(), 6);
        p->targetFacing = p->facing;
        return 1;
    }
    return 0;
}

uint8_t actSlideTackleNear(PlayerObject *p)
{
    int32_t other = p->side ? 0 : 1;
    // Refreshes the chaser list that the next line reads; without it the player tested could be
    // one who was nearest earlier.
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    const PlayerObject *o = actPlayerById(matchState.sideChasers[other][0]);
    uint8_t s = o->actState;
    // The limit 0x24000 is 384 squared, so no square root is needed.
    return distSqTo(p, o->posX, o->posZ) <= 0x24000 &&
                   (s == ACT_ST_SLIDE || s == ACT_ST_SLIDE_AT_CHASER || s == ACT_ST_SLIDE_REACH)
               ? 1
               : 0;
}

// Lets go of a carried ball before the stumble, since the new state would otherwise begin with the
// ball still held.
void actTrickHurdle(PlayerObject *p)
{
    if (carries(p)) {
        matchState.ballHolderId = 0;
        ballObject.state = 1;
    }
    p->targetFacing = p->facing;
    enter(p, ACT_ST_STUMBLE, 0);
}

void actTrickEnd(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // Chained before the tests below: motIsFinished then looks at the following motion, and one
    // that is still finished means there is nothing to play on, so he stands.
    motChainNext(mi);
    if (pending(p)) {
        actResumePendingState(p);
    } else if (motIsFinished(mi)) {
        enter(p, ACT_ST_STAND, 0);
    } else if (p->speed > p->runSpeed - 256 && p->act.trickSide) {
        // The run-on keeps the stride of the motion it follows: the phase is
        // the one reached before the run-on starts at its first frame.
        bool late = motGetPhase(mi) > 5000;
        start(p, MOT_ID_STRIKE_END, 0.0f, 0);
        if (late)
            mi->mirror ^= 1;
        enter(p, ACT_ST_DASH, 2);
    } else {
        enter(p, ACT_ST_FREE_RUN, 19);
    }
}
