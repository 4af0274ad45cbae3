// Shared parts of the shoot-out scenes: the waiting players (top state 73),
// the kick reactions, the walk back and the closing scene (top state 74).
#pragma once

#include <cstdint>

#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"

// Top-state slots and the phase's per-frame reaction director.
void phsTopState73(PlayerObject *player);
void phsTopState74(PlayerObject *player);
void phsShootoutAfterKick();

// The scene words of a player in the shoot-out scenes, kept in the scene
// fields of his record: frames in the scene, the scene bits, the chat
// partner and the waiting zone.
enum : int32_t {
    SO_FLAG_RESTING  = 0x01,
    SO_FLAG_WALK_OFF = 0x02,
    SO_FLAG_IN_SCENE = 0x04,
};
inline int32_t &soFrames(PlayerObject *p) { return p->keeper.sceneWord; }
inline int32_t &soFlags(PlayerObject *p) { return p->keeper.stateWork; }
inline uint8_t &soPartner(PlayerObject *p) { return p->keeper.throwTarget; }
inline uint8_t &soZone(PlayerObject *p) { return p->keeper.spotStage; }

// Small shared helpers.
int32_t  phsSoFps();
float    phsSoSideSign(const PlayerObject *p);
uint16_t phsSoBearing(const PlayerObject *p, float x, float z);
// The waiting scene's new idle pose (sub-state 1 or a standing 6).
void     phsShootoutStartIdle(SceneActor *a);
// The zone pick of a waiting player (its target into the AI target).
void     phsShootoutPickZone(SceneActor *a);

// The walk target of a kicker or keeper after a kick (AI target and target
// heading).
void    phsShootoutWalkTargetPick(PlayerObject *player);
// The kicker's reactions after a scored and a failed kick; 1 when one
// started (he is then in top state 74, sub-state 5).
int32_t phsShootoutKickerReactPick(PlayerObject *taker);
int32_t phsShootoutScoredCode(SceneActor *a, int32_t flag);
int32_t phsShootoutMissedCode(SceneActor *a, int32_t flag);

// The closing scene (top state 74 sub-states 0, 2, 3, 4 and 10).
void phsShootoutSetUp74(SceneActor *a);
void phsShootoutPerformStep(SceneActor *a);
void phsShootoutDecidingKickStep(SceneActor *a);
void phsShootoutKeeperPose(SceneActor *a);
void phsShootoutClosing(SceneActor *a);
