// Reception, challenges and body blocks.
//
// The weighting of abilities, tiredness and angles inside the trap, the
// control touch, the challenge and the block is this file's own rule, kept
// within the constants and bounds the branches name:
//  - the ability is the player's touch ability (7-bit field at bit 20 of
//    ability word 5, rescaled above 50 and kept within 0..99);
//  - the trap plays the ball on along his facing at his own pace plus up to
//    a quarter of the ball's pace that his touch fails to kill (less for a
//    better touch) and some of the drop, at most 10496;
//  - the volley or header of motion 784 sends the ball on at his pace plus a
//    quarter of the ball's, within the motion's cap;
//  - the challenge wins when the challenger stands nearer the ball than the
//    owner, or else by a draw weighted by his tackling;
//  - a knock-on needs the next predicted pace above 18432 less 96 per 256th
//    of a turn between the ball's direction and his facing, 2048 lower with
//    little of the correction left, kept within 6144..18432, 2048 higher
//    for a standing player, and the too-fast test with weight 64.
#include "prg/match/ball/receive.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

namespace {

bool isPlayerId(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT; }

float level(const PlayerObject *p, int32_t k) { return static_cast<float>(ballPlayerLevel(p, k)); }

uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }

float ballDistSq(const PlayerObject *p) { return mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ); }

int32_t touchAbility(const PlayerObject *p)
{
    int32_t a = actAbility(p, 6, 20, 50);   // word 5 counted from 0
    return a > 99 ? 99 : a;
}

void enterState(PlayerObject *p, uint8_t state, uint16_t sub)
{
    p->actState = state;
    p->actSub = sub;
}

// The nearest player of the other side; its squared distance in *d2.
const PlayerObject *nearestOpponent(const PlayerObject *p, float *d2)
{
    const PlayerObject *best = nullptr;
    *d2 = 1e30f;
    int first = (p->id <= 11) ? 12 : 1;
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *o = &motPlayers[id];
        float d = mtDistSqF(p->posX, p->posZ, o->posX, o->posZ);
        if (d < *d2) {
            *d2 = d;
            best = o;
        }
    }
    return best;
}

bool netClientIdle() { return mtNet.isActive() && !mtNet.isHost() && !mtBallSvc.netPaused(); }

void ownerSet(const PlayerObject *p) { matchState.ballOwnerId = p->id; }

// The ball moved to dist units from the player along angle a, at its height.
void ballAtPlayer(const PlayerObject *p, int32_t a, int32_t dist)
{
    ballObject.posX = p->posX + static_cast<float>(mtCosMul(a, dist));
    ballObject.posZ = p->posZ + static_cast<float>(mtSinMul(a, dist));
}

// Trap (motions 689, 690, 695 and the other control motions).
void receiveTrap(PlayerObject *p)
{
    BallObject &b = ballObject;
    enterState(p, ACT_ST_STRIKE, motionOf(p) == MOT_ID_TRAP_TURN ? 8 : 16);
    int32_t ab = touchAbility(p);
    float drop = std::fabs(b.vertSpeed) * 0.34042552f;
    int32_t speed = p->speed + b.speed / 4 * (100 - ab) / 100 + static_cast<int32_t>(drop);
    int32_t lift = 2;
    if (std::fabs(b.vertSpeed) >= 188.0f) {
        lift = static_cast<int32_t>(std::fabs(b.vertSpeed) / 188.0f) * (150 - ab) / 200;
        if (lift < 2)
            lift = 2;
        if (lift > 32) {
            speed += (lift - 32) * 256;
            lift = 32;
        }
    }
    if (speed > RECV_TOUCH_MAX)
        speed = RECV_TOUCH_MAX;
    ballKickSpin(p, p->facing, speed, lift);
    ownerSet(p);
    b.spin = -3072 - mtRandom(1024);
    b.touchLock = 5;
    b.contactSkip = 3;
    matchState.contactCorrection = 0;
}

