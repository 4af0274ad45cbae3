// The user teams' data job, run one step per frame by the club editor and
// the career before they copy a user team's squad.
#include <cstring>
#include <initializer_list>

#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

enum { JOB_TEAM_A, JOB_TEAM_B, JOB_PLANS, JOB_DONE };

static int s_jobStep = JOB_TEAM_A;

// Squad ids come from the saved option data: an id that names no player
// any more, or a player listed twice, would put a blank or a double on
// the pitch, so the place is emptied.
static void squadCheck(UserTeamRecord *u)
{
    if (!u)
        return;
    for (int m = 0; m < 32; m++) {
        bool bad = u->squad[m] != 0 && dbPlayerIsEmpty(u->squad[m]);
        for (int k = 0; k < m && !bad; k++)
            bad = u->squad[m] != 0 && u->squad[k] == u->squad[m];
        if (bad) {
            u->squad[m] = 0;
            u->numbers[m] = 0xff;
        }
    }
}

int dbTeamDataStep(int step)
{
    (void)step;   // the editor and the career run the same job
    switch (s_jobStep) {
    case JOB_TEAM_A:
        squadCheck(dbUserTeam(DB_USER_TEAM_A));
        break;
    case JOB_TEAM_B:
        squadCheck(dbUserTeam(DB_USER_TEAM_B));
        break;
    case JOB_PLANS:
        for (int team : {DB_USER_TEAM_A, DB_USER_TEAM_B})
            if (TeamPlanRecord *p = dbTeamPlanRecord(team))
                dbPlanBodySanitize(&p->body);
        break;
    default:
        s_jobStep = JOB_TEAM_A;
        return 1;
    }
    s_jobStep++;
    return 0;
}
