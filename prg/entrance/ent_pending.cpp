// Stand-ins for what the entrance calls of subsystems not in the tree yet
// (see ent_pending.h and the list in prg/game/match_standins.cpp).
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"

// The information panels: nothing is shown, the caption set is built at
// once.
void    scnCaptionSetStart() {}
int32_t scnCaptionSetBuilt() { return 1; }
void    scnPanelsInit() {}
void    scnPanelsRun() {}
void    scnPanelsShutdown() {}
void    scnCutPanels(int32_t) {}
void    scnCutPanelMidway() {}

// The career engine: outside competition play every competition kind counts
// as 255, with no opening or last round.
EntranceCompetition scnEntranceCompetition() { return EntranceCompetition{255, 0, 0, 0, 255}; }
