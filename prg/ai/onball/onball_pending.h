// Services of the player actions that the on-ball decisions read and the
// action states will build; onball_pending.cpp answers for them until
// then.
#pragma once

#include <cstdint>

struct PlayerObject;

// 1 when his technique carries a trick (flag or high skills, else a draw).
int32_t actTechniqueCheck(const PlayerObject *player);
// 1 when his current motion is one of the ball-holding motions.
int32_t actMotionInHoldSet(const PlayerObject *player);
