// The first-time kick: a player meeting an arriving ball with a contact
// motion strikes it in one touch at the motion's contact frame.  A pass to
// his receiver, a clearance (states 37 and 40), a strike in the attacking
// penalty zone and a kick anywhere else each get their own direction, speed
// and lift; the abilities and the pressure on him add errors, and the
// contact motion and the pace of the incoming ball bound the result.
#include <cstdio>

#include "prg/match/ball/kick.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rs(int32_t n) { return mtRandomSigned(n); }
bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }

int32_t acc(const PlayerObject *p) { return ab(p, 4, 7, 50); }
int32_t pw1(const PlayerObject *p) { return ab(p, 0, 18, 50); }
int32_t pw2(const PlayerObject *p) { return ab(p, 3, 21, 30); }

// Pressure: a body contact, or the opposing chaser within 256 (288) units.
bool P256(const PlayerObject *p) { return p->bumped != 0 || actDistSqToOpponentChaser(p) < 65536u; }
bool P288(const PlayerObject *p) { return p->bumped != 0 || actDistSqToOpponentChaser(p) < 82944u; }

// Takes k plus a random share of the two power abilities, in thousandths of S. With k 800 and a
// draw of 60, a speed of 20000 becomes 17200, so high abilities tend to lose less.
int32_t R(const PlayerObject *p, int32_t S, int32_t k) { return S * (k + rnd(pw1(p) + pw2(p))) / 1000; }

bool opponentInLane(const PlayerObject *p, int32_t dir, int32_t angle, int32_t dist)
{
    // Squared in 64 bits and clamped, because from a distance of 65536 upwards the square no
    // longer fits the 32-bit argument of the lane test.
    int64_t sq = static_cast<int64_t>(dist) * dist;
    return actOpponentInLane(p, dir & 0xffff, angle, static_cast<uint32_t>(sq > 0xffffffffLL ? 0xffffffffLL : sq)) !=
           0;
}

// The kick-speed solver with mode 2; the lift it settled on is read back.
int32_t solve(PlayerObject *p, int32_t dir, int32_t dist, int32_t lift, int32_t bound, int32_t *L)
{
    int32_t S = actCrossSpeedSolve(p, dir & 0xffff, dist, lift, bound, 2);
    *L = matchState.kickLift;
    return S;
}

// The kick as it is built up: direction with 65536 units to a full turn, speed, lift, and cy, the
// height of the foot's contact point. Y grows downwards, so a ball whose posY is greater than cy
// lies below the foot.
struct Kick {
    int32_t dir, S, L;
    float   cy;
};

