// Stand-ins for what the entrance calls of subsystems not in the tree yet
// (see ent_pending.h and the list in prg/game/match_standins.cpp).
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"

// The career engine: outside competition play every competition kind counts
// as 255, with no opening or last round.
EntranceCompetition entCompetitionAnswer{255, 0, 0, 0, 255};
EntranceCompetition scnEntranceCompetition() { return entCompetitionAnswer; }
