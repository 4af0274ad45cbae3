// The shot strike: at the contact frame of a shot motion the power gauge,
// the motion's strength, the shot kind, the run-up, the ball's height at the
// foot, the foot and the shooter's abilities settle the ball's speed, lift,
// spin and curve and the final direction; the ball is kicked and the shot
// handed to its aftermath.  Beside it the curl test, the curl compensation
// of the aim, the flight frames to the goal and the swerve of a hard kick,
// which the cross and the set-piece taker use too.
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Abilities, zero-based word w of the record (actAbility counts from 1).
int32_t S(const PlayerObject *p, int32_t w, int32_t b, int32_t f) { return actAbility(p, w + 1, b, f); }
uint32_t word6(const PlayerObject *p) { return actAbilityWord(p, 7); }
uint32_t footFlag(const PlayerObject *p) { return (word6(p) >> 21) & 1u; }
// The foot of the motion matches the player's flag, or bit 22 of the ability word makes either
// foot count as preferred.
bool preferredFoot(const PlayerObject *p)
{
    return p->motion->mirror == footFlag(p) || ((word6(p) >> 22) & 1u) != 0;
}
int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rndS(int32_t n) { return mtRandomSigned(n); }
int32_t pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)); }
bool isIn(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}
float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
// The ball is above T(n) (y negative above the ground).
bool ballAbove(const PlayerObject *p, float y, int32_t n) { return y < static_cast<float>(mark(p, n)); }
uint16_t a16(int32_t v) { return static_cast<uint16_t>(v); }

// The prediction's working ball loaded for a kick from the ball's position.
void loadScratch(int32_t dir, int32_t speed, int32_t lift, uint8_t state)
{
    BallFields &s = ballObject.scratch;
    s.posX = ballObject.posX;
    s.posY = ballObject.posY;
    s.posZ = ballObject.posZ;
    s.direction = a16(dir);
    s.curveCount = ballObject.curveCount;
    s.curveSide = ballObject.curveSide;
    s.speed = speed;
    s.spin = ballObject.spin;
    s.vertSpeed = static_cast<float>(lift * -188);
    s.state = state;
}
bool scratchOutside(float lx, float lz)
{
    return std::abs(ballObject.scratch.posX) > lx || std::abs(ballObject.scratch.posZ) > lz;
}
int64_t scratchDistSq()
{
    return mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(ballObject.scratch.posX), tI(ballObject.scratch.posZ));
}

// Working values of one shot. a scales the speed with 256 as unity, E is the direction, c the lift
// spread, M the power gauge up to 16, h the ball speed and l the lift. volley is set by
// liftByHeight and read by shotProper.
struct Shot {
    int32_t a, E, c, M, h, l;
    bool volley;
};

