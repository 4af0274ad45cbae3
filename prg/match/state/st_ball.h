// The running and dribbling states: free running (1), the dribble (2) and
// the dash (3), the routines they share with the chasing states, and the
// small helpers their files use.
#pragma once

#include <cstdint>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// The handlers.

void    actStateFreeRun(PlayerObject *player);
void    actStateDribble(PlayerObject *player);
void    actStateDash(PlayerObject *player);

// ---------------------------------------------------------------------------
// The dribble's shared routines.

// The lift of a touch by a player who may not own the ball yet; the touch
// speed is left in MatchState planSpeed.
int32_t actDribbleTouchComp(int32_t speed, PlayerObject *player, int32_t lift);
// 1 when the current run touch became a side-step to the left / right.
int32_t actDribbleSideStepLeft(PlayerObject *player);
int32_t actDribbleSideStepRight(PlayerObject *player);
// The state that follows a finished dribble motion.
void    actDribbleMotionEnd(PlayerObject *player);
// Keeps a steered run direction from leaving the pitch.
int32_t actRunHeadingClamp(PlayerObject *player, int32_t direction);

// ---------------------------------------------------------------------------
// Tests shared by the running, pressing and chasing states.

int32_t actSideStepTest(PlayerObject *player, int32_t a, int32_t b, int32_t dist);
int32_t actBrakeTurnSettle(PlayerObject *player, int32_t angle, int32_t motion);
int32_t actReactionDelay(const PlayerObject *player);
int32_t actReactionReady(const PlayerObject *player);
int32_t actBallZone(const PlayerObject *player);
int32_t actReactionAbility(const PlayerObject *player);

// ---------------------------------------------------------------------------
// The least of the player actions' services these states ask for.

// 1 when a steered player should run at the ball's reach point himself.
int32_t actAutoRunToBall(PlayerObject *player, int32_t angle);
// 1 when the late check near the end of the motion changed his state.
int32_t actMoveEndCheck(PlayerObject *player);
// Clears the player's dribble-run flags.
void    actDribbleSessionReset(PlayerObject *player);
// The AI target 32 frames ahead, kept on the pitch; returns its x.
float   actTargetAheadClamped(PlayerObject *player);
// A player who ran off the pitch and points away from it walks back.
void    actReturnToPitch(PlayerObject *player);
// Keeps the second dash bit held for a few frames after a press.
void    actHoldSprintButton(PlayerObject *player);

// ---------------------------------------------------------------------------
// Routines of other layers not built yet; their stand-ins answer "nothing
// happened" (actions_pending.cpp, stand_play.cpp).

int32_t actTryFirstTimeStrike(PlayerObject *player);
int32_t actChooseFirstTimeStrike(PlayerObject *player, int32_t dir, int32_t mode);
int32_t actStartBallTurn(PlayerObject *player);
int32_t actStartRunningSideTouch(PlayerObject *player);
void    actShoulderPush(PlayerObject *player);
void    actKnockByBody(PlayerObject *attacker, PlayerObject *victim, int32_t kind);

// ---------------------------------------------------------------------------
// Helpers of the state files.

