// The first-time contact planner: a player about to meet an arriving ball
// searches for a contact motion (foot or head), a contact timing and a run
// that bring the motion's contact point onto the ball's path, earliest
// contact first, and starts it (state 38, 39 from a reception, or 40 kept).
// When no timing works the side-on planner gets the ball.
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

bool inList(int32_t m, std::initializer_list<int32_t> ids)
{
    for (int32_t v : ids)
        if (v == m)
            return true;
    return false;
}

// A candidate contact: motion H played with body P and foot M, run U in S.
struct Contact {
    int32_t H, P, M, S, U;
};

// The ball at l lies lower than k x height / 183 above the ground.
bool ballBelow(const PlayerObject *p, int32_t l, int32_t k) { return pY(l) > static_cast<float>(-hd(p, k)); }

// The first choice of motion and direction for body direction body.
void firstChoice(PlayerObject *p, int32_t body, int32_t aim, int32_t mirror, int32_t u, int32_t l,
                 int32_t fromReception, int32_t &v, int32_t &w)
{
    bool st40 = p->actState == ACT_ST_RUN_ON_CLEAR;
    if (u < 108 || d8(p->facing, body) > 80) {
        if (u < 48) {
            if ((fromReception || st40 || Vb() < 4096) && Vb() <= 24576 && actBallPointClear(p, 1, l) != 0) {
                v = u < 23 ? (st40 ? 868 : 169) : 172;
                w = aim;
            } else if (u < 23) {
                v = 177;
                w = toward(body, aim, dfull(aim, body) / 2);
            } else {
                v = 178;
                w = toward(body, aim, 3094);
            }
        } else {
            v = (fromReception || st40) && actBallPointClear(p, 1, l) != 0 ? 173 : 179;
            int32_t T = actTurnToContact(static_cast<uint16_t>(v), 90);
            w = mirror ? body + T : body - T;
        }
    } else {
        v = 170;
        w = body;
    }
    w &= 0xffff;
}

// A ball too low for the motion: a low-contact motion instead.
void lowBall(PlayerObject *p, int32_t k, int32_t l, int32_t a0, int32_t aim, int32_t mirror, int32_t &v, int32_t &w)
{
    bool replace;
    if (pY(l) > cY() + 40.0f) {
        replace = !opponentOnContactLine(p, w);
    } else {
        replace = p->actState == ACT_ST_RUN_ON_CLEAR && pY(l) >= cY();
    }
    if (!replace)
        return;
    if (v == 170 || v == 171 || v == 173 || v == 179) {
        w = toward(a0, aim, actMotionTurnRate(176, k, 90));
        v = 176;
    } else if (v == 172 || v == 178) {
        // The turn rate is that of the old motion, so w must be worked out before v becomes 175.
        w = toward(a0, aim, actMotionTurnRate(static_cast<uint16_t>(v), k, 45));
        v = 175;
    } else {
        v = 174;
    }
    contactAt(p, v, k, w, mirror);
}

// Used when the allowed run falls short of the ball at more than 4608. The new motion moves the
// contact point, so run direction and speed are measured again, and callers still have to check
// that the motion fits.
void turning(PlayerObject *p, Contact &c, int32_t aim, int32_t al, int32_t k, int32_t l, int32_t limit)
{
    c.H = actContactTurnMotion(aim, p, al, c.H, c.P, c.M);
    c.P = matchState.planHeading;
    c.M = matchState.planMirror;
    contactAt(p, c.H, k, c.P, c.M);
    c.S = angleC(l);
    c.U = imin(needC(l), limit);
}

bool fits(PlayerObject *p, int32_t H, int32_t P, int32_t M, int32_t l, int32_t k, float rate)
{
    return actContactMotionFits(p, static_cast<uint16_t>(H), static_cast<uint16_t>(P), p->speed * 9 / 10, M, 0, l, k,
                                rate, 2) != 0;
}

