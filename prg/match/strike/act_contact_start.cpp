// The contact-motion starters: when a state has decided that a player plays
// an arriving ball first time, one of these picks the motion of its family
// that meets the ball (the contact plan accepts it at some prediction frame)
// and starts it.  They differ in the motions they try and in the order.
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

// Each starter rejects unsuitable situations first, then picks a motion number, a mirror and a
// body aim, asks the planner whether that contact works, and only then starts the motion. Most do
// this in a loop over start frames, where a refused plan moves on to the next one. Angles are
// 16-bit turns that are masked after arithmetic, while differences are compared in 1/256 turns.
// Heights grow negative upwards, so a smaller Y is a higher ball. A return of 1 means the player
// has been committed to the motion, and the caller must not start another.
int32_t foot(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u); }
int32_t weakFoot(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 26) & 7u); }
int32_t sgn(int32_t m) { return m ? -1 : 1; }
bool plan(PlayerObject *p, int32_t M, int32_t m, int32_t s, int32_t n, int32_t A, int32_t cap, float rate)
{
    // Only a planner result of exactly 1 counts as accepted; other values are treated as a
    // refusal.
    return actPlanContactMotion(p, static_cast<uint16_t>(M), m, s, n, static_cast<uint16_t>(A), cap, rate) == 1;
}
// The start every contact starter shares after an accepted plan.
void startContact(PlayerObject *p, int32_t M, int32_t s, int32_t n, int32_t m, int32_t A, int32_t blend)
{
    // The motion has to be running before the blend, which works on the current motion instance.
    // The turn step spreads the heading difference to A over the n frames up to contact.
    startTimed(p, M, s, n, m);
    if (blend > 0)
        motBlendSelf(p->motion.get(), blend);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, A, n));
    actAimContactAtBall(p, static_cast<uint16_t>(A), 0, n, 0);
    p->targetFacing = static_cast<uint16_t>(A);
}
bool higherThan(const PlayerObject *p, int32_t n, int32_t k) { return above(p, n, k); }
// The high-ball fallback of the reversing and turning kicks: 242 at the
// facing (cap 3072) for a ball more than 96 above motion 244's contact
// height at frame h, else 244 at aim244 (cap 4608).  The lowered cap is the
// starter's own: the later start frames plan with it too.
void highFallback(PlayerObject *p, int32_t h, int32_t aim244, int32_t *M, int32_t *A2, int32_t *c)
{
    if (predY(h) < contactY(p, 244) - 96.0f) {
        *M = 242;
        *A2 = p->facing;
        *c = std::min(*c, 3072);
    } else {
        *M = 244;
        *A2 = aim244;
        *c = std::min(*c, 4608);
    }
}

}  // namespace

int32_t actBallComesToFeet(PlayerObject *p, int32_t A, int32_t n)
{
    // Both tests must hold: at frame n the ball lies within 16/256 of a turn (22.5 degrees) of the
    // aim, and it travels faster than 8192 at 16 to 64 units off that aim. A ball running straight
    // along the aim therefore gives 0.
    if (d8(A, angleToPred(p, n)) > 16)
        return 0;
    int32_t e = d8(A, ballObject.direction);
    return ballObject.speed > 8192 && e > 15 && e <= 64 ? 1 : 0;
}

int32_t actTryContact268(PlayerObject *p, int32_t R, int32_t A, int32_t cap)
{
    float rate = actContactRate(p);
    int32_t n = actMotionFrames(20.0f, rate);
    // The caller's cap is replaced by a limit that depends on how far the facing is from the
    // ball's direction, so the plan below already uses the reduced speed.
    cap = actTurnSpeedLimit(p, p->facing, ballObject.direction, cap, 64);
    int32_t m = static_cast<uint16_t>(p->facing - R) <= 0x8000 ? 1 : 0;
    // The body aims 25116 (about 138 degrees) to one side of the kick direction, the mirror
    // choosing the side. With A = 4096 and m = 1 this is 4096 - 25116 = -21020, which the mask
    // wraps to 44516.
    int32_t A2 = (m ? A - 25116 : A + 25116) & 0xffff;
    if (!plan(p, 268, m, 0, n, A2, cap, rate))
        return 0;
    startContact(p, 268, 0, n, m, A2, 0);
    return 1;
}

