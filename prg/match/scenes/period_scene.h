// The players at the end of a period (top state 46): the set-up the
// period-end phase asks for and the per-frame state.
#pragma once

#include <cstdint>

#include "prg/match/scenes/phases.h"
#include "prg/motion/actor.h"

// Set-up, once a period has ended and its kind is known: the teams' moods,
// the style set of the mood and the scene's length (also the phase's wait).
void phsPeriodEndSceneSetUp();
void phsPeriodEndMoodSet();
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
