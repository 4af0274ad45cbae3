// The attract demonstration of the entrance: a fixture of the demo table
// played through the ceremony until its rest step, then the demonstration
// cycle goes on.
#include "prg/entrance/entrance.h"
#include "prg/entrance/ent_work.h"

#include "fs/loader.h"
#include "prg/data/fixture.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"

namespace {

enum : uint8_t { DEMO_PREPARE = 0, DEMO_RUN, DEMO_FINISH };
enum : int32_t { STEP_REST = 6, DEMO_OPTION = 4 };

uint8_t s_demoStep;
int32_t s_demoCount;

void fixture()
{
    const uint8_t *row = sysDemoFixtureRow(s_demoCount++);
    matchSetup.teamId[0] = row[0];
    matchSetup.teamId[1] = row[2];
    matchSetup.stadium = row[4];
    matchSetup.timeOfDay = row[5];
    matchSetup.weather = row[6];
}

}  // namespace

int32_t sysDemoEntrance()
{
    switch (s_demoStep) {
    case DEMO_PREPARE:
        if (!fsLoadAllIdle())
            return 0;
        fixture();
        scnSetupLineups();
        mtMatchOptionSet(DEMO_OPTION);
        scnEntranceStepsClear();
        scnEntranceStart(ENT_KIND_AUTO, ENT_LIGHT_BY_VENUE);
        s_demoStep = DEMO_RUN;
        return 0;
    case DEMO_RUN:
        scnEntranceStep();
        if (scnEntranceStepGet() == STEP_REST)
            s_demoStep = DEMO_FINISH;
        return 0;
    default:
        scnEntranceStepsClear();
        mtMatchOptionSet(0);
        s_demoStep = DEMO_PREPARE;
        return 1;
    }
}
