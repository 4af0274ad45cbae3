// Neighbour services the holding, throwing and foot states call that are not
// built yet: the pass helpers and the support runs of the player action
// states, and three player actions (the aimed contact at the ball, the body
// knock and the settle after a motion).  Each stand-in notes its call in the
// stand-in recorder and gives a plain answer; the issue that builds the
// service deletes its stand-in here (gk_hold_pending.cpp).
#pragma once

#include <cstdint>

struct PlayerObject;

// actPassLift: the lift of a pass over distance d at base height h.
int32_t gkPassLift(PlayerObject *player, int32_t d, int32_t h);
// actPassAim: the direction of a pass to the target for distance d.
int32_t gkPassAim(PlayerObject *player, PlayerObject *target, int32_t d);
// actPassSpeed: the speed of a pass to the target along dir.
int32_t gkPassSpeed(PlayerObject *player, PlayerObject *target, int32_t dir, int32_t spin, int32_t arc, int32_t cap,
                    int32_t top, int32_t far, int32_t d, int32_t frames);
// actSupportRunsStep: the team-mates' runs while the keeper holds the ball.
void    gkSupportRunsStep(PlayerObject *keeper);
// actAimContactAtBall: lays the contact motion onto the ball.
// actStandFacing: brakes, turns in place toward the angle and blends into
// the stance motion; 1 once he stands facing it.
int32_t gkStandFacing(PlayerObject *player, int32_t angle, uint16_t motion);
// The ball's bounce count since its last kick (the ball model keeps none yet).
int32_t gkBallBounceCount(PlayerObject *asker);
// actSettleAfterMotion: blends into the standing motion once a motion ends.