// Leads the receiver: the distance is measured to his position 16 velocity steps on, the direction
// to a point 16 or 32 steps on, in some cases pushed further along x. receiver(p) must name a real
// player, which kindStep ensures by ruling out 0 and 255.
void passKind(PlayerObject *p, Kick &k)
{
    const PlayerObject *T = actPlayerById(receiver(p));
    float x0 = ballObject.predX[0], z0 = ballObject.predZ[0];
    float tx = T->posX + 16.0f * T->velX, tz = T->posZ + 16.0f * T->velZ;
    int32_t D = tI(mtSqrt(mtDistSqF(x0, z0, tx, tz)));
    int32_t a = acc(p);
    // Distance error in percent, narrower for a high acc. With acc 50 a free pass varies by rs(4)
    // around 100 and a bumped one by rs(11) around 120, so contact tends to overhit the pass.
    int32_t q = p->bumped != 0 ? 120 + rs((99 - a) / 5 + 2) : 100 + rs((99 - a) / 10);
    int32_t Dp = q * D / 100;
    float ahead = T->speed > 5888 - Tt(p) ? 32.0f : 16.0f;
    float lx = T->posX + ahead * T->velX, lz = T->posZ + ahead * T->velZ;
    float s = static_cast<float>(sgnSide(p));
    if (mtCpuAi.inPenaltyAreaOf(T, p->side) != 0) {
        lx += s * static_cast<float>(256 + rnd(256));
    } else if ((p->side ? -T->posX : T->posX) > 4096.0f &&
               static_cast<int64_t>(actNearestOpponentDistSqAt(p, T->posX, T->posZ)) >
                   static_cast<int64_t>(Dp) * Dp &&
               d8(p->heading, p->aimDir) <= 48) {
        int32_t e = d8(mtAngleTo(x0, z0, lx, lz), p->aimDir);
        lx += s * static_cast<float>(256 + rnd(4 * (e + 128) + 512));
    }
    k.dir = mtAngleTo(x0, z0, lx, lz) & 0xffff;
    int32_t kk = 384 + rs(a);
    int32_t r24 = rnd(24);
    int32_t B = r24 + Dp / kk - 20;
    int32_t V = tI(static_cast<float>(rnd(4)) + vy() / 752.0f);
    if (mx(p) < 6732.5f || rnd(3) == 0) {
        if (opponentInLane(p, k.dir, 12, Dp))
            V += 20 + rnd(8);
    }
    // Caps just the part that comes from the ball's flight and a blocked lane. B is added
    // afterwards, so the lift asked of the solver can pass 48.
    V = imin(V, 48);
    ballObject.scratch.spin = 0;
    k.S = solve(p, k.dir, Dp, V + B, -352, &k.L);
}

}  // namespace

// clearanceKind uses the result as a distance, for both the lane test and the speed solver. It
// depends on the direction, which therefore has to be final before the call, and it stays within 0
// to 12288.
int32_t actClearancePower(PlayerObject *p, int32_t dir)
{
    int32_t P = 7168 + rnd(1024);
    if (actDistSqToOpponentChaser(p) < 50176u && !pct(p->tackleRating))
        P = P * (8 + rnd(3)) / 10;
    int32_t a = d8(p->facing, p->heading);
    // Running through the kick adds a quarter of the speed above 4096, so 6144 adds 512. Facing
    // well away from the run costs the whole speed, or half when the heading is close to Db().
    if (a <= 32 && d8(p->heading, dir) <= 32 && p->speed > 4096)
        P += (p->speed - 4096) / 4;
    else if (a > 95)
        P -= d8(p->heading, Db()) < 41 ? p->speed / 2 : p->speed;
    return imax(imin(P, 12288), 0);
}