// First-time play.
void receiveFirstTime(PlayerObject *p)
{
    BallObject &b = ballObject;
    ballKickSpin(p, p->heading, p->speed * 11 / 10 + 2048, static_cast<int32_t>(-b.vertSpeed * 0.0026595744f));
    ownerSet(p);
    b.touchLock = 6;
    matchState.contactCorrection = 0;
}

// Volley or header of motion 784.
void receiveVolley(PlayerObject *p)
{
    BallObject &b = ballObject;
    uint16_t was = motionOf(p);
    bool high = b.posY < level(p, 384);
    int32_t cap = (was == 775 || was == 792) ? 2560 : 5120;
    actMotStart(p, MOT_ID_RECEPTION_TOUCH, 0.0f);
    int32_t speed = std::min(p->speed + b.speed / 4, cap);
    int32_t lift = static_cast<int32_t>(-b.vertSpeed / 188.0f) / 2 + 8;
    lift = lift < -48 ? -48 : lift > 32 ? 32 : lift;
    ballKickSpin(p, p->facing, speed, lift);
    b.touchLock = 6;
    matchState.contactCorrection = static_cast<uint16_t>(-8);
    enterState(p, ACT_ST_STRIKE, high ? 19 : 64);
}

}  // namespace

int32_t ballTrapAllowed(const PlayerObject *p)
{
    const BallObject &b = ballObject;
    if (b.contactKind != 11 && b.contactKind != 13 && p->id == matchState.lastTouchers[0])
        return 1;
    int32_t t = 12 * p->tiredness;
    if (p->speed >= 5888 - t || (p->speed > 4352 - t && mtAngleDiff8(p->facing, b.direction) <= 64))
        return 1;
    uint16_t m = motionOf(p);
    if (m == MOT_ID_ACCELERATE_ONTO_BALL || m == MOT_ID_TURN_TO_RECEIVE || m == MOT_ID_STOP_STRAIGHT || m == 763 ||
        m == 764 || ballMotionIsAerial(p) || p->speed < 2304)
        return 0;
    return mtAngleDiff8(p->facing, p->heading) <= 32 ? 1 : 0;
}

int32_t ballControlAllowed(const PlayerObject *p)
{
    if (ballMotionIsTrap(p))
        return 1;
    if (ballMotionIsAerial(p))
        return 0;
    int32_t height = 148 + (mtBallSvc.playerHeightCode(p) & 63);
    return ballObject.posY >= static_cast<float>(-(96 * height / 183)) || motionOf(p) == 53 ? 1 : 0;
}

int32_t ballTooFastToControl(PlayerObject *p, int32_t w)
{
    BallObject &b = ballObject;
    uint16_t m = motionOf(p);
    bool attacking = matchState.sideDefending[p->team & 1] == 0;
    if (attacking &&
        (m == 0 || m == 689 || m == MOT_ID_TRAP || m == MOT_ID_TRAP_TURN || m == 731 || b.contactKind == 1))
        return 0;
    int32_t U = mtAngleTo(p->posX, p->posZ, b.posX, b.posZ);
    if (mtAngleDiff8(p->facing, U) <= 64 && b.speed < 4608)
        return 0;
    int32_t d = mtAngleDiff8(b.direction, p->facing);
    int16_t e = static_cast<int16_t>(matchState.contactCorrection);
    if (e <= 16 || b.speed >= 17408)
        return 1;
    if (attacking) {
        if (e >= 32)
            return 0;
        if (b.contactKind == 1 && e >= 20)
            return 0;
    }
    if (e >= 64)
        matchState.contactCorrection = 64;
    int32_t v = std::abs(static_cast<int32_t>(b.vertSpeed * 0.5f));
    int32_t g = (static_cast<int16_t>(matchState.contactCorrection) + 112) * 64 - 2 * d * w / 128 - v;
    if (d <= 32)
        g += 4096;
    return b.speed >= g ? 1 : 0;
}

