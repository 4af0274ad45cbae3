// Routines of the player action states that the chooser after kicks calls
// before their layer lands.  The held-ball kick of the action states
// replaces this one: delete this file then.
#include "prg/match/act/act_kick.h"
#include "prg/match/act/act_loco.h"

// Replaced by the held-ball kick: the holder plays on as the push-on does.
void actHeldBallKick(PlayerObject *player) { actKeeperHoldStep(player, 1); }
