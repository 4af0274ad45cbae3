// The computer managers' profile table.  Its rows are content
// (data/match/manager_profiles.txt), compiled in by the build.
#include "prg/data/db_manager.h"

static const uint8_t s_profiles[DB_MANAGER_PROFILE_ROWS][DB_MANAGER_PROFILE_BYTES] = {
#include "manager_profiles.inc"
};

// The teams a user builds or edits have no manager of their own: every one
// gets this even-handed row.
static const uint8_t s_userTeam[DB_MANAGER_PROFILE_BYTES] = {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0};
static const uint8_t s_none[DB_MANAGER_PROFILE_BYTES] = {};

const uint8_t *dbManagerProfile(int teamId)
{
    if (teamId == 209 || teamId == 210 || teamId == 289 || teamId == 290)
        return s_userTeam;
    if (teamId < 0 || teamId >= DB_MANAGER_PROFILE_ROWS)
        return s_none;
    return s_profiles[teamId];
}
