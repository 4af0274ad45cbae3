// Stand-ins of what the venue reads of subsystems not in the tree yet (see
// vn_pending.h and prg/game/match_standins.cpp).
#include "prg/venue/vn_pending.h"

int32_t scnNetIsActivePending() { return 0; }
int32_t scnCompetitionKindPending() { return 0; }
int32_t scnTrainingVariantPending() { return 0; }
int32_t scnBroadcastFlagPending() { return 0; }
float scnReplayEventXPending() { return 0.0f; }
