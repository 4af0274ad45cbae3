// The last moves of the dribble turn choice: the side touches for small
// changes of direction (the 71 and 67 groups) and the run-on touches for
// larger ones at pace (inside and outside groups, and the computer's first
// touches toward the goal).
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_turn.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace dtn {

namespace {

int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
bool playing(const PlayerObject *p, uint16_t m) { return p->motion->motionId == m; }
bool busyMotion(const PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    return m == MOT_ID_RUN_TOUCH || m == MOT_ID_DRAG_BACK_START || m == MOT_ID_RUN_ONTO_BALL || m == 58 || m == 70 ||
        m == 74;
}
int32_t A9of(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 10) >> 17) & 0x7f); }
int32_t overPush(int32_t speed, const PlayerObject *p) { return speed > p->runSpeed ? (speed - p->runSpeed) / 4 : 0; }

// The loose-ball rule of the side-touch direction: far enough from a and on
// the facing's side of it.
bool sideRule(const Turn &t, int32_t x)
{
    return d8(x, t.d) >= 14 && sideOf(x, t.d) == sideOf(t.p->facing, t.d);
}

struct Cand {
    uint16_t m;
    int32_t  B;       // body angle
    int32_t  n;       // aimed prediction frame
    float    t0;      // clip start
    int32_t  T, P;    // speed and peak speed
};

// A side or run-on touch that fails its acceptance: the ball is left to roll
// (ballTouchState 0) unless the ball crosses him, then the choice ends.
Step leaveBall(const Turn &t, bool needLow)
{
    if (t.X <= 16 && (!needLow || below(t, 0, 48)))
        t.p->ballTouchState = 0;
    return STOP;
}

// One side touch being chosen: where it aims, the pace the player can push
// to, the pressure on him, and the candidate touch with its run speed.
struct SideTouch {
    bool    loose;      // nobody owns the ball
    int32_t n;          // aimed prediction frame
    int32_t T0;         // the angle to the ball's point
    int32_t o;          // the pace he can push to
    int32_t Q;          // dribble touch level
    int32_t b;          // clip start when a challenge comes in
    int32_t mI, v;      // the touch's side as 1/0 and as a sign
    bool    g71;        // the 71 group (toward the side he turns to)
    int32_t run4352, fast, m12;
    Cand    c;
    int32_t R, M;       // run speed and mirror of the candidate
};

// The ball's point he aims the touch at; false when a loose ball runs away
// from him or no point lies on the facing's side.
bool sideTouchAim(Turn &t, SideTouch &s)
{
    PlayerObject *p = t.p;
    s.loose = noOwner();
    if (s.loose && ballObject.speed > p->speed + 1024 && d8(ballObject.direction, t.d) <= 16)
        return false;
    s.n = frames(t, 8);
    if (!actBallPointUncontested(p, s.n))
        return false;
    s.T0 = angleToPred(p, s.n);
    if (s.loose && !sideRule(t, s.T0)) {
        s.T0 = angleToPred(p, s.n / 2);
        if (!sideRule(t, s.T0)) {
            s.T0 = p->facing;
            if (!sideRule(t, s.T0))
                return false;
        }
    }
    if (s.loose &&
        (d8(s.T0, p->facing) > 39 || (p->speed > 2048 && d8(p->facing, p->heading) >= 48 - p->speed / 256)))
        return false;
    return true;
}

// The pace he can push to, and an earlier touch when a challenge comes in.
void sideTouchPressure(Turn &t, SideTouch &s)
{
    PlayerObject *p = t.p;
    int32_t A1 = actAbility(p, 2, 21, 40), A2 = actAbility(p, 3, 0, 40);
    s.o = ((p->inputHeld & ACT_IN_DASH) || playing(p, MOT_ID_SPRINT) || playing(p, MOT_ID_LAST_STRIDES))
              ? 3 * A2 + p->topSpeed - 937
              : p->runSpeed + 4 * A1;
    s.Q = actDribbleTouchLevel(p);
    const PlayerObject *opp = actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
    s.b = 0;
    uint8_t os = opp->actState;
    if (os == ACT_ST_CHALLENGE || os == ACT_ST_SLIDE || os == ACT_ST_SLIDE_AT_CHASER || os == ACT_ST_SLIDE_REACH) {
        s.b = s.Q;
        s.n = frames(t, 8 - s.Q);
        s.o += 512;
    }
}