namespace {

void clearanceKind(PlayerObject *p, Kick &k)
{
    uint16_t m = mid(p);
    k.dir = aimW(p) & 0xffff;
    if (m == 140 && mx(p) < -9241.0f && d8(p->facing, p->aimDir) < 25)
        k.dir = p->facing;
    int32_t P = actClearancePower(p, k.dir);
    int32_t r = rnd(256);
    int32_t L0 = P / (r + 512) + 20 + rnd(12);
    if (p->bumped != 0)
        L0 += rnd(8);
    bool lofted = m == 147 || m == 148 || m == 150;
    if (lofted)
        L0 += 12 + rnd(16);
    else if (m == 160 || m == 169 || m == 173 || m == 179 || m == 800)
        L0 += rnd(16) - 4;
    int32_t f = Vb() <= 16384 ? rnd(12) : imin(32, tI(static_cast<float>(rnd(8)) + vy() / 564.0f));
    int32_t g = lofted ? Vb() / 1024 : Vb() / 2048;
    int32_t rg = rnd(g);
    L0 += rnd((f + rg) / 2);
    L0 = imin(L0, 72);
    if (mx(p) > -6732.5f && !opponentInLane(p, k.dir, 16, P) && rnd(2) != 0 && m != 134)
        L0 -= 16 + rnd(24);
    else if (ballObject.contactKind == 8 && rnd(3) != 0)
        L0 -= 8;
    k.S = solve(p, k.dir, P, L0, -352 - rnd(256), &k.L);
    // Lift above 16 is paid for in speed: lift 30 with rnd(3) at 0 costs 8 * 14 * 188 / 14 = 1504.
    // The floor comes last so that this cost cannot push the speed under 6144.
    if (k.L > 16)
        k.S += (rnd(3) + 8) * (16 - k.L) * 188 / 14;
    k.S = imax(k.S, 6144);
}

// Plays a short kick: the distance to the point at x 10649, z 0 on the attacked side is squeezed
// into 1024 to 2048 before the solve. The lift asked for may be negative; E 2048, W 0 and r24 10
// give -12.
void boxKind(PlayerObject *p, Kick &k)
{
    k.dir = aimW(p) & 0xffff;
    float s = static_cast<float>(sgnSide(p));
    int32_t E = tI(mtSqrt(mtDistSqF(p->posX, p->posZ, s * 10649.0f, 0.0f)));
    E = imax(imin(E, 2048), 1024);
    int32_t r24 = rnd(24);
    int32_t W = vy() > 0.0f ? tI(vy() / 752.0f) : tI(-vy() / 376.0f);
    W = imin(W, 20);
    k.S = solve(p, k.dir, E, W + r24 + E / 1024 - 24, -352 - rnd(256), &k.L);
    k.S += rs(k.S / 8);
    if (p->bumped != 0) {
        rs(8);
        k.S += rs(1024);
    }
}

void otherKind(PlayerObject *p, Kick &k)
{
    k.dir = aimW(p) & 0xffff;
    int32_t e, dd;
    if (mx(p) > -2048.0f && rnd(2) != 0) {
        e = 2048 + rs(1024);
        int32_t r = rnd(256);
        dd = e / (r + 512) + rnd(32) - 24;
    } else {
        e = 4096 + rs(512);
        int32_t r = rnd(256);
        dd = e / (r + 512) + rnd(20) - 12;
    }
    k.S = solve(p, k.dir, e, dd, -352 - rnd(256), &k.L);
    int32_t j = rs(k.S / 8);
    int32_t b = rnd(4);
    if (opponentInLane(p, k.dir, 12, e))
        b += 24 + rnd(8);
    k.L += b;
    // The lift just added costs speed: b 24 with rnd(8) at 4 takes off 8 * 24 * 188 / 16 = 2256.
    k.S += j + (rnd(8) + 4) * b * (-188) / 16;
    k.S = imax(k.S, 8192);
    if (k.L < 16)
        k.L += imin(16, tI(vy() / 564.0f));
    // With the ball predicted more than 8 below the foot, lift is cut to 8 and each step removed
    // also takes 94 off the speed, so lift 20 loses 1128. This follows the floor of 8192, so the
    // final speed can be lower.
    if (ballObject.predY[0] > k.cy + 8.0f && k.L > 8) {
        k.S += (k.L - 8) * (-188) / 2;
        k.L = 8;
    }
}

// The ball lies more than 16 below the contact point: a low lift.
void lowContact(Kick &k)
{
    if (ballObject.posY > k.cy + 16.0f && k.L > 12) {
        k.L = 12;
        k.S += 1024;
    }
}

void steepBall(Kick &k)
{
    // One step of lift equals 188 of vertical speed, and the exchange keeps that rate. For vy()
    // 7520 and rnd(30) at 0 the new lift is 28; a kick that had lift 10 loses 18 * 188 = 3384 of
    // speed, and one that had more than 28 gains.
    if (vy() > 6016.0f) {
        int32_t t = imin(56, tI(static_cast<float>(70 + rnd(30)) * vy() / 18800.0f));
        k.S += (k.L - t) * 188;
        k.L = t;
    }
}

bool listed(int32_t m, std::initializer_list<int32_t> ids)
{
    for (int32_t v : ids)
        if (v == m)
            return true;
    return false;
}

// a is the gap between facing and heading, v the running speed. Running the way he faces raises
// the cap and running backwards lowers it: at v 5120 it is 23552 for a 0 and 15872 for a 128. The
// lift is cut first because actKickSpeedByBall weighs speed and lift together.
void rule135(PlayerObject *p, Kick &k, int32_t a, int32_t v, bool only135)
{
    if (only135)
        k.L -= 8;
    int32_t cap = a <= 64 ? 20992 + (64 - a) * v / 128 : 20992 - (a - 64) * v / 64;
    k.S = imin(actKickSpeedByBall(p, k.S, k.L, 6144, 10240), cap);
    lowContact(k);
}

void rule123(PlayerObject *p, Kick &k, int32_t a, int32_t v)
{
    k.L = imax(imin(k.L, 64), 24);
    // Applied after the clamp, so a steep ball can force more than 64: vy() 18800 gives lift 80.
    if (static_cast<float>(k.L) < vy() / 235.0f)
        k.L = tI(vy() / 235.0f);
    rule135(p, k, a, v, false);
}

void rule139(PlayerObject *p, Kick &k)
{
    k.S = imin(k.S, 19456);
    if (P288(p))
        k.S = R(p, k.S, 800);
    k.S = actKickSpeedByBall(p, k.S, k.L, 8192, 10240);
}

// The motion's own bounds on the speed and lift.
void motionRules(PlayerObject *p, Kick &k)
{
    int32_t m = mid(p);
    int32_t v = p->speed;
    int32_t a = d8(p->facing, p->heading);
    float by = ballObject.posY, y0 = ballObject.predY[0];
    // Combined vertical and other speed of the ball in the first predicted frame. Motions 147 to
    // 150 turn it straight into lift and drop the lift the kind had chosen.
    int32_t pv0 = iabs(ballObject.predVert[0]) + ballObject.predSpeed[0];
    if (listed(m, {122, 124, 125, 129, 133, 134, 140, 141, 142, 143, 145, 153, 592})) {
        k.L = imin(k.L, 80);
        int32_t cap = P256(p) ? k.S * (900 + rnd(pw1(p) + pw2(p)) / 2) / 1000 : 23552;
        // base is how far the kick may exceed the speed the ball allows. An acc of 70 gives 7544,
        // and running at 5120 with a 0 adds 512 + 64 * 4096 / 32 = 8704. Between a 17 and 32 the
        // run changes nothing.
        int32_t base = (m == 129 ? 3072 : 6144) + 20 * acc(p);
        if (a <= 16 && v > 1024)
            base += 512 + (64 - a) * (v - 1024) / 32;
        if (a > 32)
            base -= 2048 + (a - 32) * v * 28 / (4352 - Tt(p));
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, base, 8192), cap);
        lowContact(k);
    } else if (m == 123 || m == 170) {
        rule123(p, k, a, v);
    } else if (m == 148) {
        k.L = pv0 / 288;
        rule123(p, k, a, v);
    } else if (m == 135) {
        rule135(p, k, a, v, true);
    } else if (m == 128 || m == 151 || m == 152) {
        int32_t cap = P288(p) ? R(p, k.S, 800) : 23552;
        cap -= dfull(k.dir, p->heading) / 22;
        k.S = imin(k.S, cap);
        if (Vb() > 12288 && k.S > Vb())
            k.S = Vb();
        lowContact(k);
    } else if (m == 147) {
        k.L = pv0 / 640;
        // Motion 147 has its direction bounded here, since actKickDirByMotion returns it
        // unchanged.
        int32_t nat = p->facing - msign(p) * 3072;
        k.dir = toward(nat, k.dir, 4096);
        int32_t cap = a <= 32 ? 22220 + (64 - a) * v / 32 : 17100 - (a - 32) * v / 48;
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, 8192, 8192), cap);
        lowContact(k);
        // Comes after the cap, so the cap limits the speed before it is exchanged for lift.
        steepBall(k);
    } else if (m == 149 || m == 150) {
        k.L = pv0 / 640 + 16;
        // Half the gap between kick and heading counts as extra turn: a 20 with a gap of 40 makes
        // 40, which moves the kick to the lower cap.
        int32_t a2 = a + d8(k.dir, p->heading) / 2;
        int32_t cap = a2 <= 32 ? 22220 + (64 - a2) * v / 32 : 19148 - (a2 - 32) * v / 64;
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, 8192, 8192), cap);
        lowContact(k);
        steepBall(k);
    } else if (m == 139 || m == 146 || m == 179) {
        rule139(p, k);
    } else if (m == 167 || m == 359) {
        if (by > k.cy && k.L > 0)
            k.L = 0;
        rule139(p, k);
    } else if (listed(m, {137, 138, 168, 169, 172, 173, 800, 868})) {
        int32_t cap = P288(p) ? R(p, k.S, 800) : 20992;
        int32_t base = a <= 32 ? 7168 + (32 - a) * v / 64 : 6144 - (a - 32) * v / 128;
        base = imax(base, 8192);
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, base, 8192), cap);
        lowContact(k);
    } else if ((m >= 158 && m <= 163) || listed(m, {165, 166, 869, 870, 871})) {
        k.S = imax(imin(k.S, 23552), 14336);
        if (P288(p))
            k.S = R(p, k.S, 800);
        if (by > k.cy + 8.0f && k.L > 0)
            k.L = 0;
        // An almost flat kick starts from the first predicted height when that is higher than the
        // ball; smaller Y is higher.
        if (k.L < 4 && y0 < by)
            ballObject.posY = y0;
        k.S = actKickSpeedByBall(p, k.S, k.L, v + 5120, 10240);
    } else if (m == 174) {
        k.L = imin(k.L, 32);
        if (d8(p->facing, k.dir) <= 32)
            k.S += v;
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, 8192, 10240), 20480);
        if (k.L < 4 && y0 + 8.0f < by)
            ballObject.posY = y0;
    } else if (m == 175 || m == 176) {
        k.L = imin(k.L, 8);
        k.S = imin(actKickSpeedByBall(p, k.S, k.L, 8192, 10240), 15360);
        if (k.L < 4 && y0 < by)
            ballObject.posY = y0;
    } else if (m == 177 || m == 178) {
        k.S = imin(k.S, 16384);
        k.S = actKickSpeedByBall(p, k.S, k.L, 8192, 10240);
    } else if (m == 766) {
        k.L = imin(k.L, -4);
        k.S = actKickSpeedByBall(p, imin(k.S, 12288), k.L, -2048, 10240);
    } else {
        // No first-time contact motion falls outside these lists; one that
        // does strikes at the rule's own speed.
#ifndef NDEBUG
        std::fprintf(stderr, "first-time kick with motion %d outside the motion rules\n", m);
#endif
        k.S = 65536;
    }
}

