// The dead-ball taker and his partner (action state 48), shared by
// taker.cpp (waiting for the decision, kick start, charge and confirm, the
// common tail), taker_runup.cpp (run-ups, contacts, the run onto the
// tapped ball) and taker_partner.cpp (the partner, the taker after a
// touch): small queries and motion starts, and the sub-state handlers one
// file calls in another.
#pragma once

#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/core_states.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"

enum : uint32_t { BTN_LONG = 0x10, BTN_SHOT = 0x40, BTN_HAND_OVER = 0x1000, BTN_TOUCH = 0x8000000 };

static inline int32_t &kindOf(PlayerObject *p) { return p->match.setPieceKind; }
static inline bool computer(const PlayerObject *p) { return spComputer(p); }
static inline MotionInstance *mot(PlayerObject *p) { return p->motion.get(); }
static inline uint16_t special(PlayerObject *p) { return motSpecialActionOf(mot(p)->motionId); }
static inline void look(const PlayerObject *p, uint8_t mode) { mtPlayerMotionFlagSet(p->id, mode); }
static inline int32_t sideIx(const PlayerObject *p) { return p->side ? 1 : 0; }
static inline bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
static inline uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
static inline PlayerObject *kicker()
{
    return spValidId(matchState.kickerId) ? &motPlayers[matchState.kickerId] : nullptr;
}
static inline PlayerObject *partner()
{
    return spValidId(matchState.secondActorId) ? &motPlayers[matchState.secondActorId] : nullptr;
}

static inline void startSpecial(PlayerObject *p, uint16_t action, float frame, int32_t blend)
{
    motStart(mot(p), mtTakerMotion(action), frame);
    if (blend > 0)
        motBlendSelf(mot(p), blend);
}

static inline void startMotion(PlayerObject *p, uint16_t id, float frame, int32_t blend)
{
    motStart(mot(p), id, frame);
    if (blend > 0)
        motBlendSelf(mot(p), blend);
}

static inline int32_t angleToBall(const PlayerObject *p)
{
    return mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
}

// The angle from the player to the centre of the goal he attacks.
static inline int32_t angleToAttackedGoal(const PlayerObject *p)
{
    return mtAngleTo(p->posX, p->posZ, float(csSideSign(p)) * 13465.0f, 0.0f);
}

static inline void reset(PlayerObject *p)
{
    mtSetPieceResetPlay();
    csEnter(p, ACT_ST_SETTLE, 0);
}

static inline void chargeAdd(PlayerObject *p)
{
    p->match.kickPower = csPowerAdd(p->match.kickPower, int32_t((gameSettings.matchFrame >> 1) & 1));
}

// Turns facing and heading by at most step toward the ball's predicted
// position k frames ahead while the ball moves, else toward targetFacing.
static inline void turnTowardBall(PlayerObject *p, int32_t step, int32_t k)
{
    int32_t want = ballObject.speed != 0 ? csAngleToAhead(p, k) : p->targetFacing;
    p->facing = uint16_t(mtAngleTurnToward(want, p->facing, step));
    p->heading = p->facing;
}

static inline int32_t runUpIndex(const PlayerObject *p)
{
    float d2 = csBallDistSq(p);
    return 2 * int32_t(d2 / 82944.0f);
}

// The contact of the running kick motion at the contact frame: in reach
// and in line with the facing.
static inline bool contactInLine(PlayerObject *p)
{
    mtMotionContactPoint(p, mot(p)->motionId, matchState.contactFrame, p->facing, mot(p)->mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    float d2 = mtDistSqF(cx, cz, ballObject.posX, ballObject.posZ);
    if (d2 >= 256.0f * 256.0f)
        return false;
    int32_t dir = mtAngleTo(cx, cz, ballObject.posX, ballObject.posZ);
    return csWithin(dir, p->facing, 64) || d2 < 48.0f * 48.0f;
}

static inline int32_t kickError(const PlayerObject *p) { return mtRandomSigned(2038 - 18 * spAcc(p)); }

// A direction is held when its bit is set: a diagonal holds both of its
// neighbours.
static inline bool dirHeld(const PlayerObject *p, uint32_t bit) { return (p->inputHeld & bit) != 0; }

// The spin a pass or lofted ball takes from the stick: 6 with direction 1
// held, 7 with direction 4, else 5 (none).
static inline uint8_t stickSpinVariant(const PlayerObject *p) { return dirHeld(p, 1) ? 6 : (dirHeld(p, 4) ? 7 : 5); }

// The run-ups, the contacts and the run onto the tapped ball (taker_runup.cpp).
bool spAtWindowStart(PlayerObject *p);
void spRunUpShot(PlayerObject *p);
void spRunUpPass(PlayerObject *p);
// True when the frame ends there (the player left state 48 with his motion).
bool spShotContact(PlayerObject *p);
void spPassContact(PlayerObject *p);
void spKickStateHandOver(PlayerObject *p);
void spPassFromSpot(PlayerObject *p);
void spRunOntoTap(PlayerObject *p);
void spRunUpStride(PlayerObject *p, int32_t turn, int32_t target);
void spLastStride(PlayerObject *p);

// The partner and the taker after a touch (taker_partner.cpp).
void spPartnerWaits(PlayerObject *p);
void spPartnerStepsAway(PlayerObject *p);
void spIdles(PlayerObject *p);
void spTwoManTouch(PlayerObject *p);
void spDummyRun(PlayerObject *p);
void spAfterTouch(PlayerObject *p);
void spTakerAfterTouch(PlayerObject *p);
void spTakerHolds(PlayerObject *p);
void spRunsOntoTouch(PlayerObject *p);
