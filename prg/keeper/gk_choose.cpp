// The fourth decision try: the keeper judges the ball 18 frames on from
// where he will stand once his reaction has run, and hands the ball to one
// of four choosers: over the bar (a jump or turn in 150), shadowing it across
// the goal (a step in 150), a jump, punch or head-height save (140, 154,
// 144), or a dive (141-143, or 150 when he stands turned away).
#include "prg/keeper/gk_local.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/ball/points.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Point i's integer coordinates against the keeper's position.
int64_t distSqI(float ax, float az, float bx, float bz) { return mtDistSq(trunc(ax), trunc(az), trunc(bx), trunc(bz)); }
int64_t toPoint(const PlayerObject *k, int32_t i) { return distSqI(k->posX, k->posZ, px(i), pz(i)); }
int32_t angleTo(const PlayerObject *k, float x, float z) { return mtAngleTo(k->posX, k->posZ, x, z); }
int32_t angleToPoint(const PlayerObject *k, int32_t i) { return angleTo(k, px(i), pz(i)); }
int32_t reversed() { return (ballDir() + 0x8000) & 0xffff; }
// 1 when a lies up to half a turn on from b, counted in the direction of growing angles. Equal
// angles and exactly half a turn also give 1.
uint8_t sideOf(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
// Puts his own goal at negative x for either side, so that "below -13465" reads as past his line.
float sx(const PlayerObject *k, float x) { return static_cast<float>(sideSign(k)) * x; }
int32_t ixabs(float v) { return iabs(trunc(v)); }

// The keeper within 4608 of the centre of his goal.
bool nearGoal(const PlayerObject *k)
{
    return distSqI(k->posX, k->posZ, static_cast<float>(-13440 * sideSign(k)), 0.0f) <= 0x1440000;
}

// Starts a motion of the recovery state 150 (sub-state 192).
int32_t enter150(PlayerObject *k, uint16_t m, int32_t blend)
{
    // The motion is started here, so callers set the mirror and the turn step after the call;
    // those values then belong to the new motion.
    MotionInstance *mi = k->motion.get();
    motStart(mi, m, 0.0f);
    motBlendSelf(mi, blend);
    enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 192);
    return 1;
}

void meetAt(PlayerObject *k, int32_t i)
{
    // The fraction is cut off, so the stored meeting point can differ slightly from the point
    // itself, and later distances are taken to the cut values.
    k->keeper.meetX = static_cast<float>(trunc(px(i)));
    k->keeper.meetY = static_cast<float>(trunc(py(i)));
    k->keeper.meetZ = static_cast<float>(trunc(pz(i)));
}

// The opposing side's nearest player to the ball, the second when the
// nearest lies on the ground (states 16 and 20).
PlayerObject *racingOpponent(const PlayerObject *k)
{
    PlayerObject *o = nearest(k->side ^ 1, 0);
    if (o->actState == ACT_ST_KNOCKED || o->actState == ACT_ST_TACKLED)
        o = nearest(k->side ^ 1, 1);
    return o;
}

// Turned away from the ball far off his line: he turns in state 150.
bool turnsAway(const PlayerObject *k, int64_t dK, int32_t angP, int32_t faceLo, int32_t faceHi, bool below)
{
    int32_t fa = ad(k->keeper.faceAngle, ballDir());
    int32_t lim = tired(k, 6400);
    // The flag below decides just one case: a speed exactly at the limit counts when it is false
    // and fails when it is true.
    return dK > Q(k, 1152, 180) && ad(k->facing, k->aimDir) < 48 && k->keeper.stateWork > 1024 && fa >= faceLo &&
           fa <= faceHi && ad(angP, ballDir()) < 56 && (below ? k->speed < lim : k->speed <= lim);
}