// The kind of strike: a pass to his receiver, a clearance, a strike in the
// attacking penalty zone or a kick anywhere else.  True for a pass.
bool kindStep(PlayerObject *p, Kick &k)
{
    // Set before the branches, because otherKind here and motionRules later compare ball heights
    // with it. A receiver takes precedence over the clearance states.
    k.cy = matchState.contactPointY;
    uint8_t rc = receiver(p);
    if (rc != 0 && rc != 255) {
        passKind(p, k);
        return true;
    }
    if (p->actState == ACT_ST_HIGH_BALL_CLEAR || p->actState == ACT_ST_RUN_ON_CLEAR)
        clearanceKind(p, k);
    else if (mx(p) > 9241.0f)
        boxKind(p, k);
    else
        otherKind(p, k);
    return false;
}

}  // namespace

// Gives the kind's bare values, without the errors and motion bounds and without kicking. It is
// not a pure query: it uses up random draws, and a pass clears the spin of the scratch ball. A
// later actFirstTimeKick draws anew and may differ.
ActFirstKick actFirstTimeKickByKind(PlayerObject *p)
{
    Kick k{};
    kindStep(p, k);
    return {k.dir, k.S, k.L};
}

void actFirstTimeKick(PlayerObject *p)
{
    Kick k{};
    if (!kindStep(p, k)) {
        // A kick that is not a pass loses speed as it turns away from the facing: a gap of 128
        // keeps 768/896, about 86 percent.
        k.S = static_cast<int32_t>(static_cast<uint32_t>(k.S) * 768u /
                                   static_cast<uint32_t>(d8(p->facing, k.dir) + 768));
        if (ballObject.posY <= k.cy + 32.0f && k.L < 32) {
            int32_t r = rnd(12);
            k.L += r;
            k.S -= 32 * r;
        }
    }
    // The error goes in first and the motion's bound is applied to the result. motionRules has to
    // follow, as some of its caps compare the final direction with the heading.
    k.dir = actKickDirByMotion(p, actKickDirError(p, k.dir));

    int32_t m = mid(p);
    if (!listed(m, {123, 124, 135, 147, 148, 170, 766})) {
        // Half the ball's predicted height above the foot serves as the least lift: 40 above gives
        // 20. For a ball level with the foot or below it, with vy() positive, the same value
        // becomes a ceiling.
        int32_t h = tI((k.cy - ballObject.predY[0]) / 2.0f);
        if (h > 8 && k.L < h)
            k.L = h;
        if (h <= 0 && vy() > 0.0f && k.L > h)
            k.L = h;
    }
    motionRules(p, k);

    int32_t spin = -rnd(4096);
    // Reads the final lift, so it belongs after motionRules: a rising kick keeps negative spin, a
    // flat or sinking one gets half the amount with the sign turned.
    if (k.L <= 0)
        spin = -(spin / 2);
    ballObject.spin = spin;
    ballObject.curveSide = static_cast<uint8_t>(static_cast<uint16_t>(p->facing - k.dir) <= 0x8000 ? 1 : 0);
    ballObject.curveCount = static_cast<uint16_t>(48 + rnd(48));
    ballKick(p, k.dir & 0xffff, k.S, k.L, 0);
    ballObject.state = BALL_TOUCHED;
    ballObject.touchLock = 4;
    ballObject.contactSkip = 3;
    matchState.touchCount = static_cast<int16_t>(-(d8(p->facing, Db()) / 16));
    mtEffectCue(3);
    ballLandingPointPublish();
    ballContactKindSet(8);
    afterKick(p) = 1;
    if (m == 123 || m == 135 || m == 148)
        p->targetFacing = static_cast<uint16_t>(p->facing + msign(p) * 0x3000);
    else if (m != 139 && m != 151 && m != 152)
        p->targetFacing = static_cast<uint16_t>(k.dir);
}

