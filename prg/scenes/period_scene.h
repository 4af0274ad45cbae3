// The players at the end of a period (top state 46): the set-up the
// period-end phase asks for and the per-frame state.
#pragma once

#include <cstdint>

#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"

// Set-up, once a period has ended and its kind is known: the teams' moods;
// then, unless a shoot-out has just ended, the preparations: the style set
// of the mood and the scene's length (also the phase's wait).
void phsPeriodEndMoodSet();
void phsPeriodEndScenePrepare();
void phsPeriodEndMoodsForce(uint8_t mood0, uint8_t mood1, uint8_t aux);
void phsPeriodEndStyleLoad(uint8_t mood, int32_t team);
void phsPeriodEndDurationSet();

void phsTopState46(PlayerObject *player);
void phsTopState46Reset(SceneActor *a);

// A code the choice passes over.
typedef bool (*PhsBehaviourExcluded)(SceneActor *a, int32_t code);
// The behaviour of list kind 0-7 for the mood of the actor's team.
int32_t phsBehaviourPick(SceneActor *a, int32_t listKind, PhsBehaviourExcluded excluded);
void    phsPeriodEndSpot(SceneActor *a);
void    phsPeriodEndBoards(SceneActor *a);
// 1 when list kind 0-7 of the mood holds the code (with any weight).
int32_t phsBehaviourListHas(int32_t listKind, uint8_t mood, int32_t code);
// 1 when list kind 0-7 of the mood can give a code (an entry other than
// 255 with a weight).
int32_t phsBehaviourListOpen(int32_t listKind, uint8_t mood);

// Group scenes (sub-states 80-86), the coordinator of the instant groups
// and the avoidance of the groups by the players walking about.
struct PhsGroupSlot;
void     phsPeriodEndGroupSides(int32_t scene, uint8_t out[3]);
int32_t  phsGroupSlotFree();
uint16_t phsPeriodEndGroupMotion(int32_t slot, int32_t role);
int32_t  phsPeriodEndFeatureAllowed(int32_t frames, int32_t priority);
// The camera feature of a player (and a partner, or none) at a priority
// 1-3 for a number of frames, left for the period-end camera to take.
void     phsPeriodEndFeature(PlayerObject *player, PlayerObject *partner, int32_t priority, int32_t frames);
int32_t  phsPeriodEndGroupPlace(int32_t scene, PlayerObject *leader, PlayerObject *candidate, const float mark[2],
                                PhsGroupSlot *slot);
int32_t  phsPeriodEndGroupForm(PlayerObject *player, int32_t teamMode, int32_t scene);
int32_t  phsPeriodEndGroupInstant(PlayerObject *keeper, int32_t teamMode, int32_t scene);
int32_t  phsPeriodEndTryGroup(PlayerObject *player);
void     phsPeriodEndKeeperTryGroup(PlayerObject *keeper);
void     phsPeriodEndCoordinate();
void     phsPeriodEndLeaderTarget(SceneActor *a);
void     phsPeriodEndMemberTarget(SceneActor *a, int32_t k);
void     phsPeriodEndGroup(SceneActor *a);
void     phsPeriodEndGroupAvoid(SceneActor *a);
