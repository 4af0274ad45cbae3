// First-time kicks with the foot in the strike-ball state: the plain and
// aimed first-time kicks (8), the strikes at the motion's key frame (16) and
// the strikes toward the strike aim (17, 18).  At the contact each works out
// a direction, a speed and a lift from the player's run, the ball's pace and
// rise, the strike ability and random draws, and launches the ball; this is
// where the pace and the inaccuracy of every first-time pass and shot come
// from.
#include "prg/match/state_kick/st_strike.h"

using namespace sks;

namespace {

// A linear search that picks motions by id. An id that is not in the list gives false, so the
// caller falls on to its next test.
bool among(uint16_t m, std::initializer_list<uint16_t> l)
{
    for (uint16_t x : l)
        if (x == m)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// 8: before the contact.

void firstTimeSteer(PlayerObject *p, int32_t T)
{
    // Runs before the contact test of the same frame, so the strike on frame 10 aims from the
    // facing as already turned here.
    MotionInstance *m = p->motion.get();
    uint16_t id = m->motionId;
    int32_t s = sense(p);
    // Time 10 itself still belongs to the run-up. The touch mark and the per-motion steering start
    // only past it, once kickByMotion has had its chance to set a new target and turn rate.
    if (m->time <= 10.0f) {
        actTurnFacing(p, p->turnStep);
        if (id == MOT_ID_STRIKE_ALONG_RUN)
            motApplyMotionSpeed(p);
        return;
    }
    touchMark(p);
    if (among(id, {MOT_ID_STRIKE_ALONG_RUN, MOT_ID_TRAP_TURN, 740, 745, 750, 771})) {
        motApplyMotionSpeed(p);
    } else if (among(id, {741, 747, 748, 751, 752, 756})) {
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
    } else if (id == 746) {
        // This motion turns by subtracting the step directly instead of going through
        // actTurnFacing. The cast wraps the angle back into 16 bits.
        p->facing = static_cast<uint16_t>(p->facing - s * p->turnStep);
        motApplyMotionSpeed(p);
    } else if (id == 749 || id == 757) {
        // Until time 30 the turn goes to the target the kick stored. After that the target is
        // moved toward the ball each frame, and it must be set before actTurnFacing uses it.
        if (m->time >= 30.0f)
            p->targetFacing = turn(p->facing, p->ballAngle, 1024);
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
    } else if (m->time >= 20.0f) {
        // The motions not listed above get no steering here between times 10 and 20. Facing is
        // turned first because heading then follows the new facing.
        p->facing = turn(p->facing, p->ballAngle, 4096);
        p->heading = turn(p->heading, p->facing, 8192);
        motApproachSpeed(p, actCapByBallSpeed(p, 4352 - T), p->tiredness + 32);
    }
}

// 8, motion 771: the turning kick that keeps its own pace and lift.
void kick771(PlayerObject *p, int32_t A, int32_t T)
{
    int32_t g = p->speed / 2 + 2 * d8(Db() + 0x8000, p->facing) + 2048;
    // The cap comes before the rebound is added, so a rebound can still lift the speed over 6912 -
    // T.
    g = imin(g, 6912 - T) + actReboundSpeed(p, p->facing);
    // Height runs toward negative y, so a vy above zero is a dropping ball and lowers the lift.
    // With a draw of 2 and vy 1880 the first term is (2 - 10) * 6 / 10 = -4.
    int32_t e = tI(static_cast<float>(mtRandom(A / 20)) - vy() / 188.0f) * 6 / 10 + d8(p->facing, Db()) / 8;
    // Only a ball faster than the kick adds this error. A gap of 4000 with A 60 and a draw of 0
    // gives q = 4000 / 828 = 4. A successful draw on A takes the spread off the lift, a failed one
    // adds it.
    if (g < Vb()) {
        int32_t q = (Vb() - g) / (mtRandom(A) + A + 768);
        int32_t u = actElevationSpreadSmall(p, q);
        e += mtRandomPercent(static_cast<int16_t>(A)) ? -u : u;
    }
    // Lift below -24 is traded for speed at half of 188 per step: e = -30 adds (5640 - 4512) / 2 =
    // 564, and e becomes -24.
    if (e < -24) {
        g += (-4512 - 188 * e) / 2;
        e = -24;
    }
    // The floor is applied after the trade above, so the excess below is worked out from the speed
    // that will be used.
    int32_t f = imax(g, 5376);
    int32_t x = excess(e, f);
    if (x > 0)
        e += actElevationSpread(p, x / 188, 3);
    // Lift over 24 becomes speed at 64 per step: e = 30 adds 384. This has to follow the spread,
    // which can itself push the lift over 24.
    if (e >= 25) {
        f += 64 * e - 1536;
        e = 24;
    }
    actLaunchBall(p, p->facing + nDir(56 * (99 - A)), f, e, 32);
}

// 8, every other motion: base speed and aim by motion.
void kickByMotion(PlayerObject *p, int32_t A, int32_t T)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p);
    // g has no starting value, so each case of the switch, the default included, must assign it. d
    // stays on the facing unless a case changes it.
    int32_t f = p->facing, d = f, g;
    bool pad = stick();
    int32_t oct = mtPlayerFacingOctant(p);
    switch (id) {
    case MOT_ID_STRIKE_ALONG_RUN: case MOT_ID_TRAP_TURN: g = p->speed * 9 / 10; break;
    case 740: g = 4352 - T; break;
    case 741:
        g = 4352 - T;
        d = f - s * 4096;
        if (pad)
            d = turn(d, oct, 4096);
        // The facing target moves at most 1024 toward the kick direction, while the turn rate is
        // worked out from the full direction.
        p->targetFacing = turn(f, d, 1024);
        actTurnRateToAngle(p, d);
        break;
    case 745: g = 2048; d = f - s * 4608; break;
    case 746:
        g = 4864 - T;
        d = f - s * 8192;
        if (pad)
            d = turn(d, oct, 4096);
        p->targetFacing = static_cast<uint16_t>(d);
        actTurnRateToAngle(p, d);
        break;
    case 747:
        g = 3840 - T;
        d = f - s * 4096;
        p->targetFacing = static_cast<uint16_t>(d);
        actTurnRateToAngle(p, d);
        break;
    case 748: case 751:
        g = id == 748 ? 4352 - T : 3328 - T;
        d = f - s * 8192;
        if (pad)
            d = turn(d, oct, 4096);
        // The evasion comes after the stick's bend and may undo part of it. The player then turns
        // to a target 2048 to the side of the kick, not along it.
        d = turn(d, actEvadeAngle(p, static_cast<uint16_t>(d), 1048576), 8192);
        p->targetFacing = static_cast<uint16_t>(d + s * 2048);
        actTurnRateToAngle(p, d);
        break;
    // Unlike 741, 746, 748 and 751, this case and those of 752, 757 and 756 bend toward the octant
    // without asking whether the stick is held.
    case 749:
        g = 5376 - T;
        d = turn(f + s * 4096, oct, 3072);
        p->targetFacing = static_cast<uint16_t>(d);
        break;
    case 750: g = 3840 - T; d = f - s * 4608; break;
    case 752: case 757:
        g = 5376 - T;
        d = turn(f + s * 6144, oct, 3072);
        p->targetFacing = static_cast<uint16_t>(d);
        actTurnRateToAngle(p, d);
        break;
    case 756:
        g = 3328 - T;
        d = turn(f - s * 2048, oct, 2048);
        p->targetFacing = static_cast<uint16_t>(d + s * 3072);
        break;
    default: g = p->speed + 512; break;
    }
    // The cases add and subtract offsets in 32 bits, so d can leave the angle range: 4096 - 8192 =
    // -4096 wraps to 61440. The calls below take the wrapped value.
    d = static_cast<uint16_t>(d);
    g += actReboundSpeed(p, d);
    g += actKickSpread(p, tI(std::fabs(vy()) * 32.0f / 188.0f));
    // This limits the sum of base, rebound and spread. The conversion of surplus lift further down
    // can still take the speed above it.
    g = imin(g, 10496);
    int32_t e = liftSpread(p, A);
    if (id == MOT_ID_STRIKE_ALONG_RUN) {
        e += d8(d, Db()) / 16;
        g = imax(g, 4352 - T);
    } else if (id == MOT_ID_TRAP_TURN) {
        e += d8(d, Db()) / 16;
    } else if (id == 756) {
        // Here the lift drawn above is thrown away and about seven tenths of the ball's vertical
        // pace is countered instead: vy 1880 gives about -7.
        e = tI(-0.7f * vy() / 188.0f);
    }
    int32_t x = excess(e, g);
    if (x > 0)
        e += actElevationSpread(p, x / 188, 8 - d8(d, Db()) / 32);
    if (e >= 25) {
        g += 64 * e - 1536;
        e = 24;
    }
    // Low lift is simply cut off, with no gain in speed, whereas kick771 turns the part below -24
    // into pace.
    if (e < -24)
        e = -24;
    actLaunchBall(p, d, g, e, 32);
    p->kickFollowFrames = 8;
}

