// Aimed volleys, knock-ons, pushes and flicks in the strike-ball state: the
// volleys toward the strike aim with a lift from the ball's height against
// the player's (19, 20, 21), the knock-on touch ahead of a runner (48), the
// short push (112) and the flick off the outside of the foot (129).
#include "prg/match/state_kick/st_strike.h"
#include "prg/match/core/act_states.h"

using namespace sks;

namespace {

// The ball's height scaled to a 183 cm player.
int32_t heightScaled(const PlayerObject *p)
{
    return tI(ballObject.posY * 183.0f / static_cast<float>(actHeightCm(p)));
}

// A slow ball that drops hard or lies low: a lift that keeps it down.
bool lowSlowBall(const PlayerObject *p)
{
    return Vb() < 8192 && (vy() > 10528.0f || heightScaled(p) >= -343);
}
int32_t lowSlowLift(int32_t A) { return tI(-(vy() * 100.0f / 188.0f) / static_cast<float>(2 * A + 500)); }

// The power button's boost of speed g and lift e: q from the pace the kick
// leaves unused (lift + cap from q >= over on, else + q + plus), the wider
// noise and the launch limit 40.
void powerBoost(int32_t A, int32_t &g, int32_t &e, int32_t &d, int32_t &limit, int32_t over, int32_t plus)
{
    int32_t q = (Vb() - g) / (mtRandom(256) + 768);
    g = g * (mtRandom(16) + 288) / 256 + 1024;
    e += q >= over ? 32 : q + plus;
    d += nDir(80 * (99 - A));
    limit = 40;
}

// ---------------------------------------------------------------------------
// 19: the volley at the key frame.

void volleyAimed(PlayerObject *p, int32_t A)
{
    uint16_t id = p->motion->motionId;
    float ch = matchState.contactPointY;
    int32_t d = actStrikeAim(p);
    int32_t l = d8(Db() + 0x8000, d), w = d8(d, p->heading);
    int32_t Z = 2 * l + 2048;
    if (w < 65)
        Z += p->speed * (64 - w) / 128;
    int32_t base = imin(Z - 4 * w + 512 + (id == 762 ? 1024 : 0), 4096);
    int32_t g = base + actReboundSpeed(p, d) + d16(p->facing, d) / 16;
    if (d8(p->facing, p->heading) < 33)
        g = imax(g, p->speed + 256);
    if (id == 761)
        g = g * 4 / 10;
    int32_t e;
    if (id == 779) {
        e = tI(static_cast<float>(Vb() / 4096) + vy() / 752.0f + 32.0f);
    } else if (id == 948) {
        e = 16 + mtRandom(8);
    } else if (id == 775) {
        e = -8 - iabs(tI((vy() * 100.0f / 188.0f) / static_cast<float>(2 * A + 200)));
    } else if (id == 499) {
        e = imax(tI(static_cast<float>(Vb() / 4096) + vy() / 752.0f), 8);
    } else {
        if (lowSlowBall(p)) {
            e = lowSlowLift(A);
        } else {
            if (Vb() <= 40 * A + 0x3000 && vy() <= 9024.0f)
                e = -2;
            else if (vy() > 0.0f)
                e = mtRandom(A / 20) + A / 20 - 2;
            else
                e = mtRandom((99 - A) / 20) + (99 - A) / 33 - 2;
            if (vy() > 0.0f && y0() > ch)
                e = tI(static_cast<float>(e) - (y0() - ch) * 0.5f);
        }
        e = imin(e, 20);
    }
    int32_t f = tI(static_cast<float>(Vb() - g) - (static_cast<float>(188 * e) + vy()));
    if (eased())
        f -= 20 * A + 8192;
    if (vy() > 0.0f && ch + 8.0f < y0())
        f = f * 6 / 10;
    if (f >= 1) {
        int32_t k = A / 20 + 6;
        if (id == 499 || id == 772)
            e += actElevationSpread(p, f / 188, k * 12 / 10);
        else if (id == 775)
            g += actElevationSpread(p, f / 188, k);
        else
            e += actElevationSpread(p, f / 188, k);
    }
    int32_t limit = 32;
    if (powerHeld(p))
        powerBoost(A, g, e, d, limit, 25, 8);
    d += nDir(56 * (99 - A));
    actLaunchBall(p, d, g, e, limit);
}

// ---------------------------------------------------------------------------
// 20: the side volley on frame 10.

void volleySide(PlayerObject *p, int32_t A, int32_t d)
{
    uint16_t id = p->motion->motionId;
    float ch = matchState.contactPointY;
    int32_t base = 2 * d8(Db() + 0x8000, d) + 2560;
    if (id == 774)
        base += Vb() / 8 + 512;
    int32_t l = d8(d, p->heading);
    if (l < 65)
        base += p->speed / 2;
    base += 4 * (128 - l);
    int32_t e;
    if (id == 773) {
        e = 4;
    } else if (id == 774) {
        e = tI(vy() / 188.0f) * -7 / 10;
    } else if (id == 776) {
        e = 2;
    } else {
        e = vy() > 0.0f ? imin(tI(vy() / 1128.0f - 8.0f), 8) : -tI(vy() / 188.0f / 3.0f + 4.0f);
        base = imin(base, 4096);
    }
    int32_t f = base + actReboundSpeed(p, d) + d16(p->facing, d) / 16;
    if (d8(p->facing, p->heading) < 33)
        f = imax(f, p->speed + 256);
    int32_t g;
    if (lowSlowBall(p))
        g = lowSlowLift(A);
    else if (vy() > 0.0f)
        g = mtRandom(A / 20) + e + A / 20;
    else
        g = mtRandom((99 - A) / 20) + e + (99 - A) / 33;
    g = imin(g, 20);
    if (f > 6144) {
        g += actHalfSpread(f - 6144) / 188;
        f = 6144 + mtRandom(256);
    }
    if (id == 774) {
        int32_t k = tI(ch - y0());
        if (k >= 8) {
            f += 23 * g - 23 * (k / 8);
            g = k / 8;
        }
    }
    int32_t limit = 24;
    if (powerHeld(p))
        powerBoost(A, f, g, d, limit, 17, 16);
    d += nDir(32 * (99 - A));
    actLaunchBall(p, d, f, g, limit);
}

// ---------------------------------------------------------------------------
// 21: the high volley on frame 10.

void volleyHigh(PlayerObject *p, int32_t A)
{
    uint16_t id = p->motion->motionId;
    float ch = matchState.contactPointY;
    int32_t d = actStrikeAim(p);
    int32_t h;
    if (id == 765) {
        h = 256;
    } else {
        h = 2 * d8(Db() + 0x8000, d) + 1536;
        if (ch - 16.0f > y0())
            h += 1536 + mtRandom(Vb() / 32);
    }
    int32_t l = d8(d, p->heading);
    if (l < 65)
        h += p->speed / 2;
    int32_t a = imin(h - 4 * l + 512 + (iabs(tI(vy())) + Vb()) / (A / 5 + 96), 3072);
    int32_t e0;
    if (y0() < static_cast<float>(actScaleByHeight(p, -488)))
        e0 = imax(-tI(vy() / 188.0f) * 8 / 10, -32);
    else if (vy() > 0.0f)
        e0 = imin(tI(vy() / 1128.0f - 8.0f), 8);
    else
        e0 = -tI(vy() / 188.0f / 3.0f + 4.0f);
    int32_t f = a + (128 - l) * actReboundSpeed(p, d) / 128 + d16(p->facing, d) / 16;
    if (d8(p->facing, p->heading) < 33)
        f = imax(f, p->speed + 1024);
    int32_t e = e0 + mtRandom((99 - A) / 20) + (99 - A) / 33;
    if (powerHeld(p)) {
        int32_t q = imin((Vb() - f) / (mtRandom(384) + 896), 24);
        f = f * (mtRandom(16) + 288) / 256 + 1024;
        e += q;
        d += nDir(80 * (99 - A));
    } else {
        int32_t h2;
        if (y0() > ch) {
            h2 = l / 16 - 2;
            if (actDistSqToOpponentChaser(p) < 1048576u)
                h2 -= 6;
        } else {
            h2 = tI(ch - y0());
        }
        h2 = imin(h2, 24);
        int32_t u = actElevationSpreadSmall(p, e + 8);
        int32_t x = tI(static_cast<float>(Vb() - f) - (static_cast<float>(188 * (h2 + u)) + vy()));
        d += nDir(56 * (99 - A));
        e = h2 + u;
        if (x >= 4097)
            e += actElevationSpread(p, (x - 4096) / 188, 2);
    }
    actLaunchBall(p, d, f, e, 48);
}

} // namespace

