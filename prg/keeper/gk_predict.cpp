// gkPredictCrossing: the keeper's save choice on the ball's predicted path.
// It measures the crossing point against the keeper (distances now and
// extrapolated, angles, his reach scaled by his height, his reaction time)
// and hands the low, middle and high ball to its save.
#include <cmath>

#include "prg/keeper/gk_local.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Starts zeroed in gkPredictCrossing, is filled by measure and is then read by the branch chosen
// for the ball's height. xi and zi are the crossing point cut to whole numbers, and fx and fz the
// prediction one entry after n. dA, dB, dO and Rs are squared, so limits set against them must be
// squared too.
struct Ctx {
    PlayerObject *k;
    int32_t n, s, xi, zi, spd;
    float fx, fz, vx, vz;
    int64_t dA, dB, dO, Rs;
    GkCrossing c;
};

float contactHeight(const PlayerObject *k, uint16_t m)
{
    // The height comes back through matchState.contactPointY, which the next call overwrites;
    // handing back a copy lets two motions be compared in one expression.
    mtMotionContactHeight(k, m, 12);
    return matchState.contactPointY;
}

}  // namespace

// a when its contact height at half-frame 12 lies strictly nearer the ball's
// height than b's, on the exact heights; else b.
uint16_t gk::nearerCatchMotion(const PlayerObject *k, float by, uint16_t a, uint16_t b)
{
    return diveHeightGap(contactHeight(k, a), by, false) < diveHeightGap(contactHeight(k, b), by, false) ? a : b;
}

// The ball at y is no more than margin above the contact height of the
// catch 374 (heights negative up, compared exactly).
bool gk::withinCatchHeight(const PlayerObject *k, float margin, float y)
{
    // With a contact height of -500 and a margin of 32, a ball at -532 passes and one at -533 is
    // too high.
    return contactHeight(k, 374) - margin <= y;
}

