// The strike starters of the running volleys and the overhead strikes: each
// tests one family of strike motions against the ball's predicted point at
// its contact frame and, when one fits, starts it and puts the player into
// the strike state 14 with the sub-state that plays it.  A refusal leaves
// the player as he was (only the contact plan of the fit test remains).
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

const BallObject &B() { return ballObject; }
int32_t predVert(int32_t n) { return ballObject.predVert[ix(n)]; }
// The point `reach` along dir from the ball's point n lies within |x| < xLim
// and |z| <= 8729, the point taken to its fraction.
bool pointInField(int32_t n, int32_t dir, int32_t reach, int32_t xLim)
{
    int32_t k = ix(n);
    float x = ballObject.predX[k] + static_cast<float>(mtCosMul(dir, reach));
    float z = ballObject.predZ[k] + static_cast<float>(mtSinMul(dir, reach));
    return std::fabs(x) < static_cast<float>(xLim) && std::fabs(z) <= 8729.0f;
}
float sideX(const PlayerObject *p) { return p->side ? -p->posX : p->posX; }

// Step 4 of the running volley: the motion for a request.
int32_t runningVolleyMotion(PlayerObject *p, int32_t req, int32_t n, int32_t h, int32_t f, int32_t *s,
                            bool *lowByHeight)
{
    int32_t fa = d8(p->facing, f);
    if (req == 691)
        return (predVert(n) < 0 || d8(h, f) > 23) ? 694 : 691;
    if (req == 712)
        return fa > 79 ? actChooseBodyStrike(p, n) : 712;
    int32_t m = actChooseLowVolleyByHeight(p, n);
    *lowByHeight = true;
    if ((m == 710 || m == 767) && d8(h, mtPlayerFacing(p)) >= 17) {
        m = m == 710 ? 711 : 768;
        *s = side(mtPlayerFacing(p), h);
    }
    if (fa >= 19 && fa <= 79) {
        if (m == 767 || m == 768 || m == 770)
            m = 780;
    } else if (fa > 63) {
        return 0;
    }
    return m;
}

}  // namespace