void actStrikeVolleyAimed(PlayerObject *p)
{
    motDriveActor(p);
    if (motIsAtKeyFrame(p->motion.get()) && actBallAtContactPoint(p, 1))
        volleyAimed(p, strikeSkill(p));
    followThrough(p, 6);
}

void actStrikeVolleySide(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motDriveActor(p);
    if (motIsAtFrame(m, 10.0f) && actBallAtContactPoint(p, 1)) {
        int32_t d = actStrikeAim(p);
        if (!actStrikePendingKick(p, d))
            volleySide(p, strikeSkill(p), d);
        p->targetFacing = turn(p->facing, d, 2048);
        actTurnRateToAngle(p, p->targetFacing);
        ballObject.touchLock = 20;
    }
    if (owns(p))
        p->ballTouchState = 0;
    else if (m->time > 10.0f)
        p->ballTouchState = 3;
    followThrough(p, 6);
}

void actStrikeVolleyHigh(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    if (m->time >= 11.0f) {
        motApplyMotionSpeed(p);
        if (m->time >= 20.0f)
            p->facing = turn(p->facing, p->ballAngle, 1024);
    } else {
        actTurnFacing(p, p->turnStep);
    }
    if (motIsAtFrame(m, 10.0f) && actBallAtContactPoint(p, 1))
        volleyHigh(p, strikeSkill(p));
    if (m->motionId == 763 && motIsAtFrame(m, 26.0f) && p->speed >= 2049)
        actTurnBackToBall(p);   // its answer is not needed here
    // Here the mates are called off before the challenge from behind.
    actCallOffTeammates(p, 0);
    actChallengeFromBehind(p);
    if (actChooseNextAction(p, 6))
        return;
    // The window is the clip's first frames (these strikes start at time 4,
    // 2 or 0): a kick the chooser above stored while he runs in takes the
    // strike over (the stored state plays the ball itself or starts the
    // strike again with its own aim). Past time 4 the strike is committed.
    if (pending(p) && m->time <= 4.0f)
        actResumePendingState(p);
}

