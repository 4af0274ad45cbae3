// Player actions the come-out try calls that are not built yet: the motion
// pick by the ball's height and the test that the keeper stands in the
// ball's line.  Each stand-in notes its call in the stand-in recorder; the
// issue that builds the action deletes its stand-in (gk_comeout_pending.cpp).
#pragma once

#include <cstdint>

struct PlayerObject;

// actPickMotionByHeight: the low motion, or the high one for a ball at height y.
int32_t gkPickMotionByHeight(PlayerObject *player, float y, int32_t low, int32_t high);
// actPlayerInBallLine: 1 when the player stands in the ball's line.
int32_t gkPlayerInBallLine(PlayerObject *player, int32_t mode);
