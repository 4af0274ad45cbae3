// What the pre-match scene calls of subsystems not in the tree yet, each
// answered by a stand-in in prematch_pending.cpp (listed with what replaces
// it in match_standins.cpp).
#pragma once

#include <cstdint>

// Front end: its match assets by step
// (0 fonts and flag banks, 1 both teams' kit textures, 2 the fonts
// unloaded, 3 the kit slots released) are held back (scnMatchAssetsHeld).
// Network play: the team-plan session of a network match (1 when closed);
// never reached while no session runs.
int32_t scnNetTeamPlanStep();
// The front end's match assets (fonts, flag banks, kits), held back: see
// the held list in prg/game/match_standins.cpp.
void    scnMatchAssetsHeld(int32_t step);