// Builds the shot from a distance R: the gauge sets it for a player with cpuCapable 0, a share of
// the goal distance otherwise. Lift grows with R, and speed follows from R divided by lift, so a
// higher ball is struck more slowly for the same distance.
void kind1(PlayerObject *p, Shot &s, int32_t goalDist)
{
    int32_t K;
    if (p->cpuCapable == 0)
        K = s.M * 816;
    else if (mtTeamAi.aiLevel() < 3)
        K = goalDist * (rndS(4) + 8) / 10;
    else
        K = goalDist * (rndS(3) + 6) / 10;
    int32_t R = K * (rnd(297 - S(p, 3, 14, 30) - S(p, 2, 21, 40) - S(p, 4, 14, 40)) + 100) / 100;
    R = R < 2048 ? 2048 : R > 13465 ? 13465 : R;
    int32_t J1 = rnd(198 - S(p, 3, 14, 30) - S(p, 4, 14, 40));
    int32_t l = rnd(s.c + (99 - S(p, 3, 14, 30)) * s.M / 100) + J1 / 5 + R / 416 + 40;
    if (mid(p) == 609)
        l = l * 12 / 10;
    else if (p->act.shotStartSpeed >= tired(p, 6400))
        l = l * 87 / 100;
    int32_t U = rnd(198 - S(p, 4, 14, 40) - S(p, 3, 14, 30));
    ballObject.spin = -rnd(1024) - 3072;
    // With R 8320 and l 60 the distance part is 35498 / 2 = 17749. The random U adds 32 per point,
    // and 0x5800 caps the sum.
    U = actMinInt(U * 32 + (R * 256 / l) / 2, 0x5800);
    // f gathers the error in thousandths: weak abilities, pressure and the run-up raise it, and a
    // high ball cuts it to a third. It scales lift and speed by separate draws of up to about f /
    // 2, upwards in both cases.
    int32_t f = rnd(198 - S(p, 2, 7, 30) - S(p, 2, 21, 40));
    if (actUnderPressure(p))
        f = f * 2 + 100;
    f += p->act.shotStartSpeed / 32;
    if (p->act.scratchByteF)
        f += 100;
    if (mid(p) == 805 || ballAbove(p, ballObject.posY, 96))
        f = f / 3;
    l = l * (rnd(f / 2) + 1000) / 1000;
    s.h = U * (rnd(f / 2) + 1000) / 1000;
    if (mid(p) == 228) {
        ballObject.curveSide = static_cast<uint8_t>(p->motion->mirror ^ 1);
        mtSetPieceAccuracy(p);
        // Shortens the curve to two thirds or less: a count of 90 with rnd(60) at 0 becomes 60.
        ballObject.curveCount = static_cast<uint16_t>(ballObject.curveCount * 100 / (rnd(60) + 150));
        ballObject.spin = rnd(1024) + 512;
        l = l * 12 / 10;
        s.h = s.h * 85 / 100;
    } else {
        actKickFlightTuning(p, s.E, p->act.scratchByteE + f / 32);
    }
    s.l = l;
}

// The gauge gives Q, and lift and speed both follow from it. With M 10 and motion 248, Q is raised
// from 4480 to 5120; with a zero draw R is 44 and the speed 17873 + 2048 = 19921 before J2 is
// taken off.
void kind2(PlayerObject *p, Shot &s)
{
    int32_t Q = s.M * 448;
    Q = actMaxInt(Q, mid(p) == 248 || mid(p) == MOT_ID_DEFAULT_SHOT ? 5120 : 2048);
    int32_t R = (rnd((99 - S(p, 3, 14, 30)) / 5) + Q / 832) * 2 + 32;
    int32_t J2 = rnd((99 - S(p, 3, 14, 30)) * 51);
    int32_t U = (Q * 256 / R) * 6 / 10 - J2 + 2048;
    s.l = U > 1536 ? R : R * 6 / 10;
    s.h = actMinInt(U, 0x5800);
    ballObject.spin = -64 - rnd(-64);
    // Striking at full run also slows the player himself, not just the ball.
    if (p->speed > tired(p, 5376))
        p->speed -= 2048;
    actKickFlightTuning(p, s.E, p->act.scratchByteE / 2);
}

// Steps 1-5: power, the strength draw, the height at the foot and the foot.
int32_t footPower(PlayerObject *p, Shot &s, bool contact, bool pref)
{
    // A low gauge is both weaker and less certain: M 16 gives a fixed 1280 plus the boost, M 4
    // gives -256 plus the boost and a draw from 768.
    int32_t Q = rnd((16 - s.M) * 64) + (s.M - 6) * 128 + p->kickBoost;
    if (!pct(S(p, 3, 7, 30) - 50) && s.a > 248) {
        int32_t n = rnd(actMinInt(10, actMaxInt(5, (s.a - 248) / 2)));
        int32_t v = rnd(S(p, 3, 14, 30));
        Q -= rnd(Q * (n - n * v / 200) / 200);
    }
    int32_t V = Q - rnd(Q / 8);
    // Striking the ball away from the contact height costs power in proportion: 64 units off loses
    // a sixteenth.
    V -= V * tI(std::abs(ballObject.posY - matchState.contactPointY)) / 1024;
    bool low = !ballAbove(p, ballObject.posY, 48);
    int32_t k = S(p, 3, 21, 30);
    if (pref) {
        if (low && !contact) {
            int32_t w = rnd(k / 10 + 9) + 92;
            if (w < 100 && pct(S(p, 3, 14, 30)))
                w = (w + 100) / 2;
            V = V * w / 100;
        } else if (low) {
            V = V * (rnd(k / 10 + 6) + 80) / 100;
        } else if (contact) {
            V = V * (rnd(k / 10 + 1) + 90) / 100;
        }
    } else if (low) {
        V = V * (256 - actAbilityExtra(p, 24)) / 256;
        V -= contact ? rnd(V / 6) : rnd(V / 8);
    } else {
        V = V * (256 - actAbilityExtra(p, 12)) / 256;
        if (contact)
            V = V * (rnd(k / 10 + 1) + 90) / 100;
    }
    int32_t L = S(p, 3, 14, 30);
    // Here success means a flatter shot. With M 10 and zero draws the lift is 180 / 11 = 16 or 180
    // / 9 = 20, against 22 in the other branch, which bodily contact always takes.
    if (!contact && pct(L)) {
        int32_t d = pct(L - 40) ? 11 : 9;
        if (pct(L))
            d += rnd(L / 20);
        s.l = s.M * (rnd((99 - L) / 10 + 4) + 18) / d;
    } else {
        s.l = s.M * (rnd((99 - L) / 10 + 4) + 22) / 10;
    }
    return V;
}