void ballBodyRebound(PlayerObject *p, int32_t a)
{
    BallObject &b = ballObject;
    int32_t bearing = mtAngleTo(p->posX, p->posZ, b.posX, b.posZ);
    if (b.posY < level(p, 400)) {
        int32_t back = b.direction + 0x8000;
        int32_t from = b.speed > 16384 && p->id != matchState.lastTouchers[0] ? back : bearing;
        // The ball's side step and the size of the turn follow the bearing
        // even when a fast ball from a new toucher turns from its reverse.
        int32_t side = static_cast<int16_t>(bearing - b.direction) > 0 ? b.direction + 4096 : b.direction - 4096;
        int32_t n = std::min(mtAngleDiff(back, bearing), 20480) * (15 + mtRandom(10)) / 10;
        a = mtAngleTurnToward(side, from, n) & 0xffff;
    }
    if (!actIsBusy(p) && motionOf(p) != MOT_ID_STUMBLING) {
        if (b.posY > -56.0f && b.speed < 3072 && p->ballDistSq < 102400) {
            enterState(p, ACT_ST_KNOCKED, 0);
        } else {
            int32_t ab = touchAbility(p);
            bool owns = matchState.ballOwnerId == p->id;
            p->waitFrames = static_cast<uint8_t>(owns ? 4 + mtRandom(ab / 20) : 8 + mtRandom(ab / 10));
            p->speed /= 2;
            enterState(p, ACT_ST_STRIKE, 64);
        }
    }
    int32_t speed;
    int16_t cc = static_cast<int16_t>(matchState.contactCorrection);
    if (b.contactKind == 11 && cc > 16 && b.speed < 8192) {
        speed = mtAngleDiff8(b.direction, p->heading) * p->speed / 512;
        matchState.contactCorrection = 12;
    } else {
        speed = mtAngleDiff8(b.direction, p->heading) * p->speed / 256;
        matchState.contactCorrection = 0;
    }
    int32_t dir = a + mtRandomSigned(6144);
    int32_t lift = mtRandomSigned(16) - static_cast<int32_t>(b.vertSpeed / 188.0f);
    ballRebound(p, dir & 0xffff, lift, speed + (128 - mtAngleDiff8(p->heading, a)) * p->speed / 128);
    ballContactKindSet(11);
    float sideSign = p->side ? -1.0f : 1.0f;
    if (sideSign * b.posX < 0.0f) {
        matchState.sideDefending[p->team & 1] = 1;
        matchState.sideDefending[(p->team & 1) ^ 1] = 0;
    }
    b.touchLock = 1;
}

int32_t ballKnockOn(PlayerObject *p, int32_t, int32_t, int32_t)
{
    BallObject &b = ballObject;
    if (isPlayerId(matchState.ballOwnerId))
        return 0;
    int32_t d = mtAngleDiff8(b.direction, p->facing);
    int32_t thr = 18432 - 96 * d;
    if (static_cast<int16_t>(matchState.contactCorrection) <= 16)
        thr -= 2048;
    thr = thr < 6144 ? 6144 : thr > 18432 ? 18432 : thr;
    if (p->speed == 0)
        thr += 2048;
    if (b.predSpeed[0] <= thr || !ballTooFastToControl(p, 64))
        return 0;
    int32_t dir = ballDeflectDirection(p);
    int32_t lift = ballDeflectLift(p, dir);
    ballRebound(p, dir, lift, 0);
    b.spin = -3072 - mtRandom(1024);
    if (!actIsBusy(p)) {
        if (b.predSpeed[0] > thr + 4096) {
            enterState(p, ACT_ST_KNOCKED, 0);
            actMotStart(p, p->motion->mirror ? MOT_ID_KNOCKED_FRONT : MOT_ID_KNOCKED_BACK, 0.0f);
        } else {
            enterState(p, ACT_ST_STRIKE, 64);
        }
    }
    return 1;
}

