// The dropping-ball volley's entry test and planner: four contact timings,
// each with a kicking motion, body direction and foot, a possible running or
// side-foot variant, the run to the contact and the jump; the first plan
// whose contact point meets the ball is started in state 34.  A ball near
// the attacked goal that no volley fits goes to the first-time contact
// planner.  Beside it: the test whether a running player may still change
// his run direction.
#include "prg/match/state_kick/st_first.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }

int32_t topT(const PlayerObject *p) { return 6400 - Tt(p); }

// The speed that brings the contact point to the ball at i.
int32_t needTo(int32_t i)
{
    int32_t d = tI(mtSqrt(mtDistSqF(cX(), cZ(), pX(i), pZ(i))));
    // The divisor is i + 1 because dropTiming later carries the contact point over i + 1 steps of
    // speed / div(); if the two disagreed, the planned run would miss the ball. It also keeps i =
    // 0 from dividing by zero.
    return tI(static_cast<float>(d) * div() / static_cast<float>(i + 1));
}

struct Choice {
    int32_t m, body, runDir, speed, mirror;
};

void choose(PlayerObject *p, Choice &c, int32_t m, int32_t b, int32_t mirror, int32_t hf, int32_t i)
{
    c.m = m;
    c.body = b & 0xffff;
    c.mirror = mirror;
    // The contact point has to be set before the next two lines, which measure from it; taken
    // earlier, speed and direction would belong to the previous motion.
    contactAt(p, m, hf, c.body, mirror);
    c.speed = needTo(i);
    c.runDir = angleC(i);
}

// The front volley variant.
void frontVolley(PlayerObject *p, Choice &c, bool straight, int32_t aim, int32_t bi, int32_t hf, int32_t i)
{
    int32_t m = straight && p->speed > 4352 - Tt(p) ? 496 : 498;
    choose(p, c, m, bi, L(p->ballAngle, aim), hf, i);
}

// The running variant for an angle x to the aim.
void runningVariant(PlayerObject *p, Choice &c, int32_t x, int32_t b0, int32_t aim, int32_t hf, int32_t i)
{
    int32_t mirror = L(aim, b0);
    if (x < 23)
        choose(p, c, 144, b0, 1 - mirror, hf, i);
    else if (x <= 48)
        choose(p, c, 516, b0, mirror, hf, i);
    else
        choose(p, c, 145, b0, mirror, hf, i);
}

// Inputs shared by the refinement steps. spd is the smaller of need and the run limit, so spd <
// need means the run falls short of the ball. tt, u and D are the gaps from body, facing and
// heading to ci, where 64 is a quarter turn.
struct Refine {
    PlayerObject *p;
    int32_t spd, need, ci, bi, aim, hf, i;
    int32_t tt, u, D, low;
    bool straight;
};

