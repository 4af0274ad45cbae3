// The other strike starters of the first-time strike decision and the strike
// chooser on the run (the side volley, the flicks, the deflection, the
// side-foot kicks, the directed strikes and the aimed side volley), and the
// ground-strike chooser, which only names a motion and leaves its aim and
// mirror in the contact plan.
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

// Falls back to 1 when the motion reports no frames, because the starters below divide a turn
// amount by this count.
int32_t framesOf(int32_t m) { int32_t f = motFrameCount(static_cast<uint16_t>(m)); return f > 0 ? f : 1; }
int32_t sgn(int32_t mirror) { return mirror ? -1 : 1; }
bool fits(PlayerObject *p, int32_t m, int32_t aim, int32_t ref, int32_t mirror, int32_t t0, int32_t n, float rate,
          int32_t mode)
{
    return actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(aim), ref, mirror, t0, n, 10, rate,
                                mode) == 1;
}
// The flick and the deflection both refuse to start while he is in one of these states, so neither
// can cut into a strike already under way.
bool stateIn4to10or65(const PlayerObject *p)
{
    return stateIn(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                       ACT_ST_KEEPER_FIRST_TIME});
}

}  // namespace

// Tests everything first and writes to the player only from commonStart on, so a 0 leaves him as
// he was. The strike angle e comes from the facing octant and the aim, and the later tests use e,
// not the raw aim.
int32_t actStartSideVolley(PlayerObject *p, int32_t aim, int32_t limit)
{
    const BallObject &b = ballObject;
    if (matchState.ballOwnerId == 0 && matchState.touchCount <= 24)
        return 0;
    if (owns(p) || p->actPending != ACT_NO_STATE)
        return 0;
    float rate = actContactRate(p);
    int32_t n = actFramesForSpeed(6);
    int32_t e = turn(mtPlayerFacingOctant(p), aim, 2048);
    if (!actTurnShotAllowed(p, e, limit))
        return 0;
    // A ball that outruns his top speed at contact and travels within 33 of the strike angle
    // cannot be caught. The d8 unit is 1/256 of a circle, so 33 is about 46 degrees.
    if (p->topSpeed < b.predSpeed[ix(n)] && d8(e, b.direction) <= 33)
        return 0;
    if (d8(e, b.direction) <= 56 && std::fabs(b.vertSpeed) > 3008.0f)
        return 0;
    // Y grows downwards here, so this refuses a ball more than 32 below the contact point of
    // motion 714. That motion serves as the yardstick because the real one is not chosen until the
    // next step.
    if (contactY(p, 714) < predY(n) - 32.0f)
        return 0;
    int32_t m = actChooseBodyStrike(p, n);
    int32_t s = side(p->ballAngle, e);
    if (!fits(p, m, e, p->speed * 95 / 100, s, 4, n, rate, 1))
        return 0;
    commonStart(p, m, 4, n, s, e, 160, p->speed, false);
    // Spreads the turn to the strike angle over the frames up to contact. The fallback of 1 guards
    // the division when n is 0.
    p->turnStep = static_cast<uint16_t>(d16(e, p->facing) / (n > 0 ? n : 1));
    return 1;
}

