// The slides across the ball's path (618), at an angle that sends the ball
// on (621, 622) and beside a running opponent (859, 860 and the side
// variants of 618 and 621): their starts and the sub-states that play them.
#include <algorithm>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/state_duel/st_slide.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace slide {
namespace {

using sk::d8;
using sk::d16;
using sk::ix;
using sk::tI;

float px(int32_t n) { return ballObject.predX[ix(n)]; }
float pz(int32_t n) { return ballObject.predZ[ix(n)]; }
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// A divisor of frames: a motion or prediction of no frames counts as one.
int32_t frames(int32_t n) { return n > 0 ? n : 1; }
int32_t keyFrameOf(uint16_t m) { return static_cast<int32_t>(motGetClip(m)->keyFrame); }

// The contact point of motion m at frame f for the aim and mirror; returns
// its distance to the ball's point of frame n and the line to it.
float contactTo(PlayerObject *p, uint16_t m, int32_t half, int32_t aim, int32_t mirror, int32_t n, int32_t *line)
{
    mtMotionContactPoint(p, m, half, static_cast<uint16_t>(aim), mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    *line = mtAngleTo(cx, cz, px(n), pz(n)) & 0xffff;
    return mtSqrt(mtDistSqF(cx, cz, px(n), pz(n)));
}

// The speed that carries a distance in f + 1 frames.
int32_t speedFor(float dist, int32_t f) { return tI(dist * gameSettings.speedDivisor / static_cast<float>(f + 1)); }

// The speed goal of a motion that covers part of the way itself: the
// distance over the distance the motion covers to frame f.
int32_t motionShare(PlayerObject *p, uint16_t m, float dist, int32_t f)
{
    int32_t own = motDistanceToFrame(p, m, 0.0f, static_cast<float>(f), motGetClipRate(m));
    return own > 0 ? tI(dist * gameSettings.speedDivisor * 256.0f / static_cast<float>(own)) : p->speed;
}

void startAt(PlayerObject *p, uint16_t m, int32_t f, int32_t mirror)
{
    sk::startTimed(p, m, 0, f, mirror);
}

// Step 4: a ball running out wide is met by the slide across its path.
int32_t outWide(PlayerObject *p, int32_t A, int32_t f)
{
    int32_t m = owner() ? sk::side(p->facing, p->aimDir) : static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1);
    int32_t aim = m ? A - 3458 : A + 3458;
    int32_t L = 0;
    float dist = contactTo(p, MOT_ID_SLIDE_ACROSS, 2 * f, aim, m, f, &L);
    if (d8(L, p->heading) >= 48)
        return -1;
    startAt(p, MOT_ID_SLIDE_ACROSS, f, m);
    p->act.contactFrameEnd = static_cast<uint8_t>(f);
    p->targetFacing = static_cast<uint16_t>(aim);
    p->turnStep = static_cast<uint16_t>(d16(aim, p->facing) / frames(f));
    int32_t v = std::min({speedFor(dist, f), p->topSpeed, p->speed + 2 * agility(p) + 512});
    p->speed = std::max(v, p->speed - 2560);
    p->ballTouchState = 0;
    p->act.slideTimer = 2;
    p->heading = static_cast<uint16_t>(L);
    p->act.contactBy = 0;
    p->actSub = 2;
    return 1;
}

// The direction the angled slide wants to send the ball.
int32_t sendOnDirection(const PlayerObject *p, int32_t A, int32_t f)
{
    int32_t s = sideSign(p);
    int32_t b;
    if (px(f) * static_cast<float>(s) > 10649.0f && std::abs(pz(f)) <= 960.0f)
        b = p->aimDir;
    else
        b = mtAngleTo(p->posX, p->posZ, static_cast<float>(13465 * s), 0.0f) & 0xffff;
    float line = std::abs(px(8) + static_cast<float>(13465 * s)) + (std::abs(pz(8)) > 939.0f ? 1024.0f : 0.0f);
    if (line > 320.0f && px(f) * static_cast<float>(s) < -4096.0f && d8(A, p->aimDir) > 79)
        b = mtAngleTo(p->posX, p->posZ, 0.0f, p->posZ < 0.0f ? -9753.0f : 9753.0f) & 0xffff;
    return b;
}

// Step 5: the slide at an angle that sends the ball on.
int32_t angledStart(PlayerObject *p, int32_t A, int32_t f)
{
    int32_t b = sendOnDirection(p, A, f);
    if (d8(b, A) < 32)
        return 0;
    int32_t m = sk::side(A, b);
    int32_t aim = m ? A - 768 * f : A + 768 * f;
    int32_t L = 0;
    float dist = contactTo(p, MOT_ID_SLIDE_ACROSS_ON, 16, aim, m, f, &L);
    int32_t N = speedFor(dist, f);
    if (p->speed >= N + 4096)
        return 0;
    startAt(p, MOT_ID_SLIDE_ACROSS_ON, f, m);
    int32_t v = N;
    if (d8(L, p->heading) >= 16)
        v = actTurnSpeedLimit(p, L, p->heading, N, 128);
    int32_t lim = std::min(p->speed + 2 * agility(p) + 512, p->topSpeed * 95 / 100);
    v = std::min(v, lim);
    if (N > lim)
        p->heading = sk::turn(p->heading, L, 6144);
    else
        p->heading = static_cast<uint16_t>(L);
    p->speed = std::max(v, p->speed - 2560);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, aim) / frames(f));
    p->targetFacing = static_cast<uint16_t>(aim);
    p->actSub = 3;
    if (sk::above(p, f, 96)) {
        float rate = mi(p)->rate;
        motStart(mi(p), MOT_ID_SLIDE_ACROSS_HIGH, 0.0f);
        mi(p)->rate = rate;
        mi(p)->mirror = static_cast<uint8_t>(m);
    }
    return 1;
}