// The 71 group: the touch toward the side he turns to, a sharper 73 past an
// opponent in the way or the slower 72.  True when the choice ends here.
bool sideTouch71(Turn &t, SideTouch &s, Step &out)
{
    PlayerObject *p = t.p;
    if (above(t, s.n, 96)) {
        out = static_cast<Step>(actStartHighTouch(p, t.d, s.mI));
        return true;
    }
    s.M = s.mI;
    s.c = {71, s.T0, s.n, static_cast<float>(s.b), 0, 0};
    measure(t, 71, s.T0, s.M, s.n);
    s.R = runSpeed(t, s.n);
    if (actOpponentInTheWay(p, s.m12, 0) && s.o < s.R)
        s.c = {73, mtAngleTurnToward(t.d, s.T0, actMotionTurnRate(73, 12, 45)), s.m12, 0.0f, 0, 0};
    else if (!(s.R >= s.fast || (s.R >= s.run4352 && s.R >= p->speed)))
        s.c = {72, s.T0, s.n, static_cast<float>(s.b), 0, 0};
    return false;
}

// The 67 group: the touch across the body (864 at a sprint), a sharper 69
// past an opponent in the way or the slower 68.  True when the choice ends
// here.
bool sideTouch67(Turn &t, SideTouch &s, Step &out)
{
    PlayerObject *p = t.p;
    s.M = 1 - s.mI;
    if (p->speed < tired(p, 7680)) {
        s.c = {67, 0, s.n, static_cast<float>(s.b), 0, 0};
    } else {
        if (d8(s.T0, p->facing) > 4) {
            out = STOP;
            return true;
        }
        float rate = (t.e + t.base) / 2.0f;
        s.c = {864, 0, framesAt(static_cast<float>(20 - s.Q), rate), static_cast<float>(s.b), 0, 0};
    }
    if (above(t, s.c.n, 96)) {
        out = static_cast<Step>(actStartHighTouch(p, t.d, s.mI));
        return true;
    }
    s.c.B = s.T0 + s.v * actTurnToContact(s.c.m, 45);
    if (s.loose && ballObject.speed > 3072 && d8(ballObject.direction, s.c.B + s.v * 12288) <= 32) {
        out = STOP;
        return true;
    }
    measure(t, s.c.m, s.c.B, s.M, s.c.n);
    s.R = runSpeed(t, s.c.n);
    if (s.R >= s.fast || (s.R >= s.run4352 && s.R >= p->speed)) {
        if (actOpponentInTheWay(p, s.m12, 0) && s.o < s.R)
            s.c = {69, mtAngleTurnToward(t.d, s.c.B, actMotionTurnRate(69, 12, 45)), s.m12, 0.0f, 0, 0};
    } else {
        int32_t n8 = frames(t, 8 - s.Q);
        if (above(t, n8, 96)) {
            out = static_cast<Step>(actStartHighTouch(p, t.d, s.mI));
            return true;
        }
        s.c = {68, s.c.B, n8, static_cast<float>(s.b), 0, 0};
    }
    return false;
}

