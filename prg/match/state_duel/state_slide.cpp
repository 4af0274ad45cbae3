// Action states 13, 55 and 68: the sliding tackle.  State 13 is the slide the
// tackle button or a ball-play choice asks for, 55 the computer's slide at an
// opponent's ball, 68 the sliding reach of a loose ball.  Sub-state 0 picks
// and starts the slide motion; the later sub-states play it, let the foot
// meet the ball, hit the man on the way, and bring the slider back up.
#include <algorithm>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/core_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalframe.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_duel/st_slide.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace slide {

using sk::d8;
using sk::d16;
using sk::ix;
using sk::tI;

MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
uint16_t mid(const PlayerObject *p) { return p->motion->motionId; }
float tm(const PlayerObject *p) { return p->motion->time; }
bool done(const PlayerObject *p) { return motIsFinished(p->motion.get()) != 0; }
bool atFrame(const PlayerObject *p, float f) { return motIsAtFrame(p->motion.get(), f) != 0; }
// The sign of the motion's mirroring, not of the side. Code here that needs the side's direction
// works it out from p->side.
int32_t sgn(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
bool isLast(const PlayerObject *p) { return matchState.lastTouchers[0] == p->id; }
// An id above 22 counts as no owner, so callers can hand a nonzero result straight to
// actPlayerById.
int32_t owner() { return matchState.ballOwnerId != 0 && matchState.ballOwnerId <= 22 ? matchState.ballOwnerId : 0; }
// Read from the side's defending flag, not from the owner, so it can be true while the ball is
// loose. knockBall and a body hit clear it for the slider's team.
bool teamOnBall(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] == 0; }
// The side's two players nearest to a point (the team AI fills
// sideChasers); returns the nearest.
uint8_t nearestTwo(int32_t side, float x, float z)
{
    mtTeamAi.nearestTwoToPoint(side, x, z, 0);
    return matchState.sideChasers[side][0];
}
int32_t keeperHolding() { return matchState.keeperHoldsBall ? matchState.ballHolderId : 0; }
// Writes just the two state fields. The slide's own fields keep their old values until start sets
// them, so a caller that needs one must write it after this.
void enter(PlayerObject *p, int32_t state, int32_t sub)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
}
// The ability in bits 11-17 of the first word (floor 20): the slide's agility.
int32_t agility(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
void speedMul(PlayerObject *p, int32_t num, int32_t den) { p->speed = p->speed * num / den; }
// The motion's own speed drives the player.
void motionSpeed(PlayerObject *p) { motApplyMotionSpeed(p); }
// During the first 6 motion frames, while slideSteer is set, the facing turns
// toward targetFacing.
void steer(PlayerObject *p)
{
    // The turn in one frame is 2288 at the lowest agility of 20 and 3236 at 99, where 65536 is a
    // full turn. Once slideSteer is cleared the facing is fixed.
    if (p->act.slideSteer && tm(p) < 6.0f)
        p->facing = static_cast<uint16_t>(mtAngleTurnToward(p->targetFacing, p->facing, 12 * agility(p) + 2048));
}
void contact(PlayerObject *p) { actSlideBallContact(p, 0); }
void legs(PlayerObject *p) { actTackleContactCheck(p); }
void replan(PlayerObject *p) { actSlideReachPlan(1, p); }
float contactTime2(const PlayerObject *p) { return motRecTime(p->motion->record.keyFrame); }
void offsideCall(PlayerObject *p)
{
    if (mtOffsideInvolved(p) == 0)
        mtOffsideMarkOnPass(p);
}
float distToPred(const PlayerObject *p, int32_t n)
{
    int32_t k = ix(n);
    return mtSqrt(mtDistSqF(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]));
}
// With blend 0 the rest pose starts without a cross-fade.
void toStanding(PlayerObject *p, int32_t blend)
{
    motStart(mi(p), MOT_ID_REST, 0.0f);
    if (blend)
        motBlendSelf(mi(p), blend);
    enter(p, ACT_ST_STAND, 0);
}

// ---------------------------------------------------------------------------
// Sub-state 0: the start.