bool angledAllowed(PlayerObject *p, int32_t C, int32_t f)
{
    if (C > 48 || (owner() && owner() != p->id))
        return false;
    if (!teamOnBall(p) && matchState.touchCount <= 16)
        return false;
    if (ballObject.contactKind == 1) {
        float ownX = static_cast<float>(-13465 * sideSign(p));
        if (mtDistSqF(p->posX, p->posZ, ownX, 0.0f) >= 4096.0f * 4096.0f)
            return false;
    }
    return actBallPointContested(p, f, 192u * 192u) == 0;
}

// Step 6: the short slide across a fast ball crossing the path.
int32_t shortAcross(PlayerObject *p, int32_t A, int32_t f)
{
    int32_t sector = ((static_cast<uint16_t>(ballObject.direction - A) + 2048) / 4096) & 15;
    int32_t m, aim;
    if (sector >= 3 && sector <= 5) {
        m = 0;
        aim = A + 3458;
    } else if (sector >= 11 && sector <= 13) {
        m = 1;
        aim = A - 3458;
    } else {
        return 0;
    }
    int32_t L = 0;
    float dist = contactTo(p, MOT_ID_SLIDE_ACROSS, 2 * f, aim, m, f, &L);
    if (d8(L, p->heading) >= 48)
        return 0;
    startAt(p, MOT_ID_SLIDE_ACROSS, f, m);
    p->act.contactFrameEnd = static_cast<uint8_t>(f);
    int32_t v = std::min({speedFor(dist, f), p->topSpeed - 32 * d8(A, p->heading), p->speed + 2 * agility(p) + 512});
    if (v <= p->speed - 2560)
        return 0;
    p->targetFacing = static_cast<uint16_t>(aim);
    p->turnStep = static_cast<uint16_t>(d16(aim, p->facing) / frames(f));
    p->ballTouchState = 0;
    p->act.slideTimer = 2;
    p->speed = v;
    p->heading = static_cast<uint16_t>(L);
    p->actSub = 2;
    return 1;
}

}  // namespace

int32_t startAcross(PlayerObject *p, int32_t A, int32_t C, int32_t f, uint16_t)
{
    PlayerObject *o = sk::oppChaser(p);
    if (actSlideSideStart(3, p, o) || actSlideAlongside(p, o))
        return 1;
    if (actBallRunsOutWide(p))
        return outWide(p, A, f);
    if (angledAllowed(p, C, f) && angledStart(p, A, f))
        return 1;
    int32_t s = sideSign(p);
    if (C < 40 && !sk::above(p, f, 96) && ballObject.speed > sk::T(p, 6400) &&
        p->posX * static_cast<float>(s) < 8217.0f && sk::distSqToPred(p, f) < 704u * 704u)
        return shortAcross(p, A, f);
    return 0;
}

}  // namespace slide