// Starts motion m, or 739 in place of 738 when the ball is far. The gates run from cheap state
// tests to the motion fit, and the player is written only after the fit succeeds.
int32_t actStartFlick(PlayerObject *p, int32_t m, int32_t aim, int32_t ref, int32_t mirror, int32_t n)
{
    const BallObject &b = ballObject;
    // Tiredness lowers the speed thresholds below: at 50 the 6400 limit becomes 5800.
    int32_t Tt = 12 * p->tiredness;
    if (p->actPending != ACT_NO_STATE || stateIn4to10or65(p))
        return 0;
    if (!hasStick() && dashHeld(p))
        return 0;
    int32_t k = ix(n);
    // Looks 896 units along the aim from the predicted ball X and refuses a flick that would carry
    // the ball to 13593 or more on either side.
    if (std::abs(tI(b.predX[k]) + mtCosMul(aim, 896)) >= 13593)
        return 0;
    // The ball must pass him sideways: |sin(ballAngle - reversed Db)| x distance >= 65.
    float dist = mtSqrt(static_cast<float>(distSqToPred(p, 0)));
    // The sine is scaled by 16384, hence the division below. At a distance of 130 and 30 degrees
    // it is 8192, which gives exactly 65 and passes; at a distance of 100 it gives 50 and is
    // refused.
    int32_t sn = std::abs(mtSinMul(static_cast<uint16_t>(p->ballAngle - (b.direction + 0x8000)), 0x4000));
    if (static_cast<float>(sn) * dist / 16384.0f < 65.0f)
        return 0;
    int32_t oct = mtPlayerFacingOctant(p);
    int32_t o = turn(oct, aim, 3072);
    if (owns(p) && d8(o, oct) > 15)
        return 0;
    if (m == 738) {
        // 82944 is 288 squared, so a ball more than 288 away at contact takes 739. A motion
        // swapped here skips both the speed test below and the else branch, which is for motions
        // that came in as something other than 738.
        if (distSqToPred(p, n) >= 82945u)
            m = 739;
        if (m == 738 && p->topSpeed < b.predSpeed[k] && d8(o, b.direction) <= 48)
            return 0;
    } else {
        if (d8(ref, b.direction) < 97)
            return 0;
        o = turn(o, b.direction + (mirror ? 8192 : -8192), 8192);
        if (d8(o, b.direction) < 5)
            return 0;
    }
    if (above(p, n, 96) || std::fabs(b.vertSpeed) > 4512.0f)
        return 0;
    if (p->speed < 6400 - Tt && !hasStick())
        return 0;
    if (b.speed - p->speed > 1535 && d8(p->facing, ref) <= 32)
        return 0;
    // The angle may have been changed above, so it is checked here against both the octant and the
    // real facing.
    if (d8(o, oct) > 48 || d8(o, p->facing) > 48)
        return 0;
    // A fast ball may be flicked only within 20 of its own path, a slower one within 80.
    if (m == 738 && d8(o, b.direction) > (b.predSpeed[k] > 6400 - Tt ? 20 : 80))
        return 0;
    float rate = actContactRate(p);
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(o), p->speed, mirror, 0, n, 6, rate,
                             1) != 1)
        return 0;
    commonStart(p, m, 0, n, mirror, o, 129, p->speed, false);
    // commonStart is given the old speed; the planned speed and heading replace his own
    // afterwards, so this order must stay.
    p->speed = p->motionSpeed = matchState.planSpeed;
    p->heading = matchState.planHeading;
    p->ballTouchState = 0;
    p->turnStep = static_cast<uint16_t>(d16(p->facing, o) / (n > 0 ? n : 1));
    return 1;
}

