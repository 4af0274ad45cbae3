// Stand-ins of the on-ball AI's unbuilt parts (see stand_ai.h): the working
// plans 3-9, 14 and 15, and the take-on direction of plan 4.
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/stand_ai.h"
#include "prg/ai/team/team.h"
#include "prg/match/act/act.h"

// A stand-in plan shoots or passes when a shot or pass attempt says so,
// else carries the ball toward the goal he attacks, and hands back to plan
// 0 after 2 s.  The long-ball plan releases the kick to its receiver.
// Bit 8 of the plan parameter marks a running timer (the plan switches keep
// only the low byte, so a new plan starts a new timer).
static void standPlan(PlayerObject *player)
{
    int32_t code = player->aiWork[0];
    aiCalls.plan[code >= 0 && code < CPU_PLANS ? code : 0] += 1;
    if (code == 14) {
        int32_t r = player->aiWork[2];
        if (r >= 1 && r <= 22 && cpuIsTeamMate(player, r)) {
            cpuKickStart(player, r, 0, 0x20);
            return;
        }
    }
    if (!(player->aiWork[1] & 0x100)) {
        player->aiWork[1] |= 0x100;
        player->aiWork[5] = actFramesForSpeed(120);
    } else if (player->aiWork[5] <= 0) {
        cpuPlanSet(player, 0);
        return;
    }
    if (cpuTryShot(player) || cpuTryPassOptions(player, 0))
        return;
    aiInputSetDirection(player, player->attackGoalAngle, 0);
}

void cpuStandPlansInstall()
{
    for (int code = 1; code < CPU_PLANS; code++)
        if (!cpuPlanTable[code])
            cpuPlanTable[code] = standPlan;
}

// Replaced by plan 4's take-on direction: until then the direction the
// caller left in holderInputAngle stands.
void cpuTakeOnDirection(PlayerObject *) {}