// Step 7: the run's momentum.
int32_t momentum(PlayerObject *p, const Shot &s)
{
    int32_t F = 0;
    bool loose = matchState.ballOwnerId == 0 || matchState.ballOwnerId == MT_NO_ACTOR;
    // The run helps with a loose ball struck roughly forwards, when the ball comes against the run
    // or is slow. Speed 5120 and ball speed 2048 give 5376; a touchCount of 25 then leaves 3328.
    if (loose && d8(s.E, p->facing) <= 64) {
        int32_t Z = d8(p->heading, ballObject.direction);
        if (Z > 79 || ballObject.speed <= 4095)
            F = p->speed + ballObject.speed / 8;
    }
    if (matchState.touchCount <= 20)
        F -= 3072;
    else if (matchState.touchCount <= 28)
        F -= 2048;
    F = actMinInt(F, 4608);
    // Motion 805 takes no gain from the run but keeps a penalty.
    if (mid(p) == 805 && F > 0)
        F = 0;
    return F;
}

// Steps 14-17: lift noise, the ball below or above the foot, the volley.
void liftByHeight(PlayerObject *p, Shot &s, int32_t miss)
{
    int32_t L = S(p, 3, 14, 30);
    int32_t y = rnd(2 * s.c);
    y += rnd((99 - L) / 10 + s.a / 32);
    // A successful draw shrinks the noise for a weak gauge: M 4 keeps three quarters of it, M 16
    // the whole.
    if (pct(L))
        y = y * (s.M + 32) / 48;
    s.l = actMaxInt(10, s.l + y);
    s.h -= y * (rnd(32) + 32);
    // miss is the distance between foot and ball measured in actShotStrike. Beyond 16 it costs
    // speed: 26 with a zero draw takes off 800.
    if (miss > 16)
        s.h -= (miss - 16) * (rnd(64) + 80);
    float by = ballObject.posY, cy = matchState.contactPointY;
    float t64 = static_cast<float>(mark(p, 64));
    // The ball lies below the foot, so the lift is replaced by a low one and the difference goes
    // into speed. For a ball 28 below, lift 22 and zero draws, t is -2 and the speed gains 30 * 24
    // * 188 / 100 = 1353.
    if (by < t64 && by > cy + 8.0f) {
        int32_t t = tI(static_cast<float>(rnd(28) + 30) * (cy + 8.0f - by) * 0.01f + 4.0f);
        s.h += (rnd(30) + 30) * (s.l - t) * 188 / 100;
        s.l = t;
    } else if (by < t64 && by < cy - 8.0f) {
        // The ball is above the foot: a d of 20 adds at least 5 to the lift and takes 10 * 188 =
        // 1880 off the speed.
        int32_t d = tI(cy - 8.0f - by) / (t64 < cy ? 4 : 2);
        s.l += d / 4 + d * rnd(99 - L) / 200;
        s.h -= (d / 2) * 188;
    }
    if (d8(s.E, ballObject.direction) <= 32 && ballAbove(p, by, 96) && p->act.shotTurn >= 0x6000) {
        // Dividing by 188 turns the ball's vertical speed into lift steps, and half of that
        // becomes the shot's lift. A ball rising at -3760 is 20 steps and gives a lift of about
        // 10, whatever lift was set before.
        int32_t v = tI(ballObject.vertSpeed * 0.005319149f) * -5;
        s.l = rndS(v / 40) + v / 10;
        s.volley = true;
    }
}

