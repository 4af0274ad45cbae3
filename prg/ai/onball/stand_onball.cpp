// Stand-ins of the on-ball AI's unbuilt parts (see stand_ai.h): the plan
// table's unbuilt entries, the arrival decision, tricks, calls for the
// ball, key-player weights, the dribble decision and the pass grades.
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/stand_ai.h"
#include "prg/ai/team/team.h"

// Plan 0 steers at the goal he attacks.
static void standPlanChoose(PlayerObject *player)
{
    aiCalls.plan[0] += 1;
    aiInputSetDirection(player, player->attackGoalAngle, 0);
}

// Every other plan hands back to plan 0.
static void standPlan(PlayerObject *player)
{
    int32_t code = player->aiWork[0];
    aiCalls.plan[code >= 0 && code < CPU_PLANS ? code : 0] += 1;
    cpuPlanSet(player, 0);
}

void cpuStandPlansInstall()
{
    if (!cpuPlanTable[0])
        cpuPlanTable[0] = standPlanChoose;
    for (int code = 1; code < CPU_PLANS; code++)
        if (!cpuPlanTable[code])
            cpuPlanTable[code] = standPlan;
}

int32_t cpuArrivalDecide(PlayerObject *) { return 0; }
void    cpuTrickRun(PlayerObject *, int32_t) {}
void    cpuPlanAnswerCall(PlayerObject *) {}
int32_t cpuDribbleDecide(PlayerObject *, int32_t) { return 0; }