// 8, after the contact: the loose-ball chase, the body touch and the hand-over.
void firstTimeAfter(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    float chaseAt = m->motionId == 741 ? 16.0f : 20.0f;
    // When the chase takes over, the rest must not run: the body touch and the chooser would act
    // on a player who has already been given something else to do.
    if (!owns(p) && m->time >= chaseAt && actGoForLooseBall(p))
        return;
    // The cheap guards stand first, so ballBodyHit is not called until the strike frame has passed
    // and contactSkip has run out.
    if (ballObject.contactSkip == 0 && m->time > 10.0f && ballBodyHit(p, 20, p->facing, 0, 0, 254)) {
        // The ball leaves the body slightly faster than the runner, 4200 for a speed of 4000, so
        // it stays ahead of him. The lift opposes its vertical pace.
        ballKickSpin(p, p->facing, p->speed * 105 / 100, tI(-vy() / 188.0f));
        matchState.ballOwnerId = p->id;
        actMarkKick();
        ballObject.spin = -3072 - mtRandom(1024);
        ballPredictPath(24);
        ballObject.touchLock = 8;
    }
    actCallOffTeammates(p, 0);
    actChooseNextAction(p, 10);
}

// ---------------------------------------------------------------------------
// 16: the key-frame strike.

void keyFrameStrike(PlayerObject *p, int32_t A)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p);
    int32_t d = p->facing, g;
    // e0 serves twice: as the size of the speed spread, and as the lift itself when it is zero or
    // negative. A vy of 1880 gives 640.
    int32_t e0 = tI(std::fabs(vy()) * 64.0f / 188.0f);
    // 877 must be tested before the range from 732 up, which would otherwise swallow it.
    if (id == 877) {
        d = p->facing - s * 5120;
        g = actReboundSpeed(p, d) * 15 / 10 + 3072;
    } else if (id >= 732) {
        g = actReboundSpeed(p, p->facing) + 640;
    } else if (id == 731) {
        // A dropping ball gives a zero or negative e0, which is kept as the lift: vy 1880 gives
        // about -2 on a good draw and -5 on a bad one. A rising ball gives a positive e0, so its
        // lift is drawn again below.
        if (vy() > 0.0f)
            e0 = mtRandomPercent(static_cast<int16_t>(A)) ? tI(-0.2f * vy() / 188.0f) : tI(-0.5f * vy() / 188.0f);
        else
            e0 = tI(static_cast<float>(mtRandom(99 - A) + 100) * vy() * -0.005f / 188.0f);
        g = actReboundSpeed(p, p->facing) / 2 + 512;
    } else if (id == 575) {
        uint8_t n = matchState.padFocusId[p->side ? 0 : 1][0];
        // An id outside 1 to 22 is replaced by 1 because the player returned is used at once,
        // without a null test.
        const PlayerObject *o = actPlayerById(n >= 1 && n <= 22 ? n : 1);
        d = turn(p->facing, mtAngleTo(o->posX, o->posZ, p->posX, p->posZ), 8192);
        g = actReboundSpeed(p, d) + 640;
    } else if (id == MOT_ID_TRAP) {
        g = actReboundSpeed(p, p->facing) + 3072;
    } else {
        g = actReboundSpeed(p, p->facing) + 640;
    }
    if (d8(p->facing, p->heading) <= 48)
        g += p->speed / 2;
    g = imin(g + actKickSpread(p, e0), 10496);
    int32_t e = e0;
    // Only a positive e0 calls for a drawn lift. Zero and the negative values of 731 pass through
    // as they are.
    if (e0 >= 1) {
        e = liftSpread(p, A);
        capLift(e, g, 24);
    }
    // A successful draw on A - 20 skips the whole elevation error, so with A 80 the draw is made
    // on 60.
    if (!mtRandomPercent(static_cast<int16_t>(A - 20))) {
        int32_t x = excess(e, g);
        if (eased())
            x -= 10 * A + 4096;
        if (x > 0) {
            // The spread factor shrinks with ability: 5 at A 99, 7 at A 59. Motions 489 and 731
            // multiply it.
            int32_t k = (99 - A) / 20 + 5;
            if (id == 489)
                k *= 8;
            else if (id == 731)
                k *= 2;
            if (!mtRandomPercent(static_cast<int16_t>(A)))
                x = x * 7 / 10;
            e += actElevationSpread(p, x / 188, k);
        }
    }
    capLift(e, g, 28);
    actLaunchBall(p, d, g, e, 32);
}