// The frame k of the meeting (dive choice step 4).
int32_t meetingFrame(const PlayerObject *k, int32_t n, int32_t t, int32_t T, int32_t angleAhead)
{
    // Once t has reached T, a ball that crosses the line is met one frame before the crossing;
    // earlier it is met at the crossing frame itself. With n 18 and the first crossing at 12 the
    // results are 11 and 12. Without a crossing the answer is n, unless the angle test below stops
    // sooner.
    if (t >= T) {
        if (ixabs(px(n + 1)) <= 13465)
            return n;
        for (int32_t i = 5; i <= n; i++)
            if (ixabs(px(i)) >= 13465)
                return i - 1;
        return n;
    }
    for (int32_t f = 4; f < n; f++) {
        if (ixabs(px(f)) >= 13465)
            return f;
        float mx = k->posX + static_cast<float>(f) * k->velX, mz = k->posZ + static_cast<float>(f) * k->velZ;
        int32_t aM = mtAngleTo(mx, mz, px(f), pz(f));
        // He is turned away from the oncoming ball's line: the search stops at a frame whose
        // angle, seen from where his run takes him, is farther from angleAhead than the next point
        // is from his present place.
        if (ad(k->keeper.faceAngle, ballDir()) >= 80 && k->keeper.stateCount && ad(k->facing, ballDir()) >= 64 &&
            ad(aM, ballDir()) < 63 && ad(angleAhead, aM) > ad(angleAhead, angleToPoint(k, f + 1)))
            return f;
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t gkTryOverBar(int32_t angle, PlayerObject *keeper)
{
    // Finds the first point past his line. The search must succeed before py(i) is read, because i
    // is 48 when no point qualifies.
    PlayerObject *k = keeper;
    int32_t i = 0;
    while (i < 48 && !(sx(k, px(i)) < -13465.0f))
        i++;
    if (i == 48)
        return 0;
    if (!(py(i) <= -656.0f && py(0) <= -608.0f && ad(ballDir(), k->aimDir) > 96 && tc() > 16 &&
          ad(k->facing, k->keeper.faceAngle) < 32 && nearGoal(k)))
        return 0;
    MotionInstance *mi = k->motion.get();
    if (ad(k->keeper.faceAngle, ballDir()) < 48) {
        // He faces the way the ball flies, so he is running back with it. This case needs pace and
        // ends here: either motion 984 starts or nothing does.
        if (ad(k->facing, ballDir()) < 16 && k->ballDistSq < 0x100000 && k->speed > tired(k, 5888) &&
            sx(k, px(F(30))) < -13465.0f) {
            k->motionSpeed = k->speed;
            return enter150(k, 984, 8);
        }
        return 0;
    }
    if (!(k->speed <= tired(k, 5376) && ballSpeed() >= 0x2000))
        return 0;
    if (ixabs(px(18)) < 13465 && ad(k->keeper.faceAngle, ballDir()) >= 122) {
        // The slower speed is stored before state 150 is entered; from 5000 he goes on with 4000.
        k->speed = k->speed * 8 / 10;
        return enter150(k, 439, 8);
    }
    if (!(ad(k->heading, angle) < 31 && k->speed >= tired(k, 5376)))
        return 0;
    uint8_t mirror = sideOf(angle, k->facing);
    motStart(mi, MOT_ID_GK_OVER_BAR_REACTION, 0.0f);
    mi->mirror = mirror;
    mi->rate = mi->rate * 1.4f;
    int32_t frames = actMotionFrames(static_cast<float>(motFrameCount(MOT_ID_GK_OVER_BAR_REACTION) - 2), mi->rate);
    k->turnStep = static_cast<uint16_t>(trunc(static_cast<float>(0x3000 / (frames > 0 ? frames : 1)) * 1.4f));
    motBlendSelf(mi, 8);
    enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 192);
    return 1;
}

// stateCount splits it in two. At zero he shadows a fast ball across the goal with 443, 442 or
// 440; otherwise he may run on in 357 beside a ball that crosses the line clear of the frame. The
// stronger saves have been tried before the last call to it.
int32_t gkTryMoveAcross(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    int32_t att = k->aimDir;
    if (k->keeper.stateCount == 0) {
        int32_t f28 = F(28);
        int32_t fa = ad(k->keeper.faceAngle, ballDir());
        // Each term must hold: a ball coming at a middling angle to where he looks, his speed in a
        // set band, his place near goal, and no opponent within 4096 of point f28.
        if (!(fa >= 33 && fa <= 95 && k->keeper.stateWork > 768 && k->speed >= 2048 && k->speed <= tired(k, 6400) &&
              ad(k->keeper.faceAngle, att) < 95 && ad(k->facing, att) < 79 && ad(ballDir(), att) > 96 && tc() > 16 &&
              nearGoal(k) && ballSpeed() >= 0x3000 && sx(k, px(f28)) >= -15513.0f &&
              (ad(k->heading, att) < 95 || sx(k, k->posX) >= -12441.0f) &&
              actNearestOpponentDistSqAt(k, px(f28), pz(f28)) > 0x1000000))
            return 0;
        int32_t dh = mtAngleDiff(k->facing, att);
        // If the ball won't have passed the line at f28, or he would have to turn by more than
        // 0x2800, motion 443 is the one choice left here, and it has conditions of its own.
        if (sx(k, px(f28)) >= -13465.0f || dh > 0x2800) {
            if (!(ad(att, angleToPoint(k, 10)) > 64 && tc() > 48))
                return 0;
            k->motionSpeed = k->speed;
            enter150(k, 443, 10);
            mi->mirror = sideOf(k->keeper.faceAngle, att);
            return 1;
        }
        uint8_t cw = sideOf(k->heading, att);
        // A quarter turn to the chosen side of his facing. He must already be moving roughly that
        // way, since 440 and 442 carry his present speed along.
        int32_t side = cw ? k->facing + 16384 : k->facing - 16384;
        if (!(k->speed >= tired(k, 4352) && ad(side, k->heading) < 63))
            return 0;
        enter150(k, py(0) > -640.0f ? 442 : 440, 8);
        mi->mirror = cw;
        k->turnStep = static_cast<uint16_t>(actMaxInt(dh, 0x3000) / 28);
        k->motionSpeed = k->speed;
        return 1;
    }
    int32_t f20 = F(20);
    int32_t i = 0;
    // Stops at the first point past the line, and i stays in use below: the tests on the bar and
    // posts are made at that crossing, not at f20.
    while (i <= f20 && !(std::abs(px(i)) > 13465.0f))
        i++;
    if (i > f20)
        return 0;
    // The crossing has to be at least 128 away from height 624 and from the posts at 939, above or
    // below, inside or outside. The last term keeps point f20 at least 896 from him.
    if (!(sx(k, px(f20)) < -13465.0f && iabs(trunc(py(i) + 624.0f)) >= 128 &&
          std::abs(std::abs(pz(i)) - 939.0f) >= 128.0f && k->speed > tired(k, 5888) && ad(k->facing, k->heading) < 16 &&
          k->speed < ballSpeed() && k->keeper.stateWork < 1536 && toPoint(k, f20) >= 0xc4000))
        return 0;
    k->motionSpeed = k->speed;
    return enter150(k, 357, 8);
}

namespace {

// A punch on the run (909 at head height, 504 near the line) met at point n,
// facing the ball.
int32_t punchOnTheRun(PlayerObject *k, uint16_t motion, int32_t angleAhead, int32_t n)
{
    k->targetFacing = k->ballAngle;
    k->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(k, angleAhead, n));
    k->keeper.diveMotion = motion;
    meetAt(k, n);
    k->bumped = 0;
    enter(k, ACT_ST_GK_PUNCH, 0);
    return 1;
}

// The standing punch (907) met at point n.
int32_t punchAt(PlayerObject *k, int32_t n)
{
    k->keeper.diveMotion = 907;
    enter(k, ACT_ST_GK_PUNCH, 0);
    meetAt(k, n);
    k->bumped = 0;
    return 1;
}

// The jump (motion 369): a side leap across the ball's line, straight up at
// it, or a leap turned toward it; 0 when he cannot reach the meeting point.
int32_t jumpToMeet(PlayerObject *k, int32_t n, int64_t dNow, int64_t dReact, int32_t angleAhead, int32_t faceAngle)
{
    // The turn is worked out twice: first provisionally, to see whether motion 369 can reach the
    // point, then for good from the stored meeting point. A return of 0 has already cleared bumped
    // and stored the meeting point; a dive that follows writes its own.
    MotionInstance *mi = k->motion.get();
    int32_t lim = tired(k, 6400);
    k->bumped = 0;
    meetAt(k, n);
    int32_t u6 = ad(ballDir(), angleToPoint(k, n));
    int32_t aim;
    uint8_t mirror = mi->mirror;
    // Starts from the way back along the ball's line and turns toward the ball: not at all when
    // dReact is under 256 squared, up to 0x4000 for a fast keeper on a narrow angle, and up to
    // 0x2000 otherwise.
    auto sideTurn = [&](int32_t u) {
        return dReact < 0x10000 ? reversed()
                                : mtAngleTurnToward(reversed(), angleAhead, k->speed > lim && u < 48 ? 0x4000 : 0x2000);
    };
    auto frontAim = [&]() {
        if (lastToucher() == k->id && ballSpeed() < 0x3000)
            return static_cast<int32_t>(k->facing);
        gkSaveFacing(k, n);
        return static_cast<int32_t>(k->targetFacing);
    };
    // A distance of at least 160 is enough for the side leap here, while the final choice below
    // asks for 200.
    if (ad(faceAngle, ballDir()) >= 64 && dNow >= 0x6400 && dNow < Q(k, 384, 180) && u6 >= 25 && u6 <= 111) {
        mirror = sideOf(angleAhead, faceAngle);
        aim = sideTurn(u6);
    } else if (dNow <= 0x24000 && (dNow <= 0x9000 || u6 > 24) && (k->speed <= lim || u6 > 32)) {
        aim = frontAim();
    } else {
        aim = mtAngleTurnToward(reversed(), angleAhead, 0x2000);
        mirror = sideOf(angleAhead, aim);
    }
    contactPoint(k, 369, n, aim, mirror);
    int32_t need = neededSpeed(contactDist(k->keeper.meetX, k->keeper.meetZ), n + 1);
    // From a standstill up to 2048 is allowed, and at speed 3000 up to 4024; beyond that he can't
    // gain the pace in time. The first limit holds at any speed.
    if (need > tired(k, 6656) || (need > k->speed + 1024 && need > 2048))
        return 0;
    if (actContactMotionFits(k, 369, static_cast<uint16_t>(aim), k->speed * 9 / 10, 0, 0, n, 18, motTimeStep, 2) != 1)
        return 0;
    int64_t d = distSqI(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ);
    // A ball slower than 2048 counts as straight on, which rules out the first side leap; within
    // 200 he then jumps unless he is faster than lim.
    int32_t u = ballSpeed() < 2048 ? 0 : ad(angleAhead, ballDir());
    if (ad(faceAngle, ballDir()) >= 64 && d >= 40000 && d < Q(k, 384, 180) && u >= 25 && u <= 111) {
        mi->mirror = sideOf(angleAhead, faceAngle);
        k->act.scratchAngleA = static_cast<uint16_t>(angleAhead);
        k->targetFacing = static_cast<uint16_t>(sideTurn(u));
        enter(k, ACT_ST_GK_SIDE_LEAP, 0);
        return 1;
    }
    if (d <= 0x24000 && (d <= 40000 || u > 24) && (k->speed <= lim || u > 32)) {
        k->targetFacing = static_cast<uint16_t>(frontAim());
        enter(k, ACT_ST_GK_JUMP, 0);
    } else {
        int32_t tf = ballSpeed() < 0x1001 ? k->keeper.faceAngle : mtAngleTurnToward(reversed(), angleAhead, 0x2000);
        k->targetFacing = static_cast<uint16_t>(tf);
        mi->mirror = sideOf(angleAhead, tf);
        enter(k, ACT_ST_GK_SIDE_LEAP, 0);
    }
    k->act.scratchAngleA = static_cast<uint16_t>(angleAhead);
    k->keeper.diveMotion = 369;
    return 1;
}

}  // namespace

