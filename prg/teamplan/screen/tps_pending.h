// What the team-plan screens call of panels, screens and services that are
// not in the tree yet, each with its neutral answer (listed in
// prg/game/match_standins.cpp with what replaces it).
#pragma once

#include <cstdint>

struct TeamPlan;
struct TeamPlanRecord;
struct TeamSquadPlan;
struct TeamPlanWork;

// Network play's callback list and the plan exchange with the peer.
int32_t tpNetCallbackAddPending(int32_t (*fn)());
void    tpNetCallbackCancelPending(int32_t handle);
enum : int32_t { TP_CHANGE_BYTES = 64 };
void    tpChangeBuildPending(const TeamPlan *p, uint8_t out[TP_CHANGE_BYTES]);
void    tpChangeSendPending(const uint8_t change[TP_CHANGE_BYTES], int32_t kind, int32_t reliable);
void    tpRemoteChangeApplyPending(TeamPlan *p);
void    tpPlanRefreshRemotePending();
int32_t tpSquadPlanSendPending(const TeamSquadPlan *plan);
int32_t tpScreenDoneNetPending(TeamPlan *p);

