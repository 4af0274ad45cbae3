// The match phases subsystem: the phase and top-state handlers it installs at
// every match set-up, the scene actor table, the scene actions that move the
// actors of every scripted scene, the goal phase and the goal celebration.
#pragma once

#include <cstdint>

#include "prg/scenes/scene_records.h"

struct PlayerObject;

// One entry of the scene actor table (by actor id 0-22).
struct SceneActor {
    PlayerObject   *player;
    SceneActorWork *work;
};

// ---------------------------------------------------------------------------
// Installation (every match set-up).

void        phsHandlersInstall();
// The HUD's score snapshot (the goal flash tells the scoring side by it),
// taken when a goal scene is skipped; the game installs it (null: none).
extern void (*phsScoreSnapshotHook)();
void        phsActorTableBuild();
SceneActor *phsActorGet(int32_t i);          // i is not validated
SceneActorWork *phsActorWorkArea();
void        phsSceneModelParamSet(uint8_t b);
uint8_t     phsSceneModelParam();
typedef void (*PhsSceneHookFn)(int32_t code);
void        phsSceneHookSet(PhsSceneHookFn fn, int32_t endCode, int32_t startCode);
// Calls the registered hook with the start or the end code (nothing when
// none is registered).
void        phsSceneHookStart();
void        phsSceneHookEnd();

// ---------------------------------------------------------------------------
// Scene actions and turns.

void    phsActionStart(SceneActor *actor, int32_t code, uint8_t blend, uint8_t loopCount);
int32_t phsActionStep(SceneActor *actor);
int32_t phsActionPickByTurn(SceneActor *actor, int32_t code);
void    phsActionRateUpdate(SceneActor *actor);
void    phsTurnMirrorSet(SceneActor *actor, int32_t code);
int32_t phsActionFitsTurn(SceneActor *actor, int32_t code);
int32_t phsActionCueReached(SceneActor *actor, int32_t code);
int32_t phsActionAccepts(SceneActor *actor, int32_t code);
int32_t phsActionCount(int32_t code);
uint16_t phsActionMotion(int32_t code);
uint16_t phsActionNext(int32_t code);
void    phsTurnRateSet(SceneActor *actor, uint16_t heading, float frames);
void    phsTurnRateSetFrames(SceneActor *actor, int32_t n);
void    phsTurnActionStart(SceneActor *actor, int32_t n);
int32_t phsTurnActionStep(SceneActor *actor, uint16_t heading);
int32_t phsMotionGait(uint16_t motionId);
int32_t phsWalkStep(SceneActor *actor);
int32_t phsIsRestingMotion(uint16_t motionId);

// ---------------------------------------------------------------------------
// Scene motion steering and ghost runs.

void    phsMotionSteer(SceneActor *actor);
void    phsMotionSteerStd(SceneActor *actor);
void    phsMotionSteerGeneric(SceneActor *actor);
int32_t phsTurnSpreadStep(const PlayerObject *player, int32_t a, int32_t b);
int32_t phsTurnFixedStep(const PlayerObject *player, int32_t a, int32_t b, int32_t degrees);
int32_t phsHoldWorkHeading(SceneActor *actor, int32_t speedByte, float limit);
void    phsClipMoveApply(PlayerObject *player, int32_t directionByte, int32_t speedByte);
void    phsClipBytes(uint16_t motionId, int32_t frame, int32_t *directionByte, int32_t *speedByte);
int32_t phsClipTravel(SceneActor *actor, uint16_t motionId, float frames);
int32_t phsGenericAimFrame(SceneActor *actor);
void    phsMotionGhostRun(SceneActor *actor, float outPos[2], uint16_t *outHeading, int32_t stopFrame);
void    phsMotionGhostRunFrom(SceneActor *actor, float outPos[2], uint16_t *outHeading, int32_t startFrame,
                              int32_t stopFrame);

// ---------------------------------------------------------------------------
// Motion variants and the celebration records.

uint16_t phsMotionVariant(uint16_t genericId);
int32_t  phsMotionVariantSpeed(uint16_t genericId);
// The variant of a generic id in a given style (0-129), 0xffff when none.
uint16_t phsMotionVariantOfStyle(uint32_t style, uint16_t genericId);
int32_t  phsVariantSpeed(uint16_t variant);   // 0 above 374
uint32_t phsCelebStyleLoaded();
void     phsCelebWorkClear();
void     phsCelebWork2Clear();
void     phsCelebFlagsClear();
void     phsCelebStateClear();
void     phsCelebFormationSet();
void     phsCelebCamHintSet(uint8_t v);
uint8_t  phsCelebCamHintGet();
void     phsCelebGroupSet(uint8_t v);
uint8_t  phsCelebGroupGet();
int32_t  phsCelebStyleReady();
void     phsCelebFlagSet(uint8_t bit, int32_t on);
int32_t  phsCelebFlagTest(uint8_t bit);
void     phsCelebHomeSpot(SceneActor *actor, float *x, float *z);
int32_t  phsCelebSideOfPoint(SceneActor *actor, float x, float z);
int32_t  phsCelebSideOfHome(SceneActor *actor);
void     phsCelebOffsetPoint(float baseX, float baseZ, uint16_t angle, int32_t mirror, float a, float b, float c,
                             float out[2]);