// Tries the answers in a fixed order: no action before the reaction has run, the running punch at
// head height, the range and height limits, the low running punch, and last the standing punch or
// the jump.
int32_t gkJumpChoice(PlayerObject *keeper, int64_t dNow, int64_t dNext, int64_t dOpp, int64_t dReact,
                     int32_t angleAhead, int32_t faceAngle)
{
    PlayerObject *k = keeper;
    // A better reaction opens this sooner: at R 80 the wait is F(23), at R 0 it is F(27).
    int32_t n = F(18), t = tc(), R = reactionAbility(k);
    if (t < F(27 - R / 20))
        return 0;
    mtMotionContactHeight(k, 909, 0);
    float h909 = matchState.contactPointY;
    // The ball drops through the contact height of 909 between points n and n + 1, so the fist can
    // meet it on the way down. He must also be running with the ball, in line and at pace.
    if (py(n) < h909 && py(n + 1) > h909 && k->keeper.stateCount &&
        (ballSpeed() > 0x2c00 || sx(k, px(n + 8)) < -13465.0f) && ad(k->heading, ballDir()) < 32 &&
        ad(k->facing, k->heading) < 16 && k->speed > tired(k, 5888) && toPoint(k, n) <= 0xd2400)
        return punchOnTheRun(k, 909, angleAhead, n);
    if (!(toPoint(k, n) < 0x40000 && gkEarlyInMotion(k) == 0))
        return 0;
    if (!(py(n) >= static_cast<float>(Y(k, 704, 183)) && py(n) <= static_cast<float>(Y(k, 592, 183)) &&
          sx(k, px(n)) > -13385.0f))
        return 0;
    // Leaves a fast ball that is still coming nearer to the later choosers. At speed 2560 r is
    // 248, so this applies from beyond 248 units, and the radius grows with his speed.
    int64_t r = k->speed / 128 + 228;
    if (ad(faceAngle, ballDir()) >= 112 && ballSpeed() > 0x1000 &&
        (ad(k->heading, ballDir()) < 64 || k->speed > 1024) && dNow > r * r && dNow > dNext)
        return 0;
    if (dReact > Q(k, 896, 183))
        return 0;
    if (k->keeper.stateCount && sx(k, px(n)) < -13209.0f && dReact > 0x10000 && k->speed > 2048 &&
        ad(k->ballAngle, angleAhead) >= 96 && ad(k->heading, angleAhead) < 32 && ad(k->facing, k->ballAngle) < 32)
        return punchOnTheRun(k, 504, angleAhead, n);
    if (pv(n) > 0x5c00)
        return punchAt(k, n);
    // With an opponent nearer than 512 to the ball's point the draw must succeed, and either way
    // he mustn't be clearly farther off than that opponent. The margin of 0x4000 is added to
    // squared distances, not to distances.
    bool jump = (dOpp >= 0x40000 || mtRandom(3) == 0) && dNow <= dOpp + 0x4000;
    if (!jump) {
        PlayerObject *o = opp(k);
        // Second chances for the jump when the first test fails: the opponent is out of his view,
        // the ball is his own and slow, or it is low or far enough. If none holds he punches.
        jump = ad(angleTo(k, o->posX, o->posZ), faceAngle) > 56 || (lastToucher() == k->id && ballSpeed() <= 0x2000) ||
               py(n) >= static_cast<float>(Y(k, 672, 183)) || dNow > Q(k, 384, 180) || ballObject.contactKind == 4;
    }
    if (!jump)
        return punchAt(k, n);
    return jumpToMeet(k, n, dNow, dReact, angleAhead, faceAngle);
}

