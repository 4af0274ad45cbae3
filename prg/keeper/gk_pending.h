// Routines the keeper's control step, decision and parry call that belong to
// keeper rules not built yet (the dive-or-jump choice, the parry away from
// goal) or to neighbours not built yet (the on-ball chooser, the
// reach-plan store, the approach step, the ball's rebound).  Each stand-in
// notes its call in the stand-in recorder and gives the neutral answer; the
// issue that builds a routine deletes its stand-in here.
#pragma once

#include <cstdint>

struct PlayerObject;

// Neighbours.
void    gkReachPlanStore(PlayerObject *keeper);                    // actTryIntercept + actStoreReachPlan
void    gkApproachStep(PlayerObject *keeper, int32_t angle, int32_t facing, int32_t speed, int32_t step);
// actPlanStrikeMotion: 1 when the strike plan accepts the motion.
int32_t gkPlanStrikeMotion(PlayerObject *keeper, uint16_t motion, int32_t facing, int32_t speed, int32_t n);