int32_t ballChallenge(PlayerObject *p, int32_t)
{
    BallObject &b = ballObject;
    uint8_t owner = matchState.ballOwnerId;
    if (!isPlayerId(owner) || owner == p->id || (motPlayers[owner].side & 1) == (p->side & 1) || ballMotionIsTrap(p))
        return 0;
    const PlayerObject *o = &motPlayers[owner];
    if (ballDistSq(p) >= ballDistSq(o) && mtRandom(128) >= p->tackleRating + 14)
        return 0;
    int32_t s = b.speed * (5 + mtRandom(3)) / 10;
    int32_t turn = mtAngleDiff8(p->facing, b.direction);
    bool scaled = b.speed < p->speed || turn > 63;
    if (scaled)
        s = s * turn / 128 + p->speed * 12 / 10 + 1536;
    if (static_cast<int16_t>(matchState.contactCorrection) <= 32)
        s = s * 12 / 10 + 2048;
    s = s < 4096 ? 4096 : s > 28672 ? 28672 : s;
    matchState.contactCorrection = static_cast<uint16_t>(-2);
    int32_t dir = ((scaled ? p->facing : b.direction) + mtRandomSigned(8192)) & 0xffff;
    int32_t lift = mtRandom(4);
    if (turn >= 80 && mtAngleDiff8(dir, b.direction) >= 96) {
        int32_t k = mtRandom(b.speed / 320);
        lift = k + mtRandom(4);
        s -= 94 * k;
    }
    ballKick(p, dir, s, lift, 1);
    return 1;
}

void ballControlTouch(PlayerObject *p, int32_t a, int32_t b, int32_t c)
{
    BallObject &ball = ballObject;
    bool last = p->id == matchState.lastTouchers[0];
    int32_t tired = 12 * p->tiredness;
    int32_t dir, speed;
    if (actIsBusy(p) && p->speed <= 1023) {
        dir = mtAngleDiff8(b, p->facing) > 64 ? p->facing : b;
        speed = std::max(p->speed * 105 / 100 + 512, 4096);
    } else if (mtAngleDiff8(a, p->facing) > 31 &&
               (std::fabs(ball.posX + static_cast<float>(mtCosMul(ball.direction, 1024))) > 13465.0f ||
                std::fabs(ball.posZ + static_cast<float>(mtSinMul(ball.direction, 1024))) > 8729.0f)) {
        // Along the line the ball would cross, toward the end nearer his
        // facing (his planned heading for a computer player).
        bool goalLine = std::fabs(ball.posX + static_cast<float>(mtCosMul(ball.direction, 1024))) > 13465.0f;
        int32_t want = p->cpuCapable ? p->heading : p->facing;
        int32_t l0 = goalLine ? 0x4000 : 0, l1 = l0 + 0x8000;
        dir = mtAngleDiff(want, l0) <= mtAngleDiff(want, l1) ? l0 : l1;
        if (!actIsBusy(p))
            enterState(p, ACT_ST_LOOSE_BALL, 98);
        actMotStart(p, MOT_ID_RUN_WITH_BALL, 0.0f);
        speed = std::max(c, 6400 - tired);
    } else if (!last) {
        float d2;
        const PlayerObject *o = nearestOpponent(p, &d2);
        int32_t want = a;
        if (o) {
            int32_t toOpp = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ);
            if (mtAngleDiff8(toOpp, p->facing) <= 64 && d2 < 65536.0f)
                want = toOpp + 0x8000;
        }
        dir = mtAngleTurnToward(want, p->facing, 6144);
        if (mtAngleDiff8(b, p->facing) > 32)
            dir = mtAngleTurnToward(b, dir, 4096);
        int32_t ab = touchAbility(p);
        speed = c + p->speed * 12 / 10 - 4 * ab + 2444 + mtRandom(8 * (99 - ab));
        speed = std::max(speed, 7424 - tired);
    } else {
        dir = mtAngleTurnToward(a, p->facing, 1024);
        speed = c;
        if (motionOf(p) == MOT_ID_SHORT_STOP) {
            float ax = p->posX + static_cast<float>(mtCosMul(p->facing, 512));
            float az = p->posZ + static_cast<float>(mtSinMul(p->facing, 512));
            dir = mtAngleTo(ball.posX, ball.posZ, ax, az);
            speed = p->speed * 105 / 100;
        }
        if (ball.contactKind == 13)
            speed += 768;
        if (matchState.touchRepeat < 2)
            matchState.touchRepeat += 1;
    }
    dir &= 0xffff;
    int32_t bearing = mtAngleTo(p->posX, p->posZ, ball.posX, ball.posZ);
    int32_t g = mtAngleDiff8(bearing, p->facing) <= 56 ? dir : mtAngleTurnToward(b, dir, 6144) & 0xffff;
    int32_t lift = 0;
    if (ball.vertSpeed > 0.0f && ball.posY < level(p, 384))
        lift = !last ? static_cast<int32_t>(-ball.vertSpeed / 188.0f) - mtRandom(8)
                     : std::abs(static_cast<int32_t>(ball.posY)) / -32;
    else if (ball.vertSpeed < 0.0f)
        lift = -static_cast<int32_t>(ball.vertSpeed / 188.0f + 8.0f);
    if (mtPlayerBonePosition(p, 16) && matchState.contactPointY - ball.posY > 40.0f) {
        lift = (speed - ball.speed - 2048) / 376 + 4;
        speed = ball.speed + 2048;
    }
    speed = std::abs(speed);
    if (speed > RECV_TOUCH_MAX)
        speed = RECV_TOUCH_MAX;
    ball.spin = speed / 4;
    ball.curveCount = 0;
    ballKick(p, g, speed, lift, 1);
    ownerSet(p);
    if (last) {
        ball.spin = -(3072 + mtRandom(1024)) / 2;
    } else {
        ball.spin = -5120 - mtRandom(2048);
        ballContactKindSet(5);
    }
    ball.touchLock = mtAngleDiff8(g, p->heading) <= 32 ? 4 : 0;
}