namespace {

// What the dive choice knows of the ball's meeting point, step by step.
struct DiveView {
    int32_t n, s, t, R, T;      // the point 18 frames on, side sign, touch count, reaction, its frames
    int32_t spd, bs, bd;        // his speed, the ball's speed and direction
    int32_t angleAhead, faceAngle;
    int64_t dNext;
    // This and the two below stay zero until gkDiveChoice has called meetingFrame, so the helpers
    // that take a DiveView may run just after that.
    int32_t f;                  // the meeting frame
    int64_t dK;                 // his distance to the meeting point
    int32_t angP;               // the angle to the meeting point
};

// Out of reach, wide of the frame, too slow, or no shot on goal: true ends
// the choice with out (a turn away in 150 when far from a fast ball).
bool diveOutOfReach(PlayerObject *k, const DiveView &v, int32_t &out)
{
    const PlayerKeeperBlock &kb = k->keeper;
    int32_t f = v.f, n = v.n, bs = v.bs;
    int64_t dK = v.dK;
    // Cleared first, so that most endings mean no action; the turn away is the one that sets it to
    // 1. A return of false leaves the dive open.
    out = 0;
    if (dK < Q(k, 432, 180) || bs < 0x1800)
        return true;
    // The ball crosses outside the posts while he stands between them, and it is deeper than he
    // is.
    if (ixabs(px(f)) >= 13449 && std::abs(k->posZ) < 939.0f && std::abs(pz(f)) > 939.0f &&
        std::abs(px(f)) > std::abs(k->posX))
        return true;
    if (bs < 0x4000 && (dK > Q(k, 656, 180) || py(f) < static_cast<float>(Y(k, 600, 183))) &&
        v.spd >= tired(k, 6400) && ixabs(px(f)) < 13465)
        return true;
    if (dK > Q(k, 640, 183) && sx(k, k->targetX) < -13337.0f)
        return true;
    // The reach depends on his state: with stateCount zero or a slow ball the near limit, height
    // and t decide; otherwise the middle band ends the choice and beyond it he can just turn away.
    if (kb.stateCount == 0 || bs < 0x2000) {
        if (dK > Q(k, 656, 180) || py(n) < static_cast<float>(Y(k, 592, 180)) || v.t < 16)
            return true;
    } else if (dK > Q(k, 1024, 183) && dK <= Q(k, 1152, 180)) {
        return true;
    } else if (dK > Q(k, 1152, 180)) {
        if (turnsAway(k, dK, v.angP, 80, 128, false)) {
            enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 0);
            out = 1;
        }
        return true;
    }
    return false;
}