// Step 18: spin by the flight and the motion.
void spinByMotion(PlayerObject *p, Shot &s)
{
    int32_t m = mid(p);
    float vs = ballObject.vertSpeed;
    // Negative vertSpeed is upwards, so this holds for a ball below the contact point that rises
    // faster than 24 lift steps.
    bool dropping = vs < -4512.0f && ballObject.posY > matchState.contactPointY;
    // The first matching branch decides. Some branches also change the lift, and the one for
    // motion 466 takes 188 off the speed for each step of its new lift.
    if (s.l > 32 && (vs > 3008.0f || dropping) && (p->motion->record.recordFlags & MOT_REC_SPIN)) {
        s.l = s.l * (rnd(4) + 14) / 10;
        ballObject.spin = rnd(1024) + 2560;
    } else if (isIn(m, {225, 230, 232, 241})) {
        ballObject.spin = rnd(1024) + 1024;
    } else if (isIn(m, {251, 252, 258, 256, 260, 262})) {
        ballObject.spin = -rnd(1536) - 2048;
    } else if (m == 466) {
        s.l = rnd(16) + 48;
        s.h -= s.l * 188;
        ballObject.spin = -rnd(512) - 512;
    } else if (s.l > 32 && ballObject.speed < 8192 && pct(S(p, 3, 14, 30) - 40) && s.l > 19) {
        s.l = s.l * (rnd(2) + 12) / 10;
        ballObject.spin = -rnd(64);
    } else if (pct(S(p, 3, 21, 30)) || pct(S(p, 4, 14, 40))) {
        ballObject.spin = -rnd(1024) - 2048;
    } else {
        ballObject.spin = -rnd(1536) - 2560;
    }
}

// The order matters. footPower and the momentum make the power, which s.a turns into speed;
// liftByHeight then changes speed and lift, and spinByMotion reads that lift. The curve is trimmed
// last, when speed, direction and the volley flag are known.
void shotProper(PlayerObject *p, Shot &s, int32_t miss)
{
    bool contact = p->bumped != 0;
    bool pref = preferredFoot(p);
    int32_t V = footPower(p, s, contact, pref);
    int32_t W = d8(p->facing, p->act.passAim);
    if (p->speed > 2048 && W >= 32)
        s.a -= s.a > 256 ? W / 2 : W / 4;
    int32_t F = momentum(p, s);
    int32_t L = S(p, 3, 14, 30), k = S(p, 3, 21, 30);
    if (pref && rnd((99 - L) / 3 + 4) == 0 && pct(L - 40) && pct(k - 40) && s.a > 250) {
        s.a += 8;
        s.l = rnd(8) + 24;
    }
    V += F;
    if (actUnderPressure(p)) {
        V = V * (rnd(k / 10) + 90) / 100;
        // Pressure pulls a strong strike halfway back to unity: 300 becomes 278.
        if (s.a > 256)
            s.a = (s.a + 256) / 2;
    }
    s.h = s.a * V / (rnd(L / 10) + 256);
    if (contact) {
        s.h = s.h * 256 / (rnd(16) + 272);
        s.l += rnd(12);
    }
    int32_t run = tired(p, 4352);
    int32_t feintFoot = p->act.scratchByteE;   // the deviation term
    if (d8(p->heading, ballObject.direction) <= 32 && ballObject.speed > 4096 && p->act.shotStartSpeed > run)
        feintFoot += (p->act.shotStartSpeed - run) / 512;
    p->act.scratchByteE = static_cast<uint8_t>(feintFoot);
    int32_t r = rnd(2 * k);
    // At 16 the factor would be exactly 1, so the loss starts smoothly above it. With feintFoot
    // 48, k 60 and r 0 it is 760/792, about 4 percent off.
    if (feintFoot > 16)
        s.h = s.h * (r + 2 * k + 640) / (feintFoot + r + 2 * k + 624);
    // Dodging the opponent best placed on the line of the shot: the team AI's
    // chaser search, which leaves the pair in sideChasers.
    int32_t other = (p->side & 1) ^ 1;
    bool dodge = actDistSqToAttackedGoal(p) > 0x1440000u && pct(L) && rnd(3) == 0 && d8(s.E, p->aimDir) <= 16;
    if (dodge) {
        mtTeamAi.findChasers(other, p->posX, p->posZ, s.E, 8, 0x100000u);
        // The search result must be read after findChasers, and an empty place ends the dodge
        // before actPlayerById is called.
        dodge = matchState.sideChasers[other][0] != MT_NO_ACTOR;
    }
    if (dodge) {
        PlayerObject *o = actPlayerById(matchState.sideChasers[other][0]);
        int32_t g = angleTo(p, o->posX, o->posZ);
        // The 16-bit difference tells on which side the opponent stands, and the shot turns 1024
        // to the other side.
        s.E += a16(g - s.E) <= 0x8000 ? -1024 : 1024;
        s.E = a16(s.E);
    }
    liftByHeight(p, s, miss);
    spinByMotion(p, s);
    if (mid(p) == 805 && d8(s.E, p->heading) <= 32)
        s.h += p->speed * 5 / 10;
    actKickFlightTuning(p, s.E, feintFoot);
    if (s.h < 0x7800 && actShotCurlTest(s.E, p))
        ballObject.curveCount = static_cast<uint16_t>(ballObject.curveCount * 100 / 130);
    else if (s.volley)
        ballObject.curveCount = static_cast<uint16_t>(ballObject.curveCount * 100 / (rnd(100) + 100));
}

