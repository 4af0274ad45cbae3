// The team-plan screens' stand-ins for what is not in the tree yet (see
// tps_pending.h); listed in prg/game/match_standins.cpp.
#include "prg/teamplan/screen/tps_pending.h"

#include <cstring>

#include "prg/teamplan/screen/tps_local.h"

// No network session: no callback is registered, nothing is sent or received.
int32_t tpNetCallbackAddPending(int32_t (*)()) { return -1; }
void tpNetCallbackCancelPending(int32_t) {}
void tpChangeBuildPending(const TeamPlan *, uint8_t out[TP_CHANGE_BYTES]) { std::memset(out, 0, TP_CHANGE_BYTES); }
void tpChangeSendPending(const uint8_t *, int32_t, int32_t) {}
void tpRemoteChangeApplyPending(TeamPlan *) {}
void tpPlanRefreshRemotePending() {}
int32_t tpSquadPlanSendPending(const TeamSquadPlan *) { return 1; }
// The network done screen: the side counts as done.
int32_t tpScreenDoneNetPending(TeamPlan *) { return 1; }