void start(PlayerObject *p)
{
    // Remembered because hitOpponent records the judged kind and severity of a foul for a slide in
    // this state, but a fixed pair for the others.
    p->act.slideByButton = p->actState == ACT_ST_SLIDE ? 1 : 0;
    if (p->actState == ACT_ST_SLIDE)
        p->act.power = 0;
    int32_t own = owner();
    // His own side has the ball, so the slide is dropped, except near the own goal line. The move
    // step is done here because subState then answers 1 and actStateSlide skips its common end.
    if (own && teamOnBall(p) && actBallNearOwnGoalLine(p) == 0) {
        motStepForward(mi(p));
        mtPlayerMoveStep(p);
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    p->ballTouchState = 0;
    // contactBy is the man the slide is aimed at: the opposing owner, or else the opponent nearest
    // to where the ball will be at prediction 16. 0 means nobody.
    if (!teamOnBall(p) && own)
        p->act.contactBy = static_cast<uint8_t>(own);
    else if (!teamOnBall(p))
        p->act.contactBy = nearestTwo(p->side ? 0 : 1, ::csPredX(16), ::csPredZ(16));
    else if (own)
        p->act.contactBy = 0;
    p->act.slideSteer = 1;
    p->act.slideTimer = 12;
    // Live until the slide first plays the ball; after that actSlideBallContact does not play it
    // again.
    p->act.slideBallLive = 1;
    p->act.slideOwnerId = own;
    PlayerObject *o = sk::oppChaser(p);
    p->act.lookAngle = static_cast<uint16_t>(d8(bdy::angleTo(p, o), o->facing));
    // No slide could be started, so he chases the loose ball instead. The 255 is written after
    // enter and counts as no man in the contact tests.
    if (actSlideStart(p) == 0) {
        motStepForward(mi(p));
        enter(p, ACT_ST_LOOSE_BALL, 0);
        p->act.contactBy = 255;
        mtPlayerMoveStep(p);
        return;
    }
    if (!own)
        return;
    PlayerObject *w = actPlayerById(static_cast<uint32_t>(own));
    if (!w->cpuCapable || actIgnoresBallHit(w))
        return;
    // From here on the owner may see the slide coming. A getUpSkill of 80 against a tackleRating
    // of 60 gives him 10 chances in 100.
    if (!mtRandomPercent(static_cast<int16_t>(w->getUpSkill - p->tackleRating - 10)))
        return;
    int32_t a = bdy::angleTo(p, w);
    // He must be within 640 units and in the slider's path, and face more than 80 away from the
    // line of the slide, which means he is turned toward the slider.
    if (mtDistSqF(p->posX, p->posZ, w->posX, w->posZ) < 640.0f * 640.0f && d8(p->heading, a) <= 32 &&
        d8(w->facing, a) > 80) {
        w->targetFacing = static_cast<uint16_t>(a);
        enter(w, ACT_ST_STUMBLE, 0);
    }
}

// ---------------------------------------------------------------------------
// The sub-states after the start.

// Sub-state 1: the straight slides 623, 624 and the high one 625.
void straight(PlayerObject *p)
{
    // A late switch to the loose ball ends the sub-state before steering or contact can act on the
    // slide it has left.
    if (actGoForLooseBallLate(p))
        return;
    steer(p);
    motionSpeed(p);
    // Foot and legs count up to motion time 24; after that he is merely sliding out.
    if (tm(p) <= 24.0f) {
        contact(p);
        legs(p);
    } else {
        p->ballTouchState = 3;
    }
    // The reach is planned again after time 16, or earlier when slideSteer is off, either because
    // the slide was started straight ahead or because it has met the ball.
    if (tm(p) > 16.0f || !p->act.slideSteer)
        replan(p);
    uint16_t m = mid(p);
    // With play stopped, one slider in four gets up early, unless he touched the ball last or it
    // will be within 1024 units.
    if (!inPlay() && atFrame(p, 20.0f) && mtRandom(4) == 0 && !isLast(p) && distToPred(p, 8) >= 1024.0f) {
        motStart(mi(p), MOT_ID_GET_UP, 0.0f);
        motBlendSelf(mi(p), 4);
        p->actSub = 9;
        return;
    }
    if ((m == MOT_ID_SLIDE_STRAIGHT || m == MOT_ID_SLIDE_STRAIGHT_TURNED) && atFrame(p, 38.0f)) {
        // At frame 38 the ending is chosen: the turned motion if play is stopped, the ball is more
        // than 32 off his facing or it is nearer than 512; otherwise the straight one.
        bool wide = !inPlay() || d8(sk::angleToPred(p, 0), p->facing) > 32 || distToPred(p, 0) < 512.0f;
        // The time is read first and handed to motStart, so the change of motion goes on at the
        // same frame.
        float t = tm(p);
        motStart(mi(p), wide ? MOT_ID_SLIDE_STRAIGHT_TURNED : MOT_ID_SLIDE_STRAIGHT, t);
    }
    // 625 ends as 623 and 624 do: a sub-state with no way out would hold the
    // slider on the ground for good.
    if (done(p)) {
        motChainNext(mi(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Sub-state 5: the slide's timer runs out.
void timed(PlayerObject *p)
{
    // start sets the timer to 12, and the test follows the count, so he stands on the twelfth
    // frame. The guard keeps the unsigned value from wrapping below 0.
    if (p->act.slideTimer > 0)
        p->act.slideTimer = static_cast<uint8_t>(p->act.slideTimer - 1);
    motReduceSpeed(p, 1024);
    replan(p);
    if (p->act.slideTimer == 0)
        enter(p, ACT_ST_STAND, 0);
}

// Sub-state 8: the slide 626 at a loose ball or at a chaser's feet.
void loose(PlayerObject *p)
{
    steer(p);
    // The foot counts from time 13. Until 16 the reach is planned on the near prediction,
    // afterwards on the far one, while the speed falls by 4 percent a frame.
    if (tm(p) > 13.0f)
        contact(p);
    if (tm(p) > 16.0f) {
        speedMul(p, 96, 100);
        replan(p);
    } else {
        actSlideReachPlan(0, p);
    }
    legs(p);
    if (!inPlay() && atFrame(p, 28.0f) && !owner() && !isLast(p)) {
        motBlendTo(mi(p), MOT_ID_GET_UP, 0.0f, 12);
        p->actSub = 23;
        return;
    }
    // The chained motion goes on under sub-state 1, which brings him to the free run.
    if (done(p)) {
        motChainNext(mi(p));
        p->actSub = 1;
    }
}

// Sub-state 9: getting up (614), or turning round on the ground (615).
void getUp(PlayerObject *p)
{
    speedMul(p, 92, 100);
    p->ballTouchState = 3;
    replan(p);
    // Tested at frame 52 alone: if the ball will be more than 95 off his facing, he gets up
    // turning round. Otherwise he rises the way he lies.
    if (atFrame(p, 52.0f) && d8(sk::angleToPred(p, 8), p->facing) > 95) {
        motStart(mi(p), MOT_ID_GET_UP_TURNING, 0.0f);
        p->actSub = 10;
        float n = static_cast<float>(motFrameCount(MOT_ID_GET_UP_TURNING)) - 2.0f;
        int32_t fr = actMotionFrames(n, p->motion->rate);
        // Half a turn shared out over the frames the motion plays: 32 frames give steps of 1024.
        // The floor of 1 keeps the division from failing on a very short motion.
        p->turnStep = static_cast<uint16_t>(0x8000 / std::max(fr, 1));
        return;
    }
    if (done(p))
        toStanding(p, 6);
}

void turnUp(PlayerObject *p)
{
    replan(p);
    p->ballTouchState = 3;
    // turnStep was set in getUp when this motion started, and the mirroring decides which way he
    // turns.
    p->facing = static_cast<uint16_t>(p->facing - sgn(p) * p->turnStep);
    speedMul(p, 92, 100);
    if (done(p))
        toStanding(p, 0);
}

void lying(PlayerObject *p)
{
    speedMul(p, 92, 100);
    p->ballTouchState = 3;
    replan(p);
    if (!done(p))
        return;
    // In the half his side attacks he follows the motion's own chain. In the other he starts the
    // get-up at frame 44, still ahead of the turn test at frame 52 in getUp.
    if (p->posX * static_cast<float>(p->side ? -1 : 1) >= 0.0f)
        motChainNext(mi(p));
    else
        motStart(mi(p), MOT_ID_GET_UP, 44.0f);
    motBlendSelf(mi(p), 4);
    p->actSub = 9;
}

// Sub-state 7: the end of a slide that met nothing.
void ending(PlayerObject *p)
{
    actTurnFacing(p, p->turnStep);
    if (tm(p) > 16.0f)
        speedMul(p, 97, 100);
    legs(p);
    if (mid(p) == MOT_ID_SLIDE_STRAIGHT) {
        // Three times in four he gets up at frame 20; the player who last touched the ball lets
        // the slide run to its end.
        if (mtRandom(4) != 0 && !isLast(p) && atFrame(p, 20.0f)) {
            p->ballTouchState = 3;
            motStart(mi(p), MOT_ID_GET_UP, 0.0f);
            p->actSub = 9;
        } else if (done(p)) {
            toStanding(p, 0);
        }
        return;
    }
    if (done(p)) {
        motChainNext(mi(p));
        motBlendSelf(mi(p), 6);
        // The motion that follows is played mirrored the other way, so the flip must come after
        // the chain has started it.
        mi(p)->mirror = static_cast<uint8_t>(mi(p)->mirror ^ 1);
        enter(p, ACT_ST_DOWN, 35);
    }
}

// Sub-state 16: the long slides 619 and 620.
void longSlide(PlayerObject *p)
{
    steer(p);
    motionSpeed(p);
    // The long slide has a narrow contact window: 6 either side of the time recorded as its key
    // frame.
    if (std::abs(tm(p) - contactTime2(p)) <= 6.0f)
        contact(p);
    else
        p->ballTouchState = 3;
    legs(p);
    if (tm(p) > 16.0f || !p->act.slideSteer)
        replan(p);
    if (!done(p))
        return;
    // When the level phase says foul he rises through the down state instead of rolling back into
    // play.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FOUL) {
        motStart(mi(p), MOT_ID_STAND_UP, 10.0f);
        motBlendSelf(mi(p), 20);
        enter(p, ACT_ST_DOWN, 36);
    } else {
        motChainNext(mi(p));
        motBlendSelf(mi(p), 10);
        p->actSub = 17;
    }
}

// Sub-state 17: rolling back to the feet after a long slide.
void rollUp(PlayerObject *p)
{
    replan(p);
    // Worked out afresh each frame and scaled by the motion's rate, so a faster motion also turns
    // faster.
    p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 40));
    p->facing = static_cast<uint16_t>(p->facing - tI(static_cast<float>(sgn(p) * p->turnStep) * p->motion->rate));
    motionSpeed(p);
    // If the turning slide starts, motion and sub-state have been replaced, and the rest of this
    // function must not run on them.
    if (atFrame(p, 10.0f) && actSlideTurnCheck(p))
        return;
    if (actGoForLooseBallLate(p))
        return;
    if (done(p))
        toStanding(p, 0);
}

// Sub-states 18 and 19: the turning slides 549 and 550.
void turning(PlayerObject *p)
{
    p->ballTouchState = 3;
    actPlanReachIfStale(p);
    int32_t to = mtAngleTo(p->posX, p->posZ, actReachX(), actReachZ()) & 0xffff;
    // Two turns run at once: turnHeading follows the reach point by up to 1024 a frame, and the
    // facing follows turnHeading by turnStep.
    p->act.turnHeading = static_cast<uint16_t>(mtAngleTurnToward(to, p->act.turnHeading, 1024));
    actChaseCoordinate(p);
    // actSlideTurnCheck picks sub-state 19 when the mirroring equals the ball's side and 18 when
    // it does not. For side 1, mirror 1 gives 1 ^ 1 = 0 and mirror 0 gives 0 ^ 0 = 0, so the turn
    // depends on the ball's side alone.
    int32_t inv = p->actSub == 19 ? 1 : 0;
    p->facing = static_cast<uint16_t>(
        mtAngleClampAround(p->act.turnHeading, p->facing, p->turnStep, mi(p)->mirror ^ inv));
    motionSpeed(p);
    if (actMotionInterruptible(p) && actTryFirstTimeStrike(p))
        return;
    if (!done(p))
        return;
    if (p->actSub == 18) {
        motChainNextBlend(mi(p));
    } else {
        motChainNext(mi(p));
        motBlendSelf(mi(p), 4);
    }
    p->waitFrames = 9;
    enter(p, ACT_ST_FREE_RUN, 0);
}

// Sub-state 23: cross-fading into 614 after an out-of-play slide.
void toGetUp(PlayerObject *p)
{
    // The blend is asked for again each frame until the get-up is the current motion; slowing down
    // and planning start only then.
    if (mid(p) != MOT_ID_GET_UP) {
        motBlendTo(mi(p), MOT_ID_GET_UP, 0.0f, 12);
        return;
    }
    speedMul(p, 92, 100);
    p->ballTouchState = 3;
    replan(p);
    if (mi(p)->touchMark == 0)
        p->actSub = 9;
}

// A slide in which neither the foot nor the legs are tested: it steers, slows down and ends
// standing.
void noContact(PlayerObject *p)
{
    p->ballTouchState = 3;
    steer(p);
    if (tm(p) > 16.0f || !p->act.slideSteer) {
        speedMul(p, 95, 100);
        replan(p);
    }
    if (done(p))
        toStanding(p, 0);
}

void toPoint(PlayerObject *p)
{
    replan(p);
    // The target is the point replan has just set, so the two calls must stay in this order.
    actSetTargetClamped(p, actReachX(), actReachZ());
    if (actGoForLooseBallLate(p))
        return;
    if (done(p)) {
        motStart(mi(p), MOT_ID_REST, 0.0f);
        p->speed = 0;
        motBlendSelf(mi(p), 6);
        enter(p, ACT_ST_STAND, 0);
    } else {
        motionSpeed(p);
    }
}

// Returns 1 when the sub-state ended the frame early.
int32_t subState(PlayerObject *p)
{
    // Each later sub-state advances the motion before its handler runs, so the time tests see this
    // frame's time. A number not listed does nothing and leaves the motion where it is.
    switch (p->actSub) {
    case 0:
        start(p);
        // start may have left the slide altogether. Then the answer is 1 and the common end is
        // skipped. The other sub-states answer 0 even after changing state, and so still get their
        // move step from actStateSlide.
        return p->actState == ACT_ST_SLIDE || p->actState == ACT_ST_SLIDE_AT_CHASER || p->actState == ACT_ST_SLIDE_REACH
                   ? 0
                   : 1;
    case 1: motStepForward(mi(p)); straight(p); break;
    case 2: motStepForward(mi(p)); across(p); break;
    case 3: motStepForward(mi(p)); angled(p); break;
    case 4: motStepForward(mi(p)); angledTail(p); break;
    case 5: motStepForward(mi(p)); timed(p); break;
    case 7: motStepForward(mi(p)); ending(p); break;
    case 8: motStepForward(mi(p)); loose(p); break;
    case 9: motStepForward(mi(p)); getUp(p); break;
    case 10: motStepForward(mi(p)); turnUp(p); break;
    case 11: motStepForward(mi(p)); lying(p); break;
    case 16: motStepForward(mi(p)); longSlide(p); break;
    case 17: motStepForward(mi(p)); rollUp(p); break;
    case 18: case 19: motStepForward(mi(p)); turning(p); break;
    case 20: motStepForward(mi(p)); alongside(p); break;
    case 21: motStepForward(mi(p)); fromSide(p); break;
    case 22: motStepForward(mi(p)); sweep(p); break;
    case 24: case 25: motStepForward(mi(p)); sideTurn(p); break;
    case 23: motStepForward(mi(p)); toGetUp(p); break;
    case 128: motStepForward(mi(p)); noContact(p); break;
    case 129: motStepForward(mi(p)); toPoint(p); break;
    default: break;
    }
    return 0;
}

}  // namespace slide

// One frame of the slide in the states 13, 55 and 68. The reach plan is brought up to date first,
// the sub-state acts on it, and the move, the rumble and the collision with the goal frame follow
// for the position this frame ends in.
void actStateSlide(PlayerObject *p)
{
    actStaminaAdd(p, -500);
    p->motion->actionMark = 1;
    p->act.steerDir = p->heading;
    actPlanReachIfStale(p);
    if (slide::subState(p))
        return;
    // Replaces whatever the sub-state set, so a value of 0 given at the start does not reach the
    // move step.
    p->ballTouchState = 3;
    mtPlayerMoveStep(p);
    actPadRumble(p, p->act.power);
    actGoalFrameCollide(p);
}

// ---------------------------------------------------------------------------
// The start of the slide motion.

namespace slide {

float ptX(int32_t n) { return ::csPredX(n); }
float ptZ(int32_t n) { return ::csPredZ(n); }
bool aboveKnee(const PlayerObject *p, int32_t n) { return sk::above(p, n, 96); }

// The straight (623/624) or loose-ball (626) slide: steps 7 and 8.  Returns
// the motion; writes its prediction frame f', start frame g, aim A and aim
// point P.
uint16_t chooseMotion(PlayerObject *p, float rate, int32_t &A, int32_t &g, int32_t &fp, float &Px, float &Pz)
{
    // The number of played frames until motion frame 16, the moment the foot should meet the ball.
    // g counts motion frames skipped at the start, which brings that moment forward.
    int32_t f = actMotionFrames(16.0f, rate);
    g = 0;
    if (owner()) {
        int32_t C = d8(p->facing, A);
        if (d8(ballObject.direction, A) > 64) {
            g = 1;
            // With the ball running across him he tries earlier meeting points while each lies
            // nearer his facing than the last. If 15 and 14 improve but 13 does not, g is 2 and
            // the aim is prediction 14, that is 16 - g.
            for (int32_t n = 15; n >= 11; n--) {
                int32_t a = sk::angleToPred(p, n);
                int32_t c = d8(p->facing, a);
                if (c >= C)
                    break;
                if (n < 15)
                    g += 1;
                A = a;
                C = c;
                if (c <= 2)
                    break;
            }
        }
        // The ball is still too far round or 768 or more away, so he slides straight ahead: no
        // steering and no skipped frames. The aim then equals the facing, which selects the
        // straight motion below.
        if (C >= 48 || distToPred(p, 16 - g) >= 768.0f) {
            A = p->facing;
            p->act.slideSteer = 0;
            g = 0;
        }
        fp = actMotionFrames(static_cast<float>(16 - g), rate);
        Px = ptX(fp);
        Pz = ptZ(fp);
        return d8(A, p->facing) > 16 ? MOT_ID_SLIDE_STRAIGHT_TURNED : MOT_ID_SLIDE_STRAIGHT;
    }
    p->ballTouchState = 0;
    if (p->actState == ACT_ST_SLIDE_AT_CHASER) {
        int32_t other = p->side ? 0 : 1;
        nearestTwo(other, ptX(4), ptZ(4));
        PlayerObject *o = sk::oppChaser(p);
        // He aims 256 units in front of the opponent, the way that man faces, so as to arrive at
        // his feet and not behind him.
        Px = o->posX + static_cast<float>(mtCosMul(o->facing, 256));
        Pz = o->posZ + static_cast<float>(mtSinMul(o->facing, 256));
        A = mtAngleTo(p->posX, p->posZ, Px, Pz) & 0xffff;
        fp = f;
        return MOT_ID_SLIDE_LOOSE_BALL;
    }
    int32_t best = d8(p->heading, sk::angleToPred(p, f));
    int32_t n = f;
    // The same search for a loose ball, measured against the heading. It stops at the first point
    // that is no better, so g is 4 at most.
    for (int32_t k = 15; k >= 12; k--) {
        int32_t fk = actMotionFrames(static_cast<float>(k), rate);
        int32_t c = d8(p->heading, sk::angleToPred(p, fk));
        if (c >= best)
            break;
        best = c;
        n = fk;
        g += 1;
    }
    (void)n;
    // Taken from the final g, so aim point and start frame belong together.
    fp = actMotionFrames(static_cast<float>(16 - g), rate);
    Px = ptX(fp);
    Pz = ptZ(fp);
    A = mtAngleTo(p->posX, p->posZ, Px, Pz) & 0xffff;
    return MOT_ID_SLIDE_LOOSE_BALL;
}

// The mirror flag of the common end (step 9).
int32_t mirrorFor(const PlayerObject *p, int32_t A, float Px, float Pz)
{
    int32_t toP = mtAngleTo(p->posX, p->posZ, Px, Pz) & 0xffff;
    // Close to the touchline with the aim still farther out, the mirroring is not taken from the
    // aim angle A: side-on to aimDir (56 to 72) the aim point's side decides, otherwise the
    // opponent's.
    if (std::abs(p->posZ) >= 8153.0f && std::abs(Pz) > std::abs(p->posZ) && d8(toP, p->aimDir) >= 64) {
        int32_t d = d8(p->facing, p->aimDir);
        if (d >= 56 && d <= 72)
            return sk::side(toP, p->facing);
        return sk::side(bdy::angleTo(p, sk::oppChaser(p)), p->facing);
    }
    // Almost straight ahead neither side is better, so a bit of the player's ability word decides.
    if (d8(A, p->facing) <= 12)
        return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1);
    return sk::side(A, p->facing);
}

}  // namespace slide