// Sticks out a leg at a fast ball coming at him. Distance picks the motion, the fit confirms it,
// and his run speed is then held between what he can reach and what the plan asks for.
int32_t actStartDeflection(PlayerObject *p)
{
    const BallObject &b = ballObject;
    int32_t Tt = 12 * p->tiredness;
    float rate = actContactRate(p);
    int32_t n = actMotionFrames(6.0f, rate);
    if (d8(p->facing, b.direction + 0x8000) > 80 || b.speed <= 5119 || stateIn4to10or65(p))
        return 0;
    int32_t s = side(angleToPred(p, 10), p->facing);
    int32_t gn = angleToPred(p, n);
    // A ball slower than 8192 is refused when its predicted point lies within 48 of his heading.
    if (b.speed < 8192 && d8(gn, p->heading) < 49)
        return 0;
    if (above(p, n, 144) || d8(gn, b.direction) > 65)
        return 0;
    // Checks that the chosen side is the one towards the ball. If he is 40 off the ball's line, a
    // quarter turn (64) to the right side leaves 24 and passes, while the wrong side gives 104 and
    // is refused.
    if (d8(p->facing + sgn(s) * 0x4000, b.direction + 0x8000) > 99)
        return 0;
    uint32_t dsq = distSqToPred(p, n);
    // The limits are 208 and 272 squared, plus one. Up to 208 the ball is too close, up to 272 the
    // short motion 876 is tried, and beyond that 877 is used.
    if (dsq < 43265u)
        return 0;
    int32_t m;
    if (dsq < 73985u) {
        m = 876;
        int32_t S = need(p, 876, gn + (s ? -12288 : 12288), s, n);
        // 876 gives way to 877 when it needs more speed than he can gain. Untired at speed 3000, a
        // need of 4500 exceeds both 4352 and 4024, so 877 is taken.
        if (S > 4352 - Tt && S > p->speed + 1024)
            m = 877;
    } else {
        m = 877;
        if (matchState.touchCount > 31 && b.speed < 10240)
            return 0;
    }
    int32_t u = (gn + (s ? -12288 : 12288)) & 0xffff;
    // The motion is fitted only for a player who faces the coming ball
    // squarely: within 48 of where it comes from (the first gate let him
    // try from 80).
    if (d8(p->facing, b.direction + 0x8000) > 48)
        return 0;
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(u), p->speed * 9 / 10, s, 4, n, 10,
                             rate, 1) != 1)
        return 0;
    // Example: at speed 3000, top speed 7000, no tiredness and a planned speed of 5000, the
    // reachable 4024 is raised to 4352, which stays below the plan. The touch is then refused if
    // touchCount is above 31, and otherwise starts with ballTouchState 3.
    int32_t run =
        std::min(std::max(std::min(p->speed + 1024, p->topSpeed * 95 / 100), 4352 - Tt), matchState.planSpeed);
    if (matchState.touchCount > 31 && run < matchState.planSpeed)
        return 0;
    // Saved before the facing is overwritten, because wantDir must keep the direction he had
    // before the deflection.
    uint16_t oldFacing = p->facing;
    commonStart(p, m, 4, n, s, u, 16, p->speed, false);
    p->facing = static_cast<uint16_t>(u);
    p->heading = matchState.planHeading;
    p->targetFacing = static_cast<uint16_t>(u);
    p->act.wantDir = oldFacing;
    p->act.dribbleDir = static_cast<uint16_t>(4 * (sgn(s) * 0x4000));
    p->speed = run;
    p->motionSpeed = p->speed;
    p->ballTouchState = static_cast<uint8_t>(run == matchState.planSpeed ? 0 : 3);
    return 1;
}

// Picks a motion and its angle from the request, the stick, the turn to the aim and the ball
// height, then makes a single fit. There is no second choice: if that motion does not fit, the
// start fails.
int32_t actStartSideFootKick(PlayerObject *p, int32_t req, int32_t aim, int32_t ref, int32_t mirror, int32_t n,
                             int32_t refSpeed, int32_t offset, int32_t mode)
{
    int32_t s = mirror ? -1 : 1;
    bool pad = hasStick();
    int32_t oct = mtPlayerFacingOctant(p);
    int32_t ny = tI(predY(n));
    int32_t m, a;
    if (req == 726) {
        if (!pad) {
            m = 753;
            a = p->facing;
        } else if (d8(p->facing + s * 0x3000, ref) > 40) {
            if (d8(aim, p->facing) > 24) {
                m = 746;
                // Shares a fixed turn of 81900 over the clip length, so a 20-frame clip would give
                // 4095. Motion 746 turns against the side s, while 752 below turns with it.
                a = turn(p->facing, oct, 2048) - s * 81900 / framesOf(746);
            } else {
                m = 745;
                a = p->facing;
            }
        } else if (actScaleByHeight(p, ny) < -240) {
            // A scaled Y below -240 means a high ball, since Y gets smaller upwards.
            m = 757;
            a = p->facing + s * 2048;
        } else {
            m = 752;
            a = turn(p->facing, oct, 2048) + s * 81900 / framesOf(752);
        }
    } else if (!pad) {
        m = actCloserHeightMotion(p, predY(n), 755, 754);
        a = p->facing;
    } else if (d8(aim, p->facing) > 24) {
        m = 751;
        a = p->facing - s * 10240;
    } else {
        m = actUnscaleByHeight(p, ny) < -111 ? 750 : 747;
        a = p->facing;
    }
    // The sums above can leave the 16-bit circle: facing 1000 less 10240 is -9240, which this
    // wraps to 56296.
    a &= 0xffff;
    float rate = actContactRate(p);
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(a), p->speed * 9 / 10, mirror,
                             10 - offset, n, 10, rate, mode) != 1)
        return 0;
    // Of the motions chosen above, 753, 754 and 755 get 17 and the rest get 8.
    bool sub8 = (m >= 745 && m <= 747) || (m >= 749 && m <= 752) || m == 757;
    commonStart(p, m, 10 - offset, n, mirror, a, sub8 ? 8 : 17, refSpeed, true);
    return 1;
}