// Takes the place of shotProper outside ACT_ST_SHOOT. With cpuCapable set, the gauge is drawn
// again here and written back to the player.
void shotOtherState(PlayerObject *p, Shot &s)
{
    mtSetPieceCurveChoice(p, s.E);
    if (p->cpuCapable != 0) {
        s.M = actMinInt(16, actCpuKickLevel(p));
        p->act.power = static_cast<uint8_t>(s.M);
    }
    int32_t A = S(p, 5, 20, 50);
    int32_t sp = rnd((16 - s.M) * 64);
    int32_t q = rnd((99 - A) / 20 + 5);
    ballObject.spin = -rnd(1024) - 1024;
    int32_t d;
    if (ballObject.curveCount > 96)
        d = rnd(100) <= 60 && pct(A) ? 2 : 0;
    else if (pct(A) || rnd(100) <= 60)
        d = 1;
    else
        d = rnd(100) < 30 ? 2 : 0;
    if (d == 1 && ballObject.spin < 96)
        ballObject.spin += (rnd(16) + 28) * (96 - ballObject.curveCount) + 512;
    else if (d == 2)
        ballObject.spin += rnd(5) * 256 + 512;
    int32_t j = s.a > 255 ? s.a * ((99 - A) / 10 + 10) / 256 : (99 - A) / 10 + 10;
    s.l = rnd(j);
    // Uses s.l while it holds just the random noise. The lift from the gauge is added on the next
    // line and costs no speed; M 16 with q 0 adds 80, and the minimum of 2 adds 10.
    s.h = s.a * (sp + p->kickBoost + s.M * 64 + 1024) / 256 - s.l * (rnd(64) + 80);
    s.l += actMaxInt(s.M, 2) * (q + 40) / 8;
}

void afterKinds03(PlayerObject *p, Shot &s)
{
    int32_t m = mid(p);
    if (m == 9)
        s.l = actMaxInt(s.l, 20);
    else if (m == 240)
        s.h = actMinInt(s.h, 20480);
    else if (m == 263)
        s.h = actMinInt(s.h, 0x6000);
    else if (m >= 674 && m <= 676) {
        int32_t cap = S(p, 3, 7, 30) * 10 + 0x4400;
        if (d8(s.E, ballObject.direction) > 111)
            cap += 4096;
        s.l = rnd(16) + 20;
        s.h = actMinInt(cap, s.h);
    }
    // Follows the caps above, because the curve depends on the final speed.
    actCurveByPower(p, s.h, s.l);
    if (p->actState != ACT_ST_SHOOT && s.h > 0x7fff) {
        // Faster shots lose spin: h 0x8000 takes off 80 and 0x9000 takes off 160. The two limits
        // drawn below then bound the result.
        ballObject.spin -= (s.h * 80 - 0x230000) / 4096;
        int32_t hi = rnd(1024) + 1536;
        if (ballObject.spin > hi)
            ballObject.spin = hi;
        int32_t lo = -rnd(1024) - 1024;
        if (ballObject.spin < lo)
            ballObject.spin = lo;
    }
}

