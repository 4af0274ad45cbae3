// The cross strike: at the contact frame of a cross motion the ball is
// kicked toward the target point, at a target height that depends on the
// receiver, with a speed found by the flight solver, a lift, spin and curl,
// and an aim error.  The cross kind is the count of presses kept in kickKind
// (0 lofted to the receiver, 1 lower, 2 or more driven low to the far side);
// outside open play it is drawn here.
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/present/sound.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"

using namespace stb;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rndS(int32_t n) { return mtRandomSigned(n); }
int32_t pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)); }
// The index is shifted by one: S(p, 2, 21, 40) reads ability 3, the same one that crossSkill reads
// when the target is chosen.
int32_t S(const PlayerObject *p, int32_t w, int32_t b, int32_t f) { return actAbility(p, w + 1, b, f); }
int32_t C(const PlayerObject *p) { return S(p, 2, 21, 40); }   // the cross ability
int32_t power(const PlayerObject *p) { return S(p, 3, 0, 50); }
uint32_t footFlag(const PlayerObject *p) { return (actAbilityWord(p, 7) >> 21) & 1u; }
// The flag is a single bit, so the comparison relies on mirror holding just 0 or 1.
bool preferredFoot(const PlayerObject *p) { return p->motion->mirror == footFlag(p); }
float sgn(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
bool corner() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER; }
bool isIn(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}
int32_t clampI(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
// Measured from the predicted ball position, not the present one, because the strike moves the
// ball there before it is kicked.
int32_t distToTarget(float tx, float tz)
{
    return tI(mtSqrt(mtDistSqF(ballObject.predX[0], ballObject.predZ[0], tx, tz)));
}
// Whole distance to the target, drawn longer or shorter by the error e.
int32_t spreadLength(const PlayerObject *p, int32_t dist, int32_t e)
{
    // The error works in 256ths of the distance: a draw of 16 turns 8000 into 8500. At ability 99
    // the skill part vanishes and only the rnd(e / 2) part is left as the bound.
    return dist * (rndS((99 - C(p)) * e / 200 + rnd(e / 2)) + 256) / 256;
}

// The target height of step 1.
int32_t targetHeight(PlayerObject *p)
{
    // Heights are negative upward, so -544 is higher than -384. The spread around each base height
    // shrinks to nothing as the ability nears 99.
    int32_t c99 = 99 - C(p);
    if (p->act.passReceiver != 0) {
        PlayerObject *r = actPlayerById(p->act.passReceiver);
        int32_t c;
        // 0x240000 is 1536 squared. With an opponent that close to the receiver, or in two draws
        // of three, the narrow spread c99 / 2 is used. Otherwise it is four times as wide, around
        // a base drawn from -448 to -575.
        if (rnd(3) != 0 || actNearestOpponentDistSqAt(r, r->posX, r->posZ) < 0x240000u)
            c = rndS(c99 / 2) + actScaleByHeight(r, -544);
        else {
            c = rndS(c99 * 2);
            c -= rnd(128) + 448;
        }
        return actScaleByHeight(r, c);
    }
    if (inPlay())
        return rndS(c99 * 16 / 10) - 384;
    int32_t y = rndS(c99 * 2);
    return y - rnd(128) - 480;
}

// The curl of kinds 0 and 1: a curled cross with the preferred foot.
void curl(PlayerObject *p, int32_t lift)
{
    // The ability draw stands last, so no random number is spent when another condition already
    // rules the curl out. On this return curveCount keeps the value it had, and kind0 still reads
    // it for the spin.
    if (!(preferredFoot(p) && p->act.word2 <= 0x4800 && mid(p) != 676 && !actUnderPressure(p) && pct(C(p))))
        return;
    mtSetPieceAccuracy(p);
    actCurveByPower(p, 30720, lift);
    if (inPlay()) {
        // Away from the goal line in open play a curl may be cut to seven tenths: 50 frames become
        // 35. Outside play it is lengthened instead: 50 become 70, plus 8 to 15.
        if (sgn(p) * p->posX < 9241.0f && pct(S(p, 4, 21, 50) - 30))
            ballObject.curveCount = static_cast<uint16_t>(ballObject.curveCount * 7 / 10);
    } else {
        ballObject.curveCount = static_cast<uint16_t>(ballObject.curveCount * 7 / 5 + rnd(8) + 8);
    }
}

// The kick as it is built up: G is the direction, h the speed, o the lift and f the spin given to
// the ball, with tx and tz the point aimed at. The kind functions fill in h, o and f, and the
// strike then limits or alters them before ballKick.
struct Cross {
    int32_t G, h, o, f;
    float tx, tz;
};

void kind0(PlayerObject *p, Cross &c, int32_t e, int32_t y)
{
    // The solver starts its search at this length, so the clamp to 3072 and 14336 also bounds the
    // first speed tried.
    int32_t L = clampI(spreadLength(p, distToTarget(c.tx, c.tz), e), 3072, 0x3800);
    int32_t d;
    if (inPlay()) {
        // The held button takes power out of the lift formula, which makes the cross higher. See
        // the numbers at the formula below.
        if (p->inputHeld & ACT_IN_MOD_B)
            d = 0;
        else
            d = preferredFoot(p) ? power(p) : power(p) * 256 / weakFoot(p, 256);
    } else {
        int32_t m = d8(ballObject.direction, p->aimDir);
        // m runs from 64 to 112, so a ball coming from well off the aim counts as more power.
        // Power 80 with m at 112 gives 120 * 112 / 64 = 210.
        m = m < 48 ? m + 64 : 112;
        d = power(p) * 3 / 2 * m / 64;
    }
    int32_t K = rnd(5) + (99 - power(p)) / 20;
    // More power means less lift. With L at 8000 and a factor of 14, d = 0 adds 11200 / 320 + 20 =
    // 55, while d = 80 adds 11200 / 360 - 2 + 20 = 49.
    K += L * (rnd(4) + 14) / 10 / (d / 2 + 320) - d / 40 + 20;
    K = clampI(K, 32, 96);
    int32_t spin = -rnd(1024) - 3072;
    if (p->act.word2 <= 9216)
        spin += 2048;
    curl(p, K);
    // Must follow curl(), which may change the frame count. The fewer the curl frames, the further
    // the spin is moved up from its negative start: with none, by 2304 to 2976.
    if (ballObject.curveCount < 96)
        spin += (rnd(8) + 24) * (96 - ballObject.curveCount);
    // The solver takes its spin from scratch when it starts, so the value has to be stored before
    // the call.
    ballObject.scratch.spin = spin;
    c.f = spin;
    c.h = actMaxInt(actCrossSpeedSolve(p, c.G, L, K, y, 0), 0x3000);
    // Read back after the solve, because the solver may settle on one unit more lift than K.
    c.o = matchState.kickLift;
    mtEffectCue(2);
}

void kind1(PlayerObject *p, Cross &c, int32_t e)
{
    int32_t L = clampI(spreadLength(p, distToTarget(c.tx, c.tz), e), 3072, 0x3800);
    // Lift from length alone: 7040 / 352 + 18 = 38. The next line only raises it, by a larger
    // share for a weaker crosser, before the clamp to 32 and 64.
    int32_t M = L / (rnd(64) + 352) + 18;
    M = M * (rnd((99 - C(p)) / 5 + 24) + 256) / 256;
    M = clampI(M, 32, 64);
    curl(p, M);
    c.h = actCrossSpeedSolve(p, c.G, L, M, -320, 5);
    c.o = matchState.kickLift;
    mtEffectCue(2);
    c.f = -rnd(1024) - 1024;
}

// Driven low toward the far side.
void kind2(PlayerObject *p, Cross &c, int32_t e)
{
    // The driven cross has its own target; the curl aims at it too.
    actCrossDrivenTarget(p, &c.tx, &c.tz);
    // The target has just been replaced, so the direction found in actCrossStrike no longer holds
    // and is taken again.
    c.G = mtAngleTo(ballObject.predX[0], ballObject.predZ[0], c.tx, c.tz);
    int32_t L = actMaxInt(spreadLength(p, distToTarget(c.tx, c.tz), e), 3072);
    c.f = -rnd(1024) - 512;
    c.h = actKickSpeedForDistance(p, L, p->kickBoost * (rnd(20) + 60) / 100, c.f);
    // At most 20, against at least 32 for the other two kinds, which keeps the driven ball low.
    c.o = actMinInt(actKickLiftForDistance(p, L, 384), 20);
    mtEffectCue(3);
    // Presses above 2 are folded into 2, the value actCrossAftermath tests for a driven cross. The
    // strike's own copy of the kind keeps the higher count.
    p->act.kickKind = 2;
    p->act.passTargetZ = c.tz;
}

}  // namespace

