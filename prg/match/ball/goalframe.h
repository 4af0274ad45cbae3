// The ball against the goal frames, the corner-flag posts and the rear posts
// of the nets.  Posts and bar are hard: the ball is reflected with a loss of
// speed.  Both goals by symmetry: the tests work on |x| and |z| and put the
// signs back afterwards.
#pragma once

#include <cstdint>

// Tests the ball's move of this frame (previous -> current position, in 128
// sub-steps) and handles the first hit.  Nothing before |x| 13398 or while a
// goalkeeper holds the ball.
void ballGoalFrameCollide();
// Reflects a motion of speed S and direction D (Angle16) off a surface with
// outward normal N; the part of S above 12288 loses 30 percent and the
// normal part keeps 60 percent.  push: extra push along the normal in units
// of 1/160.
void ballReflect(int32_t normal, int32_t *speed, int32_t *direction, int32_t push);
// What a point of the ball's path meets: 1 post, 2 crossbar, 3 corner-flag
// post, 4 a net's rear post (only while contactSkip is 0), 0 nothing.
int32_t ballGoalFrameTest(const float p[3]);
// The common end of a post or bar hit.
void ballFrameHitFinish();
