// The sub-states of the challenge state in which the challenger acts on the
// opponent: the pressing run at the ball holder and the wait after it, the
// shoulder barge, the standing, sliding, diving and side tackles, jockeying,
// the reaching poke, the side-steps and the settle after a tackle.  Each
// returns 1 when the frame ends there (a routine moved him on), 0 when the
// frame's common tail follows.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/act/act_body.h"
#include "prg/match/ball/points.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
void step(PlayerObject *p) { motStepForward(mo(p)); }
void drive(PlayerObject *p)
{
    step(p);
    motDriveActor(p);
}
PlayerObject *target(PlayerObject *p) { return actPlayerById(p->act.challengeTarget); }
// The parity of side picks the entry of a two-sided table, and flipping it with ^ 1, as oppNearest
// does, gives the other side's entry.
int32_t sideIx(const PlayerObject *p) { return p->side & 1; }
int32_t sideSign(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
bool nearest(const PlayerObject *p) { return matchState.padFocusId[sideIx(p)][0] == p->id; }
PlayerObject *oppNearest(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[sideIx(p) ^ 1][0]); }
bool lastToucher(const PlayerObject *p) { return actPlayerById(matchState.lastTouchers[0]) == p; }
bool owner() { return matchState.ballOwnerId != 0; }
// His team is marked: the other team played the ball last.
bool otherTouchedLast(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] != 0; }
// Returns a squared distance, so the limits it is compared with are squares too: 0xc400 is 224
// squared, 0x14400 is 288 squared and 0x31000 is 448 squared.
float between(const PlayerObject *a, const PlayerObject *b) { return mtDistSqF(a->posX, a->posZ, b->posX, b->posZ); }
float toBall(const PlayerObject *p) { return mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ); }
int32_t angleToBall(const PlayerObject *p) { return angleTo(p, ballObject.posX, ballObject.posZ); }
int32_t angleToScratch(const PlayerObject *p) { return angleTo(p, ballObject.scratch.posX, ballObject.scratch.posZ); }
int32_t tackling(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
// Wait in frames by CPU level: level 0 waits 32 and level 2 waits 8. Levels above 6 share the last
// entry, so the index cannot run past the end of the table.
int32_t waitTable()
{
    static const uint8_t t[7] = {32, 16, 8, 4, 4, 4, 4};
    return t[std::min<int32_t>(matchSetup.cpuLevel, 6)];
}

// Starts the settle that settleTurn plays out, since actSub 48 is its first step. Better tackling
// shortens the wait: 80 gives 16 - 8 = 8 frames before the random part is added.
void settle(PlayerObject *p)
{
    p->ballTouchState = 3;
    p->waitFrames = static_cast<uint8_t>(16 - tackling(p) / 10 + mtRandom(8));
    p->actSub = 48;
}

// As settle, but for a lunge that missed: tackling 80 gives 48 - 16 = 32 frames plus the random
// part, against 8 for the short one.
void longSettle(PlayerObject *p)
{
    p->ballTouchState = 3;
    p->waitFrames = static_cast<uint8_t>(48 - tackling(p) / 5 + mtRandom(12));
    p->actSub = 48;
}

// Sends him after the ball unconditionally; callers decide whether he may go. The run aims at
// entry 8 of the ball's predicted path rather than at the ball itself. The state is written
// directly here, not through enter.
void freeChaser(PlayerObject *p)
{
    p->actSub = 0;
    p->act.chaseEntry = 255;
    p->kickFollowFrames = 8;
    actSetTargetClamped(p, ballObject.predX[8], ballObject.predZ[8]);
    p->actState = ACT_ST_LOOSE_BALL;
}

// Free chaser for the side's nearest, else the given state.
void chaseOr(PlayerObject *p, int32_t state)
{
    p->actSub = 0;
    if (nearest(p))
        freeChaser(p);
    else
        enter(p, state, 0);
}

// The end of a tackle that found the ball with the opponents: back to
// running when the ball lies ahead, else the settle.
void runOrSettle(PlayerObject *p, int32_t A)
{
    if (d8(A, p->facing) <= 32)
        enter(p, ACT_ST_FREE_RUN, 0);
    else
        settle(p);
}

// The buttons of the pressing run: 1 when they moved him on.
int32_t pressButtons(PlayerObject *p)
{
    // With cpuCapable zero the slide comes from button bit 0x100, and just while the ball has an
    // owner. Otherwise actTryCpuSlide decides.
    if (p->cpuCapable == 0) {
        if (owner() && (p->inputPressed & 0x100u)) {
            enter(p, ACT_ST_SLIDE, 0);
            return 1;
        }
        return 0;
    }
    return actTryCpuSlide(p) ? 1 : 0;
}

// Takes tackling divided by 10 and returns a margin in squared distance: tackling 75 gives c = 7
// and 3136, which is 56 squared. Values outside 6 to 9 get 44 squared.
int32_t pressMargin(int32_t c)
{
    switch (c) {
    case 6: return 2304;
    case 7: return 3136;
    case 8: return 4096;
    case 9: return 5184;
    default: return 1936;
    }
}

// Steps 8 and 9: the speed cap against the opponent beside him and after his
// own touch.
void pressCap(PlayerObject *p, const PlayerObject *O, float dpo, bool steal, float d)
{
    // Within 224 of the opponent the cap is lifted to at least his speed less 256, so that the
    // presser can stay with him.
    if (dpo <= static_cast<float>(0xc400)) {
        chSpeedCap(p) = std::max(chSpeedCap(p), O->speed - 256);
        // A weaker man cannot match a fast opponent. The strength gap comes off the opponent's
        // speed: strength 70 against 80 at speed 7000 caps him at 6990. This follows the lift
        // above, so the lower limit wins.
        if (!steal && O->speed > tired(p, 6400) && p->bodyStrength < O->bodyStrength) {
            int32_t v = (static_cast<int32_t>(p->bodyStrength) - static_cast<int32_t>(O->bodyStrength)) + O->speed;
            chSpeedCap(p) = std::min(chSpeedCap(p), v);
        }
    }
    // After his own touch this replaces whatever was set above. He runs at the ball's speed so as
    // not to overrun it, or at the full tired pace when the ball is faster than that or more than
    // 320 away.
    if (lastToucher(p)) {
        int32_t full = tired(p, 6400);
        chSpeedCap(p) = (ballObject.speed > full || d > static_cast<float>(0x19000)) ? full : ballObject.speed;
    }
}

// Step 12 (facing the aim) and 13 (turned away): 1 when he was moved on.
int32_t pressStride(PlayerObject *p, PlayerObject *O, int32_t aim)
{
    if (d8(p->facing, aim) <= 48) {
        int32_t rate = (p->accelRate - actAbility(p, 2, 7, 50) / 10 + 40) * 3 / 2;
        motApproachMotionSpeed(p, chSpeedCap(p), rate);
        // The floor comes after the approach to the cap, so a low cap does not take the motion
        // speed below the tired pace while he faces his aim.
        p->motionSpeed = std::max(p->motionSpeed, tired(p, 6400));
        motApplyMotionSpeed(p);
        p->heading = p->facing;
        // Renewed on each frame that he faces the aim. The turned-away branch below will not go
        // for a loose ball until this is back at zero.
        p->stayFrames = 4;
        // The opponent is now well behind his facing, so he may leave for the ball. If it still
        // has an owner, the pressing state replaces the one just chosen.
        if (p->motion->time > 8.0f && d8(p->facing, angleTo(p, O->posX, O->posZ)) >= 96 && actGoForLooseBall(p)) {
            if (owner())
                enter(p, ACT_ST_PRESS, 0);
            return 1;
        }
        return pressButtons(p);
    }
    // Turned away from the aim he must slow down. With tiredness 48 the limit is 400 * 12 = 4800:
    // above it he loses 1024 a frame, and at or below it he takes the tired pace for 4352.
    if (p->speed > (448 - p->tiredness) * 12)
        p->speed -= 1024;
    else
        p->speed = tired(p, 4352);
    if (d8(p->facing, aim) > 96 && p->stayFrames == 0 && actGoForLooseBall(p))
        return 1;
    // Turning away too fast with the opponent inside 448 makes him lose his footing: motion 671
    // starts mirrored and he passes to the tackled state. The blend is set after the start, which
    // would clear it.
    if (owner() && p->speed > tired(p, 5888) && between(p, O) < static_cast<float>(0x31000)) {
        start(p, 671, 0.0f, 0);
        mo(p)->mirror ^= 1;
        motBlendSelf(mo(p), 10);
        enter(p, ACT_ST_TACKLED, 50);
        return 1;
    }
    return 0;
}

// One frame of the press: find the ball, choose an aim, set the speed cap, turn and stride, then
// resolve contact. The order matters because pressStride uses the cap that pressCap has just set,
// while the reach estimate still works with last frame's cap.
int32_t pressingRun(PlayerObject *p)
{
    PlayerObject *O = target(p);
    step(p);
    if (actBallPlayChoice(p, p->facing))
        return 1;
    float d = toBall(p);
    int32_t cap = actMinInt(chSpeedCap(p), p->topSpeed * 90 / 100);
    // The plan is loaded on each frame because it is the first operand. A loaded plan is kept
    // while the ball is more than 288 away; nearer than that, or without a plan, the reach is
    // worked out again.
    if (!(actLoadReachPlan(p, p) && d > static_cast<float>(0x14400)))
        actBallReachFrame(p, p, cap, 0, 32, -actHeightCm(p) * 420 / 183);
    int32_t aim = turn(p->heading, angleToScratch(p), 2048);
    float dv = toBall(O), dpo = between(p, O);
    // Renewing the hold each frame freezes the aim: the branch below then uses the old
    // targetFacing and takes the count back to 0. Once neither condition holds, the aim follows
    // the ball again.
    if (matchState.touchCount <= 2 || actWantsBall(p) == 0)
        chHoldAim(p) = 1;
    // The opponent is about as near the ball as he is (64 squared of slack) and he already runs on
    // line. The scratch point then moves 128 towards the goal the opponent attacks. This frame's
    // aim was taken before the shift and does not change.
    bool steal = owner() && dv <= d + 4096.0f && d8(aim, p->heading) <= 16;
    if (steal) {
        int32_t g = static_cast<int32_t>(actAngleToAttackedGoal(O));
        ballObject.scratch.posX += static_cast<float>(mtCosMul(g, 128));
        ballObject.scratch.posZ += static_cast<float>(mtSinMul(g, 128));
    }
    if (chHoldAim(p) == 0) {
        p->targetFacing = static_cast<uint16_t>(aim);
    } else {
        aim = p->targetFacing;
        chHoldAim(p) -= 1;
    }
    pressCap(p, O, dpo, steal, d);
    int32_t M = pressMargin(tackling(p) / 10);
    // Used when the motion ends, to choose pressing again over the short wait. The ball must be
    // nearer to him than to the opponent, give or take the tackling margin.
    bool close = matchState.touchCount >= 13 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY &&
                 !matchState.keeperHoldsBall && owner() && chPending(p) != 0 && d < dv + static_cast<float>(M);
    // Tackling ability sets how fast he turns: 80 allows 240 angle units a frame. When the aim is
    // further off than this branch accepts, he may break off for a loose ball instead.
    if (d8(p->facing, aim) <= 40)
        p->facing = turn(p->facing, p->targetFacing, tackling(p) + 160);
    else if (p->motion->time > 10.0f && actGoForLooseBall(p))
        return 1;
    if (pressStride(p, O, aim))
        return 1;
    // Raises the cap for the next frame, since this frame's stride has already used it.
    chSpeedCap(p) = std::max(chSpeedCap(p), tired(p, 5120));
    actChallengeContactStep(p, 1);
    // The contact step can knock him over, so the state is tested before anything below can
    // overwrite it.
    if (p->actState == ACT_ST_KNOCKED || actTryCpuSlide(p))
        return 1;
    if (matchState.ballHolderId == p->id) {
        actKeeperHoldStep(p, 1);
        return 1;
    }
    if (finished(p)) {
        start(p, 585, 0.0f, 6);
        if (!close && !lastToucher(p) && !actSecondWithNearestDown(p) && !mtCpuAi.inPenaltyAreaOf(p, sideIx(p) ^ 1)) {
            p->waitFrames = static_cast<uint8_t>(2 + mtRandom(3));
            p->ballTouchState = 2;
            p->heading = p->facing;
            p->actSub = 17;
        } else {
            enter(p, ACT_ST_PRESS, 0);
        }
    }
    return 0;
}

int32_t afterPress(PlayerObject *p)
{
    PlayerObject *O = target(p);
    step(p);
    actLoadReachPlan(p, p);
    if (actGoForBallDecision(p))
        return 1;
    if (pressButtons(p))
        return 1;
    if (p->waitFrames == 0) {
        // A CPU player gets a new wait before running on: 8 frames for a still ball, otherwise the
        // level's entry. Above level 1 with the opponent inside 512 no new wait is set, so he can
        // react at once.
        if (p->cpuCapable != 0) {
            if (ballObject.speed == 0)
                p->waitFrames = 8;
            else if (!(matchSetup.cpuLevel > 1 && between(p, O) < 512.0f * 512.0f))
                p->waitFrames = static_cast<uint8_t>(waitTable());
        }
        enter(p, ACT_ST_FREE_RUN, 0);
    }
    return actBallPlayChoice(p, p->facing) ? 1 : 0;
}

int32_t shoulderBarge(PlayerObject *p, int32_t A)
{
    PlayerObject *O = target(p);
    actTurnFacing(p, p->turnStep);
    drive(p);
    p->ballTouchState = 0;
    actChallengeContactStep(p, 2);
    if (mid(p) == 508)
        motApplyMotionSpeed(p);
    else if (mid(p) == 661 && between(p, O) < 224.0f * 224.0f)
        motReduceSpeed(p, 1024);
    uint16_t om = mid(O);
    if (om != 114 && om != 709 && om != 0 && actChallengeBallFree(p, O) && actGoForLooseBallLate(p))
        return 1;
    // With the ball at somebody else's feet he stands if he already faces it and settles if he
    // does not. After his own touch, or with no owner, he chases or runs on.
    if (finished(p)) {
        start(p, 0, 0.0f, 4);
        if (!lastToucher(p) && owner()) {
            if (d8(A, p->facing) > 32)
                settle(p);
            else
                enter(p, ACT_ST_STAND, 0);
        } else {
            chaseOr(p, ACT_ST_FREE_RUN);
        }
    }
    return 0;
}

int32_t standingTackle(PlayerObject *p, int32_t A)
{
    PlayerObject *O = target(p);
    drive(p);
    uint16_t m = mid(p);
    actChallengeContactStep(p, m == 661 ? 2 : 0);
    // Running into the opponent's back ends the tackle at once: the opponent is knocked and the
    // ball is not contested further.
    if (actChallengerRunsIntoBack(p, O)) {
        actKnockByKind(O, p, 4);
        return 1;
    }
    if (m == 642) {
        if (motIsAtFrame(mo(p), 14.0f) && actChallengeFollowTurn(p))
            return 1;
        if (p->motion->time >= 26.0f && actChallengeBallFree(p, O) && actGoForLooseBall(p))
            return 1;
    }
    if ((m == 644 || m == 661) && actGoForLooseBallLate(p))
        return 1;
    if (!finished(p))
        return 0;
    // Motions 642, 644 and the body block have a follow-on of their own. 646 and 647 join motion
    // 585 part-way, at 18 and 22, and the others return to motion 0.
    if (m == 642 || m == 644 || m == MOT_ID_BODY_BLOCK)
        motChainNext(mo(p));
    else if (m == 646)
        start(p, 585, 18.0f, 0);
    else if (m == 647)
        start(p, 585, 22.0f, 0);
    else
        start(p, 0, 0.0f, 0);
    motBlendSelf(mo(p), 4);
    uint16_t ck = ballObject.contactKind;
    // Contact kind 11, or kind 15 when he was the last to touch, counts as a tackle that freed the
    // ball, so he or a team-mate chases. Any other kind leads to running on or settling.
    if (ck != 11 && !(ck == 15 && lastToucher(p))) {
        p->ballTouchState = 3;
        runOrSettle(p, A);
    } else {
        chaseOr(p, ACT_ST_RUN_TO_TARGET);
    }
    return 0;
}

int32_t slidingTackle(PlayerObject *p)
{
    PlayerObject *O = target(p);
    step(p);
    float t = p->motion->time;
    // From time 10 the slide bends towards the direction the ball is travelling, not towards the
    // ball's place. The turn rate is set here, ahead of the actTurnFacing call that uses turnStep.
    if (t >= 10.0f) {
        p->targetFacing = ballObject.direction;
        actTurnRateToAngle(p, ballObject.direction);
        if (t >= 18.0f && !lastToucher(p) && actGoForLooseBall(p))
            return 1;
    }
    actTurnFacing(p, p->turnStep);
    actChallengeContactStep(p, 6);
    motApplyMotionSpeed(p);
    // The slide turns the opponent it reaches to the other side of its own
    // mirror whether or not the bump knocks him.
    if (mid(p) == MOT_ID_SLIDING_TACKLE && between(p, O) < 288.0f * 288.0f && actIgnoresBallHit(O) == 0) {
        actShoulderBump(p, O);
        O->motion->mirror = static_cast<uint8_t>(mo(p)->mirror ^ 1);
    }
    if (finished(p)) {
        motChainNext(mo(p));
        // Saved before actChallengeLeave, which may overwrite heading with facing.
        p->motionDir = p->heading;
        actChallengeLeave(p);
    }
    return 0;
}

// He faces where the ball will be at prediction step 20, unless that is 96 or more away from the
// direction A to the ball at step 0; then he keeps to A.
int32_t settleTarget(const PlayerObject *p, int32_t A)
{
    int32_t T = angleToPred(p, 20);
    return d8(T, A) >= 96 ? A : T;
}

int32_t settleTurn(PlayerObject *p, int32_t A)
{
    int32_t T = settleTarget(p, A);
    if (p->actSub == 48) {
        actTurnToFace(p, T);
        p->actSub = 49;
    }
    step(p);
    T = settleTarget(p, A);
    // Once the turn is complete the wait can be cut short: either his own side has the ball, or he
    // faces the target with the ball inside 288.
    if (actTurnInPlace(p, T, 1) == 0) {
        if (owner() && !otherTouchedLast(p))
            p->waitFrames = 0;
        else if (d8(p->facing, T) <= 16 && toBall(p) < 288.0f * 288.0f)
            p->waitFrames = 0;
    } else {
        actStopMotion(p, 0);
    }
    if (p->waitFrames == 0) {
        if (p->cpuCapable != 0)
            p->waitFrames = static_cast<uint8_t>(ballObject.speed == 0 ? 2 : waitTable());
        enter(p, ACT_ST_STAND, 0);
    }
    return actBallPlayChoice(p, T) ? 1 : 0;
}

void divingSpeed(PlayerObject *p)
{
    float t = p->motion->time;
    // Motion 665 carries its own speed. The others head for 2048 up to time 19 and then brake, by
    // 1280 a frame for variant 5 and by 1024 for the rest.
    if (mid(p) == 665)
        motApplyMotionSpeed(p);
    else if (t <= 19.0f)
        motApproachSpeed(p, 2048, p->tiredness + 32);
    else if (chVariant(p) == 5)
        motReduceSpeed(p, 1280);
    else if (lastToucher(p) || t >= 13.0f)
        motReduceSpeed(p, 1024);
    else
        p->speed = p->speed * 95 / 100;
}

int32_t divingTackle(PlayerObject *p, int32_t A)
{
    PlayerObject *O = target(p);
    step(p);
    p->ballTouchState = 0;
    bool dive = mid(p) == 665;
    float t = p->motion->time;
    if (dive && t > 22.0f && actGoForLooseBall(p))
        return 1;
    if (dive) {
        if (t > 22.0f) {
            p->targetFacing = p->ballAngle;
            actTurnFacing(p, 1024);
        }
        // Marks the motion as ended at time 28, so that the finished test further down takes the
        // exit in this same frame.
        if (t >= 28.0f)
            mo(p)->frameNo = MOT_FRAME_ENDED;
    } else if (chPending(p) != 0) {
        actTurnFacing(p, p->turnStep);
        motApproachSpeed(p, chSpeedCap(p), p->tiredness + 32);
    }
    actChallengeContactStep(p, 3);
    divingSpeed(p);
    if (dive && actMotionInterruptible(p) && d8(p->ballAngle, angleTo(p, O->posX, O->posZ)) > 31 &&
        actGoForLooseBall(p))
        return 1;
    if (finished(p)) {
        start(p, 0, 0.0f, 4);
        // He chases if he touched it last, if nobody owns the ball, or if the other side was not
        // the last to play it. Otherwise the tackle failed and he runs on or settles.
        if (lastToucher(p) || !owner() || !otherTouchedLast(p)) {
            chaseOr(p, ACT_ST_RUN_TO_TARGET);
        } else {
            p->ballTouchState = 3;
            runOrSettle(p, A);
        }
    }
    return 0;
}

int32_t sideTackle(PlayerObject *p)
{
    // He can still steer while the challenge is pending; after that the facing stays fixed and the
    // motion just runs out.
    if (chPending(p) != 0)
        actTurnFacing(p, p->turnStep);
    return actChallengeFootRunOut(p);
}

// Jockeying the ball holder N.
int32_t jockey(PlayerObject *p)
{
    PlayerObject *N = oppNearest(p);
    p->targetFacing = p->facing;
    p->act.dribbleDir = p->heading;
    float dN = between(p, N);
    int32_t toN = angleTo(p, N->posX, N->posZ);
    int32_t aim = turn(toN, angleToBall(p), 4096);
    step(p);
    // Here waitFrames works as a flag: 0 asks to leave and nonzero to stay. An unfinished motion
    // puts 0 back to 1, so each reason to leave below must hold in the frame that tests it.
    if (finished(p))
        p->waitFrames = 0;
    else if (p->waitFrames == 0)
        p->waitFrames = 1;
    uint8_t ns = N->actState;
    if (ns == ACT_ST_FREE_RUN || ns == ACT_ST_SHOOT || ns == ACT_ST_KICK || ns == ACT_ST_LOFT || ns == ACT_ST_PASS ||
        ns == ACT_ST_CROSS || ns == ACT_ST_FIRST_TIME || ns == ACT_ST_KEEPER_FIRST_TIME)
        p->waitFrames = 0;
    else if (ns == ACT_ST_DRIBBLE && matchState.ballOwnerId == N->id && d8(N->ballAngle, ballObject.direction) <= 48 &&
             ballObject.speed > 0x1000)
        p->waitFrames = 0;
    p->ballTouchState = 0;
    if (mtDistSqF(N->posX, N->posZ, ballObject.predX[0], ballObject.predZ[0]) >= static_cast<float>(0x14400))
        p->waitFrames = 0;
    motReduceSpeed(p, dN < static_cast<float>(0x8441) ? 1024 : 512);
    // Keeps the braking from stopping him too early. From 176 away a speed of 1700 goes back up to
    // 2048, and from 144 he keeps at least 512. Nearer than that he may come to a halt.
    if (dN >= static_cast<float>(0x7900) && p->speed > 1024)
        p->speed = std::max(p->speed, 2048);
    else if (dN > static_cast<float>(0x50ff))
        p->speed = std::max(p->speed, 512);
    if (dN <= static_cast<float>(0x14400)) {
        float t = p->motion->time;
        // The jockey step turns him just in its first 4 time units, so the feet stay planted
        // afterwards; other motions let him turn throughout.
        if (mid(p) == MOT_ID_JOCKEY_STEP) {
            if (t < 4.0f)
                p->facing = turn(p->facing, aim, 4096);
            else if (t > 20.0f && dN > static_cast<float>(0x7900) && N->speed > 1024 && d8(p->facing, N->heading) <= 48)
                p->waitFrames = 0;
        } else {
            p->facing = turn(p->facing, aim, 4096);
        }
    }
    if (actBallPlayChoice(p, p->ballAngle))
        return 1;
    p->heading = turn(p->heading, aim, 8192);
    // The x of his own goal: -13465 for side 0 and +13465 for side 1, with the goal centred on z =
    // 0.
    float gx = -13465.0f * static_cast<float>(sideSign(p));
    // Within 6400 of his own goal, and with the opponent roughly on the goal's side as seen from
    // him, he stops jockeying in place and runs back through sub-state 81.
    if (actDistSqToOwnGoal(p) < 6400u * 6400u &&
        d8(mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f), toN) <= 80) {
        p->actSub = 81;
        return 0;
    }
    // While this timer runs the exit test is put off. A request to leave made now is lost unless
    // its cause still holds when the timer reaches 0.
    if (chSubTimer(p) != 0) {
        chSubTimer(p) -= 1;
        return 0;
    }
    uint8_t w = p->waitFrames;
    // Leaves on request, when the opponent is more than 208 away, or when he has turned past him
    // so that the aim is over 39 off his facing.
    if (w == 0 || (w == 1 && dN > static_cast<float>(0xa900)) || (p->motion->time > 6.0f && d8(aim, p->facing) > 39)) {
        start(p, 0, 0.0f, 4);
        enter(p, ACT_ST_STAND, 0);
    }
    return 0;
}