int32_t actSlideSideStart(int32_t kind, PlayerObject *p, PlayerObject *o)
{
    using namespace slide;
    using sk::d8;
    int32_t B = actBodyFacing(o);
    int32_t a = mtAngleTo(o->posX, o->posZ, p->posX, p->posZ) & 0xffff;
    int32_t ab = d8(a, B);
    if (p->speed < sk::T(p, 4864) || p->speed < o->speed || d8(p->facing, B) > 32 || d8(p->facing, p->heading) > 48 ||
        ab < 47 || ab > 99)
        return 0;
    if (kind == 3) {
        kind = mtRandom(3);
        if (owner() && kind == 2)
            kind = 0;
    }
    uint16_t m;
    int32_t sub, f;
    float w;
    if (kind == 1) {
        m = 618;
        sub = 25;
        w = 22755.56f / static_cast<float>(frames(static_cast<int32_t>(motFrameCount(MOT_ID_SLIDE_ACROSS))));
        f = actFramesForSpeed(22);
        p->act.contactFrameEnd = static_cast<uint8_t>(f);
    } else if (kind == 2) {
        m = 621;
        sub = 24;
        w = 768.0f;
        f = actFramesForSpeed(2 * keyFrameOf(MOT_ID_SLIDE_ACROSS_ON));
    } else {
        m = 860;
        sub = 21;
        w = static_cast<float>(16384 / frames(static_cast<int32_t>(motFrameCount(MOT_ID_SLIDE_FROM_SIDE)) / 2));
        f = actFramesForSpeed(2 * keyFrameOf(MOT_ID_SLIDE_FROM_SIDE));
    }
    int32_t mirror = sk::side(a, B);
    int32_t aim = sk::turn(p->facing, sk::angleToPred(p, f), 8192);
    int32_t sweep = sk::tI(w * static_cast<float>(f));
    aim = (mirror ? aim - sweep : aim + sweep) & 0xffff;
    int32_t L = 0;
    float dist = contactTo(p, m, 2 * f, aim, mirror, f, &L);
    int32_t v = motionShare(p, m, dist, f);
    if (p->speed > 2048)
        v = std::max(v, p->speed - 2048);
    v = std::min(v, p->topSpeed * 95 / 100);
    motStart(mi(p), m, 0.0f);
    motBlendSelf(mi(p), 8);
    p->ballTouchState = 0;
    p->heading = sk::turn(p->facing, L, 8192);
    mi(p)->mirror = static_cast<uint8_t>(mirror);
    p->targetFacing = static_cast<uint16_t>(aim);
    p->motionSpeed = std::min({v, p->speed + 1024, p->topSpeed * 95 / 100});
    motApplyMotionSpeed(p);
    p->turnStep = static_cast<uint16_t>(sk::d16(p->facing, aim) / frames(f));
    p->act.slideTimer = 2;
    p->act.contactBy = o->id;
    p->actSub = static_cast<uint16_t>(sub);
    return 1;
}

int32_t actSlideAlongside(PlayerObject *p, PlayerObject *o)
{
    using namespace slide;
    using sk::d8;
    if (p->speed < sk::T(p, 4864) || d8(p->facing, p->heading) > 32)
        return 0;
    int32_t f = actFramesForSpeed(keyFrameOf(MOT_ID_SLIDE_ALONGSIDE));
    int32_t toP = sk::angleToPred(p, f);
    int32_t toO = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ) & 0xffff;
    if (d8(toP, toO) > 40 || d8(o->facing, toO) > 40)
        return 0;
    float dist = mtSqrt(mtDistSqF(p->posX, p->posZ, px(f), pz(f)));
    int32_t v = std::min({motionShare(p, MOT_ID_SLIDE_ALONGSIDE, dist, f), p->topSpeed * 95 / 100, p->speed + 1024});
    p->motionSpeed = std::max(v, p->speed - 2048);
    motStart(mi(p), MOT_ID_SLIDE_ALONGSIDE, 0.0f);
    motBlendSelf(mi(p), 8);
    int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
    mi(p)->mirror = static_cast<uint8_t>(sk::side(toP, toBall));
    p->heading = sk::turn(p->facing, toP, 4608);
    p->targetFacing = p->heading;
    mtMotionContactPoint(p, MOT_ID_SLIDE_ALONGSIDE, 2 * f, p->heading, mi(p)->mirror);
    p->ballTouchState = 0;
    p->act.slideTimer = 2;
    p->act.contactBy = o->id;
    p->actSub = 20;
    return 1;
}