// The side he dives to: a ball straight at him goes by its line to the goal.
uint8_t diveSideOf(const PlayerObject *k, const DiveView &v)
{
    int32_t angP = v.angP;
    // When the ball comes nearly straight at him the angle to it hardly tells left from right, so
    // the line from the ball to the centre of his goal picks the side.
    if (ad(v.faceAngle, angP) < 16 && ad(k->facing, angP) < 16 && ad(v.bd, angP) < 48) {
        int32_t toGoal = mtAngleTo(ballObject.posX, ballObject.posZ, static_cast<float>(-13440 * v.s), 0.0f);
        return sideOf(toGoal, angP);
    }
    return sideOf(angP, v.faceAngle);
}

// The angle the ball makes with his line to the meeting point (a1), forced
// to a plain dive in the cases that call for one; -1 when the ball's line
// rules the dive out.
int32_t diveLineAngle(PlayerObject *k, const DiveView &v, int32_t lim)
{
    // The caller caps lim at 48, so the value 49 set in two places below is at or above both lim
    // and 48, and gkDiveChoice then takes it as a dive to be made now.
    const PlayerKeeperBlock &kb = k->keeper;
    int32_t n = v.n, f = v.f, t = v.t, spd = v.spd, bs = v.bs, bd = v.bd, angP = v.angP, faceAngle = v.faceAngle;
    int64_t dK = v.dK, dNext = v.dNext;
    bool lateSlow = t >= 80 && bs < 0x4000;
    int32_t a1 = ad(angP, bd);
    // A late, slow ball widens the limit with his speed: at 4096 it is 8 + 64 = 72.
    int32_t a1Limit = lateSlow ? spd / 512 + 64 : sx(k, px(f + 1)) < -13433.0f ? 72 : 64;
    if (a1 > a1Limit)
        return -1;
    // The same angle one frame on, with him moved by his velocity and the ball at point n + 1, to
    // see whether the line is opening.
    int32_t a2 = ad(bd, mtAngleTo(k->posX + k->velX, k->posZ + k->velZ, px(n + 1), pz(n + 1)));
    if (kb.stateCount == 0 && ad(faceAngle, bd) < 64 && (a1 < lim || a1 < 48))
        return -1;
    int32_t aP2 = angleToPoint(k, f + 1);
    bool highN592 = py(n) < static_cast<float>(Y(k, 592, 180));
    if (a2 > lim && a2 > 48 && sx(k, px(n + 1)) > -13465.0f && py(n) < static_cast<float>(Y(k, 552, 180)))
        return -1;
    if (a1 >= (lateSlow ? spd / 192 + 63 : 63) && a2 > lim + 2 && a2 > 50 && dNext < Q(k, 832, 180) &&
        (dNext > Q(k, 432, 180) || highN592) && ixabs(px(n + 1)) < 13465) {
        if (spd < tired(k, 6400) / 2 || dNext < dK || highN592)
            return -1;
    }
    if (sx(k, px(n + 1)) < -13465.0f && ad(bd, angP) < 32 && py(n) < -496.0f)
        return -1;
    if (kb.stateCount && spd > tired(k, 4352) && dK < 0x90000 && dK > Q(k, 512, 180) && ad(faceAngle, bd) < 32 &&
        t > v.T && a1 <= 32 && sx(k, px(n + 8)) < -13465.0f && py(n + 8) > -688.0f && sx(k, px(n + 1)) > -13849.0f)
        a1 = actMaxInt(49, lim + 1);
    int32_t dm = ad(angP, k->heading);
    // He runs straight and the next point lies closer to his heading than this one, so his run is
    // bringing him to the ball and the dive waits.
    if (ad(k->facing, k->heading) < 16 && spd > tired(k, 4352) && dm >= 16 && dm > ad(k->heading, aP2))
        return -1;
    if ((spd > tired(k, 3840) && dm <= 16 && a1 >= 16 && dm < ad(aP2, k->heading) &&
         (py(0) < static_cast<float>(Y(k, 592, 180)) || ad(angP, faceAngle) < 80) && ad(k->heading, bd) > 24) ||
        (kb.stateCount && sx(k, px(n + 1)) < -13465.0f && (bs < 0x3000 || ad(faceAngle, bd) < 48)))
        a1 = 49;
    return a1;
}

