// The working plan-forcing hook of the test builds.  Its record is test
// state, not match state: the match never arms it, so the snapshot and the
// hash leave it out.
#include "prg/ai/onball/onball.h"
#include "prg/ai/onball/plan_force.h"
#include "prg/motion/actor.h"

namespace {

struct PlanForce {
    int32_t armed, code, param;
    uint8_t forcedId;
};
PlanForce s_force;

}  // namespace

void cpuPlanForce(int32_t code, int32_t param)
{
    bool valid = code >= 0 && code < CPU_PLANS;
    s_force = PlanForce{valid ? 1 : 0, code, param, 0};
}

int32_t cpuPlanForceTake(PlayerObject *player)
{
    if (!s_force.armed)
        return 0;
    s_force.armed = 0;
    s_force.forcedId = player->id;
    cpuPlanSetWithParam(player, s_force.code, s_force.param);
    return 1;
}

uint8_t cpuPlanForcedId() { return s_force.forcedId; }
