// Stand-ins for the operations of goal_scene_pending.h: each does nothing.
#include "prg/scenes/goal_scene_pending.h"

#include "prg/match/core/records.h"
#include "prg/scenes/phases.h"

void    phsPeriodEndExpression(PlayerObject *, int32_t) {}

