// What the pre-match scene calls of subsystems not in the tree yet, each
// answered by a stand-in in prematch_pending.cpp (listed with what replaces
// it in match_standins.cpp).
#pragma once

#include <cstdint>

// Front end: one frame of its pre-match screen (2 while it runs, 0 start,
// 1 back): the stand-in lowers the cover the front end left up, then
// answers "start".
int32_t fePreMatchScreenStep();
// Entrance ceremony: the line-ups applied to the match records; the
// players' textures acquired a step a call (1 after a full round): done at
// once, the match's loading does both.
void    scnApplyLineups();
int32_t scnAcquirePlayerTextures(int32_t background);
// Network play: the team-plan session of a network match (1 when closed);
// never reached while no session runs.
int32_t scnNetTeamPlanStep();
