// Routines of the player actions' body-contact layer that the kicking
// checks call before that layer lands.  The body-contact layer replaces both
// (actTackleImpact, and actStumble under its own name for the stumble after
// a front tackle): delete this file then.
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_kick.h"

// Replaced by actTackleImpact: the victim is knocked, as by a body contact.
void actTackleImpact(PlayerObject *attacker, PlayerObject *victim, int32_t) { actKnockByBody(attacker, victim, 1); }
// Replaced by the stumble of a front tackle (state 20 with motion 831): the
// player stumbles in state 16.
void actStumble(PlayerObject *player)
{
    stb::enter(player, 16, 0);
    motBlendSelf(player->motion.get(), 10);
}

// Replaced by the team levels and orders of the player actions (the team's
// attacking level 0-4): the middle level.
int32_t actTeamLevelOf(const PlayerObject *) { return 2; }