namespace {

int32_t enterSave(Ctx &x, uint8_t state, bool plan = true) { return gkSaveEnter(x.k, state, x.c, plan); }

int32_t mirrorFor(const PlayerObject *k, int32_t n)
{
    // Works from the diveMotion stored at the moment of the call, so a motion has to be stored
    // first.
    return actMotionMirrorCloser(k, k->keeper.diveMotion, 12, k->targetFacing, n);
}

// Reach test of the picked motion with one retry on the narrow pick.
bool reachesWithRetry(PlayerObject *k, int32_t n, int32_t mirror)
{
    if (gkSaveMotionReaches(k, n, mirror))
        return true;
    uint16_t before = k->keeper.diveMotion;
    gkPickSaveMotion(k, n, 0);
    // A repeated pick would fail the same test, so the second is tried just when it differs.
    // diveMotion keeps the second pick even when the answer is false.
    return k->keeper.diveMotion != before && gkSaveMotionReaches(k, n, mirror);
}

// The catching motions 374-377 by the contact height nearer the ball.
uint16_t catchMotion(const PlayerObject *k, float by, bool wide)
{
    // The choice by height is made on 374 and 375 even for a wide catch; 376 and 377 merely follow
    // from it.
    bool low = nearerCatchMotion(k, by, 374, 375) == 374;
    return low ? (wide ? 376 : 374) : (wide ? 377 : 375);
}

// A wide catch: entry n lies 16-112 off the save facing and farther than
// 0x6400 (squared) by the measure given.
bool wideTo(const PlayerObject *k, int32_t n, int64_t distSq)
{
    int32_t toN = ad(k->targetFacing, mtAngleTo(k->posX, k->posZ, px(n), pz(n)));
    // 0x6400 is 160 squared and the test is strict, so a ball exactly 160 away is not wide.
    return toN >= 16 && toN <= 112 && distSq > 0x6400;
}

bool ownerTestFails(const Ctx &x)
{
    // With owner() at 0 the save has to wait until tc() reaches T(k, 23). Otherwise it is refused
    // while his side's sideDefending entry is set and stateWork is above 448.
    if (owner() == 0)
        return tc() < T(x.k, 23);
    return matchState.sideDefending[x.k->team & 1] != 0 && x.k->keeper.stateWork > 448;
}

int32_t lowBall(Ctx &x)
{
    PlayerObject *k = x.k;
    GkCrossing &c = x.c;
    // Past this gate dB is at least Rs and the Q limit, and aB is at least 40, so the tests below
    // deal with a ball he can't simply collect.
    if (x.dB < x.Rs || x.dB < Q(k, 224, 180) || c.aB < 40)
        return gkTryCollectLow(k, c);
    if (x.dB > Q(k, 480, 180) && x.dB > c.Rb && c.a18 >= 48)
        return 0;
    if (ad(k->facing, k->keeper.faceAngle) <= 16 && ballSpeed() < 0x1400)
        return 0;
    // Before T(k, 14) he holds back at any distance; from there up to T(k, 19) he holds back just
    // from the nearer balls.
    if (owner() == 0 && (tc() < T(k, 14) || (tc() < T(k, 19) && x.dB < Q(k, 384, 183))))
        return 0;
    if (ad(k->facing, k->keeper.faceAngle) >= 64)
        return 0;
    int32_t d = ad(k->heading, c.angB);
    // At speed, when the crossing lies farther off his heading than the next predicted point does,
    // he tries the collect instead of the dive.
    if (x.spd > tired(k, 4352) && d > 4 && c.aF > 44 && d > ad(k->heading, c.angF))
        return gkTryCollectLow(k, c);
    int32_t L = tc() >= T(k, 19) ? 68 : 64;
    // His run widens the angle that still allows a dive: a speed of 3840 adds 20, taking 64 to 84.
    if (tc() >= 40 && ballSpeed() < 0x5000 && ad(k->facing, k->heading) <= 32)
        L += x.spd / 192;
    // s turns x so that his own line is on the negative side. The dive needs the ball now no
    // deeper than -13529, and either a next point that reaches 13529 or an angle within L.
    if (static_cast<float>(x.s) * px(0) >= -13529.0f && (c.absFx >= 13529 || c.aB <= L)) {
        gkDiveEnter(k, c.angB, c.bx, c.by, c.bz);
        return 1;
    }
    return gkTryCollectLow(k, c);
}

int32_t middleBall(Ctx &x)
{
    PlayerObject *k = x.k;
    GkCrossing &c = x.c;
    int32_t n = x.n;
    // The reverse of lowBall's first gate: far and at a wide enough angle means a dive, and what
    // remains below is near or at a narrow angle.
    if (x.dB >= x.Rs && x.dB >= Q(k, 224, 180) && c.aB >= 40)
        return gkTryDiveMid(k, c);
    if (ownerTestFails(x))
        return 0;
    gkSaveFacing(k, n);
    int32_t K = gkSaveKind(k, x.dB);
    if (K != 0) {
        if (!withinCatchHeight(k, 32.0f, py(n)))
            return 0;
        uint16_t motion = catchMotion(k, c.by, wideTo(k, n, x.dA));
        // An opponent within 320 of the ball (0x19000 is 320 squared), or a kind of 2, replaces
        // the catch with the nearer of 911 and 912.
        if (K == 2 || opponentDistSqAt(k, n) < 0x19000)
            motion = nearerCatchMotion(k, c.by, 911, 912);
        // Must be stored before the reach test, which takes no motion argument.
        k->keeper.diveMotion = motion;
        int32_t mirror = actMotionMirrorCloser(k, motion, 12, k->targetFacing, n);
        if (!gkSaveMotionReaches(k, n, mirror))
            return 0;
        contactPoint(k, motion, 12, k->targetFacing, mirror);
        // This path answers 1 whatever enterSave returns, unlike the other catches here, which
        // pass its result on.
        enterSave(x, ACT_ST_GK_CATCH);
        k->bumped = 0;
        return 1;
    }
    if (c.by > static_cast<float>(Y(k, 295, 180))) {
        if (gkOnSaveLine(k, x.dB)) {
            // The step motion gets the first try. If none is picked, a fast keeper or a distant
            // ball coming along his line of sight ends the choice; otherwise the ordinary pick
            // below still has its turn.
            if (gkPickStepSaveMotion(k, c.by, n)) {
                contactPoint(k, k->keeper.diveMotion, 12, k->targetFacing, 0);
                return enterSave(x, ACT_ST_GK_CATCH);
            }
            if (x.spd > tired(k, 4352) || (k->ballDistSq > 0x10000 && ad(k->ballAngle, ballDir()) <= 16))
                return 0;
        }
        gkPickSaveMotion(k, n, 1);
        if (!gkSaveTimingOk(k))
            return 0;
        int32_t mirror = mirrorFor(k, n);
        if (!gkSaveMotionReaches(k, n, mirror))
            return 0;
        contactPoint(k, k->keeper.diveMotion, 12, k->targetFacing, mirror);
        return enterSave(x, ACT_ST_GK_CATCH);
    }
    if (!gkSaveTimingOk(k))
        return 0;
    if (opponentDistSqAt(k, n) < 0x19000) {
        k->keeper.diveMotion = 911;
        contactPoint(k, MOT_ID_GK_TAKE_IN_HANDS, 12, k->targetFacing, k->motion->mirror);
        return gkSaveMotionReaches(k, n, mirrorFor(k, n)) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
    }
    if (gkOnSaveLine(k, x.dB)) {
        // Here it is the slow keeper who gives up, while in the branch for the lower ball above it
        // is the fast one.
        if (x.spd < tired(k, 4352))
            return 0;
        k->targetFacing = static_cast<uint16_t>(c.angB);
        return gkPickStepSaveMotion(k, c.by, n) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
    }
    // Wipes out the previous motion, so a pick that stored nothing would leave 255 and not an old
    // choice.
    k->keeper.diveMotion = 255;
    contactPoint(k, MOT_ID_GK_TAKE_IN_HANDS, 12, k->targetFacing, k->motion->mirror);
    gkPickSaveMotion(k, n, 1);
    return reachesWithRetry(k, n, mirrorFor(k, n)) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
}

// The line is crossed within the horizon, or the ball is over it already
// while the crossing point is not.
bool crossesEarly(const Ctx &x)
{
    float s = static_cast<float>(x.s);
    // The first half is true when an entry before n was taken as the crossing. The second is true
    // when the ball is still short of -13465 on his side and the crossing point is beyond it.
    return x.c.bx != px(x.n) || (s * px(0) > -13465.0f && s * x.c.bx < -13465.0f);
}

// A punch with 409/410, 365, 505 or 371 in place of the picked 365.
uint16_t punchMotion(const Ctx &x)
{
    PlayerObject *k = x.k;
    // 0x2400 is 96 squared, and a ball exactly that far off gets 409. A fast ball or a tc() up to
    // T(k, 27) settles the motion here, before his own speed counts.
    if (ballSpeed() > 0x5800 || tc() <= T(k, 27))
        return x.dB > 0x2400 ? 410 : 409;
    if (x.dB < 0x400)
        return 365;
    if (x.spd > tired(k, 4352) && ad(k->facing, k->heading) <= 32)
        return 505;
    return 371;
}

int32_t highCatchOrPunch(Ctx &x, int32_t K)
{
    PlayerObject *k = x.k;
    int32_t n = x.n;
    float s = static_cast<float>(x.s);
    gkSaveFacing(k, n);
    if (withinCatchHeight(k, 64.0f, py(n)) && s * x.c.bx < -9369.0f) {
        // A ball that is high now and predicted at or about the line by entry n is let go.
        if (py(0) < -648.0f && s * px(n) < -13449.0f)
            return 0;
        uint16_t motion;
        // The roll on saveChance comes last, so no random number is drawn when the kind or an
        // opponent chaser within 1024 has already decided for 910.
        if (K == 2 || actDistSqToOpponentChaser(k) < 1048576 ||
            !mtRandomPercent(static_cast<int16_t>(k->keeper.saveChance)))
            motion = 910;
        else
            motion = catchMotion(k, x.c.by, wideTo(k, n, distSqTo(k, px(n), pz(n))));
        k->keeper.diveMotion = motion;
        int32_t mirror = actMotionMirrorCloserMoving(k, motion, 12, k->targetFacing, n);
        return gkSaveMotionReaches(k, n, mirror) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
    }
    // For a high ball measure sets Rs to 0x31000 on a run and to 0x9000 otherwise, so the Rs test
    // here turns away the keeper on the run.
    if (x.dB > 0x19000 || x.Rs >= 0x19000 || crossesEarly(x))
        return 0;
    k->keeper.diveMotion = 255;
    gkSaveFacing(k, n);
    gkPickSaveMotion(k, n, 1);
    int32_t mirror = mirrorFor(k, n);
    // A pick of 365 stands for a punch, which needs his facing to be less than 64 off the save
    // facing. Other picks are entered as catches.
    if (k->keeper.diveMotion == 365) {
        if (ad(k->targetFacing, k->facing) >= 64)
            return 0;
        k->keeper.diveMotion = punchMotion(x);
        return gkSaveMotionReaches(k, n, mirror) ? enterSave(x, ACT_ST_GK_PUNCH_HIGH) : 0;
    }
    return gkSaveMotionReaches(k, n, mirror) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
}

int32_t highBall(Ctx &x)
{
    PlayerObject *k = x.k;
    GkCrossing &c = x.c;
    int32_t n = x.n;
    if (gkEarlyInMotion(k))
        return 0;
    // Heights between the 688 and 864 limits are tried just when he is within 1536 of his own goal
    // (2359296 is 1536 squared); anything at or above the 864 limit is given up.
    if (c.by < static_cast<float>(Y(k, 688, 183)) &&
        (c.by <= static_cast<float>(Y(k, 864, 183)) || actDistSqToOwnGoal(k) >= 2359296))
        return 0;
    if (c.aB >= 40 && c.aB <= 64 && x.dB >= x.Rs && x.dB >= Q(k, 224, 180))
        return gkTryDiveHigh(k, c);
    // The highest ball he can reach. A height of 183 with a jump ability of 80 gives -10 - 608 -
    // 32 = -650, so a ball at -651 is left alone.
    int32_t J = -(jumpAbility(k) / 8) - (608 * gkHeightCm(k) / 183) - 32;
    if (c.by < static_cast<float>(J))
        return 0;
    if (ownerTestFails(x))
        return 0;
    k->bumped = 0;
    int32_t K = gkSaveKind(k, x.dB);
    if (K != 0)
        return highCatchOrPunch(x, K);
    if (c.by > static_cast<float>(Y(k, 535, 180))) {
        gkSaveFacing(k, n);
        bool onRun = ad(k->facing, k->heading) <= 16 && x.spd > tired(k, 5888);
        // Close and not on the run takes the ordinary pick. Otherwise a fast keeper with tc()
        // above 48 must find a step motion, a slower or hurried one dives if the ball is beyond
        // the Q limit, and the rest use the ordinary pick.
        if (x.dB <= 0x10000 && !onRun) {
            k->keeper.diveMotion = 255;
            gkPickSaveMotion(k, n, 1);
        } else if (tc() > 48 && x.spd > tired(k, 5888)) {
            if (!gkPickStepSaveMotion(k, c.by, n))
                return 0;
        } else if (x.dB > Q(k, 224, 180)) {
            return gkTryDiveHigh(k, c);
        } else {
            k->keeper.diveMotion = 255;
            gkPickSaveMotion(k, n, 1);
        }
        if (!gkSaveTimingOk(k))
            return 0;
        return reachesWithRetry(k, n, mirrorFor(k, n)) ? enterSave(x, ACT_ST_GK_CATCH) : 0;
    }
    if (crossesEarly(x))
        return 0;
    k->keeper.diveMotion = 255;
    gkSaveFacing(k, n);
    gkPickSaveMotion(k, n, 1);
    if (!gkSaveTimingOk(k))
        return 0;
    int32_t mirror = mirrorFor(k, n);
    if (k->keeper.diveMotion == 365) {
        if (ad(k->targetFacing, k->facing) >= 64)
            return 0;
        // The punch goes by the ball's predicted speed at entry n, not its present speed, and here
        // exactly 0x2400 already counts as 410.
        uint16_t m = pv(n) > 0x5800 ? (x.dB >= 0x2400 ? 410 : 409) : x.dB >= 0x6400 ? 371 : 365;
        k->keeper.diveMotion = m;
        // mirrorFor reads diveMotion, which has just changed, so the mirror is worked out again.
        mirror = mirrorFor(k, n);
        // The one save entered with plan off; if the punch can't reach, a high dive is tried
        // instead.
        if (gkSaveMotionReaches(k, n, mirror))
            return enterSave(x, ACT_ST_GK_PUNCH_HIGH, false);
        return gkTryDiveHigh(k, c);
    }
    if (gkSaveMotionReaches(k, n, mirror))
        return enterSave(x, ACT_ST_GK_CATCH);
    return gkTryDiveHigh(k, c);
}

// Steps 6-14: the measures of the crossing; 0 when the keeper gives up, -1
// when he comes out (state 65) and the choice ends without a save.
int32_t measure(Ctx &x)
{
    PlayerObject *k = x.k;
    GkCrossing &c = x.c;
    int32_t n = x.n;
    float s = static_cast<float>(x.s);
    x.fx = px(n + 1);
    x.fz = pz(n + 1);
    x.spd = k->speed;
    x.vx = k->velX;
    x.vz = k->velZ;
    float wx = x.vx, wz = x.vz;
    int32_t top = tired(k, 6400);
    // Speed above tired(k, 6400) is cut back along his heading for the extrapolation. vx and vz
    // stay uncut and are used further down.
    if (x.spd > top) {
        wx = static_cast<float>(mtCosMul(k->heading, top)) / gameSettings.speedDivisor;
        wz = static_cast<float>(mtSinMul(k->heading, top)) / gameSettings.speedDivisor;
    }
    float pkx = k->posX + static_cast<float>(n) * wx, pkz = k->posZ + static_cast<float>(n) * wz;
    // dA is taken from where he will be after n frames at that velocity, dB from where he stands
    // now.
    x.dA = mtDistSq(trunc(pkx), trunc(pkz), x.xi, x.zi);
    x.dB = mtDistSq(trunc(k->posX), trunc(k->posZ), x.xi, x.zi);
    PlayerObject *o = opp(k);
    x.dO = mtDistSq(trunc(o->posX), trunc(o->posZ), x.xi, x.zi);
    if (iabs(x.xi) < 9497 && x.spd > 2560 && std::fabs(k->posX) > static_cast<float>(iabs(x.xi)) &&
        std::fabs(x.fx) > static_cast<float>(iabs(x.xi)) && x.dO > 0x90000)
        return 0;
    c.angB = mtAngleTo(k->posX, k->posZ, c.bx, c.bz);
    if (x.spd > tired(k, 4864) && ad(c.angB, k->heading) >= 96)
        return 0;
    c.aB = ad(c.angB, ballDir());
    // 51 lies inside the 40 to 64 band, so a ball that crosses between entries n / 2 and n + 1 is
    // steered to the dive whatever its real angle.
    if (ad(k->keeper.faceAngle, ballDir()) <= 32 && k->keeper.stateCount == 1 && s * px(n / 2) > -13465.0f &&
        s * x.fx < -13465.0f)
        c.aB = 51;
    c.angF = mtAngleTo(k->posX, k->posZ, x.fx, x.fz);
    c.aF = ad(c.angF, ballDir());
    float Y476 = static_cast<float>(Y(k, 476, 180)), Y295 = static_cast<float>(Y(k, 295, 180));
    if (Y476 < c.by && c.by < Y295) {
        // The squared reaches are 480 when he runs onto the ball with time to spare, 160 when he
        // stands or hardly moves, and 192 otherwise. A ball faster than 0x6800 cuts the 480 to
        // 192.
        if (tc() >= 40 && ad(c.angB, k->facing) <= 16 && x.spd >= tired(k, 4096))
            x.Rs = ballSpeed() <= 0x6800 ? 0x38400 : 0x9000;
        else
            x.Rs = motionOf(k) == MOT_ID_STAND_WATCH || x.spd < 1024 ? 0x6400 : 0x9000;
    } else {
        bool run = x.spd > tired(k, 4096) &&
                   (ballSpeed() < 0x3000 || ad(k->keeper.faceAngle, ballDir()) >= 96) &&
                   py(n) > static_cast<float>(Y(k, 520, 180)) && ad(k->facing, c.angB) <= 16 &&
                   ad(k->facing, k->keeper.faceAngle) <= 16 && ad(k->heading, c.angB) <= 16;
        x.Rs = run ? 0x31000 : 0x9000;
    }
    if (x.dA > Q(k, 384, 180) && x.dA > x.Rs && tc() > 48)
        return 0;
    PlayerObject *m = mate(k);
    // mate(k) can be the keeper himself, who is ruled out first. A team-mate close to the ball and
    // in his line of sight makes him leave it.
    if (m != k &&
        k->keeper.stateWork > trunc(mtSqrt(mtDistSqF(m->posX, m->posZ, ballObject.posX, ballObject.posZ))) &&
        ad(k->keeper.faceAngle, mtAngleTo(k->posX, k->posZ, m->posX, m->posZ)) <= 32 && k->keeper.stateCount == 0) {
        if (distSqTo(k, ballObject.posX, ballObject.posZ) > distSqTo(k, m->posX, m->posZ) ||
            ad(k->keeper.faceAngle, ballDir()) <= 96)
            return 0;
    }
    float ax = c.bx + 8.0f * x.vx, az = c.bz + 8.0f * x.vz;
    if (k->kickFollowFrames == 0 && k->keeper.stateCount == 0 && x.dB > Q(k, 480, 183)) {
        if (py(8) <= static_cast<float>(Y(k, 48, 183)))
            return 0;
        // To come out he needs a carried-on point wider than 5160, or else all three: the opponent
        // chaser beyond 1024, a ball to its own keeper, and a point past 13465 in x.
        if (iabs(trunc(az)) <= 5160 &&
            (actDistSqToOpponentChaser(k) <= 1048576 || !gkBallToOwnKeeper(k) || iabs(trunc(ax)) <= 13465))
            return 0;
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        return -1;
    }
    if (x.spd > tired(k, 4352) && tc() > T(k, 23) && x.dB < 0x40000 && s * ax > -9209.0f) {
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        return -1;
    }
    // The running bonus is added before scaling by height: a speed of 3200 turns 464 into 514. aB
    // is read here, before it may be forced to 51 below.
    int32_t r = x.spd < 1024 && ballObject.contactKind == 11 ? 384 : 464;
    if (c.aB <= 64 && ad(k->facing, k->heading) <= 32)
        r += x.spd / 64;
    r = actScaleByHeight(k, r);
    c.Rb = static_cast<int64_t>(r) * r;
    if (tc() > T(k, 15) && x.dB > c.Rb)
        return 0;
    int32_t m18 = F(18);
    c.a18 = ad(mtAngleTo(k->posX, k->posZ, px(m18), pz(m18)), ballDir());
    int32_t dBm = ad(c.angB, k->heading), dFm = ad(c.angF, k->heading), dBall = ad(k->heading, ballDir());
    if (x.spd > tired(k, 3840) && ad(k->facing, k->heading) <= 32 && dBm < dFm && dBall > 32 && dBall <= 64 &&
        dBm <= 16)
        c.aB = c.a18 = 51;
    // Has to follow the forced 51, since it overrides a18 for a keeper who will still be too far
    // away.
    if (x.dA > Q(k, 832, 180))
        c.a18 = 128;
    c.dB = x.dB;
    c.absFx = iabs(trunc(x.fx));
    return 1;
}

}  // namespace