// There are three results: 0 when the player is too fast for this motion, 1 when it started, and
// 255 when no start frame could be planned. A caller testing for mere non-zero would take 255 for
// a start.
int32_t actTryContact246(PlayerObject *p, int32_t A, int32_t m, int32_t cap)
{
    if (p->speed > 2560)
        return 0;
    float rate = actContactRate(p);
    for (int32_t k = 10; k <= 16; k += 2) {
        int32_t n = actMotionFrames(static_cast<float>(k), rate);
        if (plan(p, 246, m, 0, n, A, cap, rate)) {
            // Start frame and remaining frames add up to 16: k = 10 enters at frame 6 and k = 16
            // at frame 0. The shortest wait is tried first, so the earliest reachable contact
            // wins.
            startContact(p, 246, 16 - k, n, m, A, 4);
            return 1;
        }
    }
    return 255;
}

int32_t actTryHighContactA(PlayerObject *p, int32_t A, int32_t b, int32_t, int32_t cap, int64_t D, int32_t f)
{
    float rate = actContactRate(p);
    bool st4 = p->actState == ACT_ST_SHOOT;
    // D is used later only to choose between 960 and 519. Raising it past 0x1900000 makes a shot
    // with D above 0x240000 take 519, although the plain test would still give 960 for much of
    // that range.
    if (st4 && D > 0x240000)
        D = 0x3200000;
    // When the ball's bearing and its travel direction nearly agree, neither side is favoured by
    // the geometry, so the ability word's foot bit decides. Otherwise the side of the ball
    // relative to line b does.
    int32_t m = d8(p->ballAngle, ballObject.direction) <= 16 ? foot(p) : side(b, p->ballAngle);
    int32_t N = d8(p->ballAngle, ballObject.direction) > 48 ? 10 : 6;
    // Late entries come first. With N = 10 the motion is entered at frame 10 with 10 motion frames
    // left, and the last try, s = 0, leaves the full 20.
    for (int32_t s = N; s >= 0; s -= 2) {
        int32_t h = actMotionFrames(static_cast<float>(20 - s), rate);
        // Neither b nor A changes in the loop, so a kick that turns 52 units or less from the ball
        // line skips every pass and the function returns 0.
        if (d8(b, A) <= 52)
            continue;
        // The fallbacks' aims turn from the ball line by t x k / 96, with t
        // in 1/256 turns: the full turn rate k at 96/256 off the aim.
        int32_t t = d8(p->facing, A);
        int32_t M = D < 0x1900000 ? 960 : 519;
        int32_t A2 = b + sgn(m) * actTurnToContact(static_cast<uint16_t>(M), 180);
        if (actRunningContactFits(p, static_cast<uint16_t>(M), s, static_cast<uint16_t>(A2), m, h, rate)) {
            if (higherThan(p, h, 96)) {
                float y231 = contactY(p, 231);
                // The fitting kick is kept for a low ball. A high one goes to 970 if it is more
                // than 96 above the contact height of 231, and otherwise to 231, subject to the
                // tests below.
                if (predY(h) < y231 - 96.0f) {
                    M = 970;
                    A2 = b + sgn(m) * actMotionTurnRate(970, 18, 135);
                } else if (st4 && s < 6) {
                    continue;
                } else {
                    // For t = 48 the offset is 48 * 7462 / 96 = 3731, about 20 degrees from b. If
                    // the resulting aim is more than 47 units from the ball's bearing, this start
                    // frame is dropped.
                    A2 = b + sgn(m) * (t * 7462 / 96);
                    if (d8(A2, p->ballAngle) > 47)
                        continue;
                    M = 231;
                }
            }
        } else {
            if (higherThan(p, h, 96)) {
                highFallback(p, h, b + sgn(m) * (t * 8554 / 96), &M, &A2, &cap);
            } else if (f) {
                M = 267;
                A2 = b + sgn(m) * (t * 10920 / 96);
            } else {
                M = 266;
                // Here t enters twice, so the offset grows with its square: t = 48 gives about a
                // quarter of the full rate instead of half. The inner quotient is cut to 16 bits
                // before the second multiplication.
                int32_t term = t * ((t * actMotionTurnRate(266, 18, 180) / 96) & 0xffff);
                A2 = b + sgn(m) * (term / 96);
            }
        }
        // The sums above can fall below zero or pass a full turn, so the aim is wrapped before it
        // is planned and stored.
        A2 &= 0xffff;
        if (plan(p, M, m, s, h, A2, cap, rate)) {
            startContact(p, M, s, h, m, A2, 6);
            return 1;
        }
    }
    return 0;
}