namespace {

// The running volley being sized: the frames to contact n, the angles to the
// ball then (h) and a frame later (f), the motion m and its mirror s.
struct RunVolley {
    PlayerObject *p;
    int32_t Tt;
    float rate;
    int32_t n, h, f;
    int32_t m, s;
    bool lowByHeight;
    int32_t ny, hb, J, S, cy;
};

// The gates: a player turned off his run, busy with a kick or too slow. A
// player in a ground or lofted kick goes on only for a ball that will be
// above 96 when he meets it (frame n), whatever its height now.
bool runningVolleyGated(PlayerObject *p, int32_t Tt, int32_t n)
{
    const BallObject &b = B();
    if (d8(p->facing, p->heading) >= 32 || d8(p->facing, b.direction) >= 96)
        return true;
    if (stateIn(p, {ACT_ST_SHOOT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME, ACT_ST_MEET_PASS, ACT_ST_RUN_ON,
                    ACT_ST_RUN_ON_SHOT, ACT_ST_RUN_ON_CLEAR}))
        return true;
    if ((p->actState == ACT_ST_KICK || p->actState == ACT_ST_LOFT) && !above(p, n, 96))
        return true;
    if (p->actState == ACT_ST_LOOSE_BALL && p->actPending != ACT_NO_STATE)
        return true;
    if (p->speed <= 2816 - Tt)
        return true;
    return false;
}

// The motion: a ball closing on the facing line is met with the body, else
// the running volley the request allows; it must stay in the field.
bool chooseRunningVolleyMotion(RunVolley &v, int32_t req)
{
    PlayerObject *p = v.p;
    const BallObject &b = B();
    int32_t n = v.n, h = v.h, f = v.f;
    int32_t &m = v.m, &s = v.s;
    if (d8(p->facing, h) > 8 && d8(p->facing, f) < d8(p->facing, h)) {
        if (req != 712)
            return false;
        if ((p->topSpeed < b.speed && d8(b.direction, h) < 33) || b.vertSpeed < -3008.0f)
            return false;
        m = actChooseBodyStrike(p, n);
    }
    // 3. The kick must stay in the field and ahead of the facing.
    if (!pointInField(n, h, 1024, 13465) || d8(p->facing, h) > 32)
        return false;
    // 4. The motion.
    if (m == 0)
        m = runningVolleyMotion(p, req, n, h, f, &s, &v.lowByHeight);
    if (m == 0)
        return false;
    v.ny = tI(predY(n));
    if (v.lowByHeight) {
        int32_t cy = tI(contactY(p, m));
        if (v.ny > cy + 88)
            return false;
        if (v.ny > cy + 64)
            m = 161;
    }
    return true;
}

// The side rules, the heights, the pad and a straight ball.
bool runningVolleySideAndHeight(RunVolley &v)
{
    PlayerObject *p = v.p;
    const BallObject &b = B();
    int32_t Tt = v.Tt, n = v.n, h = v.h, f = v.f;
    int32_t &m = v.m, &s = v.s;
    int32_t ny = v.ny;
    v.hb = d8(h, b.direction);
    int32_t hb = v.hb;
    bool sideKick = m == 691 || m == 694 || m == 712 || (m >= 714 && m <= 722);
    if (sideKick) {
        if (hb > 80)
            return false;
        if (b.predSpeed[ix(n)] < 7424 - Tt && hb <= 32 && (!hasStick() || d8(mtPlayerFacingOctant(p), h) > 63))
            return false;
        if (hb <= 24 && (d8(f, b.direction) > 55 || m == 691 || m == 692 || m == 694))
            return false;
    }
    if (m == 694 || m == 712 || (m >= 714 && m <= 722)) {
        s = side(h, f);
    } else if (s < 0) {
        s = p->motion->mirror ? 1 : 0;
        if (motGetPhase(p->motion.get()) > 5000)
            s ^= 1;
    }
    // 6. Heights.
    if (m == 691 || m == 692 || m == 694) {
        if (below(p, n, 160) && !isLast(p))
            m = 692;
    } else if (!above(p, n, 128) || above(p, n, 496)) {
        return false;
    }
    // 7. The pad, a straight ball, the body strike's height.
    if (d8(mtPlayerFacingOctant(p), h) > 47)
        return false;
    if ((m == 691 || m == 692 || m == 694) && hb <= 16 && predVert(n) < 4512)
        return false;
    if (m == 712) {
        int32_t cy = tI(contactY(p, 712));
        if (cy < ny - 32) {
            if (d8(p->facing, f) > 64 || tI(contactY(p, 758)) < ny - 48)
                return false;
            m = 758;
        } else if (ny < cy - 32) {
            return false;
        }
    }
    return true;
}

// The way from the contact point to the ball, the speed the strike needs and
// the refusals of each motion.
bool runningVolleyReachesBall(RunVolley &v)
{
    PlayerObject *p = v.p;
    const BallObject &b = B();
    int32_t Tt = v.Tt, n = v.n, h = v.h;
    int32_t &m = v.m, s = v.s;
    int32_t ny = v.ny;
    int32_t &J = v.J, &S = v.S;
    S = need(p, m, h, s, n, &J);
    if (d8(J, h) > 31)
        return false;
    int32_t k = ix(n);
    if (actAimIntoOwnGoal(p, h, b.predX[k], b.predZ[k], 1536))
        return false;
    // 9. The speed the strike needs.
    if (S > 3328 - Tt) {
        if (S < p->speed - 2560)
            return false;
        int32_t R = actTurnSpeedLimit(p, h, p->heading, p->speed + 2048, 64);
        if (S > R || S > p->topSpeed + 1024) {
            if (!(m == 767 || m == 768 || m == 770 || m == 780))
                return false;
            m = 161;
            S = need(p, m, h, s, n, &J);
            if (S < 4352 - Tt || S > R || S > p->topSpeed + 1024)
                return false;
        }
    }
    v.cy = tI(contactY(p, m));
    int32_t cy = v.cy;
    if (std::abs(cy - ny) > 127)
        return false;
    // 10. Motion-specific refusals.
    if (m == 710 || m == 711) {
        if (b.vertSpeed < -4512.0f || cy < ny - 32 || actBallPointContested(p, n, 102400))
            return false;
    }
    bool bodyKick = m == 712 || (m >= 714 && m <= 722);
    if (bodyKick && (d8(J, b.direction) < 17 || b.vertSpeed < -3008.0f || owns(p) || cy < ny - 128))
        return false;
    if (bodyKick || m == 691 || m == 692 || m == 694 || m == 758 || m == 767 || m == 770 || m == 780) {
        if (actBallPointContested(p, 10, 0x40000) || d8(h, J) > 31)
            return false;
    }
    return true;
}

}  // namespace