void actCrossDrivenTarget(const PlayerObject *p, float *x, float *z)
{
    // The z goes to the other half from the player. The x lies 128 to 383 behind him, but never
    // less deep than sx, so a cross from far out is still driven to at least 10649.
    float s = sgn(p);
    *z = p->posZ > 0.0f ? -2344.0f : 2344.0f;
    int32_t sx = 10649 + rnd(512);
    *x = p->posX - s * static_cast<float>(rnd(256) + 128);
    if (s * *x < static_cast<float>(sx))
        *x = s * static_cast<float>(sx);
}

// Expects passTargetX, passTargetZ and passReceiver to be filled in before the contact frame. The
// order is fixed: kind and error first, then length, lift and speed, then direction and speed
// limits, and last the kick with its aftermath.
void actCrossStrike(PlayerObject *p)
{
    Cross c{};
    c.tx = p->act.passTargetX;
    c.tz = p->act.passTargetZ;
    int32_t y = targetHeight(p);
    c.G = mtAngleTo(ballObject.predX[0], ballObject.predZ[0], c.tx, c.tz);
    int32_t c99 = 99 - C(p);
    // Outside play the press count is overwritten. Ability 99 gives the lower cross one draw in 12
    // and ability 59 one in 8; a corner is always lofted.
    if (!inPlay())
        p->act.kickKind = !corner() && rnd(12 - c99 / 10) == 0 ? 1 : 0;
    actKickFlightTuning(p, c.G, d8(p->facing, c.G));
    if (mid(p) == 254 && d8(p->facing, c.G) <= 16)
        ballObject.curveSide = static_cast<uint8_t>(p->motion->mirror ^ 1);
    uint8_t keptSide = ballObject.curveSide;   // the curl replaces only the frames
    int32_t e;
    if (inPlay()) {
        e = c99 * 4 / 10;
        if (!preferredFoot(p))
            e = weakFoot(p, e);
        if (actUnderPressure(p))
            e += 32;
    } else {
        e = (99 - S(p, 5, 20, 50)) / 3 + 3;
    }
    int32_t plain = e;
    int32_t kind = p->act.kickKind;
    int32_t run = tired(p, 6400);
    // A fast approach costs accuracy, one unit of error for each 64 above the limit: 7040 against
    // 6400 adds 10. The lower cross is exempt.
    if (kind != 1 && p->act.shotStartSpeed > run)
        e += (p->act.shotStartSpeed - run) / 64;
    if (kind == 0)
        kind0(p, c, e, y);
    else if (kind == 1)
        kind1(p, c, plain);
    else
        kind2(p, c, e);
    // Taken after the kind function, so the ball gets the curl frames chosen there, whatever the
    // calls in between leave behind.
    uint16_t keptFrames = ballObject.curveCount;

    int32_t v;
    if (inPlay()) {
        v = kind >= 2 ? 0x8000 : power(p) * 20 + 30720;
        // The direction must get its error first, since the speed cap on the next line falls with
        // the angle between the facing and the final direction.
        c.G = actCrossDirection(p, c.G);
        v -= 32 * d8(c.G, p->facing);
    } else {
        c.G += rndS(1980 - 20 * S(p, 5, 20, 50));
        v = (512 - d8(c.G, p->facing)) * 64;
    }
    // Replaces the cap worked out above, so a corner loses no speed for the angle to the kicker's
    // facing.
    if (corner())
        v = power(p) * 20 + 0x8000;
    int32_t I = actMinInt(c.h, v);
    // A failed ability draw slows a cross struck well off word7. With w at 64 the speed is scaled
    // by 240 / 256, so 25600 becomes 24000.
    if (!pct(C(p) + 20)) {
        int32_t w = d8(p->act.word7, c.G);
        if (w > 47)
            I = I * (256 - w / 4) / 256;
    }
    int32_t m = mid(p);
    // Some motions cannot carry the full speed or lift. These limits come after the solver, so a
    // limited cross can fall short of the solved flight.
    if (isIn(m, {15, 268, 465, 502, 862, 875, 952, 965, 966, 967, 969, 970})) {
        I = actMinInt(I, 25600);
    } else if (m == 18) {
        I = actMinInt(I, 0x4000);
        c.o = actMaxInt(c.o, 64);
    } else if (m == 247 || m == 488) {
        I = actMinInt(I, S(p, 3, 7, 30) * 40 + 0x7200);
    } else if (m == 676) {
        c.o = actMinInt(c.o, 56);
    }
    int32_t K = actClampKickDirection(p, c.G);
    ballObject.spin = c.f;
    ballObject.curveCount = keptFrames;
    ballObject.curveSide = keptSide;
    // In open play an unhindered player gets two chances, at C and at C - 20, and a bumped one
    // only the second. Outside play there is a single draw at C + 20.
    bool compensate = (inPlay() && !p->bumped && pct(C(p))) || pct(C(p) + (inPlay() ? -20 : 20));
    if (compensate) {
        int64_t D = mtDistSq(tI(ballObject.predX[0]), tI(ballObject.predZ[0]), tI(c.tx), tI(c.tz));
        K = actCurlAimCompensate(p, K, I, c.o, D);
    } else {
        // Without compensation the aim is moved by at least 256 to the side given by curveSide.
        int32_t k = rnd(3 * C(p)) + 256;
        K += ballObject.curveSide ? -k : k;
    }
    // Direction and distance were measured from this predicted point, so the ball has to be put
    // there before the kick.
    ballObject.posX = ballObject.predX[0];
    ballObject.posY = ballObject.predY[0];
    ballObject.posZ = ballObject.predZ[0];
    ballKick(p, static_cast<uint16_t>(K), clampI(actMinKickSpeed(p, I), 10240, 40960), c.o, 0);
    ballContactKindSet(3);
    mtOffsideMarkOnPass(p);
    // Set before the aftermath, which puts the count back to 0 for a driven cross.
    matchState.touchCount = static_cast<int16_t>(-3 - rnd(4));
    actCrossAftermath(p);
    ballObject.touchLock = 3;
    ballObject.state = BALL_TOUCHED;
    ballObject.kindCountdown = 1;
    if (kind < 2)
        ballLandingPointPublish();
    p->ballTouchState = 3;
}

