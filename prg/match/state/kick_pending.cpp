// Routines the kicking checks call under their own names.  The stumble
// after a front tackle is the body-contact layer's front fall.
#include "prg/match/act/act_body.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_kick.h"

// The stumble of a front tackle: the front fall (state 20, motion 831).
void actStumble(PlayerObject *player) { actTackledFromFront(player); }

// The attacking level 0-4 of his team, which the team tactics raise and
// lower (2 at the match start).
int32_t actTeamLevelOf(const PlayerObject *player) { return matchState.pressMode[player->team & 1]; }