// The head and running motions for a player running on the ball's line.
// 0 skip the timing, 1 go on, 2 a body challenge was started.
int32_t runningOnLine(PlayerObject *p, Contact &c, int32_t aim, int32_t al, int32_t a0, int32_t k, int32_t l,
                      float rate)
{
    if (actBallPointFree(p, l) == 0)
        return 0;
    int32_t m2 = L(aim, al);
    int32_t q = d8(al, aim);
    int32_t probe = q >= 40 ? 160 : q >= 19 ? 159 : 158;
    mtMotionContactHeight(p, static_cast<uint16_t>(probe), 0);
    if (cY() - 48.0f < pY(l)) {
        if (probe == 160) {
            int32_t side = m2 ? al + 0x4000 : al - 0x4000;
            c.H = Vb() < 8192 && d8(side, Db()) <= 32 ? 159 : 160;
        } else {
            c.H = probe;
        }
    }
    contactAt(p, c.H, k, al, m2);
    int32_t A = needC(l);
    int32_t top = p->topSpeed * 9 / 10;
    uint8_t st = p->actState;
    // A ball well below the contact point, or a run above nine tenths of top speed, moves the
    // motion into the 161 to 163 group. The contact point shifts with it, so A is measured again,
    // and more than 2048 above the present speed gives the timing up.
    if (pY(l) > cY() + 40.0f || A > top ||
        ((st == ACT_ST_FIRST_TIME || st == ACT_ST_RUN_ON_CLEAR || st == ACT_ST_KEEPER_FIRST_TIME) && pY(l) > cY())) {
        if (c.H == 158 || c.H == 165)
            c.H = 161;
        else if (c.H == 159 || c.H == 166)
            c.H = actCloserHeightMotion(p, pY(l), 162, c.H);
        else if (c.H == 160 || c.H == 167)
            c.H = 163;
        contactAt(p, c.H, k, al, m2);
        A = needC(l);
        if (A > p->speed + 2048)
            return 0;
    }
    c.S = angleC(l);
    if (!fits(p, c.H, al, m2, l, k, rate))
        return 0;
    c.U = imin(A, top);
    c.P = al;
    c.M = m2;
    if (actContactChallengeInstead(p, c.U, al, a0) != 0 && actStartBodyChallenge(p, 2) != 0) {
        p->velY = 0.0f;
        return 2;
    }
    return 1;
}

// Turn step, playing rate and framesW(p) are all based on l, so turn, motion and run finish
// together at the contact. l must not be zero; firstTiming has already dropped that case.
void startContact(PlayerObject *p, const Contact &c, int32_t al, int32_t k, int32_t f, int32_t l,
                  int32_t fromReception)
{
    MotionInstance *mi = p->motion.get();
    motTurnToward(p, static_cast<uint16_t>(c.P));
    if (c.H == 165 || (c.H >= 869 && c.H <= 871))
        p->facing = static_cast<uint16_t>(al);
    motStart(mi, static_cast<uint16_t>(c.H), static_cast<float>(f));
    // Plays the motion so that it reaches k after l frames: k = 8, time 0 and l = 4 give a rate of
    // 2. It reads mi->time, so it has to follow motStart.
    mi->rate = (static_cast<float>(k) - mi->time) / static_cast<float>(l);
    motBlendSelf(mi, 6);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, c.P, l));
    p->heading = static_cast<uint16_t>(c.S);
    p->targetFacing = static_cast<uint16_t>(c.P);
    contactIdx(p) = static_cast<uint16_t>(k);
    p->speed = p->motionSpeed = runW(p) = c.U;
    framesW(p) = l;
    p->ballTouchState = 3;
    distW(p) = 4096;
    mi->mirror = static_cast<uint8_t>(c.M);
    p->velY = 0.0f;
    if (fromReception) {
        stb::enter(p, ACT_ST_RUN_ON_SHOT, 3);
        afterKick(p) = 0;
        towardW(p) = 0;
    } else {
        stb::enter(p, p->actState == ACT_ST_RUN_ON_CLEAR ? ACT_ST_RUN_ON_CLEAR : ACT_ST_RUN_ON, 3);
    }
}