// Returns a with an error added, wrapped to 16 bits. The width w sums parts for a fast approach,
// the weaker foot, pressure and the turn away from the facing, and most of them shrink with the
// cross ability.
int32_t actCrossDirection(PlayerObject *p, int32_t a)
{
    int32_t c = C(p);
    int32_t b;
    if (p->act.shotStartSpeed > tired(p, 6912))
        b = 1444 - 12 * c;
    else
        b = mid(p) == 676 ? 2048 : 0;
    if (!preferredFoot(p))
        b += actAbilityExtra(p, 2048) + 512;
    if (actUnderPressure(p))
        b += 2014 - 10 * c;
    // A better crosser loses less by turning: at ability 80 the divisor is 24, so a difference of
    // 4800 adds 200.
    int32_t f = mtAngleDiff(p->facing, a) / (c / 5 + 8);
    // Aiming off the opponent best placed on the line of the cross: the team
    // AI's chaser search, which leaves the pair in sideChasers.
    int32_t o = (p->side & 1) ^ 1;
    bool dodge = p->act.shotStartSpeed < tired(p, 6400) && rnd(3) != 0;
    if (dodge) {
        mtTeamAi.findChasers(o, p->posX, p->posZ, a, 8, 0x100000u);
        // The search runs only when the speed test and the draw allow it, and its result must be
        // read at once, as sideChasers is shared by other searches.
        dodge = matchState.sideChasers[o][0] != MT_NO_ACTOR;
    }
    if (dodge) {
        PlayerObject *x = actPlayerById(matchState.sideChasers[o][0]);
        int32_t g = angleTo(p, x->posX, x->posZ);
        int32_t t = rnd(10 * c) + 2048;
        // Turns away from the opponent: with a at 1000 and g at 3000 he lies on the rising side,
        // so t is taken off.
        a += static_cast<uint16_t>(g - a) <= 0x8000 ? -t : t;
    }
    int32_t w = static_cast<int16_t>(b + f + (99 - c) * 10);
    if (mid(p) == 676)
        w = w * (rnd(256) + 384) / 256;
    // At speed and well off the run, three draws in four put the whole error on the side of the
    // heading: with heading 0 and a at 0x3000 the result can only be smaller than a. Otherwise the
    // error falls to both sides.
    if (p->speed > tired(p, 6400) && rnd(4) != 0 && d8(a, p->heading) > 31)
        return static_cast<uint16_t>(static_cast<uint16_t>(a - p->heading) <= 0x8000 ? a - rnd(w) : a + rnd(w));
    return static_cast<uint16_t>(a + rndS(w));
}

