// Half-volleys and close strikes in the strike-ball state: the running
// strikes, side volleys and hooked strikes at the key frame whose
// follow-through steers the player on by motion (160), and the short
// strikes on frame 10 kicked straight off the foot (176).
#include "prg/match/state_kick/st_strike.h"
#include "prg/match/core/act_states.h"

using namespace sks;

namespace {

// The game frames left in the playing motion (at least 1).
int32_t framesLeft(const PlayerObject *p)
{
    // The result is used as a divisor, so it is held at 1 or more even when the clip is at its
    // end. A clip of 30 frames at time 12 leaves 16 before the rate is applied.
    const MotionInstance *m = p->motion.get();
    int32_t left = static_cast<int32_t>(motFrameCount(m->motionId)) - tI(m->time) - 2;
    return imax(actFramesAtMotionRate(p, left), 1);
}

// ---------------------------------------------------------------------------
// 160: the strike at the key frame.

// Near-ball rules: the direction bent by the ball's distance and kept in the
// field; the speed floor of N1 rises with the ball's height.
int32_t nearBall(const PlayerObject *p, int32_t d, int32_t dist)
{
    // The sideways offset grows with distance: 100 units give 6 * 100 + 512 = 1112. The sum is
    // wrapped to 16 bits before the field check.
    return actKeepKickInField(static_cast<uint16_t>(d + sense(p) * (6 * dist + 512)), 6144);
}
// Height is negative, so subtracting it adds speed: y0 -50 raises the floor by 400.
int32_t floorN1(const PlayerObject *p, int32_t T) { return imax(p->speed + 512, 7424 - T) - tI(8.0f * y0()); }
int32_t floorN2(const PlayerObject *p, int32_t T) { return imax(p->speed * 12 / 10, 8448 - T); }

// The lift of a ball met low, or of a high one by its height and pace.
int32_t lowBallLift(const PlayerObject *p)
{
    // A high ball is kicked flatter the higher it is: pace 12288 and posY -120 give 3 - 5 = -2. A
    // ball met low gets a small lift from 2 up instead.
    if (ballAbove(p, 64))
        return tI(static_cast<float>(Vb() / 4096) + ballObject.posY / 24.0f);
    return mtRandom(3) + 2;
}

// Motion picks the direction and base speed; ability, rebound and the ball's pace then adjust the
// speed, and height and vertical pace set the lift. The power boost comes before the excess is
// measured. Some motions also leave a target or turn step here that halfVolleyOn reads on later
// frames.
void halfVolleyStrike(PlayerObject *p)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p), A = strikeSkill(p), T = T12(p), sp = p->speed;
    float ch = matchState.contactPointY;
    int32_t dist = tI(mtSqrt(static_cast<float>(stb::distSqToPred(p, 0))));
    // This is the default direction. Cases that do not assign d keep it, and 711 and 457 replace
    // it altogether.
    int32_t d = turn(p->facing, mtPlayerFacing(p), id == 711 || id == 768 ? 6144 : 2048);
    int32_t ad;
    switch (id) {
    case 715: case 721: d = nearBall(p, d + s * 512, dist); ad = floorN1(p, T); break;
    case 720: case 722: d = nearBall(p, d, dist); ad = floorN1(p, T); break;
    case 714: d = nearBall(p, d + s * 512, dist); ad = floorN2(p, T); break;
    case 716: d = nearBall(p, d, dist); ad = floorN2(p, T); break;
    case 717: case 718: case 719:
        d = actKeepKickInField(static_cast<uint16_t>(d + s * 4 * dist), 6144);
        ad = imax(sp * 11 / 10, 7424 - T);
        break;
    case 457: d = p->heading; ad = imax(sp * 105 / 100, 7424 - T); break;
    case 710: ad = imax(sp, 6912 - T); break;
    case 711:
        d = turn(p->facing, p->act.dribbleDir, 5120);
        p->targetFacing = static_cast<uint16_t>(d);
        // Spreads the turn over the rest of the clip: 4096 over 16 frames is 256 a frame.
        // halfVolleyOn applies the step itself.
        p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / framesLeft(p));
        ad = imax(sp, 6912 - T);
        break;
    // The share of running speed rises as ability falls, 60 percent at A 99 and 70 at A 49, unless
    // the floor of 5376 - T is higher.
    case 723: case 724: case 725: ad = imax(sp * ((99 - A) / 5 + 60) / 100, 5376 - T); break;
    case 769:
        d = turn(p->facing + s * 4096, d, 5120);
        ad = imax(sp * 105 / 100, 5888 - T);
        break;
    case 770: ad = imax(sp * 95 / 100, 6912 - T); break;
    case 780: ad = imax(sp * 105 / 100, 7424 - T); break;
    case 944: case 945: ad = imax(sp * 110 / 100, 7936 - T); break;
    default: ad = imax(sp * 95 / 100, 7424 - T); break;
    }
    d = static_cast<uint16_t>(d);
    // Lower ability makes the touch heavier as well as less even: A 79 adds a fixed 40 and a draw
    // on 60. Kicking away from the facing costs speed, 100 for a difference of 4800.
    int32_t S = ad + mtRandom(3 * (99 - A)) + 2 * (99 - A) - d16(d, p->facing) / 48;
    S += actKickSpread(p, iabs(tI(vy())) / 8);
    S += actReboundSpeed(p, d);
    int32_t h;
    if (id >= 712) {
        h = id == 769 && vy() > 0.0f ? mtRandom(3) - 16 : lowBallLift(p);
    } else if (id == 710 || id == 711 || id == 161) {
        // A larger y is lower, so this is a ball below the contact point. Five units below gives
        // -10, and the lift stops at -16.
        if (ch < y0()) {
            h = imax(tI((y0() - ch) * -2.0f), -16);
        } else {
            // The middle form runs from 4 down to -12 at vy 3008, where the height takes over. A
            // ball that is not dropping uses its height above the contact point, up to 8.
            float x = vy() > 3008.0f ? ballObject.posY / 24.0f : vy() > 0.0f ? 4.0f - vy() / 188.0f : ch - y0();
            h = imin(tI(x), 8);
        }
    } else {
        h = lowBallLift(p);
    }
    // A rising ball adds lift for these motions: vy -2820 adds 10.
    if ((id == 715 || id == 718 || id == 721) && vy() < 0.0f)
        h = tI(static_cast<float>(h) - vy() / 282.0f);
    else if (id == 457 && y0() < ch)
        h = imin(tI((ch - y0()) / 4.0f), 24);
    if (powerHeld(p)) {
        // Taken before S is boosted. It is capped at 24 but has no floor, so a kick faster than
        // the ball lowers the lift.
        int32_t q = imin((Vb() - S) / (mtRandom(384) + 896), 24);
        S = S * (mtRandom(16) + 288) / 256 + 1024;
        h += q;
        d += nDir(80 * (99 - A));
    }
    int32_t x = excess(h, S);
    if (x > 0)
        h += actElevationSpread(p, x / 188, 2);
    actLaunchBall(p, d, S, h, 48);
    if (id == 457) {
        actTurnRateToAngle(p, Db());
    } else if (id == 717) {
        p->targetFacing = static_cast<uint16_t>(d - s * 1024);
        actTurnRateToAngle(p, p->targetFacing);
    }
}