// The kick motions 126, 127 and 134 from the height probe on; c is left
// as it is when the motion is kept.
void sideOnLater(Refine &r, Choice &c, int32_t body, int32_t mirror)
{
    PlayerObject *p = r.p;
    int32_t aim = r.aim, ci = r.ci;
    if ((d8(aim, ci) <= 64 || r.D <= 32) && (r.spd < r.need || r.spd > 2560)) {
        float saved = matchState.contactPointY;
        mtMotionContactHeight(p, 153, 16);
        if (p->speed < 4352 - Tt(p)) {
            int32_t b2 = mirror ? aim - 0x4000 : aim + 0x4000;
            if (d8(p->facing, b2) <= 40 && d8(ci, aim) <= 48) {
                choose(p, c, 153, b2, mirror, r.hf, r.i);
                return;
            }
        } else {
            matchState.contactPointY = saved;
            if (r.D <= 32 && r.tt <= 32 && r.u <= 32 && r.spd > 4096) {
                choose(p, c, 145, body, mirror, r.hf, r.i);
                return;
            }
        }
    }
    if (r.D > 39 && d8(ci, r.bi) > 31)
        return;
    bool toStep7 = r.tt < 104 && r.u < 104 && d8(p->ballAngle, ci) < 104;
    if (!toStep7) {
        if (r.spd < r.need || r.spd > 3583) {
            int32_t rr = actMotionTurnRate(943, r.hf, 180);
            choose(p, c, 943, mirror ? body + rr : body - rr, mirror, r.hf, r.i);
            return;
        }
        if (r.spd > 2560) {
            choose(p, c, 129, body, mirror, r.hf, r.i);
            return;
        }
    }
    if (r.D > 39)
        return;
    // low asks for more speed the closer the run lies to the body direction: tt = 40 gives 3776 -
    // 1200 = 2576, while from tt = 75 it is 1526 or less and the fixed 1536 decides.
    if ((d8(ci, p->heading) <= 48 || p->speed < 2048) && d8(aim, ci) >= 64 && r.spd > 1536 && r.spd > r.low) {
        int32_t b = d8(body, aim) > 64 ? (mirror ? aim - 0x4000 : aim + 0x4000) : body;
        choose(p, c, 152, b, mirror, r.hf, r.i);
        return;
    }
    if ((d8(ci, p->heading) <= 32 || p->speed <= 1023) && d8(aim, ci) <= 32 && r.spd < 3072 && r.tt > 32 &&
        r.spd > 1280 && r.spd > 3008 - 30 * r.tt)
        choose(p, c, 153, body, mirror, r.hf, r.i);
}

}  // namespace

// The allowed change shrinks as speed rises: with T = 6400, a speed of 3200 gives 24 + 16 * 3200 /
// 6400 = 32, and 6400 or more gives 24. T cannot be zero in the division, as speed is at least
// 2048 there and below T.
int32_t actRunDirAllowed(PlayerObject *p, int32_t dir)
{
    if (p->speed < 2048)
        return 1;
    if (p->speed > 4096 && d8(dir, p->heading) >= 96)
        return 0;
    int32_t T = topT(p);
    int32_t lim = p->speed < T ? 24 + 16 * (T - p->speed) / T : 24;
    return d8(p->heading, dir) <= lim ? 1 : 0;
}

// d2 is a squared distance, with limits of 2048 and 4608 squared. Inside 2048, with an opponent
// within 512, or with ballAngle within 32 of Db(), the strike is allowed outright; up to 4608 the
// player must be running fast towards the goal.
int32_t actNearGoalStrikeOk(PlayerObject *p, uint32_t d2)
{
    if (d2 < 4194304u || actDistSqToOpponentChaser(p) <= 0x40000u || d8(p->ballAngle, Db()) <= 32)
        return 1;
    if (d2 < 21233664u && d8(static_cast<int32_t>(actAngleToAttackedGoal(p)), p->heading) <= 32 &&
        p->speed > 4352 - Tt(p))
        return 1;
    return 0;
}

// Returns 255 when nothing was started, 34 for the volley, and otherwise the state the first-time
// planner left the player in. That planner may run only after actPlanState34 has declined, because
// a successful volley plan has already changed the player's state.
int32_t actTryState34(PlayerObject *p)
{
    int32_t i = actFramesForSpeed(16);
    if (pY(i) < static_cast<float>(-1024 - hd(p, 352)))
        return 255;
    if (actPlanState34(p) != 0)
        return 34;
    if (actDistSqToAttackedGoal(p) > 9437184u && d8(Db(), p->aimDir) <= 32 && d8(p->facing, p->heading) <= 16 &&
        d8(p->facing, Db()) <= 32)
        return 255;
    int32_t aim = actShotAimDir(p, 10, 0) & 0xffff;
    if (actNearGoalStrikeOk(p, actDistSqToKeeperOrGoal(p)) == 0)
        return 255;
    if (actTryFirstTimeContact(p, aim, 1) == 0)
        return 255;
    p->act.dribbleDir = static_cast<uint16_t>(aim);
    return p->actState;
}