int32_t gkPredictCrossing(PlayerObject *keeper)
{
    Ctx x{};
    x.k = keeper;
    PlayerObject *k = keeper;
    int32_t n = x.n = F(12);
    x.s = sideSign(k);
    if (distSqTo(k, px(n), pz(n)) >= 0x90000)
        return 0;
    int32_t cf = n;
    if (std::fabs(px(n)) > 13465.0f) {
        for (int32_t i = 6; i <= n - 1; i++)
            if (std::fabs(px(i + 1)) >= 13465.0f) {
                cf = i;
                break;
            }
    }
    x.c.bx = px(cf);
    x.c.by = py(cf);
    x.c.bz = pz(cf);
    x.xi = trunc(x.c.bx);
    x.zi = trunc(x.c.bz);
    if (iabs(x.zi) > 5160 || iabs(x.xi) < 9305)
        return 0;
    if (lastToucher() == k->id && tc() <= T(k, 19))
        return 0;
    if (iabs(x.xi) > 13593) {
        // A crossing more than 128 behind the 13465 line is still played if tc() is below T(k,
        // 19), the ball is low and central enough, and he faces it.
        if (tc() >= T(k, 19) || std::fabs(px(2)) > 13593.0f ||
            (std::fabs(px(n) * 0.5f) > 13465.0f && iabs(x.xi) > 13721) || x.c.by < -624.0f || iabs(x.zi) > 939 ||
            ad(k->facing, k->keeper.faceAngle) >= 88)
            return 0;
    }
    // Coming out (-1) and giving up (0) both return 0, so a caller can't tell a state change from
    // no action.
    if (measure(x) <= 0)
        return 0;
    float by = x.c.by;
    // Heights are negative upward, so the tests run from the lowest band to the highest and what
    // fails both is the high ball.
    if (by > static_cast<float>(Y(k, 176, 180)))
        return lowBall(x);
    if (by > static_cast<float>(Y(k, 476, 180)))
        return middleBall(x);
    return highBall(x);
}