int32_t actTryHighContactB(PlayerObject *p, int32_t A, int32_t b, int32_t, int32_t cap, int64_t D, int32_t f)
{
    float rate = actContactRate(p);
    bool st4 = p->actState == ACT_ST_SHOOT;
    int32_t d0 = angleToPred(p, 0), d18 = angleToPred(p, actMotionFrames(18.0f, rate));
    // The kick is refused when the ball's bearing will swing more than 31 units over the next 18
    // motion frames towards the side opposite to the kick's turn.
    if (d8(d18, d0) > 31 && side(d18, d0) != side(b, A))
        return 0;
    int32_t m = side(b, A);
    int32_t N = d8(p->ballAngle, ballObject.direction) > 48 ? 10 : 6;
    // The preferred kick is fixed before the loop and restored on each pass, so a fallback chosen
    // for one start frame does not carry over. Unlike it, a cap lowered by highFallback does stay
    // lowered.
    int32_t first = f ? (st4 && p->act.shotStyle == 0 ? 212 : 959) : (st4 || D >= 0x4000000 ? 247 : 488);
    for (int32_t s = N; s >= 0; s -= 2) {
        int32_t h = actMotionFrames(static_cast<float>(18 - s), rate);
        if (d8(b, A) <= 52)
            continue;
        int32_t t = d8(p->facing, A);
        int32_t M = first;
        int32_t A2 = b + sgn(m) * actTurnToContact(static_cast<uint16_t>(M), 135);
        // As in the first high contact: a running kick that fits keeps its
        // motion for a low ball and gives a high one to 970 or the header
        // 231; one that does not fit hands a high ball to 242 / 244 and a
        // low one to the ground kicks.
        if (actRunningContactFits(p, static_cast<uint16_t>(M), s, static_cast<uint16_t>(A2), m, h, rate)) {
            if (higherThan(p, h, 96)) {
                float y231 = contactY(p, 231);
                if (predY(h) < y231 - 96.0f) {
                    M = 970;
                    A2 = b + sgn(m) * actMotionTurnRate(970, 18, 135);
                } else {
                    A2 = b + sgn(m) * (t * 7462 / 96);
                    if (d8(A2, p->ballAngle) > 48)
                        continue;
                    M = 231;
                }
            }
        } else if (higherThan(p, h, 96)) {
            highFallback(p, h, b + sgn(m) * actMotionTurnRate(244, 18, 135), &M, &A2, &cap);
        } else {
            // For a low ball that the running kick does not fit, a shot with D above 0x100000
            // accepts only start frames of 6 or more.
            if (st4 && s < 6 && D > 0x100000)
                continue;
            if (f) {
                M = 267;
                A2 = b + sgn(m) * actTurnRateFor(40, 18, 135);
            } else {
                M = 266;
                A2 = b + sgn(m) * actMotionTurnRate(266, 18, 180);
            }
        }
        A2 &= 0xffff;
        if (plan(p, M, m, s, h, A2, cap, rate)) {
            startContact(p, M, s, h, m, A2, 6);
            return 1;
        }
    }
    return 0;
}

