// What the team-plan screens call of panels, screens and services that are
// not in the tree yet, each with its neutral answer (listed in
// prg/game/match_standins.cpp with what replaces it).
#pragma once

#include <cstdint>

struct TeamPlan;
struct TeamPlanRecord;
struct TeamSquadPlan;
struct TeamPlanWork;

// Network play's callback list.
int32_t tpNetCallbackAddPending(int32_t (*fn)());
void    tpNetCallbackCancelPending(int32_t handle);

