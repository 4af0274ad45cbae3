// The ball and set-piece values the actor update reads: accessors over the
// ball object (actors_ball.cpp) and the free kick's prompt (set-piece
// context; actors_ball_pending.cpp until that record is built).
#pragma once

#include <cstdint>

enum : int32_t { MT_BALL_PRED_FRAMES = 224 };

float    mtBallX();
float    mtBallZ();
int32_t  mtBallDirection();         // Angle16 of travel
int32_t  mtBallGoalAngle();         // from the next predicted point to the goal attacked
// The same angle toward the goal that side (0/1) attacks, whoever touched last.
int32_t  mtBallGoalAngleFor(int32_t side);
int32_t  mtBallContactKind();
int32_t  mtBallKindCountdown();
float    mtBallVertSpeed();
// Predicted point k + 1 frames ahead (k 0-223, clamped).
void     mtBallPredPoint(int32_t k, float *x, float *y, float *z);