int32_t actTryBlockContact(PlayerObject *p, int32_t m, int32_t A, int32_t W, int32_t cap)
{
    const BallObject &b = ballObject;
    // Nothing is tried until strikeDone exceeds 1 or touchCount exceeds 24.
    if (!(matchState.strikeDone > 1 || matchState.touchCount > 24))
        return 0;
    // The speed limit falls by 12 per point of tiredness: at 10 it is 4232. A ball slower than
    // that is refused if it travels 72 units or more away from the aim.
    if (b.speed < 4352 - 12 * p->tiredness && d8(A, b.direction) >= 72)
        return 0;
    bool st4 = p->actState == ACT_ST_SHOOT;
    if (st4 && actDistSqToKeeperOrGoal(p) > 0x900000u)
        return 0;
    float rate = actContactRate(p);
    int32_t n = actMotionFrames(10.0f, rate);
    int32_t k = ix(n);
    int32_t other = p->side ? 0 : 1;
    // This query comes before sideChasers is read, since the entry wanted is the opponent nearest
    // to the ball's predicted spot at frame n, not to its present one.
    mtTeamAi.nearestTwoToPoint(other, b.predX[k], b.predZ[k], 1);
    // G is the squared distance between that opponent and the ball, both taken n frames ahead. The
    // later limits refuse a large G, so these motions need an opponent close to the ball; G = 0
    // passes them and serves as the waiver.
    uint32_t G = 0;
    int32_t toOpp = 0;
    uint8_t oid = matchState.sideChasers[other][0];
    // Ids 1 to 22 are accepted. With 0 or a larger value G stays 0, and the distance and direction
    // tests on the opponent drop out.
    if (oid != 0 && oid <= 22) {
        PlayerObject *o = actPlayerById(oid);
        float ox = o->posX + o->velX * static_cast<float>(n), oz = o->posZ + o->velZ * static_cast<float>(n);
        G = static_cast<uint32_t>(mtDistSq(tI(ox), tI(oz), tI(b.predX[k]), tI(b.predZ[k])));
        toOpp = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ) & 0xffff;
    }
    int32_t M = 674;
    // When aim and W are 32 units or more apart the turning motion 676 is taken, and the caller's
    // mirror is replaced by the side the turn requires.
    if (d8(A, W) >= 32) {
        M = 676;
        m = side(A, W);
    }
    int32_t h = actFramesToContact(static_cast<uint16_t>(M), rate);
    // A ball arriving at the feet needs no opponent nearby. Otherwise a known opponent more than
    // 71 units off the aim ends the attempt.
    if (actBallComesToFeet(p, A, h))
        G = 0;
    else if (G != 0 && d8(A, toOpp) > 71)
        return 0;
    int32_t planCap = cap;
    // If the ball will be beyond 13465 in X eight frames after contact, the opponent requirement
    // is waived and the plan may use up to twice the top speed. The speed actually kept is still
    // limited at the end.
    if (std::abs(tI(b.predX[ix(h + 8)])) > 13465) {
        G = 0;
        planCap = 2 * p->topSpeed;
    }
    if (M == 676) {
        // With a top speed of 7000, a player below 6300 gets 863 in place of 676.
        if (p->speed < p->topSpeed * 9 / 10)
            M = 863;
        // The opponent has to be within 384 of the ball, or within 320 for a shot, as the limits
        // are squares of those distances.
        if (G > (st4 ? 0x19000u : 0x24000u) || actBallPathContested(p, h, 0x10000))
            return 0;
        int32_t A2 = (A + sgn(m) * actMotionTurnRate(static_cast<uint16_t>(M), 16, 90)) & 0xffff;
        if (!plan(p, M, m, 0, h, A2, planCap, rate))
            return 0;
        // The body turns to the aim before the turn step and the contact aim
        // are taken from it.
        startTimed(p, M, 0, h, m);
        p->facing = static_cast<uint16_t>(A);
        motBlendSelf(p->motion.get(), 6);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, A2, h));
        p->targetFacing = static_cast<uint16_t>(A2);
        actAimContactAtBall(p, static_cast<uint16_t>(A2), 0, h, 0);
    } else {
        if (G > 0x24000u || p->actState == ACT_ST_CROSS)
            return 0;
        int32_t h5 = actFramesToContact(675, rate);
        // 674 is tried first with the narrower contest limit of 0x4000. 675 has its own frame
        // count and must pass the wider 0x24000, and if both fail nothing has been started.
        if (!actBallPathContested(p, h, 0x4000) && plan(p, 674, m, 0, h, A, planCap, rate)) {
            startContact(p, 674, 0, h, m, A, 6);
        } else if (!actBallPathContested(p, h5, 0x24000) && plan(p, 675, m, 0, h5, A, planCap, rate)) {
            startContact(p, 675, 0, h5, m, A, 6);
        } else {
            return 0;
        }
    }
    // The limit is the caller's cap, not planCap, so a doubled planning speed never becomes the
    // running speed.
    p->speed = p->motionSpeed = std::min(p->speed, cap);
    return 1;
}