// The chosen touch is accepted when its run speed suits his pace and the
// run lies near his heading, then started.
Step startSideTouch(Turn &t, SideTouch &s)
{
    PlayerObject *p = t.p;
    const Cand &c = s.c;
    bool g71 = s.g71;
    int32_t R = s.R;
    if (R + 2560 < p->speed) {
        if (t.X <= 16 && p->speed < R + 3072)
            motReduceSpeed(p, 1024);
        return STOP;
    }
    if (R > p->speed + 2048 || (R > p->speed && R > s.o + 512))
        return g71 ? leaveBall(t, true) : STOP;
    bool wide = p->speed < s.run4352 || t.X > 63 || busyMotion(p);
    int32_t tol = c.m == 864 ? 8 : wide ? (g71 ? 48 : 32) : 16;
    if (d8(t.H, p->heading) > tol || (!g71 && d8(s.T0, p->facing) > tol))
        return STOP;
    p->facing = static_cast<uint16_t>(s.T0);
    if (!g71)
        p->act.touchStarted = 0;
    int32_t push = c.m == 68 ? -1024 : pushDefault(p, 384);
    if (s.o < R)
        push += (R - s.o) / 4;
    int32_t sub = (c.m == 71 || c.m == 72) ? 16 : c.m == 73 ? 152 : c.m == 69 ? 136 : 8;
    Go g{c.m, c.t0, c.n, s.M, sub};
    g.speed = R;
    g.heading = t.H;
    g.target = c.B;
    g.drib = t.d;
    if (!g71)
        g.want = t.d;
    g.turnTo = c.B;
    g.push = push;
    if (c.m == 864)
        g.rate = 0.0f;
    startTouch(p, g);
    if (!g71)
        p->motion->touchMark = 0;
    return DONE;
}

}  // namespace

Step sideTouches(Turn &t)
{
    PlayerObject *p = t.p;
    SideTouch s{};
    if (!sideTouchAim(t, s))
        return STOP;
    sideTouchPressure(t, s);
    s.mI = sideOf(t.d, s.T0);
    s.v = s.mI ? 1 : -1;
    s.g71 = (s.mI == t.F && t.X <= 48 && owner(p)) ||
            (s.loose && ballObject.speed > 3072 && d8(ballObject.direction, s.T0 + s.v * 12288) <= 32);
    s.run4352 = tired(p, 4352);
    s.fast = tired(p, 5632);
    s.m12 = frames(t, 12);
    Step out = STOP;
    if (s.g71 ? sideTouch71(t, s, out) : sideTouch67(t, s, out))
        return out;
    if (s.c.m != 71 && s.c.m != 67 && s.c.m != 864) {
        measure(t, s.c.m, s.c.B, s.M, s.c.n);
        s.R = runSpeed(t, s.c.n);
    }
    return startSideTouch(t, s);
}

