// Ball path prediction.
//
// The prediction runs the ball step on BallObject.scratch, frame by frame:
// it records the next 224 frames in the prediction arrays, or searches for
// the first frame at which the ball lands, drops below a height or reaches
// the goal line's plane.  The scratch ball is shared: a caller reads it right
// after its own call.
#pragma once

#include <cstdint>

// Fills entries 0..n-1 of the six arrays from the real ball (n above 224
// counts as 224; n <= 0 does nothing).
void ballPredictPath(int32_t n);
// Advances the scratch ball by n frames in one step (0 counts as 1), from
// wherever it stands; writes no array.
void ballPredictFrames(int32_t n);
// Returns a frame count and leaves that frame in the scratch ball.  height is
// a y level (negative above the ground) or 0 for the landing.  Mode 1 steps
// up to 512 frames (rewriting entries 1-223 of the position arrays); the
// other modes read the arrays of the last ballPredictPath: mode 2 ignores the
// first 48 entries, mode 3 takes the first entry below the height even while
// the ball rises (with height 0: the second landing).  At most 224 from the
// arrays, 512 from mode 1: use ballPredIndex before indexing with it.
int32_t ballPredictUntil(int32_t height, int32_t mode);