// Chooses, aims and starts the slide motion, and sets heading, speed and sub-state to match. It
// answers 0 when no slide is possible, and start then sends him after the ball. The fields start
// sets beforehand, slideSteer above all, must be in place, since they are read and changed here.
int32_t actSlideStart(PlayerObject *p)
{
    using namespace slide;
    if (matchState.keeperHoldsBall)
        return 0;
    float rate = actContactRate(p);
    int32_t f = actMotionFrames(16.0f, rate);
    int32_t A = sk::angleToPred(p, f);
    // For a ball someone else owns, the meeting point must lie within 80 of his facing. If it does
    // not, the ball's present place gets a second chance before the slide is refused. A loose ball
    // has no such limit here.
    if (owner() && owner() != p->id && d8(p->facing, A) > 80) {
        A = sk::angleToPred(p, 0);
        if (d8(p->facing, A) > 80)
            return 0;
    }
    if (mtRandom(100) == 0 && d8(p->facing, p->heading) >= 97) {
        actTackledFromFront(p);
        return 1;
    }
    uint16_t before = mid(p);
    // A positive answer means the slide has been started there, a negative one that it is refused,
    // and 0 that the choice goes on below.
    int32_t beside = startAcross(p, A, d8(p->facing, A), f, before);
    if (beside != 0)
        return beside > 0 ? 1 : 0;
    int32_t g = 0, fp = f;
    float Px = 0.0f, Pz = 0.0f;
    uint16_t m = chooseMotion(p, rate, A, g, fp, Px, Pz);
    int32_t mr = mirrorFor(p, A, Px, Pz);
    int32_t a = agility(p);
    // Against an opponent close to the aim point, with the ball crossing his line, the aim is led
    // along the ball's run by 35 units, or 49 at higher speed. The angle is then taken anew from
    // the shifted point.
    if (owner() && p->act.slideSteer && !teamOnBall(p) && !mtCpuAi.inPenaltyAreaOf(p, p->side ? 0 : 1)) {
        PlayerObject *o = sk::oppChaser(p);
        int32_t bd = d8(A, ballObject.direction);
        if (mtDistSqF(o->posX, o->posZ, Px, Pz) < 384.0f * 384.0f && bd >= 32 && bd <= 96) {
            int32_t step = p->speed > sk::T(p, 4864) ? 49 : 35;
            Px += static_cast<float>(mtCosMul(ballObject.direction, step));
            Pz += static_cast<float>(mtSinMul(ballObject.direction, step));
            A = mtAngleTo(p->posX, p->posZ, Px, Pz) & 0xffff;
        }
    }
    // The slide may turn him by 8192 at most, an eighth of a full turn; steer brings him there in
    // the first motion frames.
    p->targetFacing = static_cast<uint16_t>(mtAngleTurnToward(A, p->facing, 8192));
    // Distance and direction are measured from where the motion puts the contact point, not from
    // the body, because it is the foot that has to arrive. The result passes through the shared
    // contact point in matchState, so it is read immediately.
    auto plan = [&](uint16_t motion, int32_t *L) {
        mtMotionContactPoint(p, motion, 2 * fp, p->targetFacing, mr);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        *L = mtAngleTo(cx, cz, Px, Pz) & 0xffff;
        return mtSqrt(mtDistSqF(cx, cz, Px, Pz));
    };
    int32_t L = 0;
    float dist = plan(m, &L);
    // N is the speed needed to arrive in time, R the speed he can manage. At speed 6000, agility
    // 80 and top speed 8000, R is min(6672, 7600) = 6672. It is never set below 4096 here, though
    // the turn limit below may still lower it.
    int32_t N = std::max(tI(dist * gameSettings.speedDivisor / static_cast<float>(fp + 1)), p->speed - 2048);
    int32_t R = std::max(4096, std::min(p->speed + 2 * a + 512, p->topSpeed * 95 / 100));
    if (d8(L, p->heading) >= 16)
        R = actTurnSpeedLimit(p, L, p->heading, R, 96);
    int32_t H = p->heading;
    // Nearly standing he can go off in any direction. When running he bends by a limited amount,
    // less at high speed, and with more than 80 to turn he keeps his heading.
    if (p->speed <= 2048)
        H = L;
    else if (d8(L, p->heading) <= 80)
        H = mtAngleTurnToward(L, p->heading, 10 * a + (p->speed > sk::T(p, 5376) ? 4096 : 8192));
    int32_t sub = m == MOT_ID_SLIDE_LOOSE_BALL ? 8 : 1;
    // The ball is out of reach at a speed he can manage, so a fast player takes the long slide.
    // Its foot lands elsewhere, so distance and direction are planned again.
    if (p->actState != ACT_ST_SLIDE_REACH && N > R && p->speed >= sk::T(p, 6144)) {
        m = d8(p->targetFacing, p->facing) > 16 ? MOT_ID_SLIDE_LONG_TURNED : MOT_ID_SLIDE_LONG;
        int32_t L2 = 0;
        dist = plan(m, &L2);
        if (d8(L2, p->heading) <= d8(H, p->heading) || d8(L2, p->heading) <= 16)
            H = L2;
        sub = 16;
    }
    // This test comes last and overrides the choices above, the long slide included.
    if (aboveKnee(p, fp)) {
        m = MOT_ID_SLIDE_HIGH_BALL;
        g = 0;
        sub = 1;
    }
    sk::startTimed(p, m, g, fp, mr);
    // The motion he was in was noted at the top; carrying on with the same one needs no
    // cross-fade.
    if (m != before)
        motBlendSelf(mi(p), 8);
    p->heading = static_cast<uint16_t>(p->act.slideSteer ? H : mtAngleTurnToward(H, p->facing, 6144));
    if (m == MOT_ID_SLIDE_LONG || m == MOT_ID_SLIDE_LONG_TURNED || m == MOT_ID_SLIDE_STRAIGHT ||
        m == MOT_ID_SLIDE_STRAIGHT_TURNED || m == MOT_ID_SLIDE_HIGH_BALL) {
        int32_t own = motDistanceToFrame(p, m, tm(p), static_cast<float>(fp), p->motion->rate);
        // The motion's own travel is scaled to the distance the foot has to cover. If the motion
        // does not travel, the present speed is kept, which also avoids dividing by 0.
        int32_t v = own > 0 ? tI(dist * gameSettings.speedDivisor * 256.0f / static_cast<float>(own)) : p->speed;
        // From speed 6000 with top speed 8000, the result stays between 3952 and 7024.
        v = std::min({v, p->topSpeed * 95 / 100, p->speed + 1024});
        p->motionSpeed = std::max(v, p->speed - 2048);
    } else {
        p->speed = p->motionSpeed = std::min(N, R);
    }
    if (actUsesContactPlan(m))
        motApplyMotionSpeed(p);
    p->actSub = static_cast<uint16_t>(sub);
    return 1;
}

