// A test hook that forces a plan, with its parameter, on the next computer
// holder whose plan runs.  Test builds link the working hook
// (prg/ai/hook/plan_force.cpp); other builds link a back end that never
// forces anything (plan_force_off.cpp), so the game has no way to arm it.
#pragma once

#include <cstdint>

struct PlayerObject;

// Arms the hook (test builds only): the next holder the dispatcher runs a
// plan for switches to `code` with `param` first.  A code outside 0-15
// disarms it.
void    cpuPlanForce(int32_t code, int32_t param);
// The dispatcher's side: switches the holder when the hook is armed, then
// disarms it; 1 when it switched him.
int32_t cpuPlanForceTake(PlayerObject *player);
// The id of the last holder the hook switched, 0 none (test builds only).
uint8_t cpuPlanForcedId();