// Accepting and refusing tests alternate, so moving one changes what the later ones decide. The
// caller passes f = 0 for a player below its speed threshold, which switches the f > 48 refusal
// off for him.
int32_t actFrontStrikeFits(PlayerObject *p, int32_t bi, int32_t aim, int32_t f, int32_t back)
{
    int32_t e0 = angleP(p, 0);
    if (d8(p->facing, aim) >= 40)
        return 0;
    if (d8(e0, aim) <= 40)
        return 1;
    if (d8(e0, bi) >= 80)
        return 0;
    if (d8(aim, e0) <= 32 && (Vb() < 4096 || d8(e0, bi) <= 16))
        return 1;
    if (p->speed >= topT(p) && d8(aim, e0) <= 48 && d8(aim, p->heading) <= 64 && d8(e0, bi) < 96)
        return 1;
    if (d8(aim, Db()) < 48 || f > 48)
        return 0;
    if (d8(aim, p->facing) <= 32 && back <= 40)
        return 1;
    if (d8(aim, bi) > 16)
        return 0;
    if (back < 40)
        return 1;
    if (back >= 48)
        return 0;
    return d8(p->facing, bi) <= 32 ? 1 : 0;
}

// Returns the motion and leaves its body direction and mirror flag in matchState, where dropTiming
// reads them. Three groups are tried in turn: 135, 124 or 123, then the front strikes 122 and 125,
// then 127, 126 or 134 with the body side-on to the aim.
int32_t actPickState34Motion(PlayerObject *p, int32_t aim, int32_t bi, int32_t back, int32_t i)
{
    int32_t e0 = angleP(p, 0);
    int32_t left = L(e0, aim);
    int32_t e = d8(aim + 0x8000, bi);
    int32_t K = ab(p, 4, 7, 50);
    int32_t reverse = (Db() + 0x8000) & 0xffff;
    // back is measured from the direction opposite Db() and a half turn is 128, so back >= 116
    // puts the aim within 12 of Db(). The first K roll must fail, so a higher K makes this group
    // rarer, while the roll on K + 20 then favours 135.
    if (back >= 116 && !pct(K) && d8(Db(), aim) <= 20 &&
        (e <= 32 || e >= 96 || back >= 112 || mtDistSq(tI(p->posX), tI(p->posZ), tI(pX(i)), tI(pZ(i))) <= 102400) &&
        d8(p->facing, reverse) <= 48) {
        matchState.planMirror = static_cast<uint8_t>(left);
        if (actDistSqToAttackedGoal(p) < 26214400u && ballObject.predVert[ix(i)] > 4512 && pct(K + 20)) {
            matchState.planHeading = static_cast<uint16_t>(reverse);
            return 135;
        }
        if (Vb() < 12288 && pct(ab(p, 0, 4, 20))) {
            int32_t r = actMotionTurnRate(124, 16, 135);
            matchState.planHeading = static_cast<uint16_t>(left ? p->facing + r : p->facing - r);
            return 124;
        }
        matchState.planHeading = static_cast<uint16_t>(reverse);
        return 123;
    }
    int32_t f = p->speed >= 5376 - Tt(p) ? d8(p->aimDir, p->heading) : 0;
    if (actFrontStrikeFits(p, bi, aim, f, back) != 0) {
        int32_t P = matchState.planHeading;
        int32_t body;
        if (p->speed > 5888 - Tt(p) && d8(P, bi) <= 56)
            body = toward(P, bi, 0x3000);
        else
            body = d8(p->facing, e0) <= 32 ? e0 : toward(e0, aim, 0x1800);
        matchState.planHeading = static_cast<uint16_t>(body);
        int32_t mirror = L(body, aim);
        if (d8(p->facing, body) < 16 && d8(p->facing, aim) < 18 && d8(aim, body) < 20) {
            matchState.planMirror = static_cast<uint8_t>(mirror);
            return 122;
        }
        matchState.planMirror = static_cast<uint8_t>(1 - mirror);
        return 125;
    }
    int32_t mirror = 1 - left;
    int32_t q = mirror ? -1 : 1;
    int32_t body = aim + q * 0x3ffc;
    matchState.planMirror = static_cast<uint8_t>(mirror);
    matchState.planHeading = static_cast<uint16_t>(body);
    if (actDistSqToAttackedGoal(p) < 4194304u && pct(K - 40))
        return 127;
    if (rnd(4) != 0)
        return 126;
    // The turn is taken off with the sign of q, which moves the starting body from side-on back
    // towards the aim.
    matchState.planHeading = static_cast<uint16_t>(body - q * actMotionTurnRate(134, 16, 90));
    return 134;
}