int32_t goalSideJockey(PlayerObject *p)
{
    PlayerObject *N = oppNearest(p);
    step(p);
    float gx = -13465.0f * static_cast<float>(sideSign(p));
    int32_t toGoal = mtAngleTo(N->posX, N->posZ, gx, 0.0f);
    // The spot lies 192 from the opponent on the line to the goal, which puts the runner between
    // the two. He runs to it while the opponent's direction is passed as the one to face.
    float Gx = N->posX + static_cast<float>(mtCosMul(toGoal, 192));
    float Gz = N->posZ + static_cast<float>(mtSinMul(toGoal, 192));
    int32_t dist = tI(std::sqrt(mtDistSqF(p->posX, p->posZ, Gx, Gz)));
    actTurningRunStep(p, angleTo(p, Gx, Gz), angleTo(p, N->posX, N->posZ), p->speed, dist);
    if (actBallPlayChoice(p, p->ballAngle) || N->actState == ACT_ST_STRIKE)
        return 1;
    if (p->waitFrames == 0)
        enter(p, ACT_ST_FREE_RUN, 0);
    return 0;
}

int32_t reachingPoke(PlayerObject *p)
{
    step(p);
    p->ballTouchState = 0;
    actChallengeContactStep(p, 4);
    // The motion's own speed takes over after time 10, or earlier once he has touched the ball.
    if (p->motion->time > 10.0f || lastToucher(p))
        motApplyMotionSpeed(p);
    if (p->motion->time >= 22.0f && actGoForLooseBall(p))
        return 1;
    if (!finished(p))
        return 0;
    start(p, 0, 0.0f, 0);
    // A poke that touched the ball sends him after it even when he is not his side's nearest. A
    // miss costs him the long settle.
    if (lastToucher(p)) {
        p->heading = p->facing;
        freeChaser(p);
    } else {
        p->ballTouchState = 3;
        longSettle(p);
    }
    return 0;
}

