// The middle moves of the dribble turn choice: the reverse knock, the sharp
// cuts with the stick (cuts 627, 628/963, the step touch 59 and the
// step-over loop), the pressure switch with the ball-strike turns and the
// small turns.  Each starts its touch, ends the choice or hands on.
#include <cmath>

#include "prg/match/act/act_body.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_turn.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace dtn {

namespace {

// The masks let callers pass sums that have left the 16-bit range: 70000 is compared as 4464.
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
// The same ability that reverseOnSpot reads, so the ceiling 3 * A2 + topSpeed - 425 has the same
// value in all the moves that use it.
int32_t A2of(const PlayerObject *p) { return actAbility(p, 3, 0, 40); }

Step cut627(Turn &t, int32_t N6)
{
    PlayerObject *p = t.p;
    if (!actBallPointUncontested(p, N6) || (noOwner() && ballObject.speed > 6144))
        return STOP;
    int32_t n = frames(t, 10);
    // The body turns 7280, about 40 degrees, to the side given by Z, whatever the size of U.
    int32_t A = t.Z ? p->facing - 7280 : p->facing + 7280;
    measure(t, 627, A, t.Z, n);
    if (p->speed > 1536 && d8(t.H, p->heading) > 40)
        return STOP;
    int32_t R = runSpeed(t, n);
    // The touch would brake the player by more than 2560. He is slowed by 1024 and the choice
    // ends, which brings him nearer to a speed the cut can use.
    if (t.X <= 32 && R + 2560 < p->speed) {
        motReduceSpeed(p, 1024);
        return STOP;
    }
    int32_t capc = p->runSpeed - 1024;
    if (owner(p) && R < 2048 && p->speed > 1536 && p->speed < capc)
        capc = p->speed;
    if (R > 4096 && R > p->speed + 2560)
        return STOP;
    // Besides staying under speed + 2560, one of three must hold: a slow touch, a clear slow-down
    // or a speed within capc. At speed 3000 with capc 4000, R = 3500 passes through the last; R =
    // 4050 fails all three and hands on.
    if (!(R < p->speed + 2560 && (R < 3073 || R <= p->speed - 1536 || R <= capc)))
        return NEXT;
    Go g{627, 0.0f, n, t.Z, 216};
    g.speed = R;
    g.heading = t.H;
    g.target = A;
    g.want = t.d;
    g.drib = mtAngleTurnToward(t.d, p->facing, 26624);
    g.turnTo = A;
    g.push = 0;
    startTouch(p, g);
    p->motion->touchMark = 0;
    return DONE;
}

Step cut628(Turn &t)
{
    PlayerObject *p = t.p;
    if (d8(t.S1, p->facing) > 47)
        return STOP;
    // The whole touch level is skipped at the clip's start here, not half of it as in the
    // drag-back; the touch stays at clip frame 8.
    int32_t g0 = actDribbleTouchLevel(p);
    int32_t n = frames(t, 8 - g0);
    if (above(t, n, 64) || inHands(p))
        return STOP;
    // The motion depends on whether the turn side matches F, but the mirror equals F in both
    // cases: when Z differs from F, Zp is F.
    uint16_t m = t.Z != t.F ? 628 : 963;
    int32_t M = t.Z != t.F ? t.Zp : t.Z;
    if (d8(p->ballAngle, p->facing) > 47)
        return STOP;
    int32_t r = actMotionTurnRate(m, 8, 150);
    // The body angle grows with the turn: U = 96 uses the full turn r of the motion, U = 80 uses
    // 80 / 96 of it.
    int32_t A = mtAngleTurnToward(t.d, p->facing, t.U * r / 96) & 0xffff;
    measure(t, m, A, M, n);
    int32_t R = runSpeed(t, n);
    if (p->speed > 2048 && d8(t.H, p->heading) >= 32)
        return STOP;
    // Too fast a touch passes to the next move, while a direction far from the evading angle,
    // tested below, ends the choice.
    if (!(R < 4608 && R < p->speed + 2048))
        return NEXT;
    if (d8(t.d, actEvadeAngle(p, t.d, 65536)) > 80)
        return STOP;
    Go g{m, static_cast<float>(g0), n, M, 57, 6};
    g.push = 0;
    g.turnTo = A;
    // The target facing lies beyond A, the body angle at the touch, so the player has more turning
    // to do after the ball is met.
    g.target = mtAngleTurnToward(t.d, p->facing, 24576);
    g.want = t.d;
    g.aim = A;
    return static_cast<Step>(startTouch(p, g));
}

// The step touch 59: retried at later frames with later clip starts rather
// than accepted with a slow-down of more than 2560.
Step stepTouch(Turn &t)
{
    // Hands nothing on: each path either starts the touch or ends the choice.
    PlayerObject *p = t.p;
    int32_t g0 = actDribbleTouchLevel(p);
    int32_t n = frames(t, 14 - g0);
    if (!actBallPointUncontested(p, n) || above(t, n, 48))
        return STOP;
    int32_t r = actMotionTurnRate(59, 14, 135);
    int32_t A = t.Z ? p->facing + t.U * r / 96 : p->facing - t.U * r / 96;
    measure(t, 59, A, t.Z, n);
    int32_t R = runSpeed(t, n);
    int32_t start = g0;
    // Up to 4096 of braking is tolerated at first, but once the retries begin the loop asks for
    // less than 2560. An earlier touch leaves fewer frames to cover the gap, which tends to raise
    // R.
    if (R + 4096 < p->speed) {
        slowDown(t, 32);
        static const int32_t kRetry[2][2] = {{12, 2}, {10, 4}};
        int32_t i = 0;
        do {
            // Reached when both retries still brake too much; the test also keeps i inside the
            // table.
            if (i == 2)
                return STOP;
            n = frames(t, kRetry[i][0]);
            start = kRetry[i][1];
            measure(t, 59, A, t.Z, n);
            R = runSpeed(t, n);
            i++;
        } while (p->speed >= R + 2560);
    }
    // A slow player or a slow touch may come from any direction; otherwise both facing and heading
    // must lie within 16 of the way to the ball.
    bool first = p->speed <= 2560 || R <= 2048 || (d8(p->facing, t.H) <= 16 && d8(p->heading, t.H) <= 16);
    // With a cap of 5000 and a speed of 4500, R may reach 4744: the limit of cap - 256 bites
    // before speed + 1024.
    bool second = R < 3584 || (R <= p->speed + 1024 && R <= t.cap - 256);
    if (first && second) {
        Go g{59, static_cast<float>(start), n, t.Z, 69};
        g.speed = R;
        g.heading = t.H;
        g.target = A;
        g.want = g.drib = t.d;
        g.turnTo = A;
        g.push = 0;
        return static_cast<Step>(startTouch(p, g));
    }
    if (first && !above(t, 0, 96))
        ballObject.touchLock = 1;
    return STOP;
}

// The step-over loop (motions 60 and 61): at most two tries.
Step stepOvers(Turn &t)
{
    PlayerObject *p = t.p;
    int32_t g2 = 2 * actDribbleTouchLevel(p);
    // Twice the touch level is skipped at the start, and the wait to clip frame 14 is shortened to
    // match.
    int32_t n = frames(t, 14 - g2);
    for (int32_t tryNo = 0; tryNo < 2; tryNo++) {
        if (!actBallPointUncontested(p, n) || above(t, n, 192) ||
            (noOwner() && d8(angleToPred(p, 0), p->facing) > 63))
            return NEXT;
        // True for a loose, fast ball that runs roughly the wanted way while the player faces more
        // than 32 away from it. Such a ball must also be low, under 48, for the move to go on.
        bool a = !(!noOwner() || ballObject.speed <= 4096 || d8(t.d, ballObject.direction) > 71 ||
                   d8(p->facing, ballObject.direction) <= 32);
        if (a && !below(t, n, 48))
            return NEXT;
        if (d8(angleToPred(p, n), p->facing) > 31)
            return NEXT;
        if (above(t, n, 96))
            return actStartBounceTouch(p, t.d, t.S1, t.e, t.Z) ? DONE : NEXT;
        // These changes stay in t when the move hands on. The cap of 96 matches the angle used for
        // d: 96 * 256 = 24576, or 135 degrees.
        t.d = mtAngleTurnToward(t.d, p->facing, 24576) & 0xffff;
        if (t.U > 96)
            t.U = 96;
        bool m61 = !t.P && (a || t.Z == t.F) && !above(t, n, 48);
        uint16_t m = m61 ? 61 : 60;
        int32_t M = m61 ? t.Z : t.Zp;
        measure(t, m, p->facing, M, n);
        int32_t T = travelSpeed(t, m, static_cast<float>(g2), 14, t.e, 4, nullptr);
        if (T + 4096 < p->speed) {
            if (t.X <= 16 && d8(p->ballAngle, ballObject.direction) <= 16)
                motReduceSpeed(p, 512);
            return NEXT;
        }
        if (m == 60)
            t.cap = 3 * A2of(p) + p->topSpeed - 425;
        // Two ways to accept: a slow-down between 2048 and 4096, where the cap is not asked, or a
        // speed no more than 4096 above the present one and within the cap. At speed 7000, T =
        // 4000 passes by the first.
        if (T > 3071 && (T + 2048 < p->speed || (T <= p->speed + 4096 && T <= t.cap))) {
            Go g{m, static_cast<float>(g2), n, M, 64, 8};
            g.motionSpeed = T;
            g.heading = t.H;
            g.target = p->facing;
            g.drib = t.d;
            g.push = 0;
            startTouch(p, g);
            // No turnTo was given, so startTouch left turnStep alone; clearing it stops an earlier
            // turn from carrying on during the step-over.
            p->turnStep = 0;
            return DONE;
        }
    }
    return NEXT;
}

}  // namespace