// ---------------------------------------------------------------------------
// The foot meets the ball; the slide meets the man.

namespace slide {

// The slide reaches the opponent it was aimed at: the foul question, the
// fall or the knock.
void hitOpponent(PlayerObject *p, PlayerObject *o)
{
    // Cleared first, so one slide strikes the man it was aimed at once at most.
    p->act.contactBy = 0;
    o->ballTouchState = 0;
    // Nothing happens to a man behind the slider. BALL_TOUCHED is what knockBall sets earlier in
    // the same contact, so a foot that has just knocked the ball away brings no foul.
    if (d8(bdy::angleTo(p, o), p->facing) > 95 || ballObject.state == BALL_TOUCHED)
        return;
    ActFoul f{0, 0};
    // A slider who touched the ball last is not judged; the severity stays 0 and the draw below
    // decides.
    if (!isLast(p))
        f = actJudgeFoul(p, o);
    if (f.severity != 0) {
        // In the special training scene the foul is not recorded, but the man still goes down by
        // the impact.
        if (!(gameSettings.matchType == 5 && mtTrainingSceneSpecial())) {
            if (p->act.slideByButton)
                actRecordFoul(p, o, f.kind, f.severity);
            else
                actRecordFoul(p, o, 0, 1);
        }
        actTackleImpact(p, o, 0);
        return;
    }
    int32_t draw = mtRandom(5);
    // One draw in five skips the test. Otherwise an ability of 80 gives 30 chances in 100 of a
    // mere knock, so the impact comes about 56 times in 100 overall.
    if (draw != 0 && !mtRandomPercent(static_cast<int16_t>(actAbility(p, 1, 18, 50) - 50))) {
        actTackleImpact(p, o, 0);
        return;
    }
    // A man already knocked is left alone, so his fall does not start over.
    if (o->actState != ACT_ST_KNOCKED) {
        actRecordContactFrom(o, p);
        enter(o, ACT_ST_KNOCKED, 0);
    }
}

// Step 5: 1 when the slide reached the man it was aimed at.
int32_t reachesOpponent(PlayerObject *p, float cx, float cz)
{
    if (!inPlay() || p->act.contactBy == 0 || p->act.contactBy == 255)
        return 0;
    PlayerObject *o = actPlayerById(p->act.contactBy);
    if (o == p || actIgnoresBallHit(o))
        return 0;
    float Dq = mtDistSqF(cx, cz, o->posX, o->posZ);
    float Dp = mtDistSqF(p->posX, p->posZ, o->posX, o->posZ);
    float d = 96.0f;
    // The reach to the body doubles when the foot is in front of the man while the slider himself
    // comes from outside his view. The foot alone counts within 82 units, the root of 6724.
    if (d8(o->facing, mtAngleTo(o->posX, o->posZ, cx, cz) & 0xffff) <= 31 &&
        d8(o->facing, bdy::angleTo(o, p)) > 48)
        d = 192.0f;
    if (!(Dq < 6724.0f || Dp < d * d))
        return 0;
    // The answer is 1 even if hitOpponent let the man off, since contactBy is used up either way.
    hitOpponent(p, o);
    return 1;
}

// The slider takes the ball at his foot.
void takeBall(PlayerObject *p, int32_t kind)
{
    int32_t own = owner();
    // Names the robbed owner when nobody was aimed at, so that actSlideBallContact can send him to
    // settle afterwards.
    if (p->act.contactBy == 0 && keeperHolding() != p->id && own && !teamOnBall(p))
        p->act.contactBy = static_cast<uint8_t>(own);
    if (kind == 2)
        offsideCall(p);
    actKeeperTakeBall(p);
    ballObject.state = BALL_HANDS;
    ballContactKindSet(10);
    ballObject.holdKind = 6;
    speedMul(p, 9, 10);
    mtPadSwitchPlayer(p, 1);
    p->act.slideBallLive = 0;
}

// The foot knocks the ball on: a shot near the attacked goal, else a
// deflection.
void knockBall(PlayerObject *p)
{
    p->act.slideBallLive = 0;
    // The ball is set to prediction 0, the point the contact was tested against, so the kick
    // starts from there.
    ballObject.posX = ::csPredX(0);
    ballObject.posY = ::csPredY(0);
    ballObject.posZ = ::csPredZ(0);
    // The wanted direction is limited to 3584, about 20 degrees, from his facing.
    int32_t D = mtAngleTurnToward(actFreeKickDirection(p, actShotAim(p)), p->facing, 3584);
    int32_t s = p->side ? -1 : 1;
    // A shot needs a ball that is his, or one that has been loose for more than 15 counts since
    // the last touch.
    bool mine = owner() == p->id || (!owner() && matchState.touchCount > 15);
    if (p->posX * static_cast<float>(s) > 8217.0f && std::abs(p->posZ) < 6184.0f && mine) {
        // At speed 6000 this gives 9000 + 11264 = 20264 before the draw, and 3000 more if he faces
        // the target. It is raised above the ball's own speed by 2048, but the cap of 0x7000 is
        // applied last and wins.
        int32_t v = mtRandom(p->kickBoost / 20) + p->speed * 15 / 10 + 0x2c00;
        if (p->speed > 2048 && d8(p->facing, D) <= 24)
            v += (p->speed - 2048) / 2 + 1024;
        v = std::min(std::max(v, ballObject.speed + 2048), 0x7000);
        int32_t lift = 8 - tI(static_cast<float>(40 + mtRandom(20)) * ballObject.vertSpeed / 18800.0f);
        ballKickSpin(p, D, v, lift);
        matchState.kickOrigin = 19;
        ballContactKindSet(4);
        offsideCall(p);
    } else {
        if (owner() && !teamOnBall(p))
            p->act.contactBy = static_cast<uint8_t>(owner());
        int32_t lift = mtRandom(6);
        // At speed 6000 the weakest draw gives 6600 + 10240 = 16840.
        int32_t v = (mtRandom(5) + 11) * p->speed / 10 + 10240;
        // A ball coming at him is partly lifted instead of driven back: each point of r takes 188
        // from the speed and adds one to the lift.
        if (ballObject.speed > 4096 && d8(ballObject.direction, D) > 95) {
            int32_t r = mtRandom(p->speed / 512 + 8);
            v -= r * 188;
            lift += r;
        }
        ballRebound(p, D, lift, v);
        actOffsideMarkTarget(p, 0, ballObject.posX, ballObject.posZ);
        ballContactKindSet(10);
        ballObject.spin = -(ballObject.speed / 6);
        matchState.sideDefending[p->team & 1] = 1;
    }
    ballObject.state = BALL_TOUCHED;
    ballObject.touchLock = 3;
    mtEffectCue(2);
    // The count starts again with this touch, so the waits measured by it run from here.
    matchState.touchCount = 1;
}

}  // namespace slide