// Rule W: the motion's pace, then the body's contact with whoever is there.
void bodyOn(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motApplyMotionSpeed(p);
    // Adding a half picks the nearest whole frame, so time 12.6 uses 13. The contact point is
    // worked out before the body check.
    mtMotionContactPoint(p, m->motionId, tI(m->time + 0.5f), p->facing, m->mirror);
    actBodyContactCheck(p);
}

// 160: the follow-through after the key frame, steering by motion.
void halfVolleyOn(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    uint16_t id = m->motionId;
    int32_t T = T12(p), k = p->tiredness - agilitySkill(p) / 10 + 28;
    int32_t g = id == 710 || id == 780 ? Db() : p->ballAngle;
    if (owns(p)) {
        p->ballTouchState = 0;
    } else {
        p->ballTouchState = 3;
        // Without the ball g is the facing itself, so the turns toward g leave the facing
        // unchanged. Cases that name ballAngle or Db() directly still turn.
        g = p->facing;
    }
    switch (id) {
    case 714: case 715: case 721:
        if (m->time >= 31.0f)
            p->facing = turn(p->facing, p->ballAngle, 128);
        motApplyMotionSpeed(p);
        break;
    case 716: case 718: case 719: case 720: case 722: case 723: case 724: case 725: case 769:
        if (d8(p->facing, Db()) >= 8)
            p->facing = turn(p->facing, Db(), 1024);
        motApplyMotionSpeed(p);
        break;
    case 717:
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
        break;
    case 711:
        p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
        motApplyMotionSpeed(p);
        break;
    case 457:
        p->facing = turn(p->facing, p->ballAngle, p->turnStep);
        motApplyMotionSpeed(p);
        break;
    case 710: case 770:
        p->facing = turn(p->facing, g, 384);
        bodyOn(p);
        break;
    case 161: bodyOn(p); break;
    case 767: case 768: motDriveActor(p); break;
    case 944: case 945: motApplyMotionSpeed(p); break;
    case 780:
        p->facing = turn(p->facing, g, 384);
        p->heading = turn(p->heading, g, 384);
        // A player facing well away from the ball's direction is not sped up, but he is still
        // slowed when his speed is above runSpeed. The default case applies the same rule with
        // 6400 - T.
        if (!(d8(p->facing, Db()) >= 49 && p->runSpeed >= p->speed))
            motApproachSpeed(p, p->runSpeed, k);
        break;
    default:
        if (d8(p->facing, g) < 25)
            p->facing = turn(p->facing, g, 384);
        if (!(d8(p->facing, Db()) >= 49 && p->speed <= 6400 - T))
            motApproachSpeed(p, 6400 - T, k);
        break;
    }
}

