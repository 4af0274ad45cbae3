// The team-plan screens' stand-ins for what is not in the tree yet (see
// tps_pending.h); listed in prg/game/match_standins.cpp.
#include "prg/teamplan/screen/tps_pending.h"

#include "prg/teamplan/screen/tps_local.h"

// No callback is registered on network play's list.
int32_t tpNetCallbackAddPending(int32_t (*)()) { return -1; }
void tpNetCallbackCancelPending(int32_t) {}
