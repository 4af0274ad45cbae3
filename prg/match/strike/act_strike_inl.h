// Small inline helpers shared by the strike starters, the strike choosers,
// the contact starters and the shot motion choice: the ball's predicted
// points and heights as the player sees them, the needed run speed of a
// contact motion, and the start that every strike starter ends with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace sk {

inline int32_t tI(float v) { return static_cast<int32_t>(v); }
inline int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
inline int32_t d16(int32_t a, int32_t b) { return mtAngleDiff(a, b); }
// x turned toward y by at most n.
inline uint16_t turn(int32_t x, int32_t y, int32_t n) { return static_cast<uint16_t>(mtAngleTurnToward(y, x, n)); }
// 1 when a lies on the positive side of b ((a - b) as 16 bits at most 0x8000).
inline int32_t side(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
inline int32_t T(const PlayerObject *p, int32_t n) { return n - 12 * p->tiredness; }
inline int32_t ix(int32_t n) { return ballPredIndex(n); }
inline float predY(int32_t n) { return ballObject.predY[ix(n)]; }
// The ball is above (below) k at frame n: higher (lower) than k x height / 183.
inline bool above(const PlayerObject *p, int32_t n, int32_t k)
{
    return predY(n) < static_cast<float>(actScaleByHeight(p, -k));
}
inline bool below(const PlayerObject *p, int32_t n, int32_t k)
{
    return predY(n) > static_cast<float>(actScaleByHeight(p, -k));
}
inline int32_t angleToPred(const PlayerObject *p, int32_t n)
{
    int32_t k = ix(n);
    return mtAngleTo(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]) & 0xffff;
}
inline uint32_t distSqToPred(const PlayerObject *p, int32_t n)
{
    int32_t k = ix(n);
    return static_cast<uint32_t>(
        mtDistSq(tI(p->posX), tI(p->posZ), tI(ballObject.predX[k]), tI(ballObject.predZ[k])));
}
inline bool hasStick() { return matchState.curDirBits != 0; }
inline bool owns(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
inline bool otherOwns(const PlayerObject *p)
{
    return matchState.ballOwnerId != 0 && matchState.ballOwnerId <= 22 && matchState.ballOwnerId != p->id;
}
inline bool isLast(const PlayerObject *p) { return matchState.lastTouchers[0] == p->id; }
// The on-the-ball flag is kept per team (the kick writes it by team): after
// the ends swap a side's index would name the other team's flag.
inline bool notOnBall(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] != 0; }
inline bool dashHeld(const PlayerObject *p) { return (p->inputHeld & ACT_IN_DASH) != 0; }
inline PlayerObject *oppChaser(const PlayerObject *p)
{
    return actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
}
inline bool stateIn(const PlayerObject *p, std::initializer_list<int32_t> l)
{
    for (int32_t s : l)
        if (p->actState == s)
            return true;
    return false;
}
inline uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }
// Contact height of motion m (negative is up).
inline float contactY(PlayerObject *p, int32_t m)
{
    mtMotionContactHeight(p, static_cast<uint16_t>(m), 0);
    return matchState.contactPointY;
}
// The contact point of m (aim, mirror) and the speed that brings it to the
// ball's point n frames ahead: distance x speed divisor / (n + 1).
inline int32_t need(PlayerObject *p, int32_t m, int32_t aim, int32_t mirror, int32_t n, int32_t *dirOut = nullptr)
{
    mtMotionContactPoint(p, static_cast<uint16_t>(m), 0, static_cast<uint16_t>(aim), mirror);
    int32_t k = ix(n);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    if (dirOut)
        *dirOut = mtAngleTo(cx, cz, ballObject.predX[k], ballObject.predZ[k]) & 0xffff;
    float dx = ballObject.predX[k] - cx, dz = ballObject.predZ[k] - cz;
    int32_t dist = tI(mtSqrt(dx * dx + dz * dz));
    return tI(static_cast<float>(dist) * gameSettings.speedDivisor / static_cast<float>(n + 1));
}
// Starts m at t0 so that its contact comes in n frames, with mirror s.
inline void startTimed(PlayerObject *p, int32_t m, int32_t t0, int32_t n, int32_t s)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(m), static_cast<float>(t0));
    mi->rate = actFramesToContactPer(p, n);
    mi->mirror = static_cast<uint8_t>(s ? 1 : 0);
}
// The start every strike starter ends with: the motion, the aim at the ball,
// the pending state after the touch and state 14 with sub-state `sub`.
inline void commonStart(PlayerObject *p, int32_t m, int32_t t0, int32_t n, int32_t s, int32_t a, int32_t sub,
                        int32_t refSpeed, bool turnFirst)
{
    if (turnFirst)
        motTurnToward(p, static_cast<uint16_t>(a));
    startTimed(p, m, t0, n, s);
    p->targetFacing = static_cast<uint16_t>(a);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, a, n));
    actAimContactAtBall(p, static_cast<uint16_t>(a), 0, n, 0);
    actSetPendingAfterTouch(p);
    motBlendSelf(p->motion.get(), 3);
    p->ballTouchState = 3;
    p->actState = ACT_ST_STRIKE;
    p->actSub = static_cast<uint16_t>(sub);
    p->act.runSpeedGoal = std::abs(refSpeed - p->speed);
}

}  // namespace sk