void     phsCelebOffsetFromActor(SceneActor *actor, float a, float b, float c, float out[2]);
uint32_t phsCelebFlagsGet(SceneActor *actor);
uint16_t phsCelebMoveMotionGet(SceneActor *actor);
uint8_t  phsCelebMoveKindGet(SceneActor *actor);
uint8_t  phsCelebPhaseGet(SceneActor *actor);
int32_t  phsCelebIsSpecialMove(SceneActor *actor);
void     phsCelebMirrorStore(SceneActor *actor, uint8_t v);
uint16_t phsCelebPickMoveMotion(SceneActor *actor);
uint8_t  phsCelebMoveKindOf(uint16_t motion);
uint16_t phsCelebMoveSpeedOf(SceneActor *actor);
int32_t  phsCelebPreferredFoot(SceneActor *actor);
uint32_t phsCelebHeightGap(SceneActor *a, SceneActor *b);
int32_t  phsCelebOffsetFromActorTest(SceneActor *actor, float a, float b, float out[2]);
void     phsCelebOffsetFromAnchor(SceneActor *actor, SceneActor *mirrorSource, float a, float b, float c,
                                  float out[2]);
// The world point of a motion's root at a frame, in MatchState's shared
// scratch point (contactPointX/Y/Z).
void     phsCelebRootAt(SceneActor *actor, uint16_t motionId, float frame, uint16_t heading, uint8_t mirror,
                        int32_t modelScale);
// Sample s of a motion's root track; writes the clip's track kind.
void     phsCelebRootTrack(uint16_t motionId, int32_t s, uint8_t *trackKind, int16_t out[3]);
uint32_t phsCelebPathBuild(SceneActor *actor);
void     phsCelebPathFollow(SceneActor *actor, uint16_t heading, float frame, float frames, int32_t n);
void     phsCelebPathAim(SceneActor *actor, uint16_t heading, float frame, int32_t n, float stopDistance,
                         float frames);
void     phsCelebMoveKindSet(SceneActor *actor, uint8_t k);
uint8_t  phsCelebMoveKindUp(SceneActor *actor);
int32_t  phsCelebActionSet(SceneActor *actor, int32_t m);       // -1 picks one, 0 clears
int32_t  phsCelebStopMotionSet(SceneActor *actor, int32_t m);   // -1 picks one
void     phsCelebFlagBitSet(SceneActor *actor, uint32_t bit, int32_t on);
void     phsCelebBehaviourSet(SceneActor *actor, uint8_t kind, int32_t action, uint8_t repeat, int32_t stop,
                              uint32_t flags);

// ---------------------------------------------------------------------------
// Skip mask, kick contact, extra scene actors.

void     phsSkipMaskAll();
void     phsSkipMaskScorer();
uint32_t phsSkipPressed();
int32_t  phsKickContactReached(const PlayerObject *player);
void     phsExtraActorCreate(int32_t i);
void     phsExtraActorDisable(int32_t i);
PhsExtraActor *phsExtraActorGet(int32_t i);
void     phsExtraActorSetMotion(PhsExtraActor *record, uint16_t motion, float frame);
void     phsExtraActorStep(PhsExtraActor *record);
int32_t  phsExtraTurnSpread(int32_t from, const PhsExtraActor *record, int32_t to, int32_t degrees);

// ---------------------------------------------------------------------------
// Script-record frame tests (the substitution scene's looping callback).

struct PhsScriptRecord {
    uint16_t motionId;
    uint8_t  loopCount;
    float    rate;
    float    time;
};
int32_t phsRecordAtFrame(const PhsScriptRecord *record, float frame);
int32_t phsRecordAtEnd(const PhsScriptRecord *record);

// ---------------------------------------------------------------------------
// The goal phase and the celebration.

void    phsPhaseGoal();
void    phsCelebrationState(PlayerObject *player);
void    phsCelebSpotSet();
int32_t phsCelebKeeperLanded(PlayerObject *player);
void    phsCelebHoldSet(uint16_t motionId);
void    phsCelebHoldAdd(uint16_t motionId);
void    phsCelebHoldTick();
uint8_t phsCelebZoneCode(SceneActor *actor);
uint8_t phsCelebZoneClass(SceneActor *actor);
uint8_t phsCelebZoneClassDepth(SceneActor *actor);
void    phsCelebScorerGeometryUpdate(SceneActor *actor);
void    phsCelebGoalFrameGuard(SceneActor *actor);
int32_t phsCelebPostBump(SceneActor *actor);
// A celebration sub-state handler; null for a code that has none (the actor
// then only runs the frame around it).
typedef void (*PhsCelebHandler)(SceneActor *actor);
PhsCelebHandler phsCelebHandlerGet(int32_t subState);
// The pre-step of the actor's sub-state (its AI target, sometimes a new
// sub-state) that the frame runs before the handler; none for most codes.
void phsCelebPreStep(SceneActor *actor);
// Frames any actor spent in a sub-state (other than the entry code 0)
// without a handler since the counter was last cleared; a routine that
// sends an actor to such a code shows here.
uint32_t phsCelebNoHandlerFrames();
void     phsCelebNoHandlerFramesClear();