// The dive itself (141-143 by the ball's height at point n), once the
// reaction has run.
int32_t startDive(PlayerObject *k, const DiveView &v, uint8_t side, int32_t aim)
{
    PlayerKeeperBlock &kb = k->keeper;
    int32_t n = v.n, f = v.f, t = v.t, R = v.R;
    // Both waits come before the first write, so a dive put off leaves the keeper unchanged. With
    // R 80 they are F(10), and F(11) for a high ball.
    if (t < F(14 - R / 20))
        return 0;
    if (py(n) <= static_cast<float>(Y(k, 476, 180)) && t < F(15 - R / 20))
        return 0;
    kb.reactFrames = static_cast<uint8_t>(gkReactionDelay(k));
    k->bumped = 0;
    k->targetFacing = static_cast<uint16_t>(aim);
    kb.diveSide = side;
    // The place on the ground comes from the meeting frame f, but the height comes from point n,
    // the same one that chooses the dive state.
    kb.meetX = static_cast<float>(trunc(px(f)));
    kb.meetY = static_cast<float>(trunc(py(n)));
    kb.meetZ = static_cast<float>(trunc(pz(f)));
    kb.throwTarget = 0;
    kb.holdFrames = 0;
    // Heights are negative upward, so the tests run from low to high: 143 for the lowest balls,
    // 141 in the middle, 142 for the rest.
    uint8_t st = py(n) > static_cast<float>(Y(k, 176, 180))   ? 143
                 : py(n) > static_cast<float>(Y(k, 476, 180)) ? 141
                                                              : 142;
    enter(k, st, 0);
    return 1;
}

}  // namespace

