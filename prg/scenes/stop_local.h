// Shared parts of the stoppage scenes: the offside scene (phase 23) and its
// players (state 81), the watching players of state 71 with their dead-ball
// reactions and offside appeals, and the corner-taker scene (phase 26).
#pragma once

#include <cstdint>

#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"

// Phase and top-state slots.
void phsPhase23();
void phsTopState81(PlayerObject *player);
void phsTopState71(PlayerObject *player);
void phsPhaseCornerScene();

// The offside player (the scene's main actor; 255 counts as actor 1).
PlayerObject *phsOffsidePlayer();
// The assistant's touchline z for an offside at x: 8985, or -8985 below 0.
float phsAssistantZ(float offsideX);

// ---------------------------------------------------------------------------
// State 71: the watching players.

// Sub-state handlers (the table lives with phsTopState71).
void phsWatchStart(SceneActor *a);
void phsWatchActionEnd(SceneActor *a);
void phsWatchRunOut(SceneActor *a);
void phsWatchStroll(SceneActor *a);
void phsWatchCount(SceneActor *a);
void phsWatchSideStep(SceneActor *a);
void phsWatchStandUp(SceneActor *a);
void phsWatchTurnEnd(SceneActor *a);
void phsWatchOffPitch(SceneActor *a);
void phsWatchJog(SceneActor *a);
void phsWatchStop(SceneActor *a);
void phsOffsideAppealRun(SceneActor *a);
void phsOffsideAppealStop(SceneActor *a);
void phsOffsideAppealGesture(SceneActor *a);
void phsOffsideAppealRunGesture(SceneActor *a);
void phsOffsideReact(SceneActor *a);
void phsCornerTakerCarry(SceneActor *a);

// Per-frame checks around the sub-state handler.
void phsWatchLookAtThrower(SceneActor *a);
void phsWatchBoardsCheck(SceneActor *a);
void phsWatchCloseUpCheck(SceneActor *a);
void phsWatchPostPush(PlayerObject *p);

// Shared routines.
int32_t phsLateMinutes();
void    phsHeadingAwayFromEdges(PlayerObject *p);
int32_t phsCountWatchersByTag(int32_t tag, int32_t who);
int32_t phsCountWatchersBySub(int32_t sub, int32_t who);
int32_t phsCloseUpEligible(SceneActor *a, int32_t draw);
void    phsCloseUpStart(SceneActor *a);
int32_t phsMissReaction(SceneActor *a);
// A player lying in 564 or 801 starts getting up (1), else 0.
int32_t phsLyingGetUp(PlayerObject *p);
// The player leaves the watching state for the action states' resume.
void    phsWatchLeave(PlayerObject *p);

// Dead-ball reactions (the choice of sub-state 0 by the phase).
int32_t phsDeadBallThrowIn(SceneActor *a);
int32_t phsDeadBallCorner(SceneActor *a);
int32_t phsDeadBallGoalKick(SceneActor *a);
int32_t phsDeadBallReact(SceneActor *a);
int32_t phsTeamMateRetreat(SceneActor *a);
int32_t phsKeeperReact(int32_t mode, SceneActor *a);
int32_t phsIsResting(const PlayerObject *p);
// The restart target of the dead-ball reactions into the AI target.
void    phsRestartTarget(PlayerObject *p);

// Offside appeals and reactions.
void    phsOffsideAppealStart();
int32_t phsOffsideReactStart(SceneActor *a);

// The corner-taker scene.
void phsCornerTakerPlace(SceneActor *a);
void phsCornerCamera(SceneActor *a);
// 1 when the corner at (x, z) plays the taker's scene for a taker with the
// given side bit: the bit set on the corners where x and z share a sign,
// clear on the others.
int32_t phsCornerScenePlays(float x, float z, int32_t sideBit);