int32_t actStartRunningVolley(PlayerObject *p, int32_t req)
{
    RunVolley v{};
    v.p = p;
    v.Tt = 12 * p->tiredness;
    v.rate = actContactRate(p);
    v.n = actMotionFrames(8.0f, v.rate);
    // 1. Gates.
    if (runningVolleyGated(p, v.Tt, v.n))
        return 0;
    // 2. A ball closing on the facing line is met with the body.
    v.h = angleToPred(p, v.n);
    v.f = angleToPred(p, v.n + 1);
    v.s = -1;
    // 3, 4. The field and the motion.
    if (!chooseRunningVolleyMotion(v, req))
        return 0;
    // 5-7. Side rules, heights, the pad.
    if (!runningVolleySideAndHeight(v))
        return 0;
    // 8-10. The way to the ball, the speed, the refusals.
    if (!runningVolleyReachesBall(v))
        return 0;
    int32_t m = v.m, s = v.s, h = v.h, n = v.n;
    // 11. The fit and the start.
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(h), p->speed, s, 2, n, 10, v.rate,
                             2) != 1)
        return 0;
    int32_t ref = p->speed;
    int32_t sub = (m == 691 || m == 692 || m == 694 || m == 712 || m == 758) ? 176 : 160;
    commonStart(p, m, 2, n, s, h, sub, ref, false);
    p->heading = static_cast<uint16_t>(v.J);
    if (p->speed > p->topSpeed + 512)
        p->speed = p->topSpeed + 512;
    p->targetFacing = static_cast<uint16_t>(h);
    return 1;
}

int32_t actTryRunningVolley(PlayerObject *p, int32_t allow691)
{
    const BallObject &b = B();
    int32_t Tt = 12 * p->tiredness;
    if (matchState.touchCount <= 19 && !isLast(p))
        return 0;
    if (otherOwns(p))
        return 0;
    int32_t n = actFramesForSpeed(6);
    int32_t h = angleToPred(p, n);
    if (d8(h, b.direction) >= 112)
        return 0;
    if (!hasStick() && matchState.landingX != 0x7fff && p->speed <= 4352 - Tt)
        return 0;
    float x = p->posX + static_cast<float>(mtCosMul(h, 768));
    float z = p->posZ + static_cast<float>(mtSinMul(h, 768));
    if (actNearestOpponentDistSqAt(p, x, z) < 409601u)
        return 0;
    if (d8(h, p->aimDir) > 79 || sideX(p) < -9241.0f)
        return 0;
    if (actStartRunningVolley(p, 767) || actStartRunningVolley(p, 712))
        return 1;
    return allow691 ? actStartRunningVolley(p, 691) : 0;
}

// ---------------------------------------------------------------------------
// The overhead strike.

namespace {

// The motion class by height class H (rows 14 down to 0) and distance class
// K (columns 16 down to 0); -1 is no strike.
const int8_t kOverheadClass[15][17] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 7, 7, 7, 7, 7, 7, 7},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 12, 12, 12, 12, 12, 12, 12},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 12, 12, 12, 12, 12, 12, 12},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9},
    {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 8, 8, 7, 7, 7, 7, 7},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
};

}  // namespace

