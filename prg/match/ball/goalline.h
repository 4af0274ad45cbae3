// The ball's frame and the goal line.
//
// ballUpdate runs once per frame in every phase that keeps the ball alive:
// it keeps the frame-start copies, counts the touch and contact durations,
// steps the ball, offers it to the players, runs the goal frame and the
// boards and predicts the next 224 frames.  While the ball is in play
// (phase 1) the goal line decides when it has left the field: a goal (phase
// 7) with scorer, own goal and assist, a goal kick (9), a corner (4) or a
// throw-in (3), with the restart spot, the taker and the added time.
//
// Field lines (PitchUnits): the ball's edge is at the goal line when
// |x| = 13465 (the crossing plane); it is fully beyond at |x| > 13490; the
// goal mouth is |z| <= 939 and |y| <= 624 at the crossing point; the ball is
// over a touchline at |z| > 8754, and over the touchline with |x| >= 13489 it
// counts as over the goal line.
#pragma once

#include <cstdint>

#include "prg/match/present/goal_presentation.h"

void    ballUpdate();
// Phase 1 only (ballUpdate calls it).
void    mtGoalLineOutcome();
// Records the crossing point once per excursion beyond |x| = 13465; 1 when
// the ball is fully beyond a goal line.
int32_t ballGoalLineCross();
// 1 when the recorded crossing point lies in a goal mouth.
int32_t ballCrossedGoalMouth();
// The ball went out over a goal line (not into the goal): goal kick or corner.
void    mtGoalLineOutOfPlay();

// Id as an actor index: an id that names no player (255 for "nobody", 0 for
// the referee) is read as actor 1, so a rule that indexes a player never
// reads past the actors.
uint8_t mtPlayerIdOr1(uint8_t id);
// The ball's owner, or 0 when nobody owns it (0 and 255 both mean none).
uint8_t mtBallOwner();

// Operations of later parts of the match that the goal line calls; until
// each is built, play_pending.cpp stands in ("nothing pending").
void     mtTrainingSceneGoal();             // training scene: result flag and its restart
void     mtNetPhaseHandOver(uint8_t phase);         // network host: the phase goes to the network layer
void     mtNetRestartAnnounce();                    // network host: the restart to the client