// Tests the foot first, then the body, then the man. Kinds 1 and 2 let him take the ball, 0 knocks
// it on, and kind 1 leaves the man out. The answer says whether the ball was played.
int32_t actSlideBallContact(PlayerObject *p, int32_t kind)
{
    using namespace slide;
    float b0[3] = {::csPredX(0), ::csPredY(0), ::csPredZ(0)};
    int32_t frame = ballGoalFrameTest(b0);
    if (matchState.keeperHoldsBall || frame == 1 || frame == 2)
        return 0;
    // The motion's time rounded to the nearest frame.
    mtMotionContactPoint(p, mid(p), tI(tm(p) + 0.5f), p->facing, p->motion->mirror);
    // The contact point comes from the position before this frame's move, so one step of velocity
    // is added to match the ball's prediction.
    float cx = matchState.contactPointX + p->velX, cz = matchState.contactPointZ + p->velZ;
    int32_t played = 0;
    if (!p->act.slideBallLive) {
        // The ball has been played already, but the man can still be hit below.
        p->ballTouchState = 3;
    } else if (mtDistSqF(cx, cz, ::csPredX(0), ::csPredZ(0)) < 576.0f && sk::below(p, 0, 160)) {
        // The foot reaches 24 units, the root of 576, and a ball under 160 high. Steering ends
        // here so the body does not swing round after the touch.
        p->act.slideSteer = 0;
        bool take = owner() || matchState.touchCount > 24 || isLast(p);
        if (take && (kind == 1 || kind == 2))
            takeBall(p, kind);
        else
            knockBall(p);
        played = 1;
    } else {
        int32_t H = d8(p->facing, p->ballAngle) > 16 ? ballDeflectDirection(p) : p->facing;
        // A ball struck off the line of the run gets less: with H 32 off the heading and speed
        // 6400 the power is 4800, and at 128 nothing is left.
        int32_t power = p->actState == ACT_ST_SLIDE_REACH ? mtRandom(p->kickBoost / 8) + p->speed + 8192
                                          : (128 - d8(H, p->heading)) * p->speed / 128;
        if (ballBodyHit(p, 24, H, power, ballDeflectLift(p, H), 0)) {
            if (p->posX * static_cast<float>(p->side ? -1 : 1) > 0.0f)
                offsideCall(p);
            ballContactKindSet(10);
            matchState.sideDefending[p->team & 1] = 1;
            p->act.slideBallLive = 0;
            p->act.slideSteer = 0;
            played = 1;
        }
    }
    if (kind != 1 && reachesOpponent(p, cx, cz))
        return played;
    // The ball was won cleanly past the aimed man without reaching him, so he loses his stride,
    // unless he is busy, dribbling or settling already.
    if (played && p->act.contactBy != 0 && p->act.contactBy != 255) {
        PlayerObject *o = actPlayerById(p->act.contactBy);
        if (o != p && !actIsBusy(o) && o->actState != ACT_ST_DRIBBLE && o->actState != ACT_ST_SETTLE) {
            o->ballTouchState = 0;
            enter(o, ACT_ST_SETTLE, 0);
        }
    }
    return played;
}

