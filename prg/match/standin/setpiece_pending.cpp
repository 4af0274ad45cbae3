// Stand-in for the team data's set-piece pass tendency, which the team
// record does not carry yet: a middling tendency.
#include "prg/match/restart/setpiece_local.h"

int32_t spSetPiecePassTendency(int32_t) { return 50; }