int32_t ballReceiveReach(const PlayerObject *p, int32_t reach)
{
    const BallObject &b = ballObject;
    uint16_t m = motionOf(p);
    if (b.posY < level(p, 464) && !((m == 763 || m == 764) && b.posY > level(p, 528)))
        return 0;
    if (ballMotionIsAerial(p) || m == 53 || m == 114 || m == 763 || m == 764)
        return 30976;
    if (b.posY < level(p, 384))
        return 5184;
    if (b.posY < level(p, 64))
        return b.speed < 24576 ? 12544 : 16384;
    return reach;
}

// The still ball of a free kick, corner or goal kick that its taker has
// yet to play.
static bool deadBallOfTaker(const PlayerObject *p)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    return (ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK) &&
           p->id == matchState.kickerId && ballObject.speed == 0;
}

// The owner waiting in touch mode 4 or 5 with his own ball low enough to
// control.  Not the taker walking onto the dead ball of his restart: held
// against his body it would move with him at no speed, carried off the spot
// while the restart still waits for his kick (and a kick motion finds no
// contact with a ball that close); his touch plays it on instead, and the
// set piece is taken.  Nor a player of the first-time states (10, 65): they
// meet a ball on its way, and their wait counts only while nobody owns it,
// so a ball held against his body would keep him (and it) still for good.
static bool waitsToKickOwnBall(const PlayerObject *p)
{
    return matchState.ballOwnerId == p->id && (p->ballTouchState == 4 || p->ballTouchState == 5) &&
           ballControlAllowed(p) && !deadBallOfTaker(p) && p->actState != ACT_ST_FIRST_TIME &&
           p->actState != ACT_ST_KEEPER_FIRST_TIME;
}