// One timing: 0 skip, 1 started, 2 a body challenge was started.
int32_t firstTiming(PlayerObject *p, int32_t aim, int32_t fromReception, float rate, int32_t a0, int32_t k, int32_t f)
{
    actFirstPlan.contactIndex = k;
    int32_t l = actMotionFrames(static_cast<float>(k - f), rate);
    if (l == 0 || ballBelow(p, l, 144))
        return 0;
    int32_t al = angleP(p, l);
    int32_t body = actContactBodyDir(p, a0, al, aim);
    int32_t u = d8(body, aim);
    int32_t mirror = L(aim, body);
    int32_t v, w;
    firstChoice(p, body, aim, mirror, u, l, fromReception, v, w);
    contactAt(p, v, k, w, mirror);
    lowBall(p, k, l, a0, aim, mirror, v, w);

    Contact c{};
    c.H = actContactMotionRefine(p, v, needC(l), angleC(l), w, aim, mirror);
    c.P = matchState.planHeading;
    c.M = matchState.planMirror;
    contactAt(p, c.H, k, c.P, c.M);
    int32_t O = needC(l);
    // 167 is kept only for a needed speed of 2560 or more; below that 173 takes its place with the
    // body turned to suit it, and the need is measured afresh.
    if (c.H == 167 && O < 2560) {
        c.H = 173;
        int32_t T = actMotionTurnRate(173, k, 90);
        c.P = (c.M ? c.P + T : c.P - T) & 0xffff;
        contactAt(p, c.H, k, c.P, c.M);
        O = needC(l);
    }
    c.S = angleC(l);
    int32_t t12 = Tt(p);
    if (O <= 3840 - t12) {
        int32_t W = actContactRunLimit(p, c.H, imin(imax(p->speed + 1024, 2560), 5632));
        W = actTurnSpeedLimit(p, c.S, p->heading, W, 64);
        c.U = imin(O, W);
        if (c.U < O && c.U > 4608)
            turning(p, c, aim, al, k, l, W);
        if (!fits(p, c.H, c.P, c.M, l, k, rate))
            return 0;
    } else if (d8(p->heading, al) < 32 && d8(p->facing, al) < 32 && p->speed >= 3328 - t12) {
        int32_t r = runningOnLine(p, c, aim, al, a0, k, l, rate);
        if (r != 1)
            return r;
    } else {
        // The run may gain up to 2048 on the present speed but is not held under 2560: with O =
        // 6000, speed 3000 allows 5048 and speed 0 allows 2560, before the turn limit.
        int32_t W = imax(imin(O, p->speed + 2048), 2560);
        int32_t X = c.H == 359 ? imin(W, 6400 - t12) : actTurnSpeedLimit(p, c.S, p->heading, imin(W, 5120), 64);
        c.U = imin(O, X);
        if (c.U < O && c.U > 4608)
            turning(p, c, aim, al, k, l, X);
        if (!fits(p, c.H, c.P, c.M, l, k, rate) && d8(p->heading, matchState.planHeading) >= 64)
            return 0;
        if (actContactChallengeInstead(p, c.U, c.P, a0) != 0 && actStartBodyChallenge(p, 2) != 0) {
            p->velY = 0.0f;
            return 2;
        }
    }
    // Moves the contact point along the planned run, so it must come after the last change to S
    // and U and before the test against the ball.
    carry(l + 1, c.S, c.U);
    int32_t inBox = std::fabs(p->posX) > 9241.0f && std::fabs(p->posZ) < 5160.0f ? 1 : 0;
    if (cY() - 48.0f > pY(l) || (d8(c.P, Db()) <= 16 && pY(l) > cY() + 32.0f))
        return 0;
    int32_t heightMode = 1;
    if (c.H == 766) {
        if (ballBelow(p, l, 272))
            return 0;
        heightMode = 0;
    }
    if (c.H == 176 && c.U > 4096)
        return 0;
    if (actContactMeetsBall(p, l, heightMode, inBox, 36864) == 0)
        return 0;
    startContact(p, c, al, k, f, l, fromReception);
    return 1;
}

}  // namespace