int32_t actOverheadMotionClass(int32_t H, int32_t K)
{
    if (H < 0 || H > 14 || K < 0 || K > 16)
        return -1;
    return kOverheadClass[14 - H][16 - K];
}

int32_t actOverheadLowVolley(int32_t aimOffBall, int32_t ballSpeed)
{
    return aimOffBall >= 32 && ballSpeed > 5120 ? 780 : 771;
}

int32_t actOverheadStepDown(int32_t m, int32_t aimOffBall, int32_t aimOffBallAngle, int32_t ballSpeed)
{
    switch (m) {
    case 783: return 695;
    case 785: return 783;
    case 788: return aimOffBallAngle > 47 ? 0 : 736;
    case 790: return 788;
    case 791: return actOverheadLowVolley(aimOffBall, ballSpeed);
    case 793: return 791;
    default: return 0;
    }
}

int32_t actOverheadSlowStep(PlayerObject *p, int32_t m, int32_t g, int32_t s, int32_t n, int32_t aimOffBall,
                            int32_t aimOffBallAngle, int32_t ballSpeed, int32_t *S)
{
    *S = need(p, m, g, s, n);
    if (*S + 2560 >= p->speed)
        return m;
    // One step: the simpler motion is judged by the fit and the speed limits
    // that follow, with its own needed speed.  Stepping on while it is still
    // slow would end every chain in a refusal (the last motions have no
    // simpler one) where the simpler motion may still meet the ball.
    m = actOverheadStepDown(m, aimOffBall, aimOffBallAngle, ballSpeed);
    if (m != 0)
        *S = need(p, m, g, s, n);
    return m;
}

namespace {

struct Overhead {
    PlayerObject *p;
    int32_t a, L, Vb, vyAbs, Tt;
    bool straight;
    int32_t n, g;    // the frames to contact and the angle to the ball then
    bool feet;       // the ball comes to his feet
    uint32_t dsq;    // the squared distance to the ball at contact
};

int32_t lowSideVolley(const Overhead &o) { return actOverheadLowVolley(d8(o.a, ballObject.direction), o.Vb); }

// Step 7: the motion of a class, its mirror in *s (Q when not the default); 0 none.
int32_t overheadMotion(const Overhead &o, int32_t cls, int32_t *useQ)
{
    PlayerObject *p = o.p;
    bool slowFlat = o.Vb < 9216 && o.vyAbs < 4512;
    bool ownKick = ballObject.contactKind == 1 && !notOnBall(p);
    *useQ = 0;
    switch (cls) {
    case 0: return 793;
    case 1: return 790;
    case 2:
        if (slowFlat)
            return 0;
        if (o.L < 17 || o.L > 95 || (o.L <= 32 && o.Vb < p->speed) || ownKick)
            return 0;
        return 785;
    case 3: return actRunningAligned(p) ? 793 : 791;
    case 4: return o.straight ? 790 : 788;
    case 5: return (o.Vb < 4096 || (o.Vb < 8192 && o.L <= 32)) ? 0 : 786;
    case 6:
        if (o.L < 17 || ownKick || (o.Vb < 6144 && o.vyAbs < 4512))
            return 0;
        if (o.straight)
            return slowFlat ? 0 : 785;
        return 783;
    case 7: *useQ = 1; return lowSideVolley(o);
    case 8: case 9:
        *useQ = 1;
        return d8(o.a, p->ballAngle) <= 47 ? 736 : 0;
    case 10: return isLast(p) ? 0 : 695;
    case 12:
        *useQ = 1;
        return d8(o.a, p->ballAngle) > 63 ? 0 : 758;
    default: return 0;
    }
}

int32_t overheadSub(int32_t m)
{
    switch (m) {
    case MOT_ID_TRAP_TURN: case 771: return 8;
    case 730: case 736: return 17;
    case 758: return 176;
    case 769: case 780: return 160;
    default: return 144;
    }
}

}  // namespace

