// The reactions of the side that conceded, shared by losers.cpp (targets and
// handlers) and losers_react.cpp (first reactions, stepping aside): small
// queries on a player and the operations both halves call.
#pragma once

#include <cmath>
#include <cstdint>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/celebration/celeb_local.h"

static inline MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static inline uint16_t motionOf(SceneActor *a) { return a->player->motion->motionId; }
static inline const PlayerObject *scorer() { return &motPlayers[phsCelebScorerId()]; }
static inline bool isKeeper(const PlayerObject *p) { return p->outfield == 0; }

static inline int32_t bearing(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
static inline int32_t toTarget(const PlayerObject *p) { return bearing(p, p->targetX, p->targetZ); }
static inline int32_t toCentre(const PlayerObject *p) { return bearing(p, 0.0f, 0.0f); }
static inline int32_t toHalfway(const PlayerObject *p) { return bearing(p, 0.0f, p->posZ); }
static inline bool standing(uint16_t m) { return m == 0 || m == MOT_ID_STEP_BACK || m == MOT_ID_STAND_STOPPAGE; }
static inline bool onPitch(const PlayerObject *p)
{
    return std::fabs(p->posX) <= 13465.0f && std::fabs(p->posZ) <= 8729.0f;
}
static inline uint8_t nearest(const PlayerObject *p, bool own) { return p->nearList[own ? p->side : p->side ^ 1][0]; }

static inline bool within(const PlayerObject *p, uint8_t id, uint32_t dist)
{
    return id != MT_NO_ACTOR && p->playerDistSq[id] < dist * dist;
}

static inline void startAction(SceneActor *a, int32_t code, uint8_t loops = 0) { phsActionStart(a, code, 1, loops); }

// The goal mouth: inside the goal area between the posts.
static inline bool inGoalMouth(const PlayerObject *p)
{
    float edge = isKeeper(p) ? 13209.0f : 12697.0f;
    return std::fabs(p->posX) > edge && std::fabs(p->posZ) <= 951.0f;
}

static inline void faceTarget(PlayerObject *p) { p->targetFacing = uint16_t(toTarget(p)); }

static inline bool nobodyRuns(int32_t code) { return phsActionCount(code) == 0; }
// 1 when one of the ten nearest team-mates within 5376 runs action CODE
// (started it last); never for codes above 144.
bool phsCelebMatesInAction(SceneActor *actor, int32_t code);

// 1 when a player of the side that conceded hangs his head: drawn from the
// score, the minute and a golden goal.
int32_t phsCelebLoserDejected(SceneActor *actor);
// Moves a reaction target of an outfield player away from the celebration.
void    phsCelebLoserAvoidSpot(SceneActor *actor, float *x, float *z);
// A new reaction target, clamped.
void    phsCelebLoserNewTarget(SceneActor *actor);
uint8_t phsCelebLoserOwnGoalReact(SceneActor *actor);
// 1 when the scorer comes close (MODE 1 weighs how far he is off the
// facing); a runner heading this way is stepped aside from.
int32_t phsCelebLoserLookCheck(SceneActor *actor, int32_t mode);
int32_t phsCelebLoserTurnCheck(SceneActor *actor);
// The turn toward opponent OID as a scene action.
void    phsCelebLoserFaceAction(SceneActor *actor, uint8_t oid);
// 1 with *OID set when an opponent stands close.
bool    phsCelebLoserOpponentClose(SceneActor *actor, uint8_t *oid);
bool    phsCelebLoserTurnStepCue(SceneActor *actor);
int32_t phsCelebLoserWalkStep(SceneActor *actor);