// c starts as the plan already picked and is replaced only where a variant fits. It is published
// at the end on every path, so the shared heading, run direction, speed and mirror flag are set
// even when m is kept.
int32_t actRefineState34Motion(PlayerObject *p, int32_t m, int32_t spd, int32_t need, int32_t cap, int32_t ci,
                               int32_t body, int32_t bi, int32_t aim, int32_t mirror, int32_t hf, int32_t i)
{
    (void)cap;
    Refine r{p, spd, need, ci, bi, aim, hf, i, 0, 0, 0, 0, false};
    r.tt = d8(body, ci);
    r.u = d8(p->facing, ci);
    int32_t w = d8(body, aim);
    r.D = p->speed >= 2048 ? d8(p->heading, ci) : 0;
    r.low = 3776 - 30 * r.tt;
    r.straight = r.u <= 32 && r.D <= 32 && spd > 4096;
    Choice c{m, body & 0xffff, ci, spd, mirror};
    if (m == 122 || m == 125) {
        if (w <= 48 && d8(p->facing, bi) <= 64 && d8(aim, bi) <= 32 && (spd > 3072 || spd < need)) {
            frontVolley(p, c, r.straight, aim, bi, hf, i);
        } else if (r.straight && p->speed > 4352 - Tt(p)) {
            runningVariant(p, c, d8(ci, aim), ci, aim, hf, i);
        } else if ((r.tt < 96 && r.u < 96) || spd <= 2560) {
            if ((d8(ci, p->heading) <= 32 || p->speed <= 1023) && w <= 16 && r.tt > 32 && spd > 2560 && spd > r.low)
                choose(p, c, 151, aim, L(ci, aim), hf, i);
        } else {
            choose(p, c, 128, aim, mirror, hf, i);
        }
    } else if (m == 126 || m == 127 || m == 134) {
        bool done = false;
        if (r.straight && p->speed > 4096 - Tt(p)) {
            // A fast straight run turns the body to bi. Up to 96 from the aim a running variant is
            // taken; past that, w = x rules out the front volley below, which needs w <= 48, and
            // sideOnLater works with the new body.
            body = bi;
            c.body = bi;
            int32_t x = d8(bi, aim);
            if (x <= 96) {
                runningVariant(p, c, x, bi, aim, hf, i);
                done = true;
            } else {
                w = x;
            }
        }
        if (!done) {
            if (w <= 48 && d8(p->facing, bi) <= 64 && d8(aim, bi) <= 32 && (spd > 3072 || spd < need))
                frontVolley(p, c, r.straight, aim, bi, hf, i);
            else
                sideOnLater(r, c, body, mirror);
        }
    }
    matchState.planHeading = static_cast<uint16_t>(c.body);
    actFirstPlan.runDir = static_cast<uint16_t>(c.runDir);
    matchState.planSpeed = c.speed;
    matchState.planMirror = static_cast<uint8_t>(c.mirror);
    return c.m;
}

// ---------------------------------------------------------------------------
// The planner.