int32_t actTryLowContact(PlayerObject *p, int32_t A, int32_t b, int32_t, int32_t cap, int64_t D)
{
    bool st4 = p->actState == ACT_ST_SHOOT;
    // This value lies above 0xc40000 and below 0x1900000: it selects the motions for larger D, yet
    // keeps 469, 576 and 900 out of the picture only by their angle, not by D.
    if (st4 && p->act.shotStyle == 0)
        D = 0x1880000;
    int32_t m = side(b, A);
    int32_t h = d8(A, b);
    if (st4 && p->act.shotFlag == 0) {
        bool bit9 = (actAbilityWord(p, 8) & 0x200u) != 0;
        if (bit9 && h <= 32) {
            if (D > 0x1000000)
                return 0;
        } else if (D > 0x400000) {
            return 0;
        }
    }
    float rate = actContactRate(p);
    int32_t f = foot(p), w = weakFoot(p);
    bool changed = false;
    // Side m stands if it matches the foot bit or the 3-bit rating is above 3. Otherwise a nearly
    // straight kick (h up to 16) changes to the other foot; a wider one is refused unless the ball
    // comes to the feet, where m is kept.
    if (actBallComesToFeet(p, A, actMotionFrames(10.0f, rate))) {
        if (h <= 16 && w <= 3 && m != f) {
            m = f;
            changed = true;
        }
    } else if (!(m == f || w > 3)) {
        if (h > 16)
            return 0;
        m = f;
        changed = true;
    }
    // The height limit of 96 scales with the player around 183: a height of 200 gives -104. It is
    // negative because up is negative.
    int32_t hiY = -96 * actHeightCm(p) / 183;
    for (int32_t k = 4; k <= 10; k += 2) {
        int32_t start = 10 - k;
        int32_t r = actMotionFrames(static_cast<float>(k), rate);
        // Cleared on each pass so that a 1 set for a rejected start frame does not remain when a
        // later pass picks a motion without it.
        if (st4)
            p->act.lowContactFoot = 0;
        bool t = actRunningContactFits(p, 865, start, static_cast<uint16_t>(A), m, r, rate) != 0;
        bool F = D < 0xc40000;
        int32_t M;
        if (t) {
            if (!changed) {
                // The wider the angle between kick and ball line, the further left the choice. For
                // example h = 30 gives 952 with D below 0xc40000 and 862 otherwise, while h = 10
                // gives 521 or 865.
                M = h >= 48 ? (F ? 465 : 502) : h >= 28 ? (F ? 952 : 862) : (F ? 521 : 865);
            } else if (st4) {
                M = 865;
                p->act.lowContactFoot = 1;
            } else {
                M = F ? 521 : 865;
            }
            if ((changed || M == 865) && predY(r) < static_cast<float>(hiY))
                M = 503;
        } else if (h > 23) {
            if (D >= 0x1900000)
                continue;
            M = h > 39 ? (F ? 469 : 576) : 900;
        } else {
            M = 901;
        }
        if (!plan(p, M, m, start, r, A, cap, rate))
            continue;
        MotionInstance *mi = p->motion.get();
        // The mirror is in place when the facing correction runs, and is written again after
        // motStart so that the final value does not depend on what the start does to it.
        mi->mirror = static_cast<uint8_t>(m);
        actFixMotion281Facing(p);
        motStart(mi, static_cast<uint16_t>(M), static_cast<float>(start));
        mi->mirror = static_cast<uint8_t>(m);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, A, r));
        mi->rate = actFramesToContactPer(p, r);
        actKickThenAim(p, static_cast<uint16_t>(A), static_cast<uint16_t>(A), 0, 0, r, 0);
        motBlendSelf(mi, 4);
        p->targetFacing = static_cast<uint16_t>(A);
        return 1;
    }
    return 0;
}

