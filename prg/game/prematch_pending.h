// What the pre-match scene calls of subsystems not in the tree yet, each
// answered by a stand-in in prematch_pending.cpp (listed with what replaces
// it in match_standins.cpp).
#pragma once

#include <cstdint>

// Front end: one frame of its pre-match screen (2 while it runs, 0 start,
// 1 back): the stand-in lowers the cover the front end left up, then
// answers "start".  Its match assets by step
// (0 fonts and flag banks, 1 both teams' kit textures, 2 the fonts
// unloaded, 3 the kit slots released) are held back (scnMatchAssetsHeld).
int32_t fePreMatchScreenStep();
// Network play: the team-plan session of a network match (1 when closed);
// never reached while no session runs.
int32_t scnNetTeamPlanStep();
// The front end's match assets (fonts, flag banks, kits), held back: see
// the held list in prg/game/match_standins.cpp.
void    scnMatchAssetsHeld(int32_t step);