// Non-zero from a timing also covers a started body challenge, which must end the search because
// the player is already committed. Only when each timing is skipped does the side-foot planner get
// its turn.
int32_t actTryFirstTimeContact(PlayerObject *p, int32_t aim, int32_t fromReception)
{
    float rate = actContactRate(p);
    int32_t a0 = angleP(p, 0);
    aim &= 0xffff;
    if (actBallOutOfReach(p) != 0)
        return 0;
    for (int32_t n : {8, 6, 4, 2, 0}) {
        // n = 8, 6 and 4 aim at contact 6 from starts 4, 2 and 0; n = 2 and 0 start at 0 with
        // contacts 8 and 10. The motion steps to the contact are therefore 2, 4, 6, 8 and 10,
        // earliest first.
        int32_t k = n >= 6 ? 6 : 10 - n;
        int32_t f = n >= 6 ? n - 4 : 0;
        if (firstTiming(p, aim, fromReception, rate, a0, k, f) != 0)
            return 1;
    }
    return actTrySideFootContact(p, aim, fromReception);
}

// The wanted direction lies two thirds of the way from the ball's present bearing to its bearing
// at the contact, so a gap of 0x3000 gives 0x2000; where the angles do not suit, it is opposite
// Db(). The turn from the facing is then limited to 0x2000, an eighth of a circle.
int32_t actContactBodyDir(PlayerObject *p, int32_t a0, int32_t ai, int32_t aim)
{
    if (motRecKind(p->motion->record) == 1)
        return p->facing;
    int32_t b;
    if (d8(ai, aim) < 57 && d8(a0, Db()) <= 111 && dfull(a0, ai) <= 0x4800)
        b = toward(a0, ai, dfull(a0, ai) * 2 / 3);
    else
        b = (Db() - 0x8000) & 0xffff;
    if (p->speed > 5376 - Tt(p) && d8(p->facing, p->heading) < 33)
        return p->facing;
    int32_t m = mid(p);
    if (d8(p->facing, b) > 63 && (m == MOT_ID_RUN_PIVOT || m == 203 || m == 205))
        return toward(p->facing + msign(p) * 0x1c00, b, 0x2000);
    return toward(p->facing, b, 0x2000);
}

// Later rules work on the result of earlier ones, so their order counts: a motion may become 165
// to 167 for a fast run, then 359, 800 or 168. Direction and mirror flag come back in matchState
// and must be read together with the returned motion.
int32_t actContactMotionRefine(PlayerObject *p, int32_t v, int32_t need, int32_t bearing, int32_t body, int32_t aim,
                               int32_t mirror)
{
    if ((d8(p->heading, bearing) <= 32 || d8(body, bearing) <= 52) && d8(p->facing, bearing) <= 56 && need > 3584 &&
        inList(v, {169, 177, 172, 173, 178, 179})) {
        mirror = L(aim, bearing);
        int32_t q = d8(aim, bearing);
        if (L(aim, p->facing) == mirror && q >= 16) {
            if (q < 48) {
                v = 166;
                body = bearing;
            } else {
                v = 167;
                body = toward(aim, bearing, 0x4800);
            }
        } else {
            v = 165;
            body = bearing;
        }
    }
    int32_t ci = actFirstPlan.contactIndex;
    if (v == 167 || v == 173) {
        contactAt(p, v, ci, body, mirror);
        int32_t b10 = angleC(10);
        // Replaces need with the speed for reaching the ball at index 10, which takes 11 steps.
        // The test for 168 further down then sees this value, not the caller's.
        need = tI(static_cast<float>(distC(10)) * div() / 11.0f);
        if (p->speed < 5888 - Tt(p) && d8(aim, b10) >= 48 && need > 2560) {
            matchState.planHeading = toward(aim, body, 0x4800);
            matchState.planMirror = static_cast<uint8_t>(mirror);
            return 359;
        }
    }
    if (v == 172 || v == 173 || v == 178 || v == 179) {
        contactAt(p, v, ci, body, mirror);
        int32_t b10 = angleC(10);
        need = tI(static_cast<float>(distC(10)) * div() / 11.0f);
        if (d8(body, b10) >= 96 && need > 2560) {
            // The turn grows with the gap to the aim: a gap of 32 gives half the motion's rate, 64
            // the whole of it.
            matchState.planHeading =
                toward(body, aim, d8(aim, body) * actMotionTurnRate(800, ci, 90) / 64);
            matchState.planMirror = static_cast<uint8_t>(mirror);
            return 800;
        }
    }
    int32_t db = d8(body, bearing);
    if (d8(p->facing, body) <= 32 && db >= 33 && db <= 95 && d8(aim, body) <= 32 && need > 3072 &&
        inList(v, {165, 166, 167, 169, 172, 173, 177, 178, 179, 359})) {
        v = 168;
        mirror = L(bearing, body);
    }
    matchState.planHeading = static_cast<uint16_t>(body);
    matchState.planMirror = static_cast<uint8_t>(mirror);
    return v;
}