Step reverseKnock(Turn &t)
{
    PlayerObject *p = t.p;
    // Reached from highBall, for stick turns of 112 or more with the ball under the height limit,
    // after the drag-back has handed on. It therefore works with the cap and S1 that dragBack
    // left.
    int32_t n = frames(t, 16);
    if ((inHands(p) && p->speed > 3071) || !actBallPointUncontested(p, n) ||
        (noOwner() && d8(t.d, ballObject.direction) <= 32))
        return STOP;
    // For an owner turning almost exactly back, over 123, the side is unclear and F decides;
    // otherwise the mirror follows the side on which the ball lies from d.
    int32_t M = owner(p) && t.U > 123 ? t.F : sideOf(t.S1, t.d);
    measure(t, 64, t.d + 32768, M, n);
    int32_t T = travelSpeed(t, 64, 0.0f, 16, t.e, 0, nullptr);
    if (T < 3072 || d8(t.H, p->heading) >= 8)
        return STOP;
    if (T + 4096 < p->speed) {
        slowDown(t, 32);
        return STOP;
    }
    int32_t lim = actMinInt(t.cap, 3 * A2of(p) + p->topSpeed - 425);
    // Below 4096 the touch is accepted without looking at the present speed; above that it may
    // gain at most 3072 and must stay under both ceilings in lim.
    if (T < 4096 || (T <= p->speed + 3072 && T <= lim)) {
        Go g{64, 0.0f, n, M, 80};
        g.speed = T;
        g.heading = t.H;
        // Subtracting or adding 32768 gives the same 16-bit angle, so target and turnTo both point
        // away from d and the player meets the ball with his back to the wanted direction.
        g.target = t.d - 32768;
        g.drib = t.d;
        g.turnTo = t.d + 32768;
        g.push = pushDefault(p, 512);
        startTouch(p, g);
        // Holds how many frames the faster playback saves against the clip's 16: n = 12 stores 4.
        p->act.touchStarted = static_cast<uint8_t>(16 - n);
        return DONE;
    }
    int32_t k0 = predIdx(0);
    uint32_t far = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                                  static_cast<int32_t>(ballObject.predX[k0]),
                                                  static_cast<int32_t>(ballObject.predZ[k0])));
    // The lock is set for an owner with a low ball that runs nearly along his facing or lies more
    // than 256 units away (65536 is 256 squared).
    if (!above(t, 0, 64) && owner(p) && (t.X < 17 || far > 65536))
        ballObject.touchLock = 1;
    return STOP;
}

