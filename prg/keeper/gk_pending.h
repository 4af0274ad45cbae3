// The strike plan as the save choice asks it: the keeper's save tests call it
// through this stand-in until the built plan's refusals (a save laid out
// toward his own goal for a ball that passes him early) are settled against
// the keeper's tests.  The stand-in notes its call in the stand-in recorder
// and accepts every motion.
#pragma once

#include <cstdint>

struct PlayerObject;

// actPlanStrikeMotion: 1 when the strike plan accepts the motion.
int32_t gkPlanStrikeMotion(PlayerObject *keeper, uint16_t motion, int32_t facing, int32_t speed, int32_t n);