// A nonzero flag looks far ahead, to prediction 112, and zero looks to 10. The reach point and
// frame must be set before they are stored as his plan.
void actSlideReachPlan(int32_t nearFlag, PlayerObject *p)
{
    int32_t n = nearFlag ? 112 : 10;
    actReachPointSet(::csPredX(n), ::csPredY(n), ::csPredZ(n));
    ballObject.reachFrame = static_cast<uint8_t>(n);
    actStoreReachPlan(p);
    actChaseCoordinate(p);
}

// Turns a rolling slider round toward a ball far behind him. It answers 1 after starting the
// turning motion and setting sub-state, heading and turn step, so the caller has to stop there.
int32_t actSlideTurnCheck(PlayerObject *p)
{
    using namespace slide;
    if (!inPlay())
        return 0;
    // He needs time for the turn: the owner must be more than 768 away, or a loose ball more than
    // 1280.
    if (owner()) {
        PlayerObject *o = actPlayerById(static_cast<uint32_t>(owner()));
        if (bdy::distSq(p, o) <= 768u * 768u)
            return 0;
    } else if (p->ballDistSq <= 1280u * 1280u) {
        return 0;
    }
    int32_t k = keeperHolding();
    if (k == 1 || k == 12)
        return 0;
    int32_t T = sk::angleToPred(p, 20);
    // 100 degrees is 18204.44 in Angle16 units: 18204 itself is short of it.
    if (static_cast<float>(mtAngleDiff(T, p->facing)) < 18204.44f)
        return 0;
    int32_t s = sk::side(T, p->facing);
    uint16_t m = mi(p)->mirror == s ? 550 : 549;
    motStart(mi(p), m, 0.0f);
    p->actSub = m == 550 ? 19 : 18;
    // A slide begun in state 55 or 68 goes on as state 13; the sub-state is set too, so start is
    // not run again.
    p->actState = ACT_ST_SLIDE;
    p->act.turnHeading = static_cast<uint16_t>(T);
    int32_t n = static_cast<int32_t>(motFrameCount(m)) - 2;
    // The step covers the turn plus 25 degrees, capped at 160 degrees, over the motion's frames. A
    // turn of 20000 over 40 frames gives 613.
    p->turnStep =
        static_cast<uint16_t>(tI(std::min(static_cast<float>(mtAngleDiff(p->facing, T)) + 4551.11f, 29127.0f) /
                                 static_cast<float>(std::max(n, 1))));
    return 1;
}

// Lets a running opponent react to the slide by stumbling out of its way: one chance in three
// while the slider plays motion 665, else one in eight.
int32_t actSlideHurdleCheck(PlayerObject *p, PlayerObject *o)
{
    if (o->speed < 1024)
        return 0;
    if (mtRandom(p->motion->motionId == 665 ? 3 : 8) != 0)
        return 0;
    int32_t a = bdy::angleTo(p, o);
    // He must not be running away along the line from the slider, and must be less than 768 units
    // off.
    if (mtAngleDiff8(a, o->facing) <= 64 || actIgnoresBallHit(o) || bdy::distSq(p, o) >= 768u * 768u)
        return 0;
    // He is turned a quarter turn, to the side given by where he lies from the slider's facing.
    o->targetFacing = static_cast<uint16_t>(sk::side(a, p->facing) ? o->facing - 0x4000 : o->facing + 0x4000);
    slide::enter(o, ACT_ST_STUMBLE, 0);
    return 1;
}