void jockeyVariant(PlayerObject *p)
{
    uint16_t sub = p->actSub;
    if (sub == 160)
        actTurnFacing(p, p->turnStep);
    drive(p);
    p->ballTouchState = 3;
    if (finished(p)) {
        if (sub == 144)
            start(p, 0, 0.0f, 0);
        else
            motChainNextBlend(mo(p));
        // The tackle failed when the opponents still own the ball: sub-state 144 then pays with
        // the long settle, while 160 runs on.
        if (!lastToucher(p) && owner() && otherTouchedLast(p)) {
            if (sub == 144)
                longSettle(p);
            else
                enter(p, ACT_ST_FREE_RUN, 0);
        } else {
            chaseOr(p, ACT_ST_RUN_TO_TARGET);
        }
    }
    actTackleContactCheck(p);
}

// A negative faceDir means facing the scratch point. Sub-state 199 passes -1, and 202 passes the
// target's facing, which is unsigned and so is never taken for that mark.
void sideStep(PlayerObject *p, int32_t faceDir, int32_t speed)
{
    step(p);
    actLoadReachPlan(p, p);
    p->targetFacing = static_cast<uint16_t>(angleToScratch(p));
    if (actRunTurnIfNeeded(p, faceDir < 0 ? p->targetFacing : faceDir, speed) == 0)
        enter(p, ACT_ST_FREE_RUN, 0);
}

