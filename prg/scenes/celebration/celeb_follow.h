// The celebration's bystanders, the scorer's opening run, the follow-up
// kinds (walk-back kind 0, pair pose kind 3), the one-partner kinds 4, 8 and
// 9 and the two-man poses of kinds 6, 5 and 1: their sub-state handlers and
// the operations they share.
#pragma once

#include <cstdint>

#include "prg/scenes/celebration/celeb_local.h"

struct MotionInstance;

// Small helpers shared by these files.
MotionInstance *phsCelebMot(SceneActor *actor);
// Plays the running motion on (steering and one step); 1 at its end.
int32_t phsCelebPlayOn(SceneActor *actor);
// The bearing from the actor to his home spot.
int32_t phsCelebHomeBearing(SceneActor *actor);
// 1 when the 16-bit turn from a to b goes past half a circle.
int32_t phsCelebTurnsLeft(int32_t from, int32_t to);
// Calls fn for each of the ten outfield actors of the scorer's side
// (ids 2-11 or 13-22).
typedef void (*PhsCelebMateFn)(SceneActor *actor);
void phsCelebForEachOutfield(PhsCelebMateFn fn);
// 1 for an actor in top state 51 whose motion plays.
int32_t phsCelebActive(const PlayerObject *player);
// A point ahead of the actor along a heading.
void phsCelebAhead(const PlayerObject *player, uint16_t heading, int32_t dist, float *x, float *z);
int32_t phsCelebOnPitch(float x, float z);
// The walk mode from the movement kind of the running motion (128 walk, else 135).
void phsCelebWalkModeFromMotion(SceneActor *actor);

// The scorer's heading plus or minus a slot angle (minus when his motion
// plays mirrored).
uint16_t phsCelebBesideScorer(uint16_t angle);
// The scorer takes the scene for a cued pose: trigger 2, camera hint 2,
// lock, the pair's mirror (and his heading along his move when asked), the
// pose motion and the path of its root.
void phsCelebScorerPoseStart(SceneActor *scorer, uint16_t pose, int32_t blend, int32_t alongMove);
// A team-mate starts his partner motion from his slot beside the scorer and
// follows its lead frames onto the path.  With alongMove his move direction
// turns to the new heading first; without it the path's move step and extra
// frame run along the direction he had.
void phsCelebPartnerStart(SceneActor *actor, uint16_t motion, int32_t slot, float frame, int32_t blend,
                          int32_t alongMove);

// Bystanders.
void phsCelebChase(SceneActor *actor);
void phsCelebRunOut(SceneActor *actor);
void phsCelebIdle(SceneActor *actor);
void phsCelebIdleGesture(SceneActor *actor);
void phsCelebToNearestStart(SceneActor *actor);
void phsCelebToNearestRun(SceneActor *actor);

// The scorer's opening run and the gathering.
int32_t phsCelebRunOffSyncPhase(uint16_t motion);
int32_t phsCelebRunOffMirror(SceneActor *actor, uint16_t motion);
int32_t phsCelebNearBoundary(SceneActor *actor);
void    phsCelebGatherMates(SceneActor *scorer);
void    phsCelebMarkMatesInArc(SceneActor *scorer, float x, float z, uint16_t heading, int32_t mirror);
void    phsCelebRunOff(SceneActor *actor);
void    phsCelebRunOffTurn(SceneActor *actor);
void    phsCelebRunOffStop(SceneActor *actor);
void    phsCelebGatherWait(SceneActor *actor);
void    phsCelebGatherWaitLoop(SceneActor *actor);

// Follow-ups: hand-over, kind switch, walk-back kind 0, pair pose kind 3.
void    phsCelebNextKindSet();
void    phsCelebHandOver(SceneActor *scorer);
void    phsCelebAfterPerformance(SceneActor *actor);
void    phsCelebRunOffAgain(SceneActor *actor);
void    phsCelebQueueReset();
void    phsCelebQueueRejoin();
void    phsCelebQueuePick(int32_t n);
int32_t phsCelebPartnersReady();
int32_t phsCelebPartnerMirror(SceneActor *actor);
int32_t phsCelebKind0MayJoin(SceneActor *actor);
int32_t phsCelebNearTouchline(SceneActor *actor);
void    phsCelebGhostRunHold(SceneActor *actor, uint16_t motion, float point[2], uint16_t *heading, float frame,
                             int32_t endFrame);
void    phsCelebPathForPair(SceneActor *scorer);
void    phsCelebArcMaskDraw();
void    phsCelebKind35Start(SceneActor *actor);
void    phsCelebAfterRun(SceneActor *actor);
void    phsCelebKind0TurnHome(SceneActor *actor);
void    phsCelebKind0Pause(SceneActor *actor);
void    phsCelebKind0Restart(SceneActor *actor);
void    phsCelebScorerWalkTrigger(SceneActor *actor);
void    phsCelebKind0MateWalk(SceneActor *actor);
void    phsCelebKind3Start(SceneActor *actor);
void    phsCelebKind3ScorerWait(SceneActor *actor);
void    phsCelebKind3Pose(SceneActor *actor);
void    phsCelebKind3Partner1Run(SceneActor *actor);
void    phsCelebKind3Partner1Pose(SceneActor *actor);
void    phsCelebKind3Partner2Run(SceneActor *actor);
void    phsCelebKind3PoseEnd(SceneActor *actor);
void    phsCelebMatePoseEnd(SceneActor *actor);
void    phsCelebKind3ScorerSettle(SceneActor *actor);
void    phsCelebKind3ScorerWalk(SceneActor *actor);
void    phsCelebScorerNextPart(SceneActor *actor);

// Kinds 4, 8 and 9: the scorer and one partner.
void phsCelebKind8Start(SceneActor *actor);
void phsCelebKind8ScorerRun(SceneActor *actor);
void phsCelebScorerPoseEnd(SceneActor *actor);
void phsCelebScorerPoseEnd2(SceneActor *actor);
// The end of the scorer's pose: lock off, switch of kind, chain on, walk
// mode from the new motion (blended in over 8 frames when asked).
void phsCelebScorerPoseFinish(SceneActor *actor, int32_t blend);
void phsCelebKind8MateJoin(SceneActor *actor);
void phsCelebKind9Start(SceneActor *actor);
void phsCelebKind9ScorerRun(SceneActor *actor);
void phsCelebKind9MateJoin(SceneActor *actor);
void phsCelebKind4Start(SceneActor *actor);
void phsCelebKind4ScorerRun(SceneActor *actor);
void phsCelebKind4MateJoin(SceneActor *actor);
void phsCelebKind4MatePlay(SceneActor *actor);

// Two-man poses: kinds 6, 5 and 1.
void    phsCelebMateSpeedMatch(SceneActor *actor);
int32_t phsCelebTurnHomeCode(SceneActor *actor);
void    phsCelebKind1ExitMotion(SceneActor *scorer);
void    phsCelebKind6Start(SceneActor *actor);
void    phsCelebKind6ScorerRun(SceneActor *actor);
void    phsCelebKind6MateJoin(SceneActor *actor);
void    phsCelebKind5Start(SceneActor *actor);
void    phsCelebKind5ScorerRun(SceneActor *actor);
void    phsCelebKind5MateJoin(SceneActor *actor);
void    phsCelebKind1Start(SceneActor *actor);
void    phsCelebKind1ScorerRun(SceneActor *actor);
void    phsCelebKind1ScorerPose(SceneActor *actor);
void    phsCelebKind1MateJoin(SceneActor *actor);
void    phsCelebKind1MateRun(SceneActor *actor);