// ---------------------------------------------------------------------------
// 17: the strike toward the strike aim on frame 10.

void aimedStrike(PlayerObject *p, int32_t A, int32_t T)
{
    uint16_t id = p->motion->motionId;
    int32_t d = actStrikeAim(p);
    int32_t h = d8(Db() + 0x8000, d), l = d8(d, p->heading);
    // With h 64, l 32, vy 0, ball pace 10800 and A 60 this is 128 - 128 + 2560 + 10800 / 108 =
    // 2660. The cap of 4096 comes before the per-motion floors and the rebound.
    int32_t g = imin(2 * h - 4 * l + 2560 + (iabs(tI(vy())) + Vb()) / (A / 5 + 96), 4096);
    int32_t e;
    if (vy() > 0.0f) {
        if (mtRandomPercent(static_cast<int16_t>(A)))
            e = imax(tI(y0() / static_cast<float>(16 - mtRandom(A / 12)) - 4.0f), -16);
        else
            e = imin(imax(tI(vy() / 1128.0f - 8.0f), -16), 8);
    } else {
        e = imax(-tI(vy() / 188.0f / 3.0f + 4.0f), -16);
    }
    int32_t sp = p->speed;
    // The largest of three values wins, so a fast runner never strikes slower than 110 percent of
    // his run here, or 90 percent for 730.
    if (id == 736)
        g = imax(imax(g + sp / 4, sp * 11 / 10), 5888 - T);
    else if (id == 730)
        g = imax(imax(g + sp / 4, sp * 9 / 10), 5376 - T);
    else if (id == 492 || id == 760)
        g = 1024 + mtRandom(1024);
    // The launch can leave the facing by at most 0x3000, although the rebound below is taken for
    // the full aim d.
    int32_t dir = turn(p->facing, d, 0x3000);
    int32_t a = (99 - A) / 10;
    e += a;
    g += actReboundSpeed(p, d);
    // What is left of the ball's pace after the kick's speed and vertical part becomes error. Pace
    // 12000, e 2, vy 1000 and g 5000 leave 12000 - 1376 - 5000 = 5624, or 29 steps of 188.
    int32_t x = Vb() - iabs(tI(188.0f * static_cast<float>(e) + vy())) - g;
    if (eased())
        x -= 10 * A + 4096;
    bool soft = id == 492 || id == 760;
    // The soft motions 492 and 760 take the error and the fresh-contact bonus only from a fast
    // ball with a low touch count. The others take the error whenever x is positive.
    if (!soft || (Vb() >= 0x3000 && matchState.touchCount < 33)) {
        if (x > 0)
            e += actElevationSpread(p, x / 188, 8);
        if (Vb() >= 12289 && matchState.touchCount < 41) {
            int32_t c = p->act.contactFresh;
            g += c * (100 - mtRandom(A)) / 100 + c / 2;
        }
    }
    int32_t limit = 48;
    if (powerHeld(p)) {
        // q must be read before g is boosted on the next line. It turns negative when the kick
        // outpaces the ball, and then lowers the added lift below 8.
        int32_t q = (Vb() - g) / (mtRandom(256) + 896);
        g = g * (mtRandom(16) + 272) / 256 + 512;
        e += q >= 17 ? 24 : q + 8;
        dir += nDir(80 * (99 - A));
        limit = 32;
    }
    actLaunchBall(p, dir, g, e, limit);
    p->targetFacing = static_cast<uint16_t>(dir);
    p->turnStep = 1024;
}