int32_t ballReceive(PlayerObject *p, int32_t reach)
{
    BallObject &b = ballObject;
    if (netClientIdle())
        return 0;
    reach = ballReceiveReach(p, reach);
    if (reach == 0)
        return 0;
    uint16_t m = motionOf(p);
    bool aerial = ballMotionIsAerial(p) != 0;
    matchState.bodyHitPoint = 255;

    float d2 = ballDistSq(p);
    bool last = p->id == matchState.lastTouchers[0];
    uint8_t stateBefore = b.state;
    bool trapCapable = !(m == MOT_ID_LAST_STRIDES || m == 114 || m == MOT_ID_RUN_CYCLE || m == MOT_ID_RUN_WITH_BALL);
    if (d2 > static_cast<float>(reach)) {
        if (matchState.ballOwnerId != p->id && !mtActions.canStretch(p) && d2 > 82944.0f)
            return 0;
        if (!ballBodyHit(p, BODY_SET_ALL, b.direction, b.speed, 0, BODY_PLACE))
            return 0;
        trapCapable = false;
    } else {
        uint8_t mode = p->ballTouchState;
        if ((b.posY < -64.0f || ((mode == 4 || mode == 5) && d2 >= 2705.0f)) && !aerial) {
            if (!ballBodyHit(p, BODY_SET_ALL, b.direction, b.speed, 0, BODY_PLACE))
                return 0;
            trapCapable = false;
        }
    }

    matchState.landingX = BALL_NO_LANDING;
    matchState.landingPubX = BALL_NO_LANDING;
    int32_t U = mtAngleTo(p->posX, p->posZ, b.posX, b.posZ);
    int32_t X = mtAngleTo(p->posX, p->posZ, b.prevPosX, b.prevPosZ);
    // Turned away from the ball.
    int32_t W = U;
    int32_t Y = mtAngleDiff8(p->facing, W);
    bool lastTurned = false;
    if (last && Y > 47 && Y < 81) {
        Y = 48;
        lastTurned = true;
    } else if (!last && b.posY > level(p, 48) && d2 < 576.0f && Y > 47) {
        Y = 48;
        W = X;
    }
    if ((m == MOT_ID_TURN_STEP || m == 107) && Y <= 96)
        Y = 48;
    if (b.speed > 28672 && d2 > 1024.0f && mtAngleDiff8(U, X) > 95) {
        W = X;
        Y = 0;
    }
    if ((mtAngleDiff8(b.direction, p->facing) <= 96 || d2 > 1024.0f) && Y > 56 && mtAngleDiff8(W, p->facing) > 48) {
        if (trapCapable && b.posY < -36.0f && b.posY > level(p, 400) && b.state != BALL_TOUCHED)
            ballAtPlayer(p, W, 76);
        ballBodyRebound(p, W);
        return 1;
    }
    if (lastTurned)
        X = W;
    if (trapCapable) {
        int32_t dist = static_cast<int32_t>(mtSqrt(d2));
        ballAtPlayer(p, X, dist < 40 ? 40 : dist > 76 ? 76 : dist);
    }
    b.handFrames = 0;
    if (ballKnockOn(p, X, 1, b.contactKind))
        return 1;
    if (ballChallenge(p, 1))
        return 1;
    matchState.sideDefending[p->team & 1] = 0;
    matchState.sideDefending[(p->team & 1) ^ 1] = 1;
    if (ballControlAllowed(p) && (ballMotionIsTrap(p) || !last)) {
        float o2;
        nearestOpponent(p, &o2);
        if (o2 > 262144.0f)
            receiveTrap(p);
        else
            receiveFirstTime(p);
        return 1;
    }
    // An owner whose state waits to play his own ball with a kick motion
    // (touch modes 4 and 5) only has it put against his body: a control
    // touch would roll it on at his pace, and the kick he is lining up
    // would never find it within reach.
    if (waitsToKickOwnBall(p)) {
        // Nobody played it, so a ball placed against his body keeps the
        // flight it had and falls on beside him.  Left as just touched, the
        // next ball step would not move it and the next reception would put
        // it back at the same height: held above his knee for good, while
        // his kick waits for a ball that comes down or within reach.
        if (b.state == BALL_TOUCHED)
            b.state = stateBefore;
        return 1;
    }
    if (ballTrapAllowed(p)) {
        ballControlTouch(p, p->heading, X, p->speed * 105 / 100 + 512);
        matchState.contactCorrection = 2;
    } else {
        receiveVolley(p);
    }
    return 1;
}