// Chooses a motion in three cases: the mirror nearer the ball disagrees with the striking side,
// the request is 726 or 760, or anything else. A failed fit earns one retry with a substitute
// motion before the start is given up.
int32_t actStartDirectedStrike(PlayerObject *p, int32_t req, int32_t aim, int32_t ref, int32_t ballRef,
                               int32_t facingRef, int32_t mirror, int32_t n, int32_t refSpeed, int32_t offset,
                               int32_t mode)
{
    const BallObject &b = ballObject;
    (void)ballRef;
    (void)mirror;
    if (!owns(p) && matchState.touchCount <= 32)
        return 0;
    int32_t Tt = 12 * p->tiredness;
    float rate = actContactRate(p);
    int32_t back = (b.direction + 0x8000) & 0xffff;
    int32_t sideFlag = side(aim, p->facing);
    int32_t R = turn(aim, back, 5120);
    int32_t I = facingRef;
    // When the ball is well off his facing and is coming towards him, he ends up facing where it
    // comes from instead of facingRef. The value is applied at the very end, after commonStart.
    if (d8(p->facing, p->ballAngle) > 64 && d8(p->ballAngle, b.direction) >= 96)
        I = back;
    float vy = b.vertSpeed;   // compared to its fraction
    int32_t ny = tI(predY(n));
    int32_t vPace = std::abs(ballObject.predVert[ix(n)]);
    int32_t m = 0, a = aim;
    int32_t reqTurn = 163800;
    int32_t closer = actMotionMirrorCloser(p, static_cast<uint16_t>(req), 0, static_cast<uint16_t>(aim), n);
    if (closer != sideFlag && matchState.contactDistSq >= 9) {
        // Motions 729 and 735 take a ball with strong vertical speed, a ball that is not high, or
        // one faster along the ground than its predicted vertical pace. What remains, a high and
        // steeply moving ball, goes to 776.
        if (vy < -3008 || vy > 4512 || !above(p, n, 224) || b.speed > vPace) {
            m = ny > tI(contactY(p, 729)) + 32 ? 735 : 729;
            a = turn(aim, I, reqTurn / framesOf(m) / 64);
            if (d8(a, ref) <= 48 || d8(a, b.direction) <= 32)
                return 0;
        } else {
            m = 776;
            a = turn(turn(R, p->facing, 8192), back, 0x3000);
        }
    } else if (req == 726 || req == 760) {
        // Motion 728 is for a player running the way he faces at more than 3072. Its turn
        // allowance is smaller: over 20 frames 127400 gives 6370, against 8190 for 163800.
        if (d8(p->facing, p->heading) > 32 || p->speed <= 3072) {
            m = ny > tI(contactY(p, 727)) + 32 ? 733 : 727;
            reqTurn = 163800;
        } else {
            m = 728;
            reqTurn = 127400;
        }
        a = turn(aim, back, reqTurn / framesOf(m));
        // A slow ball already rolling close to the aim needs no bending, so 771 strikes straight
        // along the aim.
        if (d8(aim, ref) <= 48 && d8(aim, b.direction) <= 48 && b.speed < 8192) {
            m = 771;
            a = aim;
        }
    } else {
        m = b.speed < vy ? 776 : 733;
        a = turn(R, ref, 163800 / framesOf(m));
    }
    a &= 0xffff;
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(a), p->speed * 9 / 10, sideFlag,
                             10 - offset, n, 10, rate, mode) != 1) {
        // Only the switch to 729 works out a new angle; the other substitutes are tried at the
        // angle that has just failed.
        if ((m == 727 || m == 728) && b.predSpeed[ix(n)] >= vPace && matchState.contactDistSq >= 40 &&
            (vy < -3008 || vy > 4512)) {
            m = 729;
            a = turn(R, p->facing, 0x3800);
        } else if (m == 733 || m == 734 || m == 759) {
            m = 735;
        } else {
            m = 776;
        }
        if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(a), p->speed * 9 / 10, sideFlag,
                                 10 - offset, n, 10, rate, mode) != 1)
            return 0;
    }
    // A fast run already in line with the aim changes 733 into 734. This comes after the fit, so
    // the contact frame and mirror are those accepted for 733.
    if (m == 733 && p->speed > 4352 - Tt && d8(p->heading, aim) <= 32 && d8(p->targetFacing, aim) <= 32) {
        m = 734;
        a = turn(aim, ref, 163800 / framesOf(734));
    }
    int32_t sub = (m >= 727 && m <= 729) || (m >= 733 && m <= 735) || m == 759 ? 18 : m == 776 ? 20 : 17;
    commonStart(p, m, 10 - offset, n, sideFlag, a, sub, refSpeed, true);
    p->facing = static_cast<uint16_t>(I);
    return 1;
}