void commonEnd(PlayerObject *p, Shot &s, int32_t contactKind)
{
    // Moves the ball to its first predicted height. The height comparisons in the earlier steps
    // need the old posY, while the simulated flights below start from the new one.
    ballObject.posY = ballObject.predY[0];
    mtEffectCue(2);
    p->ballTouchState = 3;
    int32_t Q = actMinKickSpeed(p, s.h);
    int32_t k = (S(p, 3, 21, 30) + S(p, 3, 14, 30)) / (p->bumped ? 4 : 2);
    // The aim is corrected for curve in open play and when the ball has some. The motion's foot
    // must match the flag, and a draw succeed, for the correction by simulated flight; otherwise
    // an offset from the flight time is used.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && (pct(k + 10) || s.a < 240) && ballObject.curveCount != 0) {
        if (p->motion->mirror == footFlag(p) && pct(k - 40)) {
            float gx = sideSign(p) * 14489.0f;
            int64_t D = mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(gx), 0);
            s.E = actCurlAimCompensate(p, s.E, Q, s.l, D);
        } else {
            s.E = actCurlOffset(s.E, actFlightFramesToGoal(p, s.E, Q, s.l));
        }
    }
    ballKick(p, a16(s.E), actMinInt(actMaxInt(Q, 8192), 0xb000), s.l, 0);
    ballObject.touchLock = 8;
    ballObject.state = BALL_TOUCHED;
    uint32_t g = actDistSqToAttackedGoal(p);
    uint32_t gk = actDistSqToOpposingKeeper(p);
    // The nearer of goal and keeper grades the shot. The limits are squared distances: 4096 for
    // the near codes and 7680 for the far one.
    if (gk < g)
        g = gk;
    int32_t code;
    if (p->act.shotStyle != 0)
        code = 12;
    else if (g < 0x1000000u)
        code = contactKind == 11 ? 14 : 4;
    else
        code = g >= 0x3840000u ? 7 : 6;
    actShotAftermath(p, code);
}

}  // namespace

void actShotStrike(PlayerObject *p, int32_t strength, int32_t direction, int32_t liftSpread)
{
    Shot s{strength & 0xffff, direction & 0xffff, liftSpread, 0, 0, 0, false};
    float fx = matchState.contactPointX + p->velX, fz = matchState.contactPointZ + p->velZ;
    int32_t miss = tI(mtSqrt(mtDistSqF(fx, fz, ballObject.predX[0], ballObject.predZ[0])));
    if (p->cpuCapable != 0) {
        // With cpuCapable set, the ball's direction is overwritten by the shot's, and the later
        // comparisons with ballObject.direction see that value.
        ballObject.direction = a16(s.E);
        p->act.power = static_cast<uint8_t>(actCpuKickLevel(p));
    }
    s.M = p->act.power > 16 ? 16 : p->act.power;
    if (p->actState == ACT_ST_SHOOT_LOOSE)
        s.M = 16;
    int32_t contactKind = ballObject.contactKind;
    int32_t goalDist = tI(mtSqrt(static_cast<float>(actDistSqToAttackedGoal(p))));
    int32_t m = mid(p);
    if (m >= 215 && m <= 217)
        s.a = 216;
    // Clamped before the deviation is taken from it. scratchByteE gets 16, 0 or the gap between
    // heading and shot, and the kinds read it as a source of error.
    s.E = actClampKickDirection(p, s.E);
    if (isIn(m, {9, 10, 217, 236, 240, 258, 259, 262, 264})) {
        p->act.scratchByteE = 16;
    } else if (isIn(m, {213, 226, 230, 232, 233, 234, 237, 238, 248, MOT_ID_DEFAULT_SHOT,
                        251, 252, 254, 255, 256, 257, 260, 261, 263, 265})) {
        p->act.scratchByteE = 0;
        if (m == 251 || m == 252)
            s.M = actMinInt(s.M, 7);
    } else {
        p->act.scratchByteE = static_cast<uint8_t>(d8(p->heading, s.E));
    }
    if (p->act.shotStyle == 1) {
        kind1(p, s, goalDist);
    } else if (p->act.shotStyle == 2) {
        kind2(p, s);
    } else {
        if (p->actState == ACT_ST_SHOOT)
            shotProper(p, s, miss);
        else
            shotOtherState(p, s);
        afterKinds03(p, s);
    }
    commonEnd(p, s, contactKind);
}