namespace {

// The inside group of the run-on touches.
Step runOnInside(Turn &t, uint16_t N, int32_t Q, int32_t g, int32_t h12, int32_t s)
{
    PlayerObject *p = t.p;
    int32_t run4352 = tired(p, 4352);
    int32_t lim = actMinInt(t.cap, p->runSpeed * 30 / 26);
    int32_t tol = (t.X > 63 || p->speed <= 2048) ? 32 : 16;
    // The blocked test searches the opposing side's nearest pair (and leaves
    // it behind): it is asked only where a touch has been measured.
    auto blocked = [&] { return actOpponentInTheWay(p, h12, 0) != 0; };
    Cand c{};
    bool plain = !t.stick || A9of(p) < 80 || above(t, g, 96);
    if (above(t, g, 192))
        return STOP;
    if (plain) {
        if (above(t, g, 96)) {
            if (t.goal)
                return STOP;
            N = 87;
        } else if (t.stick) {
            N = 77;
        }
        c = {N, p->facing + s * actTurnToContact(N, 90), g, static_cast<float>(Q), 0, 0};
        measure(t, N, c.B, t.Zp, g);
        c.T = travelSpeed(t, N, static_cast<float>(Q), 16, t.e, 0, nullptr);
        if (blocked() && t.cap < c.T) {
            c = {69, mtAngleTurnToward(t.d, p->facing, actMotionTurnRate(69, 12, 45)), h12, 0.0f, 0, 0};
            measure(t, 69, c.B, t.Zp, h12);
            c.T = runSpeed(t, h12);
        } else if (N == 77 && c.T < p->runSpeed - 2048 && c.T + 1024 < p->speed) {
            c = {80, p->facing + s * actMotionTurnRate(80, 16, 90), g, static_cast<float>(Q), 0, 0};
            measure(t, 80, c.B, t.Zp, g);
            c.T = travelSpeed(t, 80, static_cast<float>(Q), 16, t.e, 0, nullptr);
        }
        if (d8(c.B, angleToPred(p, 0)) > 79)
            return STOP;
        if (t.stick && c.T + 2560 < p->speed) {
            if (below(t, 0, 48) && below(t, 8, 48))
                slowDown(t, 16);
            return STOP;
        }
        bool ok = c.T <= p->speed + 2048 && (c.T < p->speed * 9 / 10 || c.T <= lim);
        if (!ok)
            return above(t, 0, 48) || !below(t, 0, 48) ? STOP : leaveBall(t, false);
        c.P = c.T;
    } else {
        int32_t peak = 256;
        c = {78, p->facing + s * actTurnToContact(78, 90), g, static_cast<float>(Q), 0, 0};
        measure(t, 78, c.B, t.Zp, g);
        c.T = travelSpeed(t, 78, static_cast<float>(Q), 16, t.e, 0, &peak);
        c.P = c.T * peak / 256;
        if (blocked() && t.cap < c.T) {
            c = {69, mtAngleTurnToward(t.d, p->facing, actMotionTurnRate(69, 12, 45)), h12, 0.0f, 0, 0};
            measure(t, 69, c.B, t.Zp, h12);
            c.T = c.P = runSpeed(t, h12);
        } else if (c.T + 1024 < p->speed || c.T < run4352) {
            c = {80, p->facing + s * actMotionTurnRate(80, 16, 90), g, static_cast<float>(Q), 0, 0};
            measure(t, 80, c.B, t.Zp, g);
            c.T = travelSpeed(t, 80, static_cast<float>(Q), g, t.e, 0, &peak);
            c.P = c.T * peak / 256;
        }
        if (c.T + 2048 < p->speed) {
            if (t.X <= 16) {
                motReduceSpeed(p, 1024);
                p->ballTouchState = 0;
            }
            return STOP;
        }
        bool ok = c.P <= p->speed + 1024 && c.P <= lim + 1024 && (c.P <= p->speed || c.P <= lim);
        if (!ok)
            return leaveBall(t, false);
    }
    if (d8(t.H, p->heading) > tol)
        return STOP;
    int32_t sub = c.m == 69 ? 136 : (c.m == 211 || c.m == 486 || c.m == 955) ? 50 : c.m == 78 ? 52 : 48;
    Go go{c.m, c.t0, c.n, t.Zp, sub, 6};
    if (plain)
        go.speed = c.T;
    else
        go.motionSpeed = c.T;
    go.heading = t.H;
    go.target = go.want = t.d;
    go.drib = c.m == 69 ? t.d : c.B;
    go.turnTo = c.B;
    go.push = overPush(plain ? c.T : p->speed, p);
    return static_cast<Step>(startTouch(p, go));
}

// The outside group of the run-on touches.
Step runOnOutside(Turn &t, uint16_t N, int32_t Q, int32_t g, int32_t h12, int32_t s)
{
    PlayerObject *p = t.p;
    bool F2 = t.X > 63;
    auto blocked = [&] { return actOpponentInTheWay(p, h12, 0) != 0; };
    int32_t peak = 256;
    Cand c{};
    int32_t L;
    if (!t.stick || A9of(p) < 80 || above(t, g, 96)) {
        if (above(t, g, 96))
            return static_cast<Step>(actStartHighTouch(p, t.d, t.Z));
        uint16_t M = t.stick ? 82 : N == 486 ? 487 : N == 955 ? 464 : 522;
        c = {M, p->facing + s * actTurnToContact(M, 90), g, static_cast<float>(Q), 0, 0};
        measure(t, M, c.B, t.Z, g);
        c.T = travelSpeed(t, M, static_cast<float>(Q), g, t.e, 0, &peak);
        c.P = c.T * peak / 256;
        if (blocked() && t.cap < c.T) {
            c = {73, mtAngleTurnToward(t.d, p->facing, actMotionTurnRate(73, 12, 45)), h12, 0.0f, 0, 0};
            measure(t, 73, c.B, t.Z, h12);
            c.T = c.P = runSpeed(t, h12);
        } else if (M == 82 && c.T + 1536 < p->speed) {
            c = {85, p->facing + s * actMotionTurnRate(85, 16, 90), g, static_cast<float>(Q), 0, 0};
            measure(t, 85, c.B, t.Z, g);
            c.T = travelSpeed(t, 85, static_cast<float>(Q), g, t.e, 0, &peak);
            c.P = c.T * peak / 256;
        }
        int32_t toBall = angleToPred(p, c.n);
        if (c.P + 2048 < p->speed || d8(p->facing, toBall) > 31 || d8(c.B, toBall) > 95)
            return STOP;
        if (d8(t.H, p->heading) >= ((F2 || p->speed <= 2048) ? 48 : 16))
            return STOP;
        L = c.m == 522 ? 3 * actAbility(p, 3, 0, 40) + p->topSpeed - 425 : p->runSpeed * 30 / 26;
        if (!(c.P <= p->speed + 2048 && c.P <= L))
            return t.X > 16 ? STOP : leaveBall(t, true);
    } else {
        c = {83, p->facing + s * actMotionTurnRate(83, 16, 90), g, static_cast<float>(Q), 0, 0};
        measure(t, 83, c.B, t.Z, g);
        int32_t toBall = angleToPred(p, g);
        if (d8(p->facing, toBall) > 31 || d8(c.B, toBall) > 95 ||
            d8(t.H, p->heading) >= ((F2 || p->speed <= 2048) ? 48 : 32))
            return STOP;
        c.T = travelSpeed(t, 83, static_cast<float>(Q), g, t.e, 0, &peak);
        c.P = c.T * peak / 256;
        if (blocked() && t.cap < c.P) {
            c = {73, mtAngleTurnToward(t.d, p->facing, actMotionTurnRate(73, 12, 45)), h12, 0.0f, 0, 0};
            measure(t, 73, c.B, t.Z, h12);
            c.T = c.P = runSpeed(t, h12);
        }
        if (c.T + 2048 < p->speed)
            return STOP;
        if (!(c.P <= p->speed + 1536 && c.P <= actMinInt(t.cap, p->runSpeed)))
            return t.X > 16 ? STOP : leaveBall(t, true);
    }
    int32_t sub = c.m == 73 ? 152 : c.m == 83 ? 44 : (c.m == 82 || c.m == 85) ? 40 : 50;
    Go go{c.m, c.t0, c.n, t.Z, sub, 6};
    go.heading = t.H;
    go.target = sub == 50 ? t.d : c.B;
    go.want = go.drib = t.d;
    go.turnTo = c.B;
    go.push = overPush(p->speed, p);
    go.speed = c.T;
    return static_cast<Step>(startTouch(p, go));
}

}  // namespace

