// The dribble's sub-states for a ball that arrives at the player rather than
// one he runs with: the first touch of an incoming ball, which may come
// early (208); controlling it with one of eight control motions or keeping
// it up (240); and kicking it away first time out of the run (210), behind
// the standing leg (211) or sideways and lofted (212).
#include <cstdlib>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

// Exact equality makes this true on a single motion frame, so code guarded by it, such as the
// kicks below, runs once per pass of the motion.
bool atContact(const PlayerObject *p) { return p->motion->frameNo == p->act.touchFrame; }
bool pastContact(const PlayerObject *p) { return p->motion->frameNo > p->act.touchFrame; }
// The frames before the contact frame; the contact frame itself is neither
// before nor past it.
bool beforeContact(const PlayerObject *p) { return p->motion->frameNo < p->act.touchFrame; }
// Used below both as a percent chance and as 99 - Tk to size random errors, so a higher value
// means more good outcomes and smaller errors.
int32_t T(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
int32_t vs() { return tI(ballObject.vertSpeed); }
// A random lift share of at most 48.
int32_t abilityStep(const PlayerObject *p, int32_t v)
{
    // The sign of v is dropped here, so callers may pass either sign but must give the lift its
    // direction themselves.
    v = iabs(v);
    return actElevationSpread(p, v < 48 ? v : 48, 1);
}
int32_t minI(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t maxI(int32_t a, int32_t b) { return a > b ? a : b; }
// Above the knee line of height k (64, or 48 for 211): the ball's height
// predicted for this frame, as the other dribble touches read it (the kick
// has not yet put the ball there).
bool aboveKnee(const PlayerObject *p, int32_t k) { return ballObject.predY[0] < static_cast<float>(mark(p, k)); }
// The first-time kick: owner, contact kind 5, touch age, spin term, the
// ball's height, ball state 4.
void firstTimeKick(PlayerObject *p, int32_t d, int32_t power, int32_t lift, int32_t age, int32_t spin)
{
    // The kick comes first, so the spin, height and state written after it are the ones that
    // stand. This also overwrites the contact kind and touch count, so a caller that needs the
    // incoming ball's values must read them before calling.
    ballKickSpin(p, d, power, lift);
    matchState.ballOwnerId = p->id;
    ballContactKindSet(5);
    matchState.touchCount = static_cast<int16_t>(age);
    ballObject.spin = spin;
    ballObject.posY = ballObject.predY[0];
    ballObject.state = 4;
}
int32_t powerCap(int32_t power)
{
    // A first-time kick can't send the ball off much faster than it came. With ball speed 8000 and
    // vertical speed -1000 the cap is 7600 + 500 = 8100, so a power of 9000 becomes 8100.
    int32_t cap = ballObject.speed * 95 / 100 + iabs(vs() / 2);
    return power < cap ? power : cap;
}

// ---------------------------------------------------------------------------
// 208: the first touch of an arriving ball.

void firstTouch(PlayerObject *p, bool early)
{
    int32_t C = ctl(p), s = sense(p), t = tm(p);
    actTurnFacing(p, p->turnStep);
    // With early set, the touch may happen on a frame other than the contact frame, as soon as the
    // contact point test passes, but it pays for that with the random errors below.
    bool ahead = early && !atContact(p);
    if ((atContact(p) || ahead) && actBallAtContactPoint(p, 1)) {
        ballObject.posY = ballObject.predY[0];
        // Saved before targetFacing is turned away below. The exit into the run restores the
        // facing from this value.
        p->act.dribbleDir = p->targetFacing;
        // The aim is a point 512 units out from the player along his target facing, measured from
        // the ball. A ball lying to one side of him is thereby brought back onto his line instead
        // of running parallel to it.
        float x = p->posX + static_cast<float>(mtCosMul(p->targetFacing, 512));
        float z = p->posZ + static_cast<float>(mtSinMul(p->targetFacing, 512));
        int32_t dir = mtAngleTo(ballObject.posX, ballObject.posZ, x, z);
        // With run speed 2000, one press, C of 80 and no pressure extra, the speed before
        // adjustment is 2000 + 256 - 240 + 809 = 2825. Better control gives a shorter touch.
        int32_t S =
            actKickSpeedAdjust(p, dir, p->runSpeed + 256 * p->act.touchPresses - 3 * C + actPressureKickExtra(p) + 809);
        int32_t L = actTouchLift(p);
        if (ahead) {
            dir += mtRandomSigned(2048);
            S = S * (100 + mtRandom(20)) / 100;
            L = L * (100 + mtRandom(20)) / 100;
        }
        Touch tc{S, static_cast<uint16_t>(dir), L};
        tc.adjustFirst = true;
        tc.spin = -1536 - 7 * C;
        touchKick(p, tc);
        // Turned only after the touch has been struck, so the body swings by about 8 degrees while
        // the ball keeps dir. The cast wraps the angle, a full circle being 65536.
        p->targetFacing = static_cast<uint16_t>(p->targetFacing - 1536 * s);
        actTurnRateToAngle(p, p->targetFacing);
        matchState.touchCount = static_cast<int16_t>(-mtRandom(4));
    }
    if (pastContact(p) && afterContactChecks(p))
        return;
    if (actChooseNextAction(p, 3))
        return;
    // A player who isn't cpuCapable and already has the ball lined up gets his pending action in
    // the first five frames, without waiting for the contact.
    if (owns(p) && aligned(p) && p->cpuCapable == 0 && pending(p) && t < 5) {
        actResumePendingState(p);
        return;
    }
    // Letting go of the stick before the contact frame, with nothing pending, calls the touch off.
    if (!pending(p) && beforeContact(p) && !stick()) {
        enter(p, ACT_ST_STAND, 0);
        return;
    }
    // The motion is left from frame 24 on, not played to its end. He comes out at seven tenths of
    // his run speed, 3000 giving 2100, and a pending action takes precedence over the free run.
    if (timeFrom(p, 24)) {
        motBlendToFlip(p->motion.get(), MOT_ID_RUN_WITH_BALL, 10.0f, 8);
        p->facing = p->act.dribbleDir;
        p->speed = p->runSpeed * 7 / 10;
        if (!pending(p))
            p->afterMoveMark = 3;
        if (pending(p))
            actResumePendingState(p);
        else
            enter(p, ACT_ST_FREE_RUN, 18);
    }
}

// ---------------------------------------------------------------------------
// 240: controlling the ball, and keeping it up in motion 93.

void playOut(PlayerObject *p)
{
    // A small push along the heading that puts a kept-up ball back into play. The spin is written
    // after the kick so that it replaces whatever the kick set.
    ballKickSpin(p, p->heading, 768, 2);
    matchState.ballOwnerId = p->id;
    ballObject.spin = -2048 - mtRandom(1024);
}

void keepUp(PlayerObject *p)
{
    if (owns(p)) {
        float dx = ballObject.posX - ballObject.prevPosX, dz = ballObject.posZ - ballObject.prevPosZ;
        // The ball model is turned by the distance covered since its previous position, so the
        // visible roll matches the movement.
        ballModelSpin(ballObject.model, 0, ballObject.direction, tI(mtSqrt(dx * dx + dz * dz) * 256.0f));
        if (motIsAtFrame(p->motion.get(), 28.0f))
            p->act.juggleCount += 1;
        // A pending action ends the keeping up at once: the ball is played out first, then the
        // motion is ended.
        if (pending(p)) {
            playOut(p);
            actDribbleMotionEnd(p);
            return;
        }
        int32_t a = d8(stickAngle(p), p->heading);
        // Three ways on from here. A stick well off the heading between frames 20 and 35 breaks
        // off. A stick held near the heading repeats the cycle while the count is below 9.
        // Otherwise the ball is played out from frame 36, which is also what happens when the
        // stick is released.
        if (a >= 33 && holds(p) && timeFrom(p, 20) && timeAtMost(p, 35)) {
            // Jumps ahead in the same motion, skipping the rest of the cycle; the short blend
            // hides the jump.
            p->motion->time = 48.0f;
            motBlendSelf(p->motion.get(), 4);
            playOut(p);
        } else if (p->act.juggleCount < 9 && holds(p) && stick() && a < 33) {
            motLoopCycle(p->motion.get());
        } else if (timeFrom(p, 36)) {
            if (holds(p))
                playOut(p);
            else
                actChooseDribbleTurn(p);
        }
    }
    // The state is tested again because the calls above may already have moved the player to
    // another one, which must not be overwritten.
    if (!owns(p) && p->actState == ACT_ST_DRIBBLE) {
        enter(p, mtRandomPercent(static_cast<int16_t>(actAbility(p, 1, 18, 50) - 40)) ? ACT_ST_SETTLE : ACT_ST_KNOCKED,
              0);
        return;
    }
    if (finished(p))
        actDribbleMotionEnd(p);
}

void control(PlayerObject *p)
{
    int32_t C = ctl(p), s = sense(p), t = tm(p);
    uint16_t m = mid(p);
    actTurnFacing(p, p->turnStep);
    if (t != 0 && pastContact(p) && afterContactChecks(p))
        return;
    if (atContact(p) && actBallAtContactPoint(p, 1)) {
        // The base speed weighs the run speed four to one against the current speed: 1000 and 3000
        // give 13000 / 5 = 2600. With C of 80 and no bonus, motion 90 then yields 2600 - 240 +
        // 2345 = 4705, while motion 92 yields only 2600 + 57 = 2657.
        int32_t five = (p->speed + 4 * p->runSpeed) / 5, K = kickBonus(p);
        int32_t dir = p->targetFacing, S = 0;
        switch (m) {
        case 90: S = five - 3 * C + K + 2345; break;
        case 91: case 94: case 96: S = five - 3 * C + K + 3881; break;
        case 92: S = five + 3 * (99 - C) + K; break;
        case 95: S = five - 3 * C + K + 809; break;
        case 97: S = five - 3 * C + K - 215; break;
        default: break;
        }
        // Motion 93 takes hold of the ball instead of kicking it, so S stays 0 and unused. Setting
        // the target facing to the current one stops any further turn.
        if (m == 93) {
            ballObject.state = 3;
            matchState.ballHolderId = p->id;
            ballObject.holdKind = 6;
            p->targetFacing = p->facing;
        } else {
            // dir was copied before this turn, so the ball still leaves along the old target
            // facing while the body turns about 25 degrees.
            if (m == 95)
                p->targetFacing = static_cast<uint16_t>(p->targetFacing - 4608 * s);
            Touch tc{S + 256 * p->act.touchPresses, dir, actTouchLift(p)};
            tc.hold = 16;
            tc.age = -2;
            // The spin is drawn after the kick's compensation and adjustment.
            touchStrike(p, tc);
            tc.spin = -2048 - mtRandom(1024);
            touchSettle(tc);
            actTurnRateToAngle(p, p->targetFacing);
            actSetRunRate(p, 1.1f * motGetClipRate(m));
        }
    }
    actChooseNextAction(p, 3);
    // A pending action cuts off the last frames: in a motion of length 40 it is resumed once the
    // time is past 32.
    if (pending(p) && timeAbove(p, lengthOf(p) - 8)) {
        actResumePendingState(p);
        motChainNext(p->motion.get());
        motBlendSelf(p->motion.get(), 8);
        return;
    }
    // Reached on every frame of motion 93, after the next action has been chosen, so keepUp sees a
    // new pending action on the same frame.
    if (m == 93) {
        keepUp(p);
        return;
    }
    if ((m == 96 && timeFrom(p, 24)) || (m == 97 && timeFrom(p, 38))) {
        actEndIntoRun(p, m == 96 ? 8000 : 2000);
        return;
    }
    if (finished(p))
        actDribbleMotionEnd(p);
}

// ---------------------------------------------------------------------------
// 210, 211, 212: first-time kicks.

void strikeOutOfRun(PlayerObject *p)
{
    int32_t t = tm(p), Tk = T(p);
    uint16_t m = mid(p);
    // Charged on each frame the sub-state runs, not once per kick.
    actStaminaAdd(p, -200);
    actTurnFacing(p, p->turnStep);
    if (atContact(p) && actBallAtContactPoint(p, 1)) {
        p->targetFacing = p->act.dribbleDirAlt;
        // The wanted direction is reached only as far as the body allows: at most 18432, about 101
        // degrees, from the facing. Motion 209 narrows this to 10752, about 59 degrees.
        int32_t d = turn(p->facing, p->act.dribbleDirAlt, 18432);
        p->targetFacing = static_cast<uint16_t>(d);
        int32_t power, tiredP = p->tiredness;
        if (m == 209) {
            d = turn(p->facing, d, 10752);
            p->targetFacing = static_cast<uint16_t>(d);
            // With tiredness 100 this gives 476 * 12 = 5712, or 7760 when the vertical speed is at
            // least 3008. The plain case at the end of the chain gives 348 * 12 = 4176.
            power = (576 - tiredP) * 12 + (vs() >= 3008 ? 2048 : 0);
        } else if (m == 686 || m == 743) {
            power = 6400 - 12 * tiredP;
        } else if (m == 742) {
            power = 5888 - 12 * tiredP;
        } else {
            power = (448 - tiredP) * 12;
        }
        // Each spread draws from the match random channel: taken one by one
        // so the draws come in the same order in every build.
        int32_t spread = actKickSpread(p, iabs(vs() / 2));
        power += spread + 512 * p->act.touchPresses + actReboundSpeed(p, d);
        // Motion 209 alone may exceed the cap tied to the incoming ball's speed.
        if (m != 209)
            power = powerCap(power);
        int32_t bsp = ballObject.speed, L;
        // Picks how well the ball is met. A good roll, or a low ball with little vertical speed,
        // gives a lift of at most 32; a second roll gives a fair one; failing both, the lift comes
        // from the vertical speed. The first roll is drawn even for an easy ball, so swapping the
        // two tests would change the random sequence.
        if (mtRandomPercent(static_cast<int16_t>(Tk - 20)) || (!aboveKnee(p, 64) && iabs(vs()) < 3008)) {
            L = bsp > power ? abilityStep(p, iabs((bsp - power) / 188 / (mtRandom(Tk / 10) + 3)))
                            : abilityStep(p, mtRandom(4));
            L = minI(L, 32);
        } else if (mtRandomPercent(static_cast<int16_t>(Tk))) {
            L = abilityStep(p, (bsp + iabs(vs())) / 1504);
            // posY is still the height from before the kick, since firstTimeKick moves the ball to
            // its predicted height later.
            L -= tI(ballObject.posY) / (40 - mtRandom(Tk / 8));
        } else {
            // The lift takes the opposite sign to the vertical speed: 3760 with a random 0 gives
            // 80 * 3760 / 188 / -280 = -5.
            L = (80 + mtRandom(99 - Tk)) * vs() / 188 / -280;
        }
        // Must be read before firstTimeKick, which sets the kind to 5. Kind 6 fixes the lift at 2
        // and skips the extra lift below.
        bool kind6 = ballObject.contactKind == 6;
        if (kind6)
            L = 2;
        // Speed the kick fails to absorb turns into extra lift. Ball speed 12000, power 6000, L
        // 10, vertical speed -880 and Tk 60 give 6000 + 1000 = 7000; less the allowance of 6496
        // that leaves 504, so 504 / 188 = 2 goes into the spread. A very fast ball with a touch
        // count below 40 gets no allowance.
        int32_t q = bsp - power + iabs(188 * L + vs());
        if (!(matchState.touchCount < 40 && bsp >= 16384))
            q -= 4096 + 40 * Tk;
        if (q > 0 && !kind6)
            L += actElevationSpread(p, q / 188, (99 - Tk) / 10 + 6);
        mtMotionContactPoint(p, m, t, p->facing, p->motion->mirror);
        int32_t spinFrames = -1;
        // An excessive lift is cut to roughly half, and half of what was cut goes into power. L 50
        // cut to 25 adds 25 * 188 / 2 = 2350. The ball also veers at random, while targetFacing
        // keeps the intended direction.
        if (L > 32) {
            d += mtRandomSigned(10240);
            int32_t L2 = L * (40 + mtRandom(20)) / 100;
            power += (L - L2) * 188 / 2;
            L = L2;
            spinFrames = 50 + mtRandom(16);
        } else if (L > 0 && ballObject.predY[0] < matchState.contactPointY - 16.0f) {
            power += 188 * L / 4;
            L = -(L / 2);
        }
        firstTimeKick(p, d, power, L, 0, -3584 - bsp / 3);
        // Set after the kick, and only for the ballooned case; -1 marks that no curve was drawn.
        if (spinFrames >= 0)
            ballObject.curveCount = static_cast<uint16_t>(spinFrames);
        actTurnRateToAngle(p, p->targetFacing);
        p->ballTouchState = 0;
    }
    actChooseNextAction(p, 3);
    if (finished(p)) {
        actDribbleKick(p, ballObject.direction);
        actDribbleMotionEnd(p);
        p->act.steerDir = p->heading;
        actChallengeFromBehind(p);
        return;
    }
    if (!owns(p)) {
        p->ballTouchState = 3;
        if (timeAbove(p, 20) && actGoForLooseBall(p))
            return;
    }
    if (pastContact(p))
        motApplyMotionSpeed(p);
    // These two motions go into the run before they finish, each from its own frame.
    if (m == 684 && timeAbove(p, 24)) {
        p->facing = p->targetFacing;
        actEndIntoRun(p, 0);
    } else if (m == 686 && timeFrom(p, 35)) {
        actEndIntoRun(p, 4000);
    }
    if (pastContact(p)) {
        if (timeFrom(p, 20))
            actDribbleKick(p, ballObject.direction);
        if (!owns(p))
            p->ballTouchState = 3;
        actChallengeByNearest(p);
    }
    p->act.steerDir = p->heading;
    actChallengeFromBehind(p);
}

void behindLeg(PlayerObject *p)
{
    int32_t s = sense(p);
    actStaminaAdd(p, -200);
    if (owns(p) && timeAbove(p, 12))
        p->targetFacing = static_cast<uint16_t>(angleToPred(p, 7));   // the ball 8 frames on
    actTurnFacing(p, p->turnStep);
    if (atContact(p)) {
        // Missing the ball here knocks the player off balance, whereas the other kicks simply let
        // the motion go on.
        if (!actBallAtContactPoint(p, 1)) {
            enter(p, ACT_ST_KNOCKED, 0);
            return;
        }
        // The ball goes out behind him: the first turn starts from the reverse of his facing and
        // bends up to about 79 degrees towards the wanted direction. The second starts from an
        // angle set by the incoming ball and allows only about 34 degrees towards that result, so
        // the ball's own path dominates.
        int32_t d1 = turn(p->facing + 32768, p->act.dribbleDirAlt, 14336);
        int32_t d = turn(ballObject.direction + 24576 * s + 32768, d1, 6144);
        p->targetFacing = static_cast<uint16_t>(d);
        int32_t power = (38400 - 72 * p->tiredness) / 10 + 512 * (p->act.touchPresses + 2) + actReboundSpeed(p, d) / 2;
        // The spread is added after the cap, so the result may pass it.
        power = powerCap(power) + actKickSpread(p, iabs(vs() / 2));
        int32_t bsp = ballObject.speed, L;
        if (aboveKnee(p, 48) && vs() > 3008) {
            L = (4 + mtRandom(3)) * vs() / -1880;
            power = maxI(power, bsp * 65 / 100);
        } else {
            L = bsp > power ? abilityStep(p, iabs((bsp - power) / 188 / 4)) : abilityStep(p, mtRandom(4));
            int32_t q = bsp - power + iabs(188 * L + vs());
            // Here the unabsorbed speed goes into power, not lift. The floor that follows can also
            // lift the power above the cap: with tiredness 100 it is 5456.
            if (q > 0)
                power += actElevationSpread(p, q, 4);
            power = maxI(power, 6656 - 12 * p->tiredness);
        }
        firstTimeKick(p, d, power, L, -2, -3072 - mtRandom(1024));
        actTurnRateToAngle(p, p->targetFacing);
    }
    actChooseNextAction(p, 3);
    // The loss of the ball is noted and challenges are started before the finish below hands the
    // player to another state.
    if (pastContact(p) || finished(p)) {
        if (!owns(p))
            p->ballTouchState = 3;
        motApplyMotionSpeed(p);
        actChallengeByNearest(p);
    }
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        if (pending(p)) {
            p->act.steerDir = p->heading;
            actResumePendingState(p);
        } else if (!actChooseDribbleTurn(p)) {
            enter(p, ACT_ST_FREE_RUN, 18);
        }
    }
    p->act.steerDir = p->heading;
}

void sidewaysKick(PlayerObject *p)
{
    int32_t t = tm(p), s = sense(p), Tk = T(p);
    uint16_t m = mid(p);
    actStaminaAdd(p, -200);
    if (m != 681 && m != 682 && owns(p) && t > 18)
        p->targetFacing = static_cast<uint16_t>(angleToPred(p, 7));   // the ball 8 frames on
    // Just after the contact the body swings on by its turn step with no target; from frame 19 it
    // turns towards targetFacing again.
    if (pastContact(p) && t < 19)
        p->facing = static_cast<uint16_t>(p->facing - s * p->turnStep);
    else
        p->facing = turn(p->facing, p->targetFacing, p->turnStep);
    if (atContact(p) && actBallAtContactPoint(p, 1)) {
        p->targetFacing = p->act.dribbleDirAlt;
        int32_t d, power;
        if (m == 682) {
            d = turn(p->facing - 12288 * s, p->act.dribbleDirAlt, 11264);
            power = 6400 - 12 * p->tiredness + mtRandom((99 - Tk) * 10);
        } else if (m == 683) {
            // The target lies 135 degrees to the side but the turn stops at 21504, about 118
            // degrees, so with s of 1 or -1 this motion kicks at a fixed angle and ignores the
            // wanted direction.
            d = turn(p->facing, p->facing - 24576 * s, 21504);
            power = 4608 + mtRandom((99 - Tk) * 5);
        } else {
            d = turn(p->facing, p->act.dribbleDirAlt, 22528);
            power = 4608 + mtRandom((99 - Tk) * 10);
        }
        // The two spreads draw in turn (one expression would leave their
        // order, and so the draws, to the compiler).
        int32_t spread = actKickSpread(p, iabs(vs() / 2));
        power = powerCap(power + spread + actReboundSpeed(p, d) / 4);
        int32_t bsp = ballObject.speed, L;
        if (aboveKnee(p, 64) || iabs(vs()) > 1503) {
            if (mtRandomPercent(static_cast<int16_t>(Tk))) {
                L = abilityStep(p, (bsp + iabs(vs())) / 1504);
                L -= tI(ballObject.posY) / (40 - mtRandom(Tk / 8));
                power += actKickSpread(p, iabs(vs()) / 2);
            } else {
                L = (80 + mtRandom(99 - Tk)) * vs() / 188 / -280;
            }
            // A high or fast-dropping or rising ball loses at least a tenth of its speed: 10000
            // leaves at most 9000.
            power = minI(power, bsp * 90 / 100);
        } else {
            int32_t L1 = bsp > power ? abilityStep(p, iabs((bsp - power) / 188 / 4)) : abilityStep(p, mtRandom(4));
            L1 = minI(L1, 32);
            int32_t L2 = abilityStep(p, iabs(vs()) / 188);
            // Averages the lift from the lost speed with that from the vertical speed, then adds
            // to it: 12 and 8 give h 10, so L starts at 14 and grows by a random part of h.
            int32_t h = (L1 + L2) / 2;
            L = h + 4 + mtRandom(h);
        }
        int32_t q = bsp - power + iabs(188 * L + vs()) - 10 * Tk - 4096;
        if (q > 0)
            L += actElevationSpread(p, q / 188, (99 - Tk) / 20 + 5);
        firstTimeKick(p, d, power, L, -2, -3072 - mtRandom(1024));
        // The cast wraps the difference, so the side comes out right across zero: facing 1000 and
        // d 60000 give 6536, hence 1, while d 5000 gives 61536, hence 0.
        ballObject.curveSide = static_cast<uint16_t>(p->facing - d) <= 32768 ? 1 : 0;
        ballObject.curveCount = static_cast<uint16_t>(128 + mtRandom(128));
        actTurnRateToAngle(p, d);
    }
    if (pastContact(p)) {
        if (!owns(p))
            p->ballTouchState = 3;
        actChallengeByNearest(p);
    }
    actChooseNextAction(p, 3);
    if (finished(p)) {
        actDribbleMotionEnd(p);
        p->act.steerDir = p->heading;
        return;
    }
    if (m == 681) {
        if (pastContact(p))
            motApplyMotionSpeed(p);
        if (timeFrom(p, 33)) {
            p->facing = p->heading;
            actEndIntoRun(p, 3000);
        }
    } else if (m == 682) {
        motApplyMotionSpeed(p);
    } else if (m == 683) {
        motApplyMotionSpeed(p);
        // When the ball has hardly moved off, the player is let out early: below 2048 he may
        // choose a new dribble turn, and below 1024 he goes back into the run along his facing.
        if (timeAbove(p, 20) && !pending(p) && ballObject.speed < 2048 && actChooseDribbleTurn(p))
            return;
        if (timeAbove(p, 26) && ballObject.speed < 1024) {
            p->heading = p->facing;
            actEndIntoRun(p, 3000);
        }
    } else if (pastContact(p)) {
        motApplyMotionSpeed(p);
    }
    p->act.steerDir = p->heading;
}

}  // namespace

void actDribbleFirstBody(PlayerObject *player, bool early)
{
    // The early flag matters to 208 alone; a sub-state not listed here does nothing.
    switch (player->actSub) {
    case 208: firstTouch(player, early); break;
    case 210: strikeOutOfRun(player); break;
    case 211: behindLeg(player); break;
    case 212: sidewaysKick(player); break;
    case 240: control(player); break;
    default: break;
    }
}