int32_t actTryRunningStrike(PlayerObject *p, int32_t A)
{
    const BallObject &b = ballObject;
    int32_t Tt = 12 * p->tiredness;
    if ((p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B))
        return 0;
    float rate = actContactRate(p);
    int32_t M = p->speed > 4352 - Tt ? 54 : 53;
    int32_t l = actFramesToContact(static_cast<uint16_t>(M), rate);
    int32_t k = ix(l);
    // During a catch-up run the strike is refused if an opponent will be within 256 of the ball at
    // the contact frame.
    if (motionOf(p) == MOT_ID_CATCH_UP_RUN && actNearestOpponentDistSqAt(p, b.predX[k], b.predZ[k]) < 0x10000u)
        return 0;
    if (b.contactKind == 12)
        return 0;
    int32_t other = p->side ? 0 : 1;
    PlayerObject *own = actPlayerById(matchState.padFocusId[p->side ? 1 : 0][0]);
    if (actLastTouchNotOwnSide(p) && own != p)
        return 0;
    if (otherOwns(p) || (p->cpuCapable && p->actState == ACT_ST_LOOSE_BALL))
        return 0;
    if (actLastTouchNotOwnSide(p) && b.speed > 0x5fff && d8(A, b.direction) > 31)
        return 0;
    // The aim must be within 47 units of the facing, and within 15 once the player runs at 6400
    // less 12 per point of tiredness.
    if (matchState.touchCount < 17 || d8(p->facing, A) > 47 || (p->speed >= 6400 - Tt && d8(p->facing, A) > 15))
        return 0;
    bool loose = matchState.ballOwnerId == 0;
    if (loose && matchState.touchCount <= 28 && (actLastTouchNotOwnSide(p) || b.contactKind != 1))
        return 0;
    PlayerObject *opp = actPlayerById(matchState.padFocusId[other][0]);
    // The opposing focus player must not be nearer to the ball; equal distances are allowed.
    if (opp->ballDistSq < p->ballDistSq)
        return 0;
    if (above(p, l, 48) || b.predVert[k] > 1504)
        return 0;
    int32_t m = (owns(p) || d8(p->ballAngle, A) <= 32) ? foot(p) : side(p->ballAngle, A);
    mtMotionContactPoint(p, static_cast<uint16_t>(M), 0, static_cast<uint16_t>(A), m);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    if (loose && p->actState != ACT_ST_MEET_PASS &&
        mtDistSq(tI(opp->posX), tI(opp->posZ), tI(cx), tI(cz)) < 0x40000 && d8(opp->facing, A) >= 48)
        return 0;
    // The speed check reads the contact point of the motion it judges; after
    // the switch to the faster strike the later tests use that one.
    auto speedFor = [&](int32_t motion, int32_t *N, int32_t *O) {
        mtMotionContactPoint(p, static_cast<uint16_t>(motion), 0, static_cast<uint16_t>(A), m);
        float x = matchState.contactPointX, z = matchState.contactPointZ;
        cx = x;
        cz = z;
        *N = mtAngleTo(x, z, b.predX[k], b.predZ[k]) & 0xffff;
        *O = d8(A, *N);
        float dx = b.predX[k] - x, dz = b.predZ[k] - z;
        int32_t dist = motDistanceToFrame(p, static_cast<uint16_t>(motion), 0.0f, static_cast<float>(l), rate);
        if (dist < 1) dist = 1;
        // The result is the running speed that makes the motion's own travel up to contact cover
        // the gap to the ball. If both distances are equal it comes to 256 times the speed
        // divisor.
        return tI(static_cast<float>(tI(mtSqrt(dx * dx + dz * dz))) * gameSettings.speedDivisor * 256.0f /
                  static_cast<float>(dist));
    };
    int32_t N = 0, O = 0;
    int32_t W = speedFor(M, &N, &O);
    if (M == 53 && p->speed + 1024 < W) {
        M = 54;
        W = speedFor(M, &N, &O);
    }
    if (W > 6400 - Tt)
        return 0;
    // This looks at what starting one frame later would need. With speed 3000, W = 3600 and W1 =
    // 3200, the later start is the closer match, so if its angle is better too the function
    // returns 0 and leaves the strike to a later call.
    if (p->speed > 2048 && O > 5) {
        int32_t k1 = ix(l + 1);
        float mx = cx + p->velX, mz = cz + p->velZ;
        float dx = b.predX[k1] - mx, dz = b.predZ[k1] - mz;
        int32_t dist = motDistanceToFrame(p, static_cast<uint16_t>(M), 0.0f, static_cast<float>(l), rate);
        if (dist < 1) dist = 1;
        int32_t W1 = tI(static_cast<float>(tI(mtSqrt(dx * dx + dz * dz))) * gameSettings.speedDivisor * 256.0f /
                        static_cast<float>(dist));
        int32_t n1 = mtAngleTo(cx, cz, b.predX[k1], b.predZ[k1]);
        if (std::abs(p->speed - W1) < std::abs(p->speed - W) && d8(A, n1) < O)
            return 0;
    }
    if (p->speed >= 5376 - Tt && d8(p->heading, N) >= 16 && (p->speed >= W + 768 || d8(p->heading, N) >= 40))
        return 0;
    int32_t lim = actTurnSpeedLimit(p, N, p->heading, p->speed + (p->speed < 1024 ? 3072 : 2048), 64);
    if ((p->speed > 4096 && O > 63) || lim < W)
        return 0;
    // The needed speed may exceed the current one by at most 1024 and must be less than 4096 below
    // it. At speed 5000, W has to lie between 905 and 6024, and never above the top speed.
    if (p->speed + 1024 < W || p->speed >= W + 4096 || p->topSpeed < W)
        return 0;
    // This function assigns nothing to the player before this point, so each refusal above leaves
    // his motion and state as they were.
    startTimed(p, M, 0, l, m);
    p->act.power = 0;
    motBlendSelf(p->motion.get(), 6);
    actAimContactAtBall(p, static_cast<uint16_t>(A), 0, l, 0);
    p->targetFacing = static_cast<uint16_t>(A);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, A, l));
    actSetPendingAfterTouch(p);
    p->actState = ACT_ST_STRIKE;
    p->actSub = 112;
    return 1;
}