Step sharpCuts(Turn &t, bool *tried)
{
    PlayerObject *p = t.p;
    *tried = false;
    if (!t.stick || t.U < 80)
        return NEXT;
    // A loose ball crossing fast cannot be cut. U is at least 80 here, so exactly 80 hands on and
    // anything sharper ends the choice.
    if (!(!noOwner() || t.X < 80 || ballObject.speed <= 8192))
        return t.U > 80 ? STOP : NEXT;
    *tried = true;
    if (inHands(p) && p->speed > 3071)
        return STOP;
    if (p->speed < tired(p, 5376)) {
        int32_t N6 = frames(t, 6);
        if (matchState.strikeDone < 2 && ballObject.touchLock)
            return STOP;
        // The bounce touch is tried before the height touch, the reverse of the order in highBall,
        // and a failure of both ends the choice.
        if (above(t, N6, 96)) {
            int32_t r = actStartBounceTouch(p, t.d, t.S1, t.e, t.Z);
            if (!r)
                r = actStartHeightTouch(p, t.d, t.S1, t.e, t.Z);
            return r ? DONE : STOP;
        }
        Step s = t.K ? cut627(t, N6) : cut628(t);
        if (s != NEXT)
            return s;
        if (p->speed < 1024)
            return STOP;
    }
    // The step-over is preferred unless a loose ball crosses at 32 to 72, or the player owns the
    // ball and has an ability of 50 or more. In those cases an unpressed player with a low ball
    // gets the step touch.
    bool overs = (!noOwner() || t.X < 32 || t.X > 72) && (!owner(p) || actAbility(p, 2, 21, 40) < 50);
    if (!overs) {
        if (!t.P && below(t, 0, 48))
            return stepTouch(t);
    }
    Step s = stepOvers(t);
    if (s != NEXT)
        return s;
    // stepOvers may have lowered U to 96, which is still above 80, so only a turn of exactly 80
    // gets past this point.
    if (t.U > 80) {
        if (!above(t, 0, 96) && owner(p)) {
            ballObject.touchLock = 1;
            if (d8(p->facing, ballObject.direction) <= 32)
                p->ballTouchState = 0;
        }
        return STOP;
    }
    return NEXT;
}

