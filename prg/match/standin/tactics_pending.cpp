// Stand-ins for the team tactics' settings that the player actions read
// and no record keeps yet; each names what replaces it.
#include "prg/match/strike/act_kick.h"

// The team's tackling setting of the computer's slide decision: replaced by
// the tactics record's byte once one is kept and written.  None is, so every
// team tackles as its players' abilities say (1).
int32_t actTeamTacklingByte(int32_t) { return 1; }
