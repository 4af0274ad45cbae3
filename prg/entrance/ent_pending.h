// What the entrance calls of subsystems not in the tree yet, each answered
// by a stand-in in ent_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

// Information panels over the entrance: the competition's caption set
// (started, built), the panel manager (start, frame, close all) and the
// panels of a cut (on or off).  No panel is drawn.
void    scnCaptionSetStart();
int32_t scnCaptionSetBuilt();
void    scnPanelsInit();
void    scnPanelsRun();
void    scnPanelsShutdown();
void    scnCutPanels(int32_t on);
void    scnCutPanelMidway();