void turnToLooseBall(PlayerObject *p)
{
    // Charged on each frame spent in this turn, not once.
    actStaminaAdd(p, -300);
    step(p);
    p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNext(mo(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
    if (!motIsAtFrame(mo(p), 28.0f))
        return;
    PlayerObject *N = oppNearest(p);
    // Writes the bone's place into the shared contact point, which the next line reads, so the two
    // must stay together. The mirror flag selects the bone of the matching side.
    mtPlayerBonePosition(p, mo(p)->mirror ? 13 : 14);
    int32_t fromCp = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, N->posX, N->posZ);
    // Seen from his body and from that bone, the opponent must lie in nearly the same direction;
    // otherwise the turn simply plays on.
    if (d8(angleTo(p, N->posX, N->posZ), fromCp) >= 32)
        return;
    float d = between(p, N);
    // Between 96 and 256 from the opponent he goes into the side-step, sub-state 199, with the
    // mirror flipped. From 256 he runs free, and nearer than 96 the turn continues.
    if (d >= static_cast<float>(0x2400) && d < static_cast<float>(0x10000)) {
        start(p, 45, 4.0f, 0);
        p->targetFacing = p->facing;
        mo(p)->mirror ^= 1;
        p->act.challengeTarget = N->id;
        motBlendSelf(mo(p), 6);
        p->actSub = 199;
    } else if (d >= static_cast<float>(0x10000)) {
        motChainNext(mo(p));
        motBlendSelf(mo(p), 8);
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

}  // namespace

// The end of a tackle motion: a player who touched the ball last, or whose
// ball nobody owns, faces his run and the side's nearest chases it freely
// while the others go back to their targets; otherwise he runs on.
void actChallengeLeave(PlayerObject *p)
{
    if (lastToucher(p) || !owner()) {
        p->heading = p->facing;
        p->actSub = 0;
        if (nearest(p)) {
            enter(p, ACT_ST_FREE_RUN, 0);
            p->kickFollowFrames = 8;
        } else {
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
        }
    } else {
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Plays out a tackle already under way. He may leave for a loose ball once the motion can be
// interrupted, which returns 1; at its end the follow-on motion starts and actChallengeLeave picks
// the next state.
int32_t actChallengeFootRunOut(PlayerObject *p)
{
    drive(p);
    actChallengeContactStep(p, 2);
    if (actMotionInterruptible(p) && actGoForLooseBall(p))
        return 1;
    if (finished(p)) {
        motChainNext(mo(p));
        actChallengeLeave(p);
    }
    return 0;
}

// Turns a tackle into a follow-through towards the ball when the ball will pass on the side of the
// tackling leg. Returns 1 when motion 643 has started, and 0 with his state unchanged.
int32_t actChallengeFollowTurn(PlayerObject *p)
{
    uint16_t m = mid(p);
    if (!owner())
        return 0;
    if (!((m == 642 && motIsAtFrame(mo(p), 14.0f)) || (m == 665 && p->motion->time >= 12.0f)))
        return 0;
    bool mir = mo(p)->mirror != 0;
    mtPlayerBonePosition(p, mir ? 6 : 7);
    // Copied out because the next bone query overwrites the same contact point.
    float ax = matchState.contactPointX, az = matchState.contactPointZ;
    mtPlayerBonePosition(p, mir ? 7 : 6);
    int32_t B = mtAngleTo(ax, az, matchState.contactPointX, matchState.contactPointZ);
    int32_t C = mtAngleTo(ax, az, ballObject.predX[8], ballObject.predZ[8]);
    // The 16-bit cast makes the difference wrap: B = 0xF000 and C = 0x1000 give 0x2000, so the
    // ball counts as on side 1. That side must equal the mirror flag, and the angle must be at
    // least 8192, an eighth of a turn.
    int32_t sideOf = static_cast<uint16_t>(C - B) <= 0x8000 ? 1 : 0;
    if (sideOf != mo(p)->mirror || d16(C, B) < 8192)
        return 0;
    int32_t s = sense(p);
    if (m == 665)
        p->facing = static_cast<uint16_t>(p->facing - s * d16(p->facing, B));
    // Out of the diving tackle the turn blends in over 8 frames; a blend set
    // before the start would be cleared by it.
    start(p, 643, 0.0f, m == 665 ? 8 : 0);
    // The limit stays below half a turn (0x8000), so the shortest way to targetFacing remains the
    // intended one.
    int32_t amount = std::min(d16(C, B), 0x7555);
    p->targetFacing = static_cast<uint16_t>(p->facing - s * amount);
    // Spreads the turn over the motion less 2 frames: 16384 over a length of 34 gives 512 a frame.
    // The lower bound of 1 prevents a division by zero for very short motions.
    p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / std::max(lengthOf(p) - 2, 1));
    p->actSub = 198;
    return 1;
}

int32_t actChallengeTackleSub(PlayerObject *p)
{
    // Measured once, before the sub-state moves him, so each routine that takes A compares its
    // facing with the direction from the start of the frame.
    int32_t A = angleToPred(p, 0);
    switch (p->actSub) {
    case 8: return pressingRun(p);
    case 17: return afterPress(p);
    case 32: return shoulderBarge(p, A);
    case 36: return standingTackle(p, A);
    case 40: return slidingTackle(p);
    case 48: case 49: return settleTurn(p, A);
    case 64: return divingTackle(p, A);
    case 65: return sideTackle(p);
    case 80: return jockey(p);
    case 81: return goalSideJockey(p);
    case 96: return reachingPoke(p);
    case 144: case 160: jockeyVariant(p); return 0;
    case 199: sideStep(p, -1, tired(p, 6400)); return 0;
    case 201: turnToLooseBall(p); return 0;
    case 202: sideStep(p, target(p)->facing, p->speed); return 0;
    default: return 0;
    }
}
