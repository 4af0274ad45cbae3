// What the pre-match scene calls of subsystems not in the tree yet, each
// answered by a stand-in in prematch_pending.cpp (listed with what replaces
// it in match_standins.cpp).
#pragma once

#include <cstdint>

// Network play: the team-plan session of a network match (1 when closed);
// never reached while no session runs.
int32_t scnNetTeamPlanStep();
