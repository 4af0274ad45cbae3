// Shared shorthand of the keeper files: the ball's predicted path, the match
// fields the keeper rules read under the engine's names, and the measures
// of the save choice (side sign, heights and reaches scaled by the keeper's
// height, reaction thresholds).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/keeper/keeper.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

namespace gk {

inline int32_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
inline int32_t tc() { return matchState.touchCount; }
inline uint8_t lastToucher() { return matchState.lastTouchers[0]; }
inline uint8_t owner() { return matchState.ballOwnerId; }
inline uint8_t holder() { return matchState.ballHolderId; }
inline int32_t ad(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
inline int32_t ballDir() { return ballObject.direction; }
inline int32_t ballSpeed() { return ballObject.speed; }
inline int32_t sideSign(const PlayerObject *k) { return k->side ? -1 : 1; }
inline int32_t trunc(float v) { return static_cast<int32_t>(v); }
inline int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
inline uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }
inline int32_t F(int32_t n) { return actFramesForSpeed(n); }

// Prediction entry i (clamped to the 224 entries).
inline int32_t pi(int32_t i) { return i < 0 ? 0 : i >= BALL_PRED_FRAMES ? BALL_PRED_FRAMES - 1 : i; }
inline float px(int32_t i) { return ballObject.predX[pi(i)]; }
inline float py(int32_t i) { return ballObject.predY[pi(i)]; }
inline float pz(int32_t i) { return ballObject.predZ[pi(i)]; }
inline int32_t pv(int32_t i) { return ballObject.predSpeed[pi(i)]; }

// The keeper's reach height: the y of the match's shared scratch point.  The
// rush plan stores his jump reach there; every motion contact point written
// since (the hands test just before a catch or parry) replaces it, and the
// parry reads what it holds then.
inline float reachY() { return matchState.contactPointY; }

// The side's nearest player to the ball (255 reads actor 1).
inline PlayerObject *nearest(int32_t side, int32_t k) { return actPlayerById(matchState.padFocusId[side & 1][k]); }
inline PlayerObject *opp(const PlayerObject *k) { return nearest(k->side ^ 1, 0); }
inline PlayerObject *mate(const PlayerObject *k) { return nearest(k->side, 0); }

// Height levels and reaches by the keeper's height h: Yd(c) = -(c h div d),
// Qd(c) = ((c h div d) h c) div d.
inline int32_t Y(const PlayerObject *k, int32_t c, int32_t d) { return -(c * gkHeightCm(k) / d); }
inline int64_t Q(const PlayerObject *k, int32_t c, int32_t d)
{
    int64_t h = gkHeightCm(k);
    return (static_cast<int64_t>(c * h / d) * h * c) / d;
}
inline int32_t T(const PlayerObject *k, int32_t b) { return gkReactThreshold(k, b); }
inline int32_t tired(const PlayerObject *k, int32_t base) { return base - 12 * k->tiredness; }

inline int64_t distSqTo(const PlayerObject *p, float x, float z)
{
    return mtDistSq(trunc(p->posX), trunc(p->posZ), trunc(x), trunc(z));
}
// Needed speed over r frames for a distance, in speed units.
inline int32_t neededSpeed(float dist, int32_t r)
{
    return static_cast<int32_t>(static_cast<float>(trunc(dist)) * gameSettings.speedDivisor) / r;
}
// Vertical speed that rises or sinks dy over F(7) frames, in speed units:
// the float difference scaled, truncated once at the end.
inline int32_t liftSpeed(float dy)
{
    return trunc(dy * gameSettings.speedDivisor / static_cast<float>(F(7)));
}

// The keeper's ability fields (the record's word n is reader word n + 1).
int32_t reactionAbility(const PlayerObject *k);   // scaled from 20
int32_t keeperAbility(const PlayerObject *k);     // scaled from 20
int32_t catchAbility(const PlayerObject *k);      // raw 0-127
int32_t jumpAbility(const PlayerObject *k);       // scaled from 50

// Contact point of a motion into matchState.contactPointX/Y/Z.
void contactPoint(const PlayerObject *k, uint16_t motion, int32_t half, int32_t facing, int32_t mirror);
float contactDist(float x, float z);   // from the contact point (x, z) to (x, z)
// The hand point of the keeper's motion now (into contactPointX/Y/Z); in the
// catching and diving states his velocity is added.
void handPoint(const PlayerObject *k);

// The keeper's commitment countdown: the same word as the on-ball plan code
// (a keeper who plays the ball with his feet gets behaviour 12, whose entry
// sets the plan to 0, so no countdown outlives his turn on the ball).
inline int32_t &cpuPlan(PlayerObject *k) { return k->aiWork[0]; }

// Entering a keeper state.
inline void enter(PlayerObject *k, uint8_t state, uint16_t sub = 0)
{
    k->actState = state;
    k->actSub = sub;
}

// Enters a save state (135, 138, 159): the run planned when plan is set and
// the crossing point as the meet point.
int32_t gkSaveEnter(PlayerObject *k, uint8_t state, const GkCrossing &c, bool plan);

// actOpponentDistSqAt: squared distance from the opposing chaser, moved on
// n frames, to entry n.
int64_t opponentDistSqAt(const PlayerObject *k, int32_t n);

// The clip the loaded special-motion pack gives for an action; a pack that
// leaves the action out gives the fallback clip rather than an id that does
// not exist.
uint16_t specialMotion(uint16_t action, uint16_t fallback);

// The referee's judgement of the keeper's collision with the attacker (id).
void judgeCollision(PlayerObject *k, int32_t attacker);

// The height distance by which the dive toward the crossing point picks its
// motion: |height - meetY|, or for the parry set 7/10 of meetY - height when
// the contact point lies above the ball.
float diveHeightGap(float height, float meetY, bool parry);

// Of the catching motions a and b, the one whose contact height at
// half-frame 12 lies nearer the ball's height by (b on a tie).
uint16_t nearerCatchMotion(const PlayerObject *k, float by, uint16_t a, uint16_t b);

// Whether a ball at height y lies no more than margin above the contact
// height of the catch 374 at half-frame 12.
bool withinCatchHeight(const PlayerObject *k, float margin, float y);

}  // namespace gk
