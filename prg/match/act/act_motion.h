// Motion helpers of the action code.  They start and test clips on the
// player's motion instance and, in debug builds, assert that the id has a
// clip and that a frame waited for lies inside the clip: a state that
// waits for a frame its clip never reaches would stay in its sub-state for
// ever.  An id that trips them is mended in the motion catalogue, not here.
#pragma once

#include <cstdint>

struct PlayerObject;

// motStart on the player's instance.
void    actMotStart(PlayerObject *player, uint16_t id, float frame);
// motBlendToFlip on the player's instance.
void    actMotBlendToFlip(PlayerObject *player, uint16_t id, float frame, int32_t blend);
// 1 once the playing clip's time has reached frame count - back.
int32_t actMotReachedEndLess(const PlayerObject *player, int32_t back);
// The playing clip's frame count (clip frames).
int32_t actMotFrameCount(const PlayerObject *player);