// Fills the view, finds the meeting frame, then lets each helper rule the dive out before
// startDive commits him. The second argument has no name and isn't used.
int32_t gkDiveChoice(PlayerObject *keeper, int64_t, int64_t dNext, int32_t angleAhead, int32_t faceAngle)
{
    PlayerObject *k = keeper;
    DiveView v{};
    v.n = F(18);
    v.s = sideSign(k);
    v.t = tc();
    v.R = reactionAbility(k);
    v.T = F(18 - v.R / 20);
    v.spd = k->speed;
    v.bs = ballSpeed();
    v.bd = ballDir();
    v.angleAhead = angleAhead;
    v.faceAngle = faceAngle;
    v.dNext = dNext;
    int32_t n = v.n, t = v.t, spd = v.spd, bd = v.bd;
    PlayerKeeperBlock &kb = k->keeper;
    // In reach, not committed, past half the reaction.
    if (motionOf(k) == 306 || !(toPoint(k, n) < 0x400000) || k->kickFollowFrames >= 15)
        return 0;
    PlayerObject *o = opp(k);
    int64_t toOpp = distSqI(k->posX, k->posZ, o->posX, o->posZ);
    if (kb.stateCount == 0 && toOpp > 0x10000 && py(16) > -608.0f && static_cast<int64_t>(k->ballDistSq) > toOpp)
        return 0;
    if (!(t > v.T / 2))
        return 0;
    // The meeting frame, and a ball over the bar there.
    v.f = meetingFrame(k, n, t, v.T, angleAhead);
    // A meeting much earlier than point n is refused: with n 18, frame 9 or sooner.
    if (v.f < n - 8)
        return 0;
    v.dK = toPoint(k, v.f);
    v.angP = angleToPoint(k, v.f);
    // Must come before the reach tests: a ball this high goes to gkTryOverBar, whose answer ends
    // the dive choice even when it is 0.
    if (py(v.f) < static_cast<float>(Y(k, 704, 183)))
        return gkTryOverBar(v.angP, k);
    int32_t out = 0;
    if (diveOutOfReach(k, v, out))
        return out;
    // The side and the parry line.
    uint8_t side = diveSideOf(k, v);
    // A quarter turn off the line to the ball, added for side 0 and taken off for side 1. The dive
    // needs him to face within 80 of it already.
    int32_t aim = side == 0 ? v.angP + 16384 : v.angP - 16384;
    if (ad(k->facing, aim) >= 80)
        return 0;
    int32_t lim = actMinInt(gkDiveFacing(k, side, n), 48);
    int32_t a1 = diveLineAngle(k, v, lim);
    if (a1 < 0)
        return 0;
    // Dive now, move first, or turn in 150.
    bool moveFirst;
    if (a1 < lim) {
        if (turnsAway(k, v.dK, v.angP, 72, 96, false)) {
            enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 0);
            return 1;
        }
        moveFirst = true;
    } else {
        // An angle from 48 up to a limit that grows with speed allows the dive at once; at 3840
        // the limit is 84. Angles from lim to 47 fall outside it.
        moveFirst = !(a1 >= 48 && a1 <= spd / 192 + 64);
    }
    if (moveFirst) {
        // Passing these tests doesn't end the choice: the turn and the dive are still tried, and
        // startDive replaces the meeting point stored here.
        if (!(ad(k->heading, bd) < 48 && ad(faceAngle, bd) < 112 && spd > tired(k, 4352) && kb.stateCount &&
              dNext > Q(k, 640, 183)))
            return 0;
        meetAt(k, F(18));
    }
    int32_t late = py(n) <= static_cast<float>(Y(k, 176, 180)) ? F(31 - v.R / 20) : F(23 - v.R / 20);
    // Turning is allowed just until late; with R 80 that is F(27) for a higher ball and F(19) for
    // a low one. After that the dive is what remains.
    if (turnsAway(k, v.dK, v.angP, 72, 96, true) && t < late) {
        enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 0);
        return 1;
    }
    return startDive(k, v, side, aim);
}

// ---------------------------------------------------------------------------

