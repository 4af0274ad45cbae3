// Stand-ins for the operations of goal_scene_pending.h: each does nothing or
// reports nothing happening (no featured actor).  Without the
// camera director its mode-19 shot counts as having reached its second
// variant at once, so the scenes that wait on it go on.
#include "prg/scenes/goal_scene_pending.h"

#include "prg/match/core/records.h"
#include "prg/scenes/phases.h"

void    phsPeriodEndExpression(PlayerObject *, int32_t) {}
int32_t camIsMode19Variant2() { return 1; }
uint8_t camFeaturedActor() { return 255; }
void    mtReqProfilePanelShow(uint8_t) {}