int32_t actTryBallSideStep(PlayerObject *p, int32_t A, int32_t dist)
{
    const BallObject &b = ballObject;
    int32_t bc = std::min<int32_t>(b.kindCountdown, 223);
    // The aim must be at least 96 units (135 degrees) from the ball's travel, so the ball runs
    // largely against it, and more than 15 must be left on the countdown.
    if (p->actState != ACT_ST_MEET_PASS || bc <= 15 || d8(A, b.direction) < 96 || dist >= 192)
        return 0;
    // Heading, facing and target facing must follow the ball's direction within 16 units, and the
    // aim direction within 48.
    if (d8(p->heading, p->facing) > 16 || d8(p->aimDir, b.direction) > 48 || d8(p->targetFacing, b.direction) > 16 ||
        d8(p->heading, b.direction) > 16)
        return 0;
    motStart(p->motion.get(), MOT_ID_STUMBLING, 0.0f);
    motBlendSelf(p->motion.get(), 4);
    p->ballTouchState = 0;
    p->act.touchStarted = 1;
    // The player turns to where the ball will be 40 frames ahead, not to where it is now.
    p->targetFacing = static_cast<uint16_t>(angleToPred(p, 40));
    p->actState = ACT_ST_MEET_PASS;
    p->actSub = 24;
    return 1;
}
