// The ceremony show's preload of a shot's motions: the shot's style set
// (its motion file plus the show type's variant) is read into the staging
// bank ahead of the shot and made the generic-motion style set when the
// shot starts.  The game installs it as the show's preload service.
#pragma once

#include <cstdint>

// 1 when both are in (staged, or committed when `commit`); 0 while a load
// waits for the loader.  `propData` names the shot's prop animation data
// (0 none).
int32_t gameShowPreloadMotions(uint32_t motionFile, uint32_t propData, int32_t commit);