// Adds a random error, then passes the result through actKickDirTowardBall. For motion 148 the
// ball's height sets the spread in place of pressure: predicted 16 or more above the foot, it
// draws from 4096, otherwise from 8192.
int32_t actKickDirError(PlayerObject *p, int32_t dir)
{
    int32_t m = mid(p);
    int32_t spread;
    if (m == 123 || m == 124 || m == 135 || m == 150)
        spread = P256(p) ? 8192 : 4096;
    else if (m == 148)
        spread = matchState.contactPointY - 16.0f >= ballObject.predY[0] ? 4096 : 8192;
    else
        spread = P256(p) ? 2048 : 1024;
    dir += rs(spread);
    return actKickDirTowardBall(p, dir & 0xffff);
}

int32_t actKickDirTowardBall(PlayerObject *p, int32_t dir)
{
    // Within 32 units of the foot the line from foot to ball is not used and the direction stays
    // as it is.
    if (mtDistSqF(matchState.contactPointX, matchState.contactPointZ, ballObject.posX, ballObject.posZ) <= 1024.0f)
        return dir & 0xffff;
    mtPlayerBonePosition(p, 16);
    int32_t line = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.posX, ballObject.posZ);
    return toward(line, dir, 0x2000);
}

// Gives each motion a natural direction relative to the facing, mirrored by msign, and a deviation
// from it. With facing 0x4000 and s 1, motion 125 has its natural direction at 0x2800 and a
// deviation of 0x1000. A motion missing from the lists ignores the wanted direction and kicks
// along the facing.
int32_t actKickDirByMotion(PlayerObject *p, int32_t dir)
{
    int32_t m = mid(p);
    int32_t f = p->facing, s = msign(p);
    int32_t nat, dev;
    if (m == 122 || m == 144) {
        nat = f, dev = 0x1200;
    } else if (m == 123) {
        nat = f + 0x8000, dev = 0x1000;
    } else if (m == 124) {
        nat = f - s * 0x5000, dev = 0x0c00;
    } else if (listed(m, {125, 138, 142, 159, 162, 166, 172, 175, 178, 516, 592, 870})) {
        nat = f - s * 0x1800, dev = 0x1000;
    } else if (listed(m, {126, 127, 139, 160, 163, 173, 176, 179, 800})) {
        nat = f - s * 0x2000, dev = 0x2800;
    } else if (listed(m, {128, 133, 151, 168, 169, 868})) {
        nat = f, dev = 0x2000;
    } else if (listed(m, {129, 143, 153, 943})) {
        nat = f - s * 0x3400, dev = 0x1400;
    } else if (m == 134) {
        nat = f - s * 0x4000, dev = 0x2000;
    } else if (listed(m, {135, 146, 148, 170})) {
        nat = f + 0x8000, dev = 0x1800;
    } else if (m == 137 || m == 177) {
        nat = f, dev = 0x3000;
    } else if (m == 140) {
        int32_t d = toward(f, dir, 0x2000);
        if (p->speed > 5120)
            d = toward(p->heading, d, 0x2000);
        return d;
    } else if (m == 141) {
        nat = f + s * 0x5800, dev = 0x1800;
    } else if (m == 145 || m == 871) {
        nat = f - s * 0x3800, dev = 0x1800;
    } else if (m == 150) {
        nat = f - s * 0x2800, dev = 0x0c00;
    } else if (listed(m, {152, 167, 359})) {
        nat = f - s * 0x2800, dev = 0x2800;
    } else if (listed(m, {158, 161, 165, 174, 869})) {
        nat = f, dev = 0x1000;
    } else if (m == 496 || m == 498) {
        nat = f + s * 0x1000, dev = 0x1000;
    } else if (m == 766) {
        nat = f, dev = 0x1c00;
    } else if (m == 147 || m == 149) {
        return dir & 0xffff;
    } else {
        return f;
    }
    return toward(nat & 0xffff, dir, dev);
}

// Holds the kick's speed in a band around k, a speed derived from the incoming ball and kept
// within 6144 to 14336. base sets the room above k and shrinks under pressure; margin sets the
// room below. Inside the band S comes back unchanged.
int32_t actKickSpeedByBall(PlayerObject *p, int32_t S, int32_t L, int32_t base, int32_t margin)
{
    if (P256(p))
        base = base * (pw1(p) + 900) / 1000;
    int32_t k = tI((static_cast<float>(Vb()) + vy() / 4.0f) * 0.6f);
    int32_t e = d8(p->heading, Db());
    if (e < 64)
        k = k * ((e + 192) / 3) / 64;
    k = imax(imin(k, 14336), 6144);
    int32_t o = 188 * L;
    int32_t r = L > 0 ? S + o : S - o / 2;
    int32_t hi = k + base;
    // Speed and lift are judged together. With k 7200, base 8192, S 20000 and L 20, r is 23760
    // against a limit of 15392, so the result is 15392 - 3760 / 3 = 14139.
    if (r > hi)
        return L > 0 ? hi - o / 3 : hi + o / 4;
    if (r + margin < k)
        return k - margin;
    return S;
}
