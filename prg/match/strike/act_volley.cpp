// Two routines the strike-ball state asks of the action states: the base
// speed of a volley and, after the high volley of motion 763, the turn back
// toward the ball of a player still running fast.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace {

int32_t iabs(int32_t v) { return v < 0 ? -v : v; }

} // namespace

// Before an interrupting action: the state to resume afterwards.  The kick
// states resume themselves, a header near the goal resumes as a cross or a
// first-time kick, the ball states keep what they had, anything else none.
void actSavePendingState(PlayerObject *p)
{
    switch (p->actState) {
    case ACT_ST_SHOOT:
    case ACT_ST_KICK:
    case ACT_ST_LOFT:
    case ACT_ST_PASS:
    case ACT_ST_CROSS:
    case ACT_ST_FIRST_TIME:
    case ACT_ST_KEEPER_FIRST_TIME: p->actPending = p->actState; break;
    case ACT_ST_HEADER:
        p->actPending =
            static_cast<int32_t>(p->posX) * (p->side ? -1 : 1) > 4096 ? ACT_ST_CROSS : ACT_ST_FIRST_TIME;
        break;
    case ACT_ST_DRIBBLE: case ACT_ST_MEET_PASS: case ACT_ST_STRIKE: case ACT_ST_LOOSE_BALL: break;
    default: p->actPending = ACT_NO_STATE; break;
    }
}

int32_t actVolleyBaseSpeed(PlayerObject *p)
{
    const BallObject &b = ballObject;
    int32_t v = p->speed > 4352 - 12 * p->tiredness ? p->speed : 4352 - 12 * p->tiredness;
    int32_t tc = matchState.touchCount;
    if (matchState.ballOwnerId == 0 && tc <= 48)
        v += 6144 - 128 * tc;
    v += b.speed / 64 - 512;
    int32_t a = mtAngleDiff8(p->facing, b.direction);
    if (p->speed < b.speed && a < 64)
        v += (64 - a) * b.speed / 256;
    int32_t vy = iabs(static_cast<int32_t>(b.vertSpeed));
    if (!(matchState.lastTouchers[0] == p->id || mtRandomPercent(static_cast<int16_t>(actAbility(p, 5, 14, 40)))))
        v += vy / 16 + mtRandom(vy / 8);
    return v;
}

int32_t actTurnBackToBall(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    uint16_t id = m->motionId;
    if (id == 129 || id == 141 || id == 144 || id == 145 || id == 153 || id == 516)
        return 0;
    if (id == 763 || id == 764) {
        int32_t K = actAbility(p, 1, 18, 50);
        if (p->speed < mtRandom(2 * K) + 2 * K + 768)
            return 0;
    } else if (p->speed < 1024 || (mtRandom(3) != 0 && p->bumped == 0 && p->speed < 2048)) {
        return 0;
    }
    int32_t dir = p->facing;
    if (matchState.ballOwnerId == p->id) {
        int32_t a = mtAngleTo(p->posX, p->posZ, ballObject.predX[4], ballObject.predZ[4]);
        dir = mtAngleTurnToward(a, p->facing, 0x2000) & 0xffff;
    }
    int32_t e = mtAngleDiff8(dir, p->heading);
    actSavePendingState(p);
    p->actState = ACT_ST_DROP_VOLLEY;
    p->actSub = 128;
    if (e >= 96) {
        motStart(m, MOT_ID_TURN_BACK_TO_BALL_B, 0.0f);
        motBlendSelf(m, 8);
        p->heading = static_cast<uint16_t>(dir + 0x8000);
    } else if (e >= 48) {
        uint8_t mirror = static_cast<uint16_t>(p->heading - p->facing) <= 0x8000 ? 1 : 0;
        motStart(m, MOT_ID_TURN_BACK_TO_BALL_C, 0.0f);
        m->mirror = mirror;
        motBlendSelf(m, 8);
        motApplyMotionSpeed(p);
    } else {
        motStart(m, MOT_ID_TURN_BACK_TO_BALL, 0.0f);
        motBlendSelf(m, 8);
        motApplyMotionSpeed(p);
    }
    return 1;
}