// Starts from the body strike chosen for the ball, overrides it for balls that are too quick, then
// applies angle limits that depend on the final motion.
int32_t actStartAimedSideVolley(PlayerObject *p, int32_t req, int32_t aim, int32_t ref, int32_t ballRef,
                                int32_t facingRef, int32_t mirror, int32_t n, int32_t refSpeed, int32_t offset,
                                int32_t mode)
{
    const BallObject &b = ballObject;
    (void)req;
    (void)ballRef;
    (void)facingRef;
    (void)mirror;
    int32_t m = actChooseBodyStrike(p, n);
    // Refuses a ball that is moving away from him and well across the aim.
    if (b.speed > 4096 && d8(b.direction, aim) > 47 && d8(p->ballAngle, b.direction) <= 64)
        return 0;
    if (d8(p->facing, aim) > 56)
        return 0;
    int32_t pn = b.predSpeed[ix(n)];
    // Any one of these four signs of a hard ball replaces the chosen motion: 714 to 716 become 723
    // and all others 725.
    if ((b.speed > 7424 && d8(b.direction, aim) <= 13) || b.speed > p->speed + 10240 || pn > p->topSpeed ||
        std::abs(ballObject.predVert[ix(n)]) > pn)
        m = (m >= 714 && m <= 716) ? 723 : 725;
    int32_t L = d8(aim, b.direction);
    // Works together with the override above: a ball faster than 7424 running within 13 of the aim
    // becomes 723 or 725 there and is then refused here.
    if ((m == 723 || m == 725) && L < 17)
        return 0;
    if (m == 724 && L <= 48)
        return 0;
    int32_t s = side(aim, ref);
    float rate = actContactRate(p);
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(aim), p->speed * 9 / 10, s,
                             10 - offset, n, 10, rate, mode) != 1)
        return 0;
    int32_t sub = (m >= 714 && m <= 725) ? 160 : m == 771 ? 8 : 17;
    commonStart(p, m, 10 - offset, n, s, aim, sub, refSpeed, true);
    return 1;
}