// The ball-strike turn's touch push: the overspeed above the cap, halved,
// at least 512; otherwise the owner-dependent default; never above 1024.
static int32_t strikePush(const Turn &t)
{
    const PlayerObject *p = t.p;
    // With a cap of 4000, speed 4600 gives 300, raised to 512; speed 7000 gives 1500, which the
    // last line cuts to 1024.
    int32_t v = t.cap < p->speed ? actMaxInt((p->speed - t.cap) / 2, 512) : pushDefault(p, 512);
    return actMinInt(v, 1024);
}

Step pressureAndStrikeTurns(Turn &t)
{
    PlayerObject *p = t.p;
    // Under pressure the stick is dropped and d becomes the facing octant; the direction bits are
    // cleared first so that the octant no longer follows the stick. U keeps the old turn. Both
    // tests below then fail, as loose needs a distant chaser and held needs the stick, so a
    // pressed player hands on to runOnTouches.
    if (t.U > 43 && t.P) {
        matchState.curDirBits = 0;
        t.stick = false;
        t.d = mtPlayerFacingOctant(p) & 0xffff;
    }
    bool loose = noOwner() && std::fabs(ballObject.vertSpeed) <= 376.0f && t.U > 43 && ballObject.speed > 8192 && t.C >= 262144 &&
                 d8(t.d, ballObject.direction) <= 32 && d8(p->facing, ballObject.direction) <= 80;
    bool held = t.U > 48 && t.stick && (p->inputHeld & ACT_IN_MOD_B) && owner(p) &&
                (d8(p->facing, p->heading) <= 16 || p->actState == ACT_ST_DRIBBLE || p->speed < 4096);
    if (!loose && !held)
        return NEXT;
    int32_t q = actDribbleTouchLevel(p) / 2;
    // The rate moves halfway back to the base, for example from 1.4 to 1.2 times, and stays so for
    // the moves after this one.
    t.e = (t.e + t.base) / 2.0f;
    int32_t n = frames(t, 10 - q);
    bool m79 = above(t, n, 48) || (t.Z != t.F && owner(p));
    uint16_t m = m79 ? 79 : 84;
    int32_t M = m79 ? t.Zp : t.Z;
    measure(t, m, p->facing, M, n);
    int32_t T = travelSpeed(t, m, static_cast<float>(q), 10, t.e, 0, nullptr);
    if (m79 && above(t, n, 64))
        return STOP;
    if (T + 2560 < p->speed) {
        slowDown(t, m79 ? 32 : 16);
        return STOP;
    }
    // At speed 5000 with a cap of 4500, T = 4200 passes under the cap and T = 4800 fails, being
    // neither under the cap nor a slow-down of 1024.
    bool ok = T <= p->speed + 1024 && T < tired(p, 6912) && (T <= p->speed - 1024 || T <= t.cap);
    if (ok) {
        int32_t dh = d8(t.H, p->heading);
        if (m79) {
            if (dh > (p->speed > 2048 ? 32 : 48))
                return STOP;
        } else {
            // Motion 84 also looks one frame past the touch, with the contact point carried on by
            // the player's velocity. If the ball would then lie nearer to his heading than at the
            // touch, the choice ends.
            int32_t k = predIdx(n + 1);
            int32_t H2 = mtAngleTo(t.cx + p->velX, t.cz + p->velZ, ballObject.predX[k], ballObject.predZ[k]);
            int32_t tol = p->speed <= 2048 ? 48 : owner(p) ? 24 : 32;
            if (d8(H2, p->heading) < dh || dh > tol)
                return STOP;
        }
        Go g{m, static_cast<float>(q), n, M, m79 ? 112 : 116};
        if (m79)
            g.speed = T;
        else
            g.motionSpeed = T;
        g.heading = t.H;
        g.drib = mtAngleTurnToward(t.d, p->facing, 15360);
        g.target = mtAngleTurnToward(t.d, p->facing, 16384);
        g.want = t.d;
        g.rate = 0.0f;
        startTouch(p, g);
        p->turnStep = 0;
        p->act.touchStarted = 1;
        // strikePush compares the cap with p->speed after startTouch, which for motion 79 has
        // already written T there.
        if (!actContactPending(p))   // the push shares the record's second point
            p->act.touchPush = strikePush(t);
        return DONE;
    }
    if (owner(p) || p->speed > tired(p, 5376)) {
        ballObject.touchLock = 1;
        return STOP;
    }
    return NEXT;
}

