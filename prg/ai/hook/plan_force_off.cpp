// The plan-forcing hook of the builds without tests: it never forces.
#include "prg/ai/onball/plan_force.h"

int32_t cpuPlanForceTake(PlayerObject *) { return 0; }