// 160: the early ends into the run, by motion and time.
bool endsEarly(uint16_t id, float t, int32_t *phase)
{
    struct Early { uint16_t lo, hi; float at; int32_t phase; };
    static const Early kEarly[] = {
        {719, 719, 28.0f, 6000}, {161, 161, 31.0f, 0},    {717, 718, 32.0f, 4000},
        {723, 725, 36.0f, 4000}, {785, 785, 24.0f, 6000},
    };
    // Both ends of a range count and the ranges do not overlap, so row order does not matter. On
    // false phase is left unset, and the caller must not read it.
    for (const Early &e : kEarly) {
        if (id >= e.lo && id <= e.hi && t >= e.at) {
            *phase = e.phase;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// 176: the close strike on frame 10.

void closeStrike(PlayerObject *p)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p), A = strikeSkill(p), T = T12(p);
    float ch = matchState.contactPointY;
    // The last two terms equal 4 * (99 - A). With A 79, speed - T at 4000 and a draw of 0 the base
    // is 5200 + 80 = 5280.
    int32_t base = mtRandom(2 * (99 - A)) + (p->speed - T + 6400) / 2 - 4 * A + 396;
    int32_t dir, c;
    if (id == 692 || id == 758) {
        dir = p->facing;
        c = base * 11 / 10 + 512;
    } else if (id == 694) {
        dir = p->facing - s * 1024;
        c = base * 9 / 10;
    } else {
        dir = turn(p->facing, mtPlayerFacing(p), 2048);
        c = base * 9 / 10;
    }
    dir = static_cast<uint16_t>(dir);
    int32_t S = c * (272 - d8(dir, Db()) / 8) / 256 + actKickSpread(p, iabs(tI(vy())) / 4);
    S += actReboundSpeed(p, dir) / 2;
    // The kick keeps up with the run: the floor is the full running speed at A 49 and 95 percent
    // at A 99.
    S = imax(S, p->speed * (1049 - A) / 1000);
    int32_t e;
    // A lambda, so the random draw is made only on the branches that use it. At A 99 the fixed
    // part is 10, at A 59 it is 12.
    auto plain691 = [&]() { return mtRandom((99 - A) / 10) + (99 - A) / 20 + 10; };
    if (vy() > 0.0f) {
        if (id == 691) {
            e = plain691();
        } else if (id == 694) {
            // The direction changes after S was worked out, so the speed still reflects the wider
            // angle of 1024.
            dir = static_cast<uint16_t>(p->facing - s * 256);
            e = ballObject.posY > ch ? -3 * tI(vy() / 188.0f) / 5 : plain691();
        } else if (id == 758) {
            e = mtRandomPercent(static_cast<int16_t>(A)) ? tI(y0() / static_cast<float>(40 - mtRandom(A / 8)))
                                                         : mtRandom((99 - A) / 10 + 4) + 4;
        } else {
            e = mtRandom((99 - A) / 10 + 4) + 4;
            int32_t z = iabs(tI(vy())) / 188;
            // A successful draw on A narrows the scatter: with vy 3760 z is 20, and the range is
            // about 6 instead of 16.
            e += mtRandomPercent(static_cast<int16_t>(A)) ? mtRandom(tI(0.3f * static_cast<float>(z)))
                                                          : mtRandom(tI(0.8f * static_cast<float>(z)));
        }
    } else if (id == 691 && static_cast<float>(actHeightCm(p)) * y0() / 183.0f > -144.0f) {
        e = -iabs(tI(vy() / 376.0f)) - mtRandom(4);
    } else {
        e = tI(static_cast<float>(mtRandomSigned(4)) - vy() / 376.0f);
    }
    if (e >= 1 && d8(dir, Db()) < 33 && S < Vb()) {
        int32_t u = actElevationSpreadSmall(p, Vb() - S);
        e += u / (1024 - mtRandom(2 * (99 - A)));
    }
    // When the ball travels along the facing but lies well off to the side, the lift is raised to
    // at least 24.
    if (d8(p->facing, Db()) < 33 && d8(p->facing, p->ballAngle) >= 56 && e < 24)
        e = 24;
    // This path uses ballKickSpin, not actLaunchBall, so owner, contact kind, spin, touch count
    // and ball state are set by hand below.
    ballKickSpin(p, dir + mtRandomSigned(512), S, e);
    matchState.ballOwnerId = p->id;
    actMarkKick();
    ballContactKindSet(5);
    ballObject.spin = -3072 - mtRandom(1024);
    matchState.touchCount = -16;
    ballObject.posY = y0();
    ballObject.state = BALL_TOUCHED;
}

} // namespace