int32_t ballBlockSet(const PlayerObject *p)
{
    uint8_t s = p->actState;
    if ((s >= ACT_ST_SIDE_VOLLEY && s <= ACT_ST_OVERHEAD_KICK) || s == ACT_ST_HIGH_STRIKE || s == ACT_ST_HEADER ||
        s == ACT_ST_HIGH_STRIKE_LEAP)
        return BODY_SET_FOOT;
    if (s == ACT_ST_DROP_VOLLEY)
        return p->motion->frameNo < 8 ? BODY_SET_HEAD : BODY_SET_ALL;
    if (s >= ACT_ST_HIGH_BALL && s <= ACT_ST_RUN_ON_CLEAR)
        return BODY_SET_ALL;
    if (s == ACT_ST_GK_CATCH || s == ACT_ST_GK_PUNCH_HIGH)
        return BODY_SET_LEG2;
    switch (motionOf(p)) {
    case 492: case 688: case 716: case 719: case 722: case 726: case 727: case 728:
    case 730: case 731: case 732: case 736: case 746:
        return BODY_SET_LEG;
    default:
        return BODY_SET_ALL;
    }
}

int32_t ballBodyBlock(PlayerObject *p)
{
    BallObject &b = ballObject;
    if (ballDistSq(p) > 147456.0f || netClientIdle())
        return 0;
    int32_t set = ballBlockSet(p);
    int32_t e = ballDeflectDirection(p);
    int32_t turn = mtAngleDiff8(e, p->heading);
    int32_t speed = (128 - turn / 4) * p->speed / 192;
    if (speed < 2048 && b.speed < 2048 && turn <= 56)
        speed += (56 - turn) * p->speed / 48;
    int32_t lift = mtRandomSigned(4);
    lift += (50 + mtRandom(30)) * static_cast<int32_t>(-b.vertSpeed / 188.0f) / 100;
    if (p->speed > 256 && b.speed > 8192 && static_cast<int16_t>(matchState.contactCorrection) <= 2) {
        int32_t r = mtRandom(24);
        lift += 8 + r;
        speed -= 188 * r + 1504;
    }
    if (p->speed == 0 && speed < 384)
        speed = 384;

    uint16_t kindBefore = b.contactKind;
    int16_t ccBefore = static_cast<int16_t>(matchState.contactCorrection);
    int32_t inSpeed = b.speed;
    uint16_t inDir = b.direction;
    uint8_t owner = matchState.ballOwnerId;
    if (!ballBodyHit(p, set, e, speed, lift, BODY_DEFLECT))
        return 0;
    float hitY = matchState.bodyPoints[matchState.bodyHitPoint][1];
    ballBodyRebound(p, mtAngleTo(p->posX, p->posZ, b.posX, b.posZ));
    if (ccBefore <= 2 && (kindBefore == 10 || kindBefore == 15)) {
        matchState.deflectTimer = static_cast<uint8_t>(2 * gameSettings.frameRate);
        matchState.deflectId = p->id;
    }
    if (isPlayerId(owner) && (motPlayers[owner].side & 1) != (p->side & 1)) {
        PlayerObject *o = &motPlayers[owner];
        if (mtAngleDiff8(p->facing, mtAngleTo(p->posX, p->posZ, o->posX, o->posZ)) <= 64)
            enterState(
                o, o->actState == ACT_ST_DRIBBLE || o->actState == ACT_ST_STRIKE ? ACT_ST_KNOCKED : ACT_ST_SETTLE, 0);
    }
    if (inSpeed > 24575 && p->speed < 3073 && mtAngleDiff8(inDir + 0x8000, p->facing) > 71 &&
        hitY <= level(p, 160)) {
        if (inSpeed >= 28672 && ccBefore <= 7 && mtRandom(3) == 0)
            mtActions.fall(p);
        else
            enterState(p, ACT_ST_KNOCKED, 0);
    }
    b.state = BALL_FLIGHT;
    matchState.sideDefending[p->team & 1] = 1;
    return 1;
}