int32_t gkTryDiveOrJump(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    int32_t s = sideSign(k), f18 = F(18);
    float bx = px(f18), bz = pz(f18);
    int32_t bxi = trunc(bx), zi = trunc(bz);
    // 1: the reaction lag and where he will stand after it.
    int32_t T18 = T(k, 18), L = 8;
    // Finds how many frames are left of his reaction, at most 8. With T18 at 18, tc() 14 gives 4,
    // and tc() 5 leaves the 8.
    for (int32_t i = 0; i < 8; i++)
        if (tc() + i >= T18) {
            L = i;
            break;
        }
    float vx = k->velX, vz = k->velZ;
    int32_t top = tired(k, 6400);
    // A keeper above his tired top speed is projected at that top speed; scaling both parts alike
    // keeps his direction.
    if (k->speed > top) {
        vx = vx * static_cast<float>(top) / static_cast<float>(k->speed);
        vz = vz * static_cast<float>(top) / static_cast<float>(k->speed);
    }
    float lx = k->posX + static_cast<float>(L) * vx, lz = k->posZ + static_cast<float>(L) * vz;
    int32_t angF = mtAngleTo(lx, lz, px(f18 + 1), pz(f18 + 1));
    int32_t a = ad(angF, ballDir());
    // Gives plain 0 or 1 and tries the bar just when the ball flies roughly along the line from
    // his projected place.
    auto overBar = [&]() { return a <= 64 && gkTryOverBar(angF, k) ? 1 : 0; };
    // 2-5: a ball far from the goal mouth, over it, or staying in front.
    if (!(iabs(bxi) >= 9305 && iabs(bxi) <= 13657) || iabs(zi) > 5160) {
        if (overBar() || gkTryMoveAcross(k))
            return 1;
    }
    if (iabs(bxi) > 13593) {
        if (std::abs(px(2)) > 13465.0f && iabs(bxi) > 13721)
            return 0;
        if (py(f18) < -624.0f)
            return 0;
        if (iabs(zi) > 939 && k->keeper.stateCount == 0)
            return 0;
    }
    // A point deep in the goal is pulled back to just behind the line, so that the distances below
    // are measured to a place he can reach. Its z stays as it was.
    if (static_cast<float>(s) * bx < -13497.0f)
        bx = static_cast<float>(s * -13497);
    bxi = trunc(bx);
    // With no player recorded in charge of the ball (255) neither keeper is
    // the keeper of his side; read as an id, 255 would name side 1's.
    bool handlersKeeper = matchState.lastHandler != 255 &&
                          mtOwnTeamFirstId(static_cast<uint32_t>(matchState.lastHandler)) == k->id;
    if (std::abs(px(f18 + 2)) <= 13465.0f && k->keeper.stateCount == 0 && !handlersKeeper) {
        if (std::abs(k->posZ) >= 960.0f) {
            gkMatch.keeperSpotX = k->posX;
            gkMatch.keeperSpotZ = k->posZ;
        }
        return overBar();
    }
    if (iabs(bxi) > 13657 || iabs(bxi) < 9305 || iabs(zi) > 5128)
        return 0;
    // 6: the distances.
    float fx1 = px(f18 + 1), fz1 = pz(f18 + 1);
    float nx = k->posX + k->velX, nz = k->posZ + k->velZ;
    // Two sets of distances: dL and dL1 from where he stands after the reaction, d1 and d1b from
    // where he stands one frame on. gkJumpChoice gets d1 and d1b as dNow and dNext and dL as
    // dReact; gkDiveChoice gets dL1 as dNext.
    int64_t dL = mtDistSq(trunc(lx), trunc(lz), bxi, zi);
    int64_t dL1 = distSqI(lx + vx, lz + vz, fx1, fz1);
    int64_t d1 = mtDistSq(trunc(nx), trunc(nz), bxi, zi);
    int64_t d1b = distSqI(nx, nz, fx1, fz1);
    PlayerObject *o = racingOpponent(k);
    int64_t dOpp = mtDistSq(trunc(o->posX), trunc(o->posZ), bxi, zi);
    // 7-11: very high, shadowing, out of reach, or the opponent first.
    if (py(f18) < static_cast<float>(Y(k, 864, 180)))
        return overBar();
    // More than 896 away with the ball staying in front of the line: no save is tried here, just
    // the move across.
    if (dL > 0xc4000 && static_cast<float>(s) * px(f18 + 2) > -13465.0f && tc() <= 48)
        return gkTryMoveAcross(k) ? 1 : 0;
    bool inFront = std::abs(fx1) < 13465.0f;
    if (tc() < T(k, 14) && inFront && a > 48 && dL1 < Q(k, 832, 180))
        return 0;
    // He holds back while the ball is coming nearer or is far, as long as the opponent is clearly
    // farther from it and the ball is neither high nor about to cross.
    if ((dL > dL1 || dL > Q(k, 656, 180)) && dOpp > dL + 0x40000 &&
        (dL > Q(k, 656, 180) || (dL > 0x1000 && ad(k->keeper.faceAngle, ballDir()) >= 112)) &&
        py(f18 + 1) > static_cast<float>(Y(k, 476, 180)) && inFront && a > 64)
        return 0;
    // With stateCount zero, an opponent who is nearer to the ball and in the keeper's view stops
    // the jump and the dive.
    if (k->keeper.stateCount == 0 && dL > dOpp && py(f18) > -640.0f &&
        ad(k->keeper.faceAngle, angleTo(k, o->posX, o->posZ)) <= 56)
        return 0;
    // 12: the choosers.
    int32_t angC = angleTo(k, bx, bz);
    // The order is a ranking: the jump or punch comes before the dive, and the move across is left
    // for when both decline. Each starts its action itself, so the first success must return at
    // once.
    if (gkJumpChoice(k, d1, d1b, dOpp, dL, angC, k->keeper.faceAngle))
        return 1;
    if (gkDiveChoice(k, dL, dL1, angC, k->keeper.faceAngle))
        return 1;
    return gkTryMoveAcross(k) ? 1 : 0;
}