void actStrikeKnockOn(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    if (motIsAtFrame(m, 6.0f) && actBallAtContactPoint(p, 1)) {
        int32_t A = strikeSkill(p);
        int32_t v = imax(mtRandom(12 * (99 - A)) + (p->speed + 3 * p->runSpeed) / 4 + 2048, 8448 - T12(p));
        v += actKickBonusSpeed(p) + 1024;
        ballKickSpin(p, p->facing, v, 8);
        matchState.ballOwnerId = p->id;
        ballObject.state = BALL_TOUCHED;
        actMarkKick();
        ballContactKindSet(5);
        ballObject.spin = -1536 - 7 * touchSkill(p);
        matchState.touchCount = 0;
        ballObject.posY = -28.0f;
    }
    if (m->time > 6.0f) {
        p->heading = p->facing;
        motApproachSpeedPlain(p, actCapByBallSpeed(p, p->runSpeed * 8 / 10),
                              p->tiredness - agilitySkill(p) / 10 + 30);
    }
    // The chooser runs every frame and only stores a kick as pending, so the
    // end of the touch below still runs: a stored kick must not hold the
    // player in a finished knock-on.
    actChooseNextAction(p, 22);
    if (p->actState != ACT_ST_STRIKE)
        return;
    if (motIsFinished(m)) {
        motChainNext(m);
        motBlendSelf(m, 4);
        if (pending(p))
            actResumePendingState(p);
        else
            stb::enter(p, ACT_ST_FREE_RUN, owns(p) ? 18 : 0);
    }
}