// Returns 1 when the shot and the player's aim lie on opposite sides of the line to the goal and
// the shot's side matches the motion's foot. A run of ability bits with a value of 6 or 7 replaces
// the foot condition.
int32_t actShotCurlTest(int32_t E, PlayerObject *p)
{
    if (!(p->motion->mirror == footFlag(p) || ((word6(p) >> 26) & 7u) >= 6))
        return 0;
    if (p->act.shotTurn >= 10240 || !pct(S(p, 3, 21, 30) - 30))
        return 0;
    int32_t g = static_cast<int32_t>(actAngleToAttackedGoal(p));
    uint32_t f = a16(E - g) <= 0x8000 ? 1u : 0u;
    uint32_t f2 = a16(p->aimDir - g) <= 0x8000 ? 1u : 0u;
    return p->motion->mirror == f && f2 != f ? 1 : 0;
}

// Flies the scratch ball in steps of 4 frames until it leaves the area or has gone farther than
// the goal centre. The step that crosses is not counted, so crossing in the tenth gives 36; the
// most is 256.
int32_t actFlightFramesToGoal(PlayerObject *p, int32_t E, int32_t Q, int32_t l)
{
    loadScratch(E, Q, l, BALL_TOUCHED);
    float gx = sideSign(p) * 14489.0f;
    int64_t D = mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(gx), 0);
    int32_t i = 0;
    while (i < 64) {
        ballPredictFrames(4);
        if (scratchOutside(13529.0f, 8793.0f) || scratchDistSq() > D)
            break;
        i += 1;
    }
    return 4 * i;
}

int32_t actCurlAimCompensate(PlayerObject *, int32_t E, int32_t Q, int32_t l, int64_t D)
{
    // The ball's position goes into the working ball first: a ball beyond
    // the area leaves it there with the aim unchanged.
    ballObject.scratch.posX = ballObject.posX;
    ballObject.scratch.posY = ballObject.posY;
    ballObject.scratch.posZ = ballObject.posZ;
    if (scratchOutside(13529.0f, 8793.0f))
        return E;
    loadScratch(E, Q, l, BALL_TOUCHED);
    for (int32_t step = 1; step <= 255; step++) {
        ballPredictFrames(1);
        if (step >= 33 && scratchOutside(13529.0f, 8793.0f))
            break;
        if (scratchDistSq() > D)
            break;
    }
    int32_t h = mtAngleTo(ballObject.posX, ballObject.posZ, ballObject.scratch.posX, ballObject.scratch.posZ);
    // Mirrors the aim about the drift: aimed at 0x1000 and ending at 0x1200, the shot is turned to
    // 0x0E00, so the curve carries it back towards the original line.
    return a16(2 * E - h);
}

// Lengthens the curve of hard shots. With h 0x8800 and g 0 a count of 60 becomes 80, and a lift of
// 20, which is 32 away from 52, raises that by half to 120. Below 0x7000 nothing changes.
void actCurveByPower(PlayerObject *p, int32_t h, int32_t l)
{
    if (h < 0x7000)
        return;
    int32_t e = h - 0x7000;
    int32_t g = rnd(S(p, 5, 20, 50) / 4);
    int32_t sf = ballObject.curveCount;
    sf = ((100 - g) * actMaxInt(0, e - 2048) / 100 + 0x3000) * sf / 0x3000;
    int32_t dl = l >= 53 ? l - 52 : 52 - l;
    sf = sf * (dl + 64) / 64;
    ballObject.curveCount = static_cast<uint16_t>(sf);
}
