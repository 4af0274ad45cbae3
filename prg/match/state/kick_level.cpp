// The team's attacking level as the kicking checks read it.
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"

// The attacking level 0-4 of his team, which the team tactics raise and
// lower (2 at the match start).
int32_t actTeamLevelOf(const PlayerObject *player) { return matchState.pressMode[player->team & 1]; }
