// Volleys and overhead strikes in the strike-ball state: the volleys and
// half-volleys played at the key frame, with the body taking the ball when
// the key frame is missed or the ball reaches the body first (128), and the
// overhead and scissor strikes whose contact is a two-frame window (144).
// Both kick the ball themselves rather than through the strike launch, so
// the skied volley (lift 33 or more) is worked out here.
#include "prg/match/strike/act_trick.h"
#include "prg/match/state_kick/st_strike.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace sks;

namespace {

bool inRange(uint16_t m, uint16_t lo, uint16_t hi) { return m >= lo && m <= hi; }
bool nearTouchline() { return std::fabs(ballObject.predZ[0]) > 8697.0f; }

// ---------------------------------------------------------------------------
// 128: the body takes the ball.

void volleyBodyHit(PlayerObject *p)
{
    if (!owns(p) && !ballAbove(p, 144))
        return;
    if (!ballBodyHit(p, 24, p->facing, 0, 0, 254))
        return;
    int32_t dir = turn(p->facing, mtPlayerFacing(p), 2048);
    int32_t v = actVolleyBaseSpeed(p);
    v += actKickBonusSpeed(p);
    v += actReboundSpeed(p, dir);
    v = imax(v + 2048, Vb() + 512);
    if (!owns(p))
        actMarkKick();
    ballKickSpin(p, dir, v, tI(y0() / 24.0f));
    matchState.ballOwnerId = p->id;
    ballObject.touchLock = 8;
    matchState.touchCount = 0;
    matchState.strikeDone = 1;
    ballContactKindSet(5);
    ballObject.spin = (-3072 - mtRandom(1024)) / 4;
}

// The volley's direction e by motion: the turned and side volleys aim off the
// facing, some take a minimum speed g, a height bonus w or their own spin Z.
void aimVolleyByMotion(PlayerObject *p, uint16_t id, int32_t s, int32_t T, int32_t &e, int32_t &g, int32_t &w,
                       int32_t &Z)
{
    if (id == 459 || id == 460) {
        e = p->facing - s * 2048;
        g = g * 8 / 10;
        w = 2;
    } else if (id == 698 || id == 700 || id == 702) {
        e = turn(p->facing + s * 3072, mtPlayerFacingOctant(p), 1024);
        g = imax(g, 4608 - T);
    } else if (inRange(id, 703, 705)) {
        e = nearTouchline() ? turn(p->facing, mtPlayerFacingOctant(p), 1024) : p->facing;
    } else if (inRange(id, 706, 708)) {
        e = turn(p->facing + s * 3584, mtPlayerFacingOctant(p), 2048);
        w = 2;
        Z = (-53248 - 13 * mtRandom(1536)) / 10;
    } else {
        e = turn(p->facing, mtPlayerFacingOctant(p), 2048);
        g = imax(g, p->speed * 11 / 10);
    }
}

// The struck speed: adjusted to the direction, with the dash bonus and the
// floor each running volley keeps.
int32_t volleySpeed(PlayerObject *p, uint16_t id, int32_t e, int32_t g)
{
    int32_t f = actKickSpeedAdjust(p, e, g);
    f += actKickBonusSpeed(p);
    if (inRange(id, 697, 700) || inRange(id, 702, 704) || id == 878 || id == 879)
        f = imax(f, p->runSpeed - 256);
    else if (id == 701)
        f = imax(f, p->runSpeed + 1280);
    else if (id == 705)
        f = imax(f, p->runSpeed + 1536);
    return f;
}

// The lift: spread by skill and the ball's fall for a ball won, from the
// ball's height for one he owns; a ball won also adds speed f.
int32_t volleyLift(PlayerObject *p, uint16_t id, bool owner, int32_t A, int32_t T, int32_t a, int32_t &f)
{
    int32_t lift;
    if (!owner) {
        int32_t u = actElevationSpreadSmall(p, (99 - A) / 15 - iabs(tI(vy() / 752.0f))) + 2;
        if (id != 878 && id != 879)
            f += 8 * iabs(tI(y0()));
        if (id == 701 || id == 702) {
            f = imax(f, p->speed + 2048) + 188 * mtRandom(a / 16) + 188 * (a / 32) + 376;
            lift = u + a / 32 + mtRandom(a / 16) + 8;
        } else {
            if (id == 878 || id == 879)
                f = imax(f, 7424 - T);
            lift = mtRandom(a / 16) + u + a / 32 + 4;
        }
    } else if (ballAbove(p, 64)) {
        lift = tI(y0() / static_cast<float>(32 - mtRandom(A / 12)));
    } else {
        lift = actElevationSpreadSmall(p, (99 - A) / 20) + 2;
    }
    return lift;
}

// The launch: the ball's pace bonus, the touch count, curve, spin and kick,
// then who owns the ball and where the player turns.
void launchVolley(PlayerObject *p, uint16_t id, bool owner, int32_t e, int32_t f, int32_t lift, bool skied, int32_t Z)
{
    if (p->speed < Vb() && Vb() >= 10241 && d8(e, Db()) < 25)
        f += Vb() / 12 + 1024;
    matchState.touchCount = static_cast<int16_t>(owner ? 0 : -4);
    actMarkKick();
    if (nearTouchline()) {
        int32_t axis = mtAngleTo(p->posX, p->posZ, p->posX, 0.0f);
        ballObject.curveSide = static_cast<uint16_t>(axis - p->facing) < 32769 ? 1 : 0;
    } else {
        ballObject.curveSide = static_cast<uint16_t>(Db() - e) < 32769 ? 1 : 0;
    }
    ballObject.spin = Z;
    ballKick(p, e, f, lift, 0);
    if (skied) {
        matchState.touchCount = static_cast<int16_t>(matchState.touchCount + mtRandom(8) - 4);
        ballContactKindSet(11);
    } else {
        matchState.ballOwnerId = p->id;
        ballContactKindSet(5);
    }
    ballPredictPath(24);
    matchState.strikeDone = 1;
    ballObject.state = BALL_TOUCHED;
    ballObject.touchLock = 2;
    if (!inRange(id, 706, 708)) {
        p->targetFacing = static_cast<uint16_t>(e);
        actTurnRateToAngle(p, e);
    }
}

// 128: the volley at the key frame.
void volleyStrike(PlayerObject *p)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p), A = strikeSkill(p), T = T12(p);
    bool owner = owns(p);
    ballObject.posY = y0();
    int32_t g = actVolleyBaseSpeed(p);
    int32_t w = 0;
    int32_t Z = -3072 - mtRandom(1024);
    int32_t e;
    aimVolleyByMotion(p, id, s, T, e, g, w, Z);
    e = static_cast<uint16_t>(e);
    int32_t f = volleySpeed(p, id, e, g);
    int32_t a = d8(Db(), e);
    int32_t lift = volleyLift(p, id, owner, A, T, a, f);
    if (d8(e, Db()) >= 32 && matchState.touchCount >= 32 && mtRandomPercent(static_cast<int16_t>(A)) && f > 8192) {
        w += (f - 8192) / 752;
        f = 8192 + mtRandom(512);
    }
    ballObject.curveCount = static_cast<uint16_t>(72 + mtRandom(16));
    int32_t before = lift;
    lift += w;
    int32_t x = Vb() + iabs(tI(static_cast<float>(188 * before + 188 * w) + vy())) / 2 - f;
    bool ease = eased();
    if (ease)
        x -= 4096;
    if (x > 0) {
        int32_t more = actElevationSpread(p, x / 188, 6);
        if ((id == 701 || id == 702) && ease)
            f += more;
        else
            lift += more;
    }
    // A volley that would leave with lift 33 or more is skied.
    bool skied = lift >= 33;
    if (skied) {
        e = static_cast<uint16_t>(e + mtRandomSigned(10240));
        ballObject.curveCount = static_cast<uint16_t>(50 + mtRandom(16));
        int32_t cut = lift * (mtRandom(20) + 40) / 100;
        f += 94 * (lift - cut);
        lift = cut;
    }
    launchVolley(p, id, owner, e, f, lift, skied, Z);
}