// Works as an ordered list of cases where the first match wins, so moving one changes what the
// later ones see. It returns the motion, or 0 for no strike, and the last case always yields a
// motion.
int32_t actChooseGroundStrike(PlayerObject *p, int32_t a, int32_t aim, int32_t ref, int32_t n, int32_t speedRef,
                              int32_t flag)
{
    const BallObject &b = ballObject;
    int32_t Tt = 12 * p->tiredness;
    int32_t back = (b.direction + 0x8000) & 0xffff;
    float vy = b.vertSpeed;   // compared to its fraction
    int32_t ny = tI(predY(n));
    (void)a;
    // Leaves heading and mirror where the caller picks them up. The refusals return 0 without
    // passing through here, so the caller must not take a new plan from them.
    auto plan = [](int32_t m, int32_t heading, int32_t mirror) {
        matchState.planHeading = static_cast<uint16_t>(heading);
        matchState.planMirror = static_cast<uint8_t>(mirror ? 1 : 0);
        return m;
    };
    if (flag && actTurnRateToAngle(p, aim)) {
        if (d8(aim, p->facing) > 24) {
            if (d8(aim, ref) > 32 || speedRef < 0x10000 || vy < -6016 ||
                (p->speed < 2048 && d8(p->heading, p->facing) > 55) ||
                (d8(b.direction, p->heading) <= 32 && d8(p->heading, p->ballAngle) > 63))
                return 0;
            return plan(769, aim, side(aim, p->facing));
        }
        return plan(756, turn(aim, p->facing, 4096), side(aim, p->facing));
    }
    // On a fast run with the ball moving along, the aim is kept only if it lies on the same side
    // of his facing as his facing does of his heading. Otherwise he strikes where he faces, and
    // all cases below use that aim.
    if (p->speed >= 5888 - Tt && d8(p->facing, p->heading) <= 32 && d8(b.direction, p->heading) <= 48)
        aim = side(aim, p->facing) == side(p->facing, p->heading) ? aim : p->facing;
    if (actTurnShotAllowed(p, ref, aim)) {
        if ((p->topSpeed < b.speed && d8(ref, b.direction) <= 33) || vy < -3008)
            return 0;
        int32_t m = actCloserHeightMotion(p, predY(n), 944, 945);
        if (vy < -6016 || (d8(b.direction, ref) <= 32 && d8(ref, p->heading) > 63))
            return 0;
        // The mirror has to be found first, because it decides to which side of his facing the
        // planned heading is offset, by 4096 or 22.5 degrees.
        int32_t mir = actMotionMirrorCloser(p, static_cast<uint16_t>(m), 0, static_cast<uint16_t>(aim), n);
        return plan(m, turn(aim, p->facing + (mir ? -4096 : 4096), 4096), mir);
    }
    bool runLine = d8(p->facing, p->heading) <= 32;
    if ((runLine && d8(b.direction, p->heading) <= 32) ||
        (d8(ref, back) <= 32 && runLine && p->speed > 5376 - Tt)) {
        int32_t m = actCloserHeightMotion(p, predY(n), 762, 771);
        return plan(m, aim, actMotionMirrorCloser(p, static_cast<uint16_t>(m), 0, static_cast<uint16_t>(aim), n));
    }
    if (d8(ref, back) <= 32) {
        int32_t m;
        if (!above(p, n, 336) && vy < -752)
            m = 775;
        else
            m = b.predSpeed[ix(n)] * 12 / 10 < std::abs(ballObject.predVert[ix(n)]) ? 779 : 772;
        return plan(m, turn(aim, back, 10240),
                    actMotionMirrorCloser(p, static_cast<uint16_t>(m), 0, static_cast<uint16_t>(aim), n));
    }
    int32_t t = turn(aim, back, 8192);
    int32_t mir = actMotionMirrorCloser(p, 773, 0, static_cast<uint16_t>(t), n);
    // If the nearer foot agrees with the side of ref, 773 is used, or 776 for a ball more than 16
    // below its contact point. If not, 774 takes the less strongly bent angle.
    if (mir == side(ref, p->facing)) {
        int32_t m = ny > tI(contactY(p, 773)) + 16 ? 776 : 773;
        return plan(m, turn(aim, back, 0x3000), mir);
    }
    return plan(774, t, mir);
}
