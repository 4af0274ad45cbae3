// The goal celebration's own operations, shared by its files: the kind
// choice, the start assignment, the go-to behaviour, the team-mates' chase,
// slots and steering, the scene locks and the way home, and the reactions of
// the side that conceded.
#pragma once

#include <cstdint>

#include "prg/scenes/phases.h"
#include "prg/match/core/act_states.h"

struct PlayerObject;

enum : uint8_t {
    CELEB_STATE      = ACT_ST_CELEBRATION,
    CELEB_FOLLOW_NONE = 225,
};

// The scorer's actor id (actor 0 when the record holds none).
uint8_t     phsCelebScorerId();
SceneActor *phsCelebScorer();
int32_t     phsCelebIsScorer(SceneActor *actor);
// 1 for a player of the side that conceded (the scorer's own team after an
// own goal).
int32_t     phsCelebConceded(const PlayerObject *player);
// The z band (0-4) and x band (0-3) of a zone code, -1 for a code that does
// not occur.
int32_t     phsCelebZoneZBand(uint8_t code);
int32_t     phsCelebZoneXBand(uint8_t code);

// ---------------------------------------------------------------------------
// Kind choice.

uint8_t  phsCelebKindPick();
uint8_t  phsCelebGroupKindPick();
int32_t  phsLateLead(const PlayerObject *scorer);
int32_t  phsLateDeficit(const PlayerObject *scorer);
int32_t  phsFirstGoalOfMatch();
int32_t  phsSpecialGoal();
int32_t  phsHatTrick(const PlayerObject *player);
uint8_t  phsPersonalCelebration(const PlayerObject *scorer);
uint32_t phsCelebKindStyleSet(uint8_t kind);
uint32_t phsCelebKindProp(uint8_t kind);
// Checks force a kind through this hook (tests only; the game sets none):
// it receives the chosen kind and returns the kind to install.
typedef uint8_t (*PhsCelebKindHookFn)(uint8_t chosen);
void     phsCelebKindHookSet(PhsCelebKindHookFn fn);

// Inputs of the choice owned by other subsystems (celeb_pending.cpp).
uint8_t  phsLastPlayKind();
uint32_t phsCelebKitStyleByte(const PlayerObject *player);
uint32_t phsCelebVenueByte();

// ---------------------------------------------------------------------------
// Start assignment.

void phsCelebEnter(SceneActor *actor);
void phsCelebAssignStart(SceneActor *actor);

// ---------------------------------------------------------------------------
// Go-to behaviour.

int32_t phsCelebGoTo(SceneActor *actor, float x, float z);
int32_t phsCelebIsHeldMode(SceneActor *actor);
int32_t phsCelebIsStopTurn(uint16_t motionId);
// An action, turning-run, reaction or look motion of the go-to behaviour.
int32_t phsCelebIsFreeMotion(uint16_t motionId);

// ---------------------------------------------------------------------------
// Team-mates: chase, slots, pre-steps, steering.

uint8_t phsCelebChaseCode(SceneActor *actor);
void    phsCelebChaseTarget(SceneActor *actor);
void    phsCelebSidestep(SceneActor *scorer, SceneActor *actor);
void    phsCelebChaseStep(SceneActor *actor);
void    phsCelebSteerToSpot(SceneActor *actor);
void    phsCelebScorerSteer(SceneActor *actor);
void    phsCelebHomeTargetAvoid(SceneActor *actor);
void    phsCelebHomeTarget(SceneActor *actor);
int32_t phsCelebJoinBlocked(SceneActor *actor);
int32_t phsCelebScorerScreened(SceneActor *actor);
int32_t phsCelebSlotReady(SceneActor *actor);
int32_t phsCelebJoinOwnSlot(SceneActor *actor);
int32_t phsCelebJoinAnySlot(SceneActor *actor);
int32_t phsCelebHeightMismatch(SceneActor *actor);
int32_t phsCelebJoinSideSlot(SceneActor *actor);
int32_t phsCelebJoinSlotLate(SceneActor *actor);
int32_t phsCelebLaneBlocked(SceneActor *actor);
int32_t phsCelebMayQueueArc(SceneActor *actor);
int32_t phsCelebMayQueueGroup6(SceneActor *actor);
bool    phsCelebSlotLeft();
void    phsCelebSlotTarget(SceneActor *actor, int32_t n);
void    phsCelebSideSlotTarget(SceneActor *actor, int32_t n);
void    phsCelebSlotTargetRun(SceneActor *actor);
void    phsCelebSlotTargetFixed(SceneActor *actor);
void    phsCelebSlotTargetNear(SceneActor *actor);
void    phsCelebPartnerTarget1(SceneActor *actor);
void    phsCelebPartnerTarget2(SceneActor *actor);
void    phsCelebHomeFacing(SceneActor *actor);
int32_t phsCelebMayQueue(SceneActor *actor);
int32_t phsCelebScorerApproachable(SceneActor *actor);
void    phsCelebSteer(SceneActor *actor);
void    phsCelebSteerChoose(SceneActor *actor);
void    phsCelebSectorBlocks(SceneActor *actor);
uint16_t phsCelebFreeSector(const uint8_t *list, int32_t n, int32_t *limit);
uint16_t phsCelebSteerHeading(SceneActor *actor, int32_t limit, int32_t n, const uint8_t *list);

// ---------------------------------------------------------------------------
// Scene locks, queue exit and the way home.

void    phsCelebSceneLockOn(SceneActor *actor);
void    phsCelebSceneLockOff(SceneActor *actor);
void    phsCelebMateLock(SceneActor *actor);
void    phsCelebPoseLock(SceneActor *actor);
void    phsCelebMateRelease(SceneActor *actor);
void    phsCelebHoldRelease(SceneActor *actor);
int32_t phsCelebFreeMateNear(SceneActor *actor);
void    phsCelebQueueLeave(SceneActor *actor);
int32_t phsCelebSideOfScorer(SceneActor *actor);
// The turn-away of a withdrawing actor by his run against the way home:
// 1402 (phase 9411) within a quarter turn, else 1401 (phase 7941).
uint16_t phsCelebWithdrawMotion(SceneActor *actor, int32_t *phase);
void    phsCelebWithdraw(SceneActor *actor);
void    phsCelebWithdrawTurn(SceneActor *actor);
void    phsCelebReturnStart(SceneActor *actor);
void    phsCelebReturnRun(SceneActor *actor);
void    phsCelebPerformEnd(SceneActor *actor);
void    phsCelebScorerMotionEnd(SceneActor *actor);
void    phsCelebKind5ScorerPlay(SceneActor *actor);
void    phsCelebPoseMatePlay(SceneActor *actor);
void    phsCelebKind5MatePlay(SceneActor *actor);
void    phsCelebKind1MatePlay(SceneActor *actor);
void    phsCelebPlayOutMate(SceneActor *actor);
// The follow-up of a performance and the kind switch (built with the
// performances; celeb_pending.cpp stands in).
void    phsCelebFollowUp(SceneActor *actor);
void    phsCelebSwitchKind(SceneActor *actor);

// ---------------------------------------------------------------------------
// The side that conceded.

uint8_t phsCelebLoserReactChoose(SceneActor *actor);
// The target of a reaction (home spot away from the celebration; the
// touchline point (0, 8729) after a golden goal) and its clamp.
void    phsCelebLoserTarget(SceneActor *actor);
void    phsCelebLoserTargetClamp(SceneActor *actor);
int32_t phsSegmentsCross(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz);
void    phsCelebLoserHandler(SceneActor *actor);
