// Strike routines shared by the strike-ball state, the strike starters and
// the kick states: the ball launch at the contact frame (with its miskick),
// the corrections that keep a kick inside the touchlines, the pending-kick
// shortcut, the end of a strike, and yes/no tests on the ball and player.
#include <cmath>
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/act/act_kick.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/act/act_reach.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/kick.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
int32_t sNorm(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
// The point 896 (or 1280) along dir from the ball's next point lies beyond |z| 8729.
bool beyondTouchline(int32_t dir, int32_t reach, bool atOrBeyond)
{
    // Only z is tested, so a kick over the goal line passes. From z 8000, a kick of 896 straight
    // at the touchline gives 8896, which is beyond.
    int32_t z = tI(ballObject.predZ[0]) + mtSinMul(dir, reach);
    if (z < 0) z = -z;
    return atOrBeyond ? z >= 8729 : z > 8729;
}

} // namespace

void actLaunchBall(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift, int32_t liftLimit)
{
    // Taken before the kick, because curveSide below compares the ball's old direction with the
    // new one.
    uint16_t f = ballObject.direction;
    int32_t tuning = 72 + mtRandom(16);
    // Going over the limit is not enough: a lift of 30 against a limit of 20 is still a clean
    // kick.
    bool miskick = lift > liftLimit && lift >= 32;
    if (miskick) {
        dir += mtRandomSigned(10240);
        int32_t tc = matchState.touchCount;
        // Late after a touch and with a slow enough ball, only the excess lift turns into speed:
        // lift 60 against limit 40 adds 20 * 188 / 2 = 1880.
        if (tc > 40 && ballObject.speed < (tc + 288) * 64) {
            speed += (lift - liftLimit) * 188 / 2;
            lift = liftLimit;
        } else {
            // Otherwise a random share of the lift survives and the rest becomes speed. Lift 60
            // cut to 24 adds 3384; if it is also negated, the gap of 84 adds 7896.
            int32_t nl = lift * (20 + mtRandom(60)) / 100;
            if (ballObject.vertSpeed > 0.0f && mtRandom(3) == 0)
                nl = -nl;
            speed += (lift - nl) * 188 / 2;
            lift = nl;
            tuning = 50 + mtRandom(16);
        }
    }
    dir = static_cast<uint16_t>(dir);
    ballKickSpin(p, dir, speed, lift < -48 ? -48 : lift);
    matchState.ballOwnerId = p->id;
    // An outfield miskick leaves the ball without an owner, while a keeper's miskick is booked
    // like a clean kick. The negative touch count delays the tests that wait for a minimum count.
    if (miskick && p->outfield) {
        matchState.ballOwnerId = 0;
        ballObject.contactKind = 11;
        matchState.touchCount = static_cast<int16_t>(-8 - mtRandom(4));
    } else {
        ballObject.contactKind = 5;
        matchState.touchCount = -4;
    }
    // The 16-bit wrap makes this a turn sense: old 0x2000 and new 0x1000 give 1, the reverse gives
    // 0.
    ballObject.curveSide = static_cast<uint8_t>(static_cast<uint16_t>(f - dir) <= 32768 ? 1 : 0);
    ballObject.curveCount = static_cast<uint16_t>(tuning);
    ballObject.state = 4;
    ballObject.posY = ballObject.predY[0];
    p->motionSpeed = p->speed;
    actMarkKick();
    uint16_t m = p->motion->motionId;
    int32_t spin;
    if (m == 575 || m == 689)
        spin = -1536 - 7 * actAbility(p, 2, 21, 40);
    else if (m == 693 || m == 730 || m == 736)
        spin = -3072 - mtRandom(1024);
    else if (m == 761)
        spin = -5120 - mtRandom(2048);
    else
        spin = -2048 - mtRandom(1024);
    // A kick slower than the ball's predicted speed gets more negative spin: 4800 against 7200
    // adds -100.
    if (speed > 2048 && speed < ballObject.predSpeed[0])
        spin += (ballObject.predSpeed[0] - speed) / -24;
    ballObject.spin = spin;
    ballObject.touchLock = 4;
    p->ballTouchState = 0;
}

int32_t actKeepKickInField(int32_t dir, int32_t step)
{
    // Picks the direction along the pitch that is nearer to dir, so the correction never turns the
    // kick back on itself. With dir 0x3000 and step 0x1000, a near crossing gives 0x2000 and a far
    // one 0x2800.
    int32_t along = mtAngleDiff(dir, 0) <= 0x4000 ? 0 : 0x8000;
    if (beyondTouchline(dir, 896, false))
        return static_cast<uint16_t>(mtAngleTurnToward(along, dir, step));
    if (beyondTouchline(dir, 1280, false))
        return static_cast<uint16_t>(mtAngleTurnToward(along, dir, step / 2));
    return dir;
}