namespace {

// The gates and the contested point: a ball another player owns or will
// reach, a strike state, a dash straight through, or the pad held against
// the ball.
bool overheadGated(Overhead &o)
{
    PlayerObject *p = o.p;
    const BallObject &b = B();
    int32_t n = o.n;
    if (otherOwns(p) || !actReadyForBall(p))
        return true;
    if (stateIn(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME, ACT_ST_HEADER,
                    ACT_ST_KEEPER_FIRST_TIME}))
        return true;
    if (isLast(p) && b.contactKind != 11)
        return true;
    if (o.Vb < 4096 && o.vyAbs < 6016)
        return true;
    o.straight = p->speed > 3328 - o.Tt && d8(p->facing, p->heading) <= 32;
    if (o.straight && dashHeld(p) && !(actBallAtChestSoon(p) && d8(p->ballAngle, p->facing) >= 56))
        return true;
    // 2. Contested point, the pad against the ball.
    if (actBallPointContested(p, n, 0x4000))
        return true;
    o.g = angleToPred(p, n);
    int32_t g = o.g;
    if (d8(g, b.direction) > 95 && p->speed < 1536)
        return true;
    o.feet = actBallComesToFeet(p, g, n) != 0;
    if (!o.feet) {
        int32_t oct = mtPlayerFacingOctant(p);
        if (hasStick() && d8(oct, p->facing) <= 33)
            return true;
        if ((d8(p->facing, b.direction) <= 32 || d8(g, b.direction) <= 32) && hasStick() && p->speed > 4352 - o.Tt &&
            b.vertSpeed < 7520.0f && (d8(oct, p->facing) <= 49 || d8(oct, g) <= 49))
            return true;
    }
    return false;
}

// The aim between facing and ball, the ball's height and speed against it,
// and the distance and facing at contact.
bool overheadAimAllowed(Overhead &o)
{
    PlayerObject *p = o.p;
    const BallObject &b = B();
    int32_t n = o.n, g = o.g;
    if (d8(p->ballAngle, g) > 95)
        return false;
    int32_t a = turn(p->facing, g, 6144 - p->speed / 2);
    o.a = a;
    if (o.Vb < 8192) {
        if (below(p, n, 160) && d8(a, b.direction) <= 32 && o.vyAbs < 6016)
            return false;
    } else if (d8(a, b.direction) > 111) {
        return false;
    }
    // The fall is judged on the ball's own vertical speed: a ball falling
    // slower than one unit a frame still counts as falling.
    float vy = b.vertSpeed;
    if (below(p, n, 144) && vy > 0.0f && vy < 3008.0f && (o.Vb < 8192 || d8(a, b.direction) <= 16) &&
        d8(p->ballAngle, a) <= 17)
        return false;
    // 4. Distance and facing.
    o.dsq = distSqToPred(p, n);
    if (o.dsq <= 128u * 128u || d8(p->facing, a) > 32)
        return false;
    o.L = d8(b.direction, a);
    if (o.L >= 112)
        return false;
    return true;
}

