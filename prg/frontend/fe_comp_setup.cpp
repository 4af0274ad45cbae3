// The league's and the career's fresh work record, and the tests' reset of
// the three competition settings panels.
#include "prg/career/career_work.h"
#include "prg/frontend/fe_comp_settings.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_hooks.h"

namespace {

enum : int32_t { DB_TEAM_FIRST = 64, DB_TEAMS = 138 };

}  // namespace

void feCompetitionSetupReset()
{
    carClearWork();
    for (int32_t i = 0; i < DB_TEAMS; i++)
        g_feSetupHooks.careerInitTeamRecord(DB_TEAM_FIRST + i, i);
}

void feCompSettingsResetAll()
{
    feLeagueSettingsResetAll();
    feCupSettingsResetAll();
    feCareerSettingsResetAll();
}
