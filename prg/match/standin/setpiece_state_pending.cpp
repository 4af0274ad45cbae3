// Routines of the shoot-out scene and the player actions that the penalty
// and the stoppage walk call before those land.  The shoot-out's kick reset
// replaces mtShootoutKickReset, the player actions' locomotion layer replaces
// actTurnWhileSlowing and actStopRollingBall: delete each body then, and this
// file when it is empty.
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"

// Replaced by the shoot-out scene's reset between kicks: nothing to reset.
// It is not the shoot-out driver's placement of every player before each
// kick, which the driver runs itself when it chooses the next taker; called
// here too it would set every player, the walking taker among them, back to
// the shoot-out's first sub-state, and this reset does nothing on a network
// client, which the placement does not ask.
void mtShootoutKickReset() {}

// Replaced by the locomotion layer's turn while slowing: the facing turns
// toward the angle by at most 1024 a frame.  The stand-and-face turn is not
// it: that one stops a player dead in the standing motion 540 and plays its
// own turn motion, where this caller steps his own motion and slows him by
// 1024 a frame.
void actTurnWhileSlowing(PlayerObject *player, int32_t angle)
{
    player->facing = stb::turn(player->facing, angle, 1024);
}
// Replaced by the locomotion layer's stop of a rolling ball: nothing, he
// walks on until the ball has slowed.
void actStopRollingBall(PlayerObject *, int32_t) {}