// ---------------------------------------------------------------------------
// 18: the strike with a per-motion aim on frame 10.

void aimedTurnStrike(PlayerObject *p, int32_t A, int32_t T)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p);
    int32_t d = actStrikeAim(p);
    // A stored kick that plays the ball skips this launch only. The path prediction and the turn
    // after the block still run.
    if (!actStrikePendingKick(p, d)) {
        // In this function g is the lift and l the speed, unlike aimedStrike, where g is the
        // speed.
        int32_t g;
        if (vy() < 0.0f)
            g = tI(static_cast<float>(tI(vy() / 188.0f)) * -0.4f);
        else if (mtRandomPercent(static_cast<int16_t>(A)) && ballAbove(p, 48))
            g = mtRandomPercent(static_cast<int16_t>(A - 30)) || A >= 96
                    ? tI(y0() / static_cast<float>(16 - mtRandom(A / 12)) + 8.0f)
                    : tI(y0() / static_cast<float>(32 - mtRandom(A / 12)) + 16.0f);
        else
            g = imin(iabs(tI(vy() / 1128.0f)), 32);
        int32_t h = d8(Db() + 0x8000, d) + 1536;
        switch (id) {
        case 727: h += 1024; break;
        case 728: h -= 1024; break;
        case 729: case 735:
            // The floor reads g before the next line lowers it by 16. Swapping the two would raise
            // the floor by 188 * 16 = 3008.
            h = imax(h + 3584, 8384 - T - 188 * g);
            g -= 16;
            break;
        case 733: h += 1536; break;
        case 759: h += 2048; break;
        default: break;
        }
        int32_t sp = imin(h - 4 * d8(d, p->heading) + 512 + (iabs(tI(vy())) + Vb()) / (A / 10 + 64), 10240);
        int32_t l = imax(sp + actReboundSpeed(p, d), 2560);
        // A speed over 5120 is replaced by a draw from 6144 up, and the surplus goes into lift
        // only if the lift is already positive.
        if (l > 5120) {
            if (g >= 1)
                g += actHalfSpread(l - 5120) / 188;
            l = 6144 + mtRandom(256);
        }
        int32_t limit = 32;
        if (powerHeld(p)) {
            int32_t q = (Vb() - l - 1024) / (mtRandom(256) + 1152);
            l += 1024;
            g += q >= 21 ? 24 : q + 4;
            d += nDir(80 * (99 - A));
            limit = 40;
        }
        // The excess is measured after the power boost, so the added speed and lift count against
        // it. In aimedStrike the spread comes before the boost.
        int32_t x = excess(g, l);
        if (eased())
            x -= 40 * A + 4096;
        if (x > 0)
            g += actElevationSpread(p, x / 188, 8);
        actLaunchBall(p, d, l, g, limit);
    }
    ballPredictPath(24);
    int32_t tf;
    switch (id) {
    case 727: tf = d + s * 2048; break;
    case 728: case 735: tf = d - s * 2048; break;
    case 729: case 759: tf = d; break;
    case 733: tf = d + s * 512; break;
    default: {
        // The player's position is carried 8 steps ahead at his present velocity, so he turns
        // toward the ball from where he will be: x 100 at velocity 5 counts as 140.
        float ax = p->posX + 8.0f * p->velX, az = p->posZ + 8.0f * p->velZ;
        tf = turn(p->facing, mtAngleTo(ax, az, ballObject.posX, ballObject.posZ), 2048);
        break;
    }
    }
    p->targetFacing = static_cast<uint16_t>(tf);
    actTurnRateToAngle(p, p->targetFacing);
}

} // namespace