Step runOnTouches(Turn &t)
{
    PlayerObject *p = t.p;
    int32_t h12 = frames(t, 12);
    int32_t Q, g;
    uint16_t N;
    if (t.stick) {
        Q = actDribbleTouchLevel(p);
        g = frames(t, 16 - Q);
        N = p->motion->motionId;
    } else {
        N = p->speed > tired(p, 6592) ? 211 : actAbility(p, 2, 21, 40) < 81 ? 955 : 486;
        g = actFramesToContact(N, t.e);
        Q = 0;
    }
    if (!actBallPointUncontested(p, g))
        return STOP;
    bool W;
    int32_t vs = static_cast<int32_t>(ballObject.vertSpeed);
    if (playing(p, 71))
        W = false;
    else if (noOwner())
        W = !(t.X > 63 && ballObject.predSpeed[predIdx(g)] > 7168);
    else if (vs > 3008 || vs < -3008 || t.Z != t.F || t.U > 69 || above(t, g, 96))
        W = true;
    else if (playing(p, 67) || playing(p, 68) || playing(p, 75) || playing(p, 76))
        W = true;
    else
        W = !t.stick && ((actAbilityWord(p, 7) >> 26) & 7) > 2;
    bool across = sideOf(p->ballAngle, p->facing) != sideOf(t.d, p->facing) || d8(p->ballAngle, p->facing) <= 48;
    int32_t s = t.Z ? 1 : -1;
    if (across && (W || (t.C <= 82944 && N == 211)))
        return runOnInside(t, N, Q, g, h12, s);
    return runOnOutside(t, N, Q, g, h12, s);
}

}  // namespace dtn