// The class of the strike by distance K and height H, and a kick direction
// that stays out of his own goal and inside the posts' width.
bool overheadClassesAllowed(Overhead &o, int32_t &K, int32_t &H)
{
    PlayerObject *p = o.p;
    const BallObject &b = B();
    int32_t n = o.n, a = o.a;
    bool feet = o.feet;
    int32_t height = actHeightCm(p);
    int32_t dist = tI(mtSqrt(static_cast<float>(o.dsq)));
    K = ((dist - p->speed * n / 512) * 1830 / 256) / height;
    if (K < 0)
        return false;  // he would run past the ball before the contact frame
    if (K >= 17) {
        int32_t lim = 21;
        int32_t k16 = ix(16);
        if ((std::fabs(b.predX[k16]) > 13465.0f && (o.L < 32 || o.L > 96)) || o.Vb > 0x3000)
            lim = 25;
        if (!(feet && n >= 4 && K < lim))
            return false;
        K = 16;
    }
    H = tI(std::fabs(predY(n)) * 7.1484375f / static_cast<float>(height));
    if (H >= 15)
        return false;
    // 6. The kick direction.
    int32_t M = turn(a, mtPlayerFacingOctant(p), 8192);
    int32_t k = ix(n);
    if (actAimIntoOwnGoal(p, M, b.predX[k], b.predZ[k], 1024))
        return false;
    float z = b.predZ[k] + static_cast<float>(mtSinMul(M, 512));
    if (std::fabs(z) > 8729.0f)
        return false;
    return true;
}

// The start of the strike, timed to the contact frame.
void startOverheadStrike(Overhead &o, int32_t m, int32_t s, int32_t top95, int32_t fRun)
{
    PlayerObject *p = o.p;
    int32_t n = o.n, g = o.g, a = o.a;
    motTurnToward(p, static_cast<uint16_t>(g));
    startTimed(p, m, 2, n, s);
    p->act.contactFrameEnd = static_cast<uint8_t>(n);
    p->targetFacing = static_cast<uint16_t>(a);
    actAimContactAtBall(p, static_cast<uint16_t>(g), 0, n, 0);
    motBlendSelf(p->motion.get(), 5);
    p->speed = std::min(std::min(p->speed, top95), fRun);
    p->motionSpeed = p->speed;
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, g, n));
    p->ballTouchState = 0;
    actSetPendingAfterTouch(p);
    p->actState = ACT_ST_STRIKE;
    p->actSub = static_cast<uint16_t>(overheadSub(m));
    if (m == 730 || m == 736)
        p->ballTouchState = 3;
}

}  // namespace

int32_t actStartOverheadStrike(PlayerObject *p)
{
    const BallObject &b = B();
    Overhead o{};
    o.p = p;
    o.Tt = 12 * p->tiredness;
    o.Vb = b.speed;
    o.vyAbs = std::abs(tI(b.vertSpeed));
    float rate = actContactRate(p);
    o.n = actMotionFrames(8.0f, rate);
    int32_t n = o.n;
    // 1, 2. Gates, the contested point, the pad against the ball.
    if (overheadGated(o))
        return 0;
    int32_t g = o.g;
    bool feet = o.feet;
    // 3, 4. The aim, distance and facing.
    if (!overheadAimAllowed(o))
        return 0;
    int32_t a = o.a;
    // 5, 6. Classes and the kick direction.
    int32_t K = 0, H = 0;
    if (!overheadClassesAllowed(o, K, H))
        return 0;
    // 7. The motion class.
    int32_t cls = actOverheadMotionClass(H, K);
    if (cls < 0)
        return 0;
    int32_t useQ = 0;
    int32_t m = overheadMotion(o, cls, &useQ);
    if (m == 0)
        return 0;
    int32_t s = useQ ? side(a, p->ballAngle) : side(a, b.direction);
    // 8. The needed speed; too slow for the run steps down.
    int32_t S = 0;
    m = actOverheadSlowStep(p, m, g, s, n, d8(o.a, b.direction), d8(o.a, p->ballAngle), o.Vb, &S);
    if (m == 0)
        return 0;
    // 9. Speed limits and the fit.
    if (!feet && S > p->speed + 2048 && S < 4096)
        return 0;
    int32_t top95 = p->topSpeed * 95 / 100;
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(g), p->speed * 95 / 100, s, 2, n, 10,
                             rate, 2) != 1)
        return 0;
    if (!feet && S > top95)
        return 0;
    int32_t fRun = std::min(std::max(p->speed + 1024, 4096), top95);
    if (fRun < matchState.planSpeed)
        return 0;
    // 10. The start.
    startOverheadStrike(o, m, s, top95, fRun);
    return 1;
}