namespace stb {

inline int32_t tI(float v) { return static_cast<int32_t>(v); }
inline int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
inline int32_t d16(int32_t a, int32_t b) { return mtAngleDiff(a, b); }
// x turned toward y by at most n.
inline uint16_t turn(int32_t x, int32_t y, int32_t n) { return static_cast<uint16_t>(mtAngleTurnToward(y, x, n)); }
inline int32_t sense(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
inline uint16_t mid(const PlayerObject *p) { return p->motion->motionId; }
inline int32_t tm(const PlayerObject *p) { return tI(p->motion->time); }
// The motion's own time against a whole number, for the rules that read the
// time itself rather than tm(): at 50 Hz a step is 1.2 half-frames, so 4.8 is
// above 4 and 58.8 above 58.
inline bool timeAbove(const PlayerObject *p, int32_t n) { return p->motion->time > static_cast<float>(n); }
inline bool timeAtMost(const PlayerObject *p, int32_t n) { return p->motion->time <= static_cast<float>(n); }
inline bool timeFrom(const PlayerObject *p, int32_t n) { return p->motion->time >= static_cast<float>(n); }
inline bool timeBelow(const PlayerObject *p, int32_t n) { return p->motion->time < static_cast<float>(n); }
inline int32_t keyT(const PlayerObject *p) { return 2 * static_cast<int32_t>(p->motion->record.keyFrame); }
// Past the key frame: the motion time (half-frames) above twice the key frame.
inline bool pastKeyFrame(const PlayerObject *p) { return p->motion->time > static_cast<float>(keyT(p)); }
// The kick bonus shares its word with a body contact's second point: while
// a contact record waits for the knock reaction to read it, the word holds
// the record's float, not a bonus (the touch starts leave it whole), so the
// touches read no bonus and the charge leaves the word alone.
inline bool kickBonusFree(const PlayerObject *p) { return actContactPending(p) == 0; }
inline int32_t kickBonus(const PlayerObject *p) { return kickBonusFree(p) ? p->act.kickBonus : 0; }
inline int32_t lengthOf(const PlayerObject *p) { return static_cast<int32_t>(motFrameCount(p->motion->motionId)); }
inline bool owns(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
inline bool holds(const PlayerObject *p) { return matchState.ballHolderId == p->id; }
inline bool pending(const PlayerObject *p) { return p->actPending != ACT_NO_STATE; }
inline bool stick() { return matchState.curDirBits != 0; }
inline bool finished(const PlayerObject *p) { return motIsFinished(p->motion.get()) != 0; }
inline bool aligned(const PlayerObject *p) { return d16(p->facing, p->heading) <= 8192; }
inline int32_t tired(const PlayerObject *p, int32_t base) { return base - 12 * p->tiredness; }
// The stick angle, or the facing rounded to an eighth while it rests.
inline int32_t stickAngle(const PlayerObject *p)
{
    return stick() ? mtPadDirAngle(matchState.curDirBits) : mtPlayerFacingOctant(p);
}
// Ball control, dribble speed (scaled above 40).
inline int32_t ctl(const PlayerObject *p) { return actAbility(p, 2, 21, 40); }
inline int32_t drb(const PlayerObject *p) { return actAbility(p, 3, 0, 40); }
// Height mark k: -(148 + height field) x k / 183, truncated (negative is up).
inline int32_t mark(const PlayerObject *p, int32_t k) { return -(actHeightCm(p) * k / 183); }
inline uint32_t distSqTo(const PlayerObject *p, float x, float z)
{
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(x), tI(z)));
}
inline uint32_t distSqToPred(const PlayerObject *p, int32_t k)
{
    return distSqTo(p, ballObject.predX[k], ballObject.predZ[k]);
}
inline int32_t angleTo(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
inline int32_t angleToPred(const PlayerObject *p, int32_t k)
{
    return angleTo(p, ballObject.predX[k], ballObject.predZ[k]);
}
inline void enter(PlayerObject *p, int32_t state, int32_t sub)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
}
inline void start(PlayerObject *p, uint16_t m, float f, int32_t blend)
{
    motStart(p->motion.get(), m, f);
    if (blend > 0)
        motBlendSelf(p->motion.get(), blend);
}
inline void runRestart(PlayerObject *p, int32_t phase)
{
    motStartAtPhase(p->motion.get(), MOT_ID_RUN_WITH_BALL, phase);
}

// The slots of one dribble touch (the touch is already known to reach the
// ball).  spin kKeepSpin keeps the term the kick set; hold -1 keeps the
// ball's hold countdown.
constexpr int32_t kKeepSpin = 0x7fffffff;
struct Touch {
    int32_t speed;
    int32_t dir;
    int32_t lift;
    int32_t spin = kKeepSpin;
    int32_t hold = 8;
    int32_t age = 0;
    bool    adjustFirst = false;   // the speed went through the adjustment already
    bool    plain = false;         // no compensation either
    bool    ground = false;        // the ball is put on the ground
    bool    setState = true;       // ball state 4
};
// Steps 2 and 5-10 of the touch: height, compensation, kick, owner, ball
// state, spin term, hold and touch age.
void touchKick(PlayerObject *p, const Touch &t);
// The two halves of touchKick, for a touch whose spin term or age is drawn
// at random: the compensation and the kick's speed adjustment draw from the
// match's random channel before them.  touchStrike: height, compensation,
// kick, owner and ball state; touchSettle: spin term, hold and touch age.
void touchStrike(PlayerObject *p, const Touch &t);
void touchSettle(const Touch &t);
// The checks after the contact frame (motion speed, the mark of a lost ball,
// the body contact); 1 when the body contact changed his state.
int32_t afterContactChecks(PlayerObject *p);

}  // namespace stb
