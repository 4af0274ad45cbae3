// The celebration's queue and group poses and the scorer's performances:
// the sub-state handlers of kinds 2, 10-13, the solo performances and the
// performances with a partner, and the small operations they share.
#pragma once

#include <cstdint>

#include "prg/scenes/celebration/celeb_follow.h"
#include "prg/scenes/celebration/celeb_local.h"

// ---------------------------------------------------------------------------
// Shared operations of the performances.

void    phsCelebSkipPerformance(SceneActor *actor);
int32_t phsCelebIsRestMotion(uint16_t motionId);
void    phsCelebSoloAim(SceneActor *actor);
void    phsCelebCarryBall(SceneActor *actor);
void    phsCelebMatchMoveKind(SceneActor *leader, SceneActor *follower);
void    phsCelebMoveKindForDistance(int32_t n, SceneActor *actor, uint8_t kind);
void    phsCelebAnchorsFromMotion(int32_t frame, SceneActor *actor);
void    phsCelebLeadTarget(SceneActor *actor, float x, float z, float px, float pz, int32_t extra);
void    phsCelebNearestSlotLead(SceneActor *actor, float x, float z, uint16_t heading, int32_t count);

// ---------------------------------------------------------------------------
// Queue and group poses.

int32_t phsCelebQueueReach();
void    phsCelebQueueRecall(SceneActor *actor, int32_t reach);
void    phsCelebQueueStepAside(SceneActor *actor);
void    phsCelebPlaceForMotion(SceneActor *actor, int32_t n, int32_t fromFrame, int32_t toFrame);
void    phsCelebPlaceForMotionAt(float frame, float startFrame, SceneActor *actor, int32_t n, int32_t mode);
int32_t phsCelebKind2CanJoin(SceneActor *actor);
int32_t phsCelebKind2MateMotion(SceneActor *actor);

// The handler of a sub-state of the queue and group poses and of the
// performances (null for any other code).
PhsCelebHandler phsCelebQueueHandler(int32_t sub);
PhsCelebHandler phsCelebGroupHandler(int32_t sub);
PhsCelebHandler phsCelebSoloHandler(int32_t sub);
PhsCelebHandler phsCelebSoloKindsHandler(int32_t sub);
PhsCelebHandler phsCelebPartnerHandler(int32_t sub);

// The x of the place behind the goal line of the match's venue (0: none).
uint32_t phsCelebVenueLineX();
PhsCelebHandler phsCelebPerformHandler(int32_t sub);

// Tests delay the style set's load by a number of frames (0: loads at once;
// the game sets none).
void    phsCelebStyleLoadDelaySet(int32_t frames);
int32_t phsCelebStyleLoadDelay();
// Counts the delayed load down; loads the set into its bank when it is due.
void    phsCelebStyleLoadTick();

