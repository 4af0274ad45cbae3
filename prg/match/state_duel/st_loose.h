// Going for a loose ball: the interception and contest tests a player going
// for the ball runs against the opposing chaser, and the choice of how he
// runs to his reach point.
//
// The tests read and write the ball's prediction scratch (the reach point in
// BallObject scratch.posX/Y/Z and BallObject reachFrame): callers plan their
// own reach point there before they call, and read the answer from there.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"

// The state-27 views of the action block's scratch words: the greatest ball
// height (above the ground) at which he plays the ball, and the aim offset a
// controlled player adds to his reach point.
inline int32_t &actReachHeight(PlayerObject *p) { return p->act.word1; }
inline int32_t &actAimOffsetX(PlayerObject *p) { return p->act.word6; }
inline int32_t &actAimOffsetZ(PlayerObject *p) { return p->act.word7; }

// 1 when the scratch now holds a point that cuts off the opposing chaser
// (reachFrame set to the frames he has).  On 0 the scratch is the caller's
// again, or holds the point where the ball comes down within his own reach.
// allowStateChange lets a chaser of state 27 switch to state 1 or 22.
int32_t actTryIntercept(PlayerObject *player, int32_t allowStateChange);
// 1 when the scratch now holds the opposing chaser's reach point moved 32
// units along the player's line to the ball.
int32_t actContestOpponentReach(PlayerObject *player);
// The locomotion mode 0-4 of the run to the reach point (0 run to the ball
// point, 1 turn-limited free movement, 2 free movement, 3 fast run step,
// 4 run step).
int32_t actChaseMoveMode(PlayerObject *player, int32_t dist, int32_t speed, int32_t faceDir, int32_t runDir,
                         int32_t autoRun);
// 1 to take the freshly planned reach point, 0 to keep the old one; dir is
// the new plan's direction and shiftSq the squared distance between them.
int32_t actAcceptNewReachPoint(PlayerObject *player, int32_t dir, uint32_t shiftSq, float oldX, float oldZ,
                               float newX, float newZ);

// ---------------------------------------------------------------------------
// Around a first-time contact.

// The direction a first-time contact sends the ball.
int32_t actFirstTimeAim(PlayerObject *player);
// The aim corrected for a defender deep in his own half who faces his own
// goal: toward a touchline.
int32_t actClearanceAim(PlayerObject *player, int32_t aim);
// 1 when a player waiting for a first-time contact should give it up.
int32_t actFirstTimeGiveUp(PlayerObject *player);
// Starts a body challenge (state 12) on an opponent instead of playing the
// ball; kind 0-5 says on whom and along which direction.  1 when started.
int32_t actStartBodyChallenge(PlayerObject *player, int32_t kind);

// One frame of the run toward the point where a player waiting for a
// first-time contact can reach the ball; offX/offZ move that point.
void    actRunToReachPoint(PlayerObject *player, float offX, float offZ, int32_t reachMode);