int32_t actKeepShotInField(const PlayerObject *p, int32_t dir)
{
    // The turn goes toward a direction 0x4800 to one side of the facing, the side chosen by the
    // motion's mirror flag, and not along the pitch.
    int32_t to = static_cast<uint16_t>(p->facing + sNorm(p) * 0x4800);
    if (beyondTouchline(dir, 768, true))
        return static_cast<uint16_t>(mtAngleTurnToward(to, dir, 0x4000));
    if (beyondTouchline(dir, 1280, true))
        return static_cast<uint16_t>(mtAngleTurnToward(to, dir, 0x1000));
    return dir;
}

int32_t actStrikePendingKick(PlayerObject *p, int32_t dir)
{
    // Returning 0 leaves ball and player untouched. After a kick the pending value becomes 24, so
    // a second call does nothing.
    if (p->actPending != 6)
        return 0;
    // The ball keeps part of its own pace: at 10000 and a draw of 0 it leaves with 6500, and never
    // with less than 6144.
    int32_t v = (65 + mtRandom(15)) * ballObject.speed / 100;
    if (v < 6144)
        v = 6144;
    // With vertSpeed 9400 and a draw of 0 the lift is 8 - 20 = -12.
    int32_t lift = 8 - tI(static_cast<float>(40 + mtRandom(20)) * ballObject.vertSpeed / 18800.0f);
    ballKickSpin(p, dir, v, lift);
    matchState.touchCount = -2;
    actSendBallChasers(p, 2, 0);
    actOffsideMarkOnPass(p);
    p->actPending = 24;
    p->ballTouchState = 0;
    return 1;
}

void actStrikeEnd(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    if (!motIsFinished(m))
        return;
    // Read before motChainNext moves the clip on, since the mirror choice below needs the finished
    // strike's phase.
    float phase = motGetPhase(m);
    motChainNext(m);
    motBlendSelf(m, 4);
    if (p->actPending != ACT_NO_STATE) {
        actResumePendingState(p);
        return;
    }
    // 147456 is 384 squared: a ball farther off than that and faster than the player sends him
    // running after it.
    uint32_t d = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(ballObject.posX), tI(ballObject.posZ)));
    if (d > 147456u && p->speed < ballObject.speed) {
        motStart(m, 55, 0.0f);
        if (phase > 5000.0f)
            m->mirror ^= 1;
        p->actState = 3;
        p->actSub = 2;
        return;
    }
    if (matchState.ballOwnerId == p->id) {
        p->actState = 1;
        p->actSub = 18;
    } else {
        p->actState = matchState.lastTouchers[0] == p->id ? 1 : ACT_ST_SETTLE;
        p->actSub = 0;
    }
}

int32_t actAimIntoOwnGoal(const PlayerObject *p, int32_t dir, float x, float z, int32_t dist)
{
    // Only the end point of the aim is tested, not where it crosses the line. For side 1 an end at
    // x 13500, z 900 counts.
    int32_t px = tI(x) + mtCosMul(dir, dist), pz = tI(z) + mtSinMul(dir, dist);
    int32_t s = p->side ? -1 : 1;
    return px * s <= -13465 && pz < 939 && pz > -939 ? 1 : 0;
}

int32_t actBallOutOfReach(const PlayerObject *p)
{
    const BallObject &b = ballObject;
    if (b.predY[0] < -768.0f && b.predY[10] < -768.0f && b.predY[18] < -768.0f)
        return 1;
    // The limit is 768 squared less one, so a distance of exactly 768 is out of reach. One near
    // point among the three is enough.
    for (int k : {0, 18, 10})
        if (static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(b.predX[k]), tI(b.predZ[k]))) <= 589823u)
            return 0;
    return 1;
}

int32_t actSlowOrTurning(const PlayerObject *p)
{
    return p->speed < 1536 || (p->motion->motionId == 319 && mtAngleDiff8(p->facing, p->heading) >= 32) ? 1 : 0;
}

int32_t actRunningAligned(const PlayerObject *p)
{
    // Tiredness lowers the speed needed: at 100 it is 3664 instead of 4864.
    return p->speed > 4864 - 12 * p->tiredness && mtAngleDiff8(p->facing, p->heading) <= 32 ? 1 : 0;
}