// The chooser runs before any steering or contact, and a true answer ends the frame. At exactly
// the key time neither the run-up nor the follow-through runs, only the strike test.
void actStrikeHalfVolley(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    uint16_t id = m->motionId;
    float key = static_cast<float>(stb::keyT(p));
    if ((id == 710 || id == 711) && m->time <= key + 8.0f)
        mtPlayerMotionFlagSet(p->id, 0);
    actChargePower(p);
    actPadRumble(p, p->act.power);
    actPlanReachIfStale(p);
    if (actChooseNextAction(p, 3))
        return;
    if (m->time < key) {
        actTurnFacing(p, p->turnStep);
        actCorrectContactCourse(p, 10);
    }
    if (motIsAtKeyFrame(m) && actBallAtContactPoint(p, 1))
        halfVolleyStrike(p);
    if (m->time > key) {
        halfVolleyOn(p);
        if (!owns(p) && m->time >= 28.0f && actGoForLooseBall(p))
            return;
    }
    // 769 may leave for a loose ball six frames sooner than the others, whose chase starts at 28.
    if (!owns(p) && id == 769 && m->time >= 22.0f && actGoForLooseBall(p))
        return;
    actCallOffTeammates(p, 0);
    int32_t phase;
    if (endsEarly(id, m->time, &phase)) {
        actEndIntoRun(p, phase);
        return;
    }
    if (motIsFinished(m)) {
        motChainNextBlend(m);
        // A stored kick comes before the plain endings. Without one, possession decides between
        // running on and settling.
        if (pending(p))
            actResumePendingState(p);
        else if (owns(p))
            stb::enter(p, ACT_ST_FREE_RUN, 18);
        else
            stb::enter(p, ACT_ST_SETTLE, 0);
    }
}

// The turn toward the target includes frame 10, so the strike below uses the final facing.
// Afterwards 692 keeps its motion's own pace, while the others approach a set speed.
void actStrikeClose(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    actChargePower(p);
    actPadRumble(p, p->act.power);
    actPlanReachIfStale(p);
    if (actChooseNextAction(p, 3))
        return;
    if (m->time <= 10.0f) {
        actTurnFacing(p, p->turnStep);
    } else {
        if (m->motionId == 692) {
            motApplyMotionSpeed(p);
        } else {
            // Heading snaps to the facing once, on the frame after the strike; from time 30 both
            // swing toward the ball together.
            if (motIsAtFrame(m, 11.0f))
                p->heading = p->facing;
            motApproachSpeed(p, 5376 - T12(p), p->tiredness + 32);
            if (m->time >= 30.0f) {
                p->facing = turn(p->facing, p->ballAngle, 512);
                p->heading = turn(p->heading, p->ballAngle, 512);
            }
        }
        // Cleared whether or not he owns the ball, unlike the half-volley, which marks a player
        // without it.
        p->ballTouchState = 0;
    }
    if (motIsAtFrame(m, 10.0f) && actBallAtContactPoint(p, 1))
        closeStrike(p);
    actStrikeEnd(p);
    actCallOffTeammates(p, 0);
}