// ---------------------------------------------------------------------------
// The sub-states.

namespace slide {
namespace {

// The slider holding the ball after the slide across pushes it on.
void pushOn(PlayerObject *p)
{
    int32_t s = sgn(p);
    int32_t turnBy = p->act.contactBy != 0 ? 10240 : 0x3800;
    p->act.contactBy = 0;
    int32_t dir = p->facing + s * turnBy + mtRandomSigned(2048);
    int32_t r = owner() ? mtRandom(24) : 0;
    int32_t v = std::max(2048 + mtRandom(1280) - 94 * r, 3072);
    if (std::abs(ballObject.predZ[0]) >= 7961.0f)
        v += 512;
    ballKickSpin(p, dir, v, r);
    matchState.keeperHoldsBall = 0;
    mtOffsideMarkOnPass(p);
    ballContactKindSet(10);
    ballObject.spin = -(3072 + mtRandom(1024));
    ballObject.touchLock = 8;
    matchState.touchCount = -4;
    matchState.sideDefending[p->team & 1] = 1;
    mtEffectCue(2);
}

// The angled slide's foot meets a ball the slider holds: a shot near the
// attacked goal, else a poke across.
void angledKick(PlayerObject *p)
{
    int32_t s = sgn(p);
    int32_t side = sideSign(p);
    int32_t a = actAbility(p, 4, 7, 30);
    ballObject.posX = ballObject.predX[0];
    ballObject.posY = ballObject.predY[0];
    ballObject.posZ = ballObject.predZ[0];
    int32_t base = p->facing + s * 7168;
    if (p->posX * static_cast<float>(side) > 6732.5f && std::abs(p->posZ) < 5160.0f) {
        int32_t dir = mtAngleTurnToward(actShotAim(p), base, 4096);
        int32_t v = mtRandom(20 * a + 3072) + 80 * a + p->speed / 16 + 20480;
        int32_t b = actAbility(p, 4, 14, 30);
        int32_t lift = 16 + mtRandom((99 - b) / 8 + 16);
        ballKick(p, dir, v, lift, 0);
        matchState.kickOrigin = 19;
        ballContactKindSet(4);
        offsideCall(p);
    } else {
        int32_t dir = base + mtRandomSigned(4096);
        int32_t v = mtRandom(20 * a + 2048) + 80 * a + p->speed / 16 + 0x4800;
        ballKick(p, dir, v, 24 + mtRandomSigned(8), 0);
        ballContactKindSet(10);
        ballPredictUntil(0, 0);
        actOffsideMarkTarget(p, 0, actReachX(), actReachZ());
    }
    matchState.keeperHoldsBall = 0;
    ballObject.touchLock = 3;
    ballObject.state = BALL_TOUCHED;
    matchState.touchCount = 0;
    mtEffectCue(2);
}

bool holdsBall(const PlayerObject *p) { return keeperHolding() == p->id; }

// The tail that the slides from the side share: the reach plan once past
// the contact, the late run for a loose ball, the hit on the man.
int32_t sideTail(PlayerObject *p)
{
    if (tm(p) > contactTime2(p) || !p->act.slideSteer)
        replan(p);
    if (actGoForLooseBallLate(p))
        return 1;
    legs(p);
    return 0;
}

void contactWindow(PlayerObject *p, float from, float to)
{
    if (tm(p) >= from && tm(p) <= to)
        actSlideBallContact(p, 0);
    else
        p->ballTouchState = 3;
}

// The frame of a slide from the side: the ball contact in its window, then
// the shared tail; 1 while the slide goes on (the frame ends here), 0 once
// the motion has finished and the caller moves him on.
int32_t sideSlideStep(PlayerObject *p, float from, float to)
{
    contactWindow(p, from, to);
    return sideTail(p) || !done(p) ? 1 : 0;
}

}  // namespace

// Sub-state 2: the slide across the ball's path (618).
void across(PlayerObject *p)
{
    legs(p);
    if (tm(p) > 16.0f)
        p->turnStep = 256;
    p->facing = sk::turn(p->facing, p->targetFacing, p->turnStep);
    if (atFrame(p, 16.0f) || atFrame(p, 17.0f))
        actSlideBallContact(p, 1);
    if (tm(p) >= 16.0f) {
        mi(p)->rate = motGetClipRate(mid(p)) * 1.3f;
        speedMul(p, 92, 100);
    }
    if (tm(p) >= 18.0f && holdsBall(p))
        pushOn(p);
    if (matchState.lastTouchers[0] == p->id && atFrame(p, 52.0f)) {
        actTurnToReceive(p);
        p->speed /= 2;
        motBlendSelf(mi(p), 16);
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (done(p)) {
        motStart(mi(p), MOT_ID_REST, 0.0f);
        enter(p, ACT_ST_STAND, 0);
    }
}

// Sub-state 3: the angled slide (621, 622) up to its contact.
void angled(PlayerObject *p)
{
    legs(p);
    if (tm(p) <= 32.0f)
        actTurnFacing(p, p->turnStep);
    if (motIsAtKeyFrame(mi(p))) {
        actSlideBallContact(p, 2);
        if (holdsBall(p))
            angledKick(p);
    }
    if (tm(p) > 17.0f) {
        p->ballTouchState = 3;
        p->actSub = 4;
    }
}

// Sub-state 4: the angled slide after its contact.
void angledTail(PlayerObject *p)
{
    if (tm(p) < 29.0f)
        p->facing = static_cast<uint16_t>(p->facing + sgn(p) * 384);
    speedMul(p, 92, 100);
    if (actGoForLooseBallLate(p))
        return;
    if (done(p)) {
        if (mi(p)->record.followId == 0) {
            enter(p, ACT_ST_STAND, 0);
            return;
        }
        motChainNext(mi(p));
    }
    replan(p);
}

// Sub-state 20: the slide alongside a dribbler (859).
void alongside(PlayerObject *p)
{
    motionSpeed(p);
    steer(p);
    if (sideSlideStep(p, 6.0f, 24.0f))
        return;
    if (mtKeeper.ballPlayable(p))
        motChainNext(mi(p));
    else
        motStart(mi(p), MOT_ID_STAND_UP, 10.0f);
    motBlendSelf(mi(p), 6);
    p->heading = p->facing;
    enter(p, ACT_ST_DOWN, 35);
}

// Sub-state 21: the slide from the side (860): the body swings round and back.
void fromSide(PlayerObject *p)
{
    int32_t n = actMotFrameCount(p);
    if (tm(p) >= contactTime2(p))
        p->turnStep = static_cast<uint16_t>(0x4000 / frames((n - 2) / 2));
    int32_t step = sgn(p) * p->turnStep;
    p->facing = static_cast<uint16_t>(tm(p) < static_cast<float>(n) / 2.0f ? p->facing + step : p->facing - step);
    motionSpeed(p);
    if (sideSlideStep(p, 10.0f, 28.0f))
        return;
    p->ballTouchState = 3;
    motChainNext(mi(p));
    motBlendSelf(mi(p), 6);
    p->heading = p->facing;
    p->actSub = 17;
}

// Sub-state 22: a sweeping slide that turns away after its contact.
void sweep(PlayerObject *p)
{
    int32_t n = actMotFrameCount(p);
    float c2 = contactTime2(p);
    if (tm(p) >= c2)
        p->turnStep = static_cast<uint16_t>(24576 / frames(n - 2));
    p->facing = static_cast<uint16_t>(p->facing - sgn(p) * p->turnStep);
    motionSpeed(p);
    if (sideSlideStep(p, c2, c2 + 10.0f))
        return;
    p->ballTouchState = 3;
    motChainNext(mi(p));
    p->actSub = 17;
}

// Sub-states 24 and 25: the side variants of 621 and 618; from the contact
// frame on they play faster and swing round.
void sideTurn(PlayerObject *p)
{
    bool s24 = p->actSub == 24;
    if (tm(p) >= static_cast<float>(p->act.contactFrameEnd)) {
        float rate = motGetClipRate(mid(p)) * 1.25f;
        mi(p)->rate = rate;
        float step = s24 ? 768.0f * rate
                         : 22755.56f / static_cast<float>(frames(actMotFrameCount(p) - 2)) * rate;
        p->turnStep = static_cast<uint16_t>(sk::tI(step));
    }
    if (!s24 || tm(p) <= 32.0f)
        p->facing = static_cast<uint16_t>(p->facing + sgn(p) * p->turnStep);
    motionSpeed(p);
    legs(p);
    if (tm(p) >= 16.0f)
        actSlideBallContact(p, 0);
    if (actGoForLooseBallLate(p))
        return;
    if (done(p)) {
        motChainNext(mi(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

}  // namespace slide