// 128: after the strike; 1 when the player left the sub-state's handling.
int32_t volleyAfter(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    uint16_t id = m->motionId;
    float t = m->time;
    if (actChooseNextAction(p, 10))
        return 1;
    if (t >= 18.0f && actStrikeFollowUp(p))
        return 1;
    if ((id == 460 || inRange(id, 703, 705)) && !pending(p) && actChooseDribbleTurn(p))
        return 1;
    bool late = (id == MOT_ID_TRAP_VOLLEY || id == MOT_ID_TRAP_VOLLEY_B) ? t >= 15.0f
                                                                         : (id == 706 || pending(p)) && t >= 20.0f;
    if (late) {
        motBlendToFlip(m, MOT_ID_RUN_WITH_BALL, 10.0f, id == MOT_ID_TRAP_VOLLEY || id == MOT_ID_TRAP_VOLLEY_B ? 8 : 10);
        if (id == MOT_ID_TRAP_VOLLEY || id == MOT_ID_TRAP_VOLLEY_B)
            p->heading = p->facing;
        if (pending(p))
            actResumePendingState(p);
        else
            stb::enter(p, ACT_ST_FREE_RUN, 55);
        return 1;
    }
    if (t < static_cast<float>(stb::keyT(p) + 1) || actChallengeByNearest(p) == 0) {
        if (pending(p)) {
            if (t <= 4.0f)
                actResumePendingState(p);
        } else if (t <= 4.0f && stick()) {
            actChooseDribbleTurn(p);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// 144: the overhead strike in its window.

void overheadStrike(PlayerObject *p)
{
    uint16_t id = p->motion->motionId;
    int32_t s = sense(p), A = strikeSkill(p), T = T12(p);
    float ch = matchState.contactPointY;
    int32_t aim = stick() ? turn(p->facing, mtPlayerFacingOctant(p) + mtRandomSigned(4096), 0x4000) : p->heading;
    int32_t b = turn(p->facing + s * 8192, aim, 8192);
    int32_t c = turn(p->facing, b, 8192);
    int32_t d = actKeepShotInField(p, c);
    int32_t sp = p->speed, base;
    if (id == 783) {
        d += s * 1536;
        base = mtRandom(2 * (99 - A)) - 2 * A + 1734 + sp / 2;
    } else if (id == 785) {
        base = mtRandom(2 * (99 - A)) + 2 * (99 - A) + sp * 8 / 10;
    } else if (id == 786) {
        base = mtRandom(2 * (99 - A)) - 2 * A - T + 4550;
    } else if (id == 788 || id == 791) {
        base = mtRandom(99 - A) + sp / 4 - A + 1123;
    } else {
        base = mtRandom(2 * (99 - A)) - 2 * A + 3270 + sp / 4;
    }
    base += d16(d, p->heading) / 4 + (iabs(tI(vy())) + Vb()) / (A / 10 + 48);
    d = static_cast<uint16_t>(d + mtRandomSigned(20 * (99 - A)));
    int32_t S = base + actKickSpread(p, iabs(tI(vy())) / 3);
    S += actReboundSpeed(p, d);
    S += actKickBonusSpeed(p) - 16 * d8(d, c);
    int32_t lift;
    if ((vy() >= 0.0f && y0() <= ch + 16.0f) || ch >= -128.0f) {
        lift = tI(static_cast<float>(mtRandom(4)) + vy() / 376.0f - 4.0f) + (Vb() - S) / 4096;
        lift += mtRandom((99 - A) / 20) + (99 - A) / 20;
    } else {
        lift = tI(-static_cast<float>(800 - A) * vy() / 188000.0f);
        S += iabs(tI(vy())) - iabs(188 * lift);
    }
    int32_t x = excess(lift, S);
    if (x > 0)
        lift += actElevationSpread(p, x / 188, 4);
    lift = imax(imin(lift, 32), -32);
    ballKickSpin(p, d, S, lift);
    matchState.ballOwnerId = p->id;
    actMarkKick();
    matchState.touchCount = -8;
    ballContactKindSet(5);
    ballObject.posY = y0();
    ballObject.spin = -5120 - mtRandom(2048);
    ballObject.state = BALL_TOUCHED;
    matchState.strikeDone = 1;
}

} // namespace

void actStrikeVolley(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    actStaminaAdd(p, -200);
    motDriveActor(p);
    bool key = motIsAtKeyFrame(m) != 0;
    if ((matchState.lastTouchers[0] == p->id && ballObject.touchLock != 0) || !key)
        volleyBodyHit(p);
    else if (actBallAtContactPoint(p, 1))
        volleyStrike(p);
    volleyAfter(p);
}

void actStrikeOverhead(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motDriveActor(p);
    actChargePower(p);
    actPadRumble(p, p->act.power);
    actTurnFacing(p, p->turnStep);
    actChaseAtHeadHeight(p);
    int32_t end = p->act.contactFrameEnd;
    if ((m->frameNo == end || m->frameNo == end + 1) && matchState.touchCount >= 1 && actBallAtContactPoint(p, 1))
        overheadStrike(p);
    if (m->frameNo >= end)
        p->ballTouchState = 3;
    if (actChainMotionEnd(p)) {
        if (pending(p)) {
            actResumePendingState(p);
        } else if (m->motionId == MOT_ID_ACCELERATE_ONTO_BALL) {
            motStart(m, MOT_ID_RUN_WITH_BALL, 0.0f);
            m->mirror ^= 1;
            motBlendSelf(m, 4);
            stb::enter(p, ACT_ST_FREE_RUN, 55);
        } else if (m->motionId != 0) {
            actTrickInputReset(p);
            p->act.shotMemoryFrames = 0;
            stb::enter(p, ACT_ST_FREE_RUN, 64);
        } else {
            stb::enter(p, ACT_ST_STAND, 0);
        }
        return;
    }
    if (actChooseNextAction(p, 3))
        return;
    uint16_t id = m->motionId;
    float t = m->time;
    if ((id == 783 && t > 20.0f) || (id == 785 && t >= 22.0f) || ((id == 786 || id == 790) && t >= 25.0f)) {
        // The early end into the run still calls off the team-mates this
        // frame, as every frame of the strike does.
        actEndIntoRun(p, id == 783 ? 6000 : 5000);
    }
    actCallOffTeammates(p, 0);
}