// The order is steer, strike, aftermath. The strike fires on frame 10 only if the ball is at the
// contact point; a miss leaves the aftermath to chase or touch the ball.
void actStrikeFirstTime(PlayerObject *p)
{
    int32_t A = strikeSkill(p), T = T12(p);
    firstTimeSteer(p, T);
    if (motIsAtFrame(p->motion.get(), 10.0f) && actBallAtContactPoint(p, 1)) {
        if (p->motion->motionId == 771)
            kick771(p, A, T);
        else
            kickByMotion(p, A, T);
    }
    firstTimeAfter(p);
}

// After the strike the chooser has first say, and a true answer ends the frame. A pending kick
// then waits for time 10 and possession, and blocks the dribble turn below even while it waits.
void actStrikeAtKeyFrame(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motDriveActor(p);
    if (motIsAtKeyFrame(m) && actBallAtContactPoint(p, 1))
        keyFrameStrike(p, strikeSkill(p));
    if (m->time >= static_cast<float>(stb::keyT(p)))
        p->ballTouchState = 3;
    if (actChooseNextAction(p, 5))
        return;
    actChallengeFromBehind(p);
    if (pending(p)) {
        if (m->time >= 10.0f && owns(p))
            actResumePendingState(p);
        return;
    }
    // The dribble turn is open only early in these motions, with the stick held and at least 16 on
    // the touch count.
    if (among(m->motionId, {489, 689, MOT_ID_TRAP, 744, 876, 877}) && ballObject.contactKind != 12 &&
        matchState.touchCount >= 16 && m->time <= 8.0f && stick())
        actChooseDribbleTurn(p);
}

void actStrikeAimed(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motDriveActor(p);
    if (motIsAtFrame(m, 10.0f)) {
        if (actBallAtContactPoint(p, 1))
            aimedStrike(p, strikeSkill(p), T12(p));
        else if (m->motionId == 730 || m->motionId == 736)
            p->targetFacing = p->heading;
    }
    if (m->time >= static_cast<float>(stb::keyT(p)))
        touchMark(p);
    if (followThrough(p, 6))
        return;
    if (!pending(p) && m->motionId == 732 && m->time <= 8.0f && stick())
        actChooseDribbleTurn(p);
}

// Possession decides what follows: an owner has his touch state cleared each frame, while a player
// without the ball is marked after time 10 and may leave for it from time 20.
void actStrikeAimedTurn(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motDriveActor(p);
    if (motIsAtFrame(m, 10.0f) && actBallAtContactPoint(p, 1))
        aimedTurnStrike(p, strikeSkill(p), T12(p));
    if (owns(p)) {
        p->ballTouchState = 0;
    } else {
        if (m->time > 10.0f)
            p->ballTouchState = 3;
        if (m->time >= 20.0f && actGoForLooseBall(p))
            return;
    }
    followThrough(p, 6);
}