namespace {

// Carried from one timing to the next: v survives a rejected timing and feeds the next
// run-and-jump plan. jumped records that such a plan was made, so commitDrop does not make it
// again.
struct DropPlan {
    int32_t m2, sp, k;
    float   v;
    bool    jumped;
};

// The jump of a strong volleyer near the goal is made stronger.
void strongerJump(PlayerObject *p, float &v, int32_t K)
{
    if (!(K >= 40 && pct(K - 20) && pct(40) && actDistSqToAttackedGoal(p) <= 12845056u))
        return;
    int32_t K0 = ab(p, 4, 0, 50);
    if (actDistSqToOpponentChaser(p) < 0x19000u) {
        v -= static_cast<float>(rnd(3 * K0) + 256);
    } else if (Vb() > 12288) {
        const PlayerObject *o = actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][1]);
        if (dsqP(p, o) < 0x19000u)
            v -= static_cast<float>(rnd(5 * K0) + 256);
        else
            v -= static_cast<float>(rnd(3 * K0) + 256);
    }
}

// One timing k: true when its plan meets the ball.
bool dropTiming(PlayerObject *p, DropPlan &d, int32_t aim, int32_t back, uint32_t chaser, int32_t K)
{
    int32_t k = d.k;
    if (iabs(tI(pX(16 - k))) > 13465)
        return false;
    // For k = 4 commitDrop starts the motion at time 2 with its contact at 14, which leaves 12
    // steps, the same 16 - k as for the other timings, which start at 0.
    int32_t hf = actFirstPlan.contactIndex = k == 4 ? 14 : 16 - k;
    int32_t i = actFramesForSpeed(16 - k);
    int32_t by = tI(pY(i));
    int32_t bi = angleP(p, i);
    int32_t m = actPickState34Motion(p, aim, bi, back, i);
    contactAt(p, m, hf, matchState.planHeading, matchState.planMirror);
    int32_t need = needTo(i);
    int32_t ci = angleC(i);
    int32_t cap = imin(imax(imin(p->speed * 9 / 10, 6912 - Tt(p)), 3072), 7680 - Tt(p));
    cap = actContactRunLimit(p, m, cap);
    int32_t r;
    if (chaser > 82944u && need > 1024) {
        actPlanRunAndJump(p, ci, need, tI(d.v));
        // Copied at once, because actRefineState34Motion writes planSpeed again.
        r = matchState.planSpeed;
        d.v = static_cast<float>(matchState.kickLift);
        d.jumped = true;
    } else {
        r = actTurnSpeedLimit(p, ci, p->heading, cap, 64);
        d.jumped = false;
    }
    d.m2 = actRefineState34Motion(p, m, imin(need, r), need, r, ci, matchState.planHeading, bi, aim,
                                  matchState.planMirror, hf, i);
    int32_t runDir = actFirstPlan.runDir;
    if (actRunDirAllowed(p, runDir) == 0 || pY(i) > cY() + 56.0f)
        return false;
    // The lift that brings the contact height to the ball in i steps; the carry below uses the
    // same i, so the heights meet unless a later limit changes v.
    d.v = (pY(i) - cY()) * div() / static_cast<float>(i);
    if (d.m2 != 127)
        strongerJump(p, d.v, K);
    d.v = static_cast<float>(actContactLiftLimit(p, d.m2, tI(d.v), runDir));
    d.sp = imin(matchState.planSpeed, r);
    // The run may drop at most 2560 below the present speed: from 6000, a planned 3000 becomes
    // 3440.
    if (p->speed > d.sp + 2560)
        d.sp = p->speed - 2560;
    float vx = static_cast<float>(mtCosMul(runDir, d.sp)) / div();
    float vz = static_cast<float>(mtSinMul(runDir, d.sp)) / div();
    matchState.contactPointX += static_cast<float>(i + 1) * vx;
    matchState.contactPointY += static_cast<float>(i) / div() * d.v;
    matchState.contactPointZ += static_cast<float>(i + 1) * vz;
    float cy = cY();
    if (d.m2 == 123 && iabs(tI(cy - static_cast<float>(by))) >= 48)
        return false;
    float fby = static_cast<float>(by);
    // A ball too far above the carried contact point, or a run cut below planSpeed, does not
    // reject the timing by itself; it only opens the two tests inside.
    if ((chaser > 0x19000u && fby < cy - 24.0f) || fby < cy - 44.0f || matchState.planSpeed > d.sp ||
        (fby < cy - 24.0f && pct(K))) {
        if (d8(Db(), bi) >= 64 || (pct(p->getUpSkill) && d.sp < 3584 && matchState.planSpeed < r))
            return false;
    }
    int32_t kind;
    if (d8(bi, Db()) >= 64 && (fby > static_cast<float>(actScaleByHeight(p, -419) - 64) || d.v == 512.0f))
        kind = 128;
    else
        kind = actDistSqToOpponentChaser(p) < 65536u && actBallPointClear(p, 2, i) == 0 ? 254 : 1;
    if (Vb() < 10496 - Tt(p)) {
        if (cy - pY(i) >= 8.0f)
            return false;
        kind = 0;
    }
    return actContactMeetsBall(p, i, 1, kind, 0x40000) != 0;
}