// Keeps the given motion, direction and mirror flag when the player faces more than 47 away from
// b. Otherwise a gap to the aim of 16 gives 869, 17 to 48 gives 870 and more gives 871, the last
// two turning the body past b.
int32_t actContactTurnMotion(int32_t aim, PlayerObject *p, int32_t b, int32_t motion, int32_t dir, int32_t mirror)
{
    if (d8(p->facing, b) > 47 || (d8(p->ballAngle, Db()) > 95 && d8(p->ballAngle, aim) < 33)) {
        matchState.planHeading = static_cast<uint16_t>(dir);
        matchState.planMirror = static_cast<uint8_t>(mirror);
        return motion;
    }
    int32_t q = d8(b, aim);
    int32_t left = L(aim, b);
    int32_t same = L(b, p->facing);
    if (d8(p->facing, b) < 16 || left == same) {
        if (q > 48) {
            motion = 871;
            int32_t t = actTurnToContact(871, 90);
            b = left ? b + t : b - t;
        } else if (q > 16) {
            motion = 870;
            int32_t t = actTurnToContact(870, 45);
            b = left ? b + t : b - t;
        } else {
            motion = 869;
        }
    } else {
        motion = 869;
        mirror = same;
    }
    matchState.planHeading = static_cast<uint16_t>(b);
    matchState.planMirror = static_cast<uint8_t>(mirror);
    return motion;
}

// The ability term is added after the cap, so the result may pass both the cap and the speed
// given: motion 169 at 5000 with ability 70 gives 3584 + 100 = 3684, with ability 40 it gives
// 3534.
int32_t actContactRunLimit(PlayerObject *p, int32_t motion, int32_t speed)
{
    int32_t lim;
    if (motion == 122 || motion == 133 || motion == 140)
        lim = 6912 - Tt(p);
    else if (inList(motion, {123, 135, 148, 169, 172, 173}))
        lim = 3584;
    else if (inList(motion, {141, 144, 145, 146, 496, 516, 592, 979}))
        lim = 7680 - Tt(p);
    else
        lim = 4864;
    return imin(speed, lim) + 5 * (ab(p, 4, 7, 50) - 50);
}

// Says yes only for a ball that comes within 576, is fast at that point and high enough, while U
// stays below planSpeed. A ball moving within 48 of dir must also have at least 1.4 times the
// player's speed.
int32_t actContactChallengeInstead(PlayerObject *p, int32_t U, int32_t dir, int32_t a0)
{
    int32_t e = d8(dir, Db());
    if (e >= 66 || (e <= 48 && Vb() < p->speed * 14 / 10))
        return 0;
    int32_t j = actFramesForSpeed(12);
    if (dsqBall(p, j) >= 331776u || ballBelow(p, j, 384))
        return 0;
    int32_t g = d8(a0, Db());
    if (g >= 112)
        return 0;
    float fx = p->posX + static_cast<float>(j) * p->velX, fz = p->posZ + static_cast<float>(j) * p->velZ;
    bool apart = mtDistSqF(fx, fz, pX(j), pZ(j)) > 102399.0f;
    if ((apart || g < 80) && ballObject.predSpeed[ix(j)] > 12288) {
        int32_t ps = matchState.planSpeed;
        if (U < ps && ps < 16384 && e <= 80 && (p->speed > 6912 - Tt(p) || inOwnArea(p)))
            return 1;
    }
    return 0;
}

// Free means the nearest player of the other side is at least 192 from the ball point: 192 squared
// is 36864, just over the limit.
int32_t actBallPointFree(PlayerObject *p, int32_t i)
{
    int32_t other = (p->side & 1) ^ 1;
    uint8_t first = nearestOf(other, pX(i), pZ(i), 1);
    const PlayerObject *o = actPlayerById(first);
    return mtDistSqF(o->posX, o->posZ, pX(i), pZ(i)) > 36863.0f ? 1 : 0;
}