Step smallTurns(Turn &t)
{
    PlayerObject *p = t.p;
    // True when the ball is not already running the wanted way at 4097 or more; a ball that does
    // needs no small turn and is left to the side touches.
    bool w = d8(ballObject.direction, t.d) > 32 ? true : ballObject.speed < 4097;
    int32_t q = actDribbleTouchLevel(p) / 2;
    int32_t n = frames(t, 6 - q);
    if (w && p->speed < 4096 && !above(t, n, 96)) {
        bool m632 = t.Z == t.F;
        uint16_t m = m632 ? 632 : 631;
        int32_t r = actMotionTurnRate(m, 6, m632 ? 45 : 60);
        int32_t A = t.Z ? p->facing + r : p->facing - r;
        // As in cut628 the mirror comes out equal to F on both branches; only the motion depends
        // on the turn side.
        int32_t M = m632 ? t.Z : t.Zp;
        measure(t, m, A, M, n);
        int32_t R = runSpeed(t, n);
        // A touch that would brake too hard slows the player and starts nothing. Control then
        // reaches the standing test below, which decides between ending the choice and trying the
        // side touches.
        if (R + 2560 < p->speed) {
            slowDown(t, 16);
        } else if (!(m632 && R > 3584)) {
            bool ok = m632 ? (R <= p->speed + 2048 && R < 4096) : (R < 4096 && R < p->speed + 2048);
            if (ok) {
                if (d8(t.H, p->heading) > 64)
                    return STOP;
                Go g{m, static_cast<float>(q), n, M, m632 ? 0 : 4};
                g.speed = R;
                g.heading = t.H;
                g.push = 0;
                g.target = g.want = t.d;
                g.turnTo = A;
                if (!m632)
                    g.drib = A;
                return static_cast<Step>(startTouch(p, g));
            }
        }
        // A nearly standing player ends the choice unless a loose ball is running faster than
        // 4096, in which case the side touches may still reach it.
        if (p->speed < 1024 && (!noOwner() || ballObject.speed <= 4096))
            return STOP;
    }
    return NEXT;
}

}  // namespace dtn