// Finds the kick speed by trial: the flight is simulated over dist with rising speeds until the
// ball still has about speed d when it gets there. Leaves the lift in matchState.kickLift and
// overwrites ballObject.scratch, whose spin the caller must supply.
int32_t actCrossSpeedSolve(PlayerObject *p, int32_t dir, int32_t dist, int32_t lift, int32_t y, int32_t kind)
{
    matchState.kickLift = lift;
    int32_t c = C(p);
    int32_t d;
    auto draw = [&]() { return rnd(c + 99) * power(p) / 200; };
    BallFields &s = ballObject.scratch;
    if (kind > 5) {
        d = lift;
    } else if (kind == 1) {
        d = 8192;
    } else if (kind == 2) {
        int32_t a = S(p, 4, 7, 50);
        d = rnd(10 * a) + 30 * a + 9216;
        // 0x1000000 is 4096 squared and 0x240000 is 1536 squared. Being near that goal point or an
        // opponent asks for a faster arrival, up to 12800 in all.
        if (mtDistSq(tI(s.posX), tI(s.posZ), tI(sgn(p) * 13465.0f), 0) < 0x1000000)
            d += rnd(512) + 1024;
        if (actNearestOpponentDistSqAt(p, s.posX, s.posZ) < 0x240000u)
            d += rnd(512) + 2048;
        d = actMinInt(d, 12800);
    } else if (kind == 3) {
        d = actMinInt(dist / 2 + draw() * 40 + 0x3400, 0x4200);
    } else if (kind == 5) {
        d = actMinInt(dist + draw() * 40 + 0x3400, 0x4800);
    } else {
        d = draw() * 30 + (kind == 4 ? 10240 : 0x5800);
    }
    if (kind != 1 && kind != 2 && kind <= 5 && !preferredFoot(p))
        d = d * 256 / ((weakFoot(p, 256) + 256) / 2);

    // The vertical speed starts at the lift's and (not for kind 4) loses 188
    // more on every iteration but each eighth; those iterations settle on
    // one unit more lift.
    int32_t spin = s.spin;
    int32_t speed = dist;
    int32_t f = lift;
    int32_t vert = lift * -188;
    // Kept squared in 64 bits, so the distance test needs no root and a long cross cannot
    // overflow.
    int64_t reach = static_cast<int64_t>(dist) * dist;
    float x0 = ballObject.predX[0], z0 = ballObject.predZ[0];
    for (int32_t i = 0;; i++) {
        // Both conditions are needed to give up, so a slow start may run past 64 trials. The speed
        // grows on each trial, by 768 at ability 99, which brings the end about.
        if (i >= 64 && speed > 0x8fff)
            return speed;   // planLift stays the lift asked
        f = lift;
        if (kind != 4 && i % 8 != 0) {
            vert -= 188;
            f = lift + 1;
        }
        s.posX = x0;
        s.posY = ballObject.predY[0];
        s.posZ = z0;
        s.direction = static_cast<uint16_t>(dir);
        s.curveCount = 0;
        s.curveSide = 0;
        s.speed = speed;
        s.spin = spin;
        s.vertSpeed = static_cast<float>(vert);
        s.state = BALL_FLIGHT;
        // A ball too slow to cover the distance stops after 255 frames and is judged where it is.
        for (int32_t k = 0; k < 255; k++) {
            if (mtDistSq(tI(x0), tI(z0), tI(s.posX), tI(s.posZ)) > reach)
                break;
            ballPredictFrames(1);
        }
        int32_t h = s.speed;
        // Accepted when the speed left is above d, or above seven tenths of d with the ball still
        // higher than y (a smaller value is higher).
        if (h > d || (h > d * 7 / 10 && s.posY < static_cast<float>(y)))
            break;
        // In open play a ball that arrives far too high, or beyond these bounds, also ends the
        // search, provided it is not dropping fast and the kick speed is above half of d.
        if (inPlay() && (s.posY < static_cast<float>(y * 14 / 10) || std::abs(s.posX) > 13081.0f ||
                         std::abs(s.posZ) > 8345.0f)) {
            if (s.vertSpeed < 3008.0f && speed > d / 2)
                break;
        }
        speed += 1164 - 4 * c;
    }
    matchState.kickLift = f;
    return speed;
}