void commitDrop(PlayerObject *p, DropPlan &d, int32_t aim)
{
    MotionInstance *mi = p->motion.get();
    motTurnToward(p, matchState.planHeading);
    int32_t at;
    if (d.k == 4) {
        motStart(mi, static_cast<uint16_t>(d.m2), 2.0f);
        at = 14;
    } else {
        motStart(mi, static_cast<uint16_t>(d.m2), 0.0f);
        at = 16 - d.k;
        p->posY = 0.0f;
    }
    contactIdx(p) = static_cast<uint16_t>(at);
    p->ballTouchState = 3;
    mi->mirror = matchState.planMirror;
    p->targetFacing = matchState.planHeading;
    // Snapping the facing here makes the turn step computed further down zero, so it has to come
    // first.
    if (d.m2 == 153 || d.m2 == 498)
        p->facing = matchState.planHeading;
    motBlendSelf(mi, 4);
    int32_t runDir = actFirstPlan.runDir;
    if (!d.jumped && d.sp > 1024) {
        actPlanRunAndJump(p, runDir, d.sp, tI(d.v));
        d.sp = matchState.planSpeed;
        d.v = static_cast<float>(matchState.kickLift);
    }
    p->turnStep = static_cast<uint16_t>(dfull(matchState.planHeading, p->facing) / at);
    p->heading = static_cast<uint16_t>(runDir);
    framesW(p) = actFirstPlan.contactIndex;
    p->speed = runW(p) = d.sp;
    p->act.dribbleDir = static_cast<uint16_t>(aim);
    p->velY = d.v;
    actAerialChallenge(p);
    stb::enter(p, ACT_ST_DROP_VOLLEY, 0);
}

}  // namespace

// Needs a ball at least 256 above the ground and not rising faster than 3008. The timings run from
// 16 motion steps before the contact down to 12 and the first fit wins, so a later contact is
// preferred.
int32_t actPlanState34(PlayerObject *p)
{
    if (!(vy() >= -3008.0f && ballObject.predY[0] <= -256.0f))
        return 0;
    int32_t aim = actShotAimDir(p, 16, 0) & 0xffff;
    int32_t back = d8(aim, Db() + 0x8000);
    uint32_t chaser = actDistSqToOpponentChaser(p);
    int32_t K = ab(p, 4, 7, 50);
    DropPlan d{};
    d.v = 0.0f;
    for (int32_t k : {0, 1, 2, 4}) {
        d.k = k;
        if (dropTiming(p, d, aim, back, chaser, K)) {
            commitDrop(p, d, aim);
            return 1;
        }
    }
    return 0;
}