void actStrikePush(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    actTurnFacing(p, p->turnStep);
    p->act.shotMemoryFrames = 0;
    if (motIsAtKeyFrame(m)) {
        if (actBallAtContactPoint(p, 1)) {
            if (m->motionId == 54) {
                ballKickSpin(p, p->facing, 1408, 2);
                ballObject.posY = -28.0f;
                ballObject.spin = (-3072 - mtRandom(1024)) / 2;
            } else {
                ballKickSpin(p, p->facing, 640, 0);
                ballObject.spin = -3072 - mtRandom(1024);
            }
            matchState.ballOwnerId = p->id;
            ballObject.state = BALL_TOUCHED;
            matchState.touchCount = -6;
            ballPredictPath(24);
            actMarkKick();
        } else if (owns(p)) {
            matchState.ballOwnerId = 0;
        }
    }
    motApplyMotionSpeed(p);
    actChooseNextAction(p, 12);
}

void actStrikeFlick(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    int32_t s = sense(p);
    actStaminaAdd(p, -200);
    actTurnFacing(p, p->turnStep);
    if (motIsAtFrame(m, 6.0f) && actBallAtContactPoint(p, 1)) {
        int32_t A = strikeSkill(p);
        int32_t h = turn(p->targetFacing + s * 1024, mtPlayerFacingOctant(p), 4608);
        int32_t l = turn(p->facing - s * 1024, h, 2048);
        int32_t d = actKeepKickInField(l, 8192);
        int32_t v = imax(mtRandom(12 * (99 - A)) + (p->speed + 3 * p->runSpeed) / 4 + 1536, 7936 - T12(p));
        v += actKickBonusSpeed(p);
        v += actReboundSpeed(p, d) / 2;
        if (m->motionId == 739) {
            v += 1024;
            d = static_cast<uint16_t>(d + s * 1536);
        } else if (m->motionId == 781) {
            d = turn(p->facing - s * 12288, d, 12800);
        }
        v = imin(v, Vb() - d16(p->facing, Db()) / 4 - 10 * A - 1024);
        if (d8(d, Db()) < 33)
            v = imax(v, Vb() * 90 / 100);
        ballKickSpin(p, d, v, 4);
        matchState.ballOwnerId = p->id;
        actMarkKick();
        ballContactKindSet(5);
        ballObject.spin = -3072 - mtRandom(1024);
        matchState.touchCount = 0;
        ballObject.posY = y0();
        ballObject.state = BALL_TOUCHED;
        p->targetFacing = static_cast<uint16_t>(d);
        // The game frames left in the motion; a clip at its end leaves one.
        int32_t left = static_cast<int32_t>(motFrameCount(m->motionId)) - tI(m->time) - 2;
        int32_t n = imax(actFramesAtMotionRate(p, left), 1);
        p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / n * 6 / 5);
    }
    if (m->time >= 7.0f) {
        p->heading = p->facing;
        int32_t goal = imax(imin(p->runSpeed * 8 / 10, Vb() - 1024), p->runSpeed / 2);
        motApproachSpeed(p, goal, p->tiredness - agilitySkill(p) / 10 + 28);
    }
    actChooseNextAction(p, 10);
}
