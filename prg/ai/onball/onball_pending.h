// Services of the player actions that the on-ball decisions read and the
// action-state branch builds; onball_pending.cpp answers for them until
// then (the merge deletes both files).
#pragma once

#include <cstdint>

struct PlayerObject;

// The curve amount of his kick: the shot aims that far beside the goal
// centre.
int32_t actCurveAmount(const PlayerObject *player);
// 1 when his technique carries a trick (flag or high skills, else a draw).
int32_t actTechniqueCheck(const PlayerObject *player);
// 1 when his current motion is one of the ball-holding motions.
int32_t actMotionInHoldSet(const PlayerObject *player);
