// Routines the keeper's steps and save choice call through stand-ins: the
// approach step (the players' run step is built, but with it a keeper
// rushing at a shot runs facing the ball and no longer takes the save he
// took, and the side volley of an attacker at a held pace is no longer
// entered; held until that is read) and the strike plan as the save choice
// asks it (the built plan's refusals, a save laid out toward his own goal
// for a ball that passes him early, are not settled against the keeper's
// tests yet).  Each stand-in notes its call in the stand-in recorder.
#pragma once

#include <cstdint>

struct PlayerObject;

// actRunStep: turns to the point and runs at the speed, capped at his top speed.
void    gkApproachStep(PlayerObject *keeper, int32_t angle, int32_t facing, int32_t speed, int32_t step);
// actPlanStrikeMotion: 1 when the strike plan accepts the motion.
int32_t gkPlanStrikeMotion(PlayerObject *keeper, uint16_t motion, int32_t facing, int32_t speed, int32_t n);
