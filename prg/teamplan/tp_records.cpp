// Stored plans and a match side: applying a team's plan, exporting the
// side's plan, and the set-up step that starts every side from its plan.
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"

uint8_t tpPlanApplied[2];

void tpPlanAppliedClear() { tpPlanApplied[0] = tpPlanApplied[1] = 0; }

void tpMarkingKeep(const TeamStrategySlot slots[3], TpMarking *m)
{
    for (int s = 0; s < 3; s++) {
        std::memcpy(m->kind[s], slots[s].markKind, 11);
        std::memcpy(m->target[s], slots[s].markTarget, 11);
    }
}

void tpMarkingRestore(TeamStrategySlot slots[3], const TpMarking *m)
{
    for (int s = 0; s < 3; s++) {
        std::memcpy(slots[s].markKind, m->kind[s], 11);
        std::memcpy(slots[s].markTarget, m->target[s], 11);
    }
}

enum : uint8_t { MARK_NONE = 1, MARK_NO_TARGET = 255 };

void tpMarkingNeutral(TeamStrategySlot slots[3])
{
    for (int s = 0; s < 3; s++) {
        std::memset(slots[s].markKind, MARK_NONE, 11);
        std::memset(slots[s].markTarget, MARK_NO_TARGET, 11);
    }
}

void tpPlanSlotsNeutral(TeamPlanRecord *rec)
{
    if (rec)
        tpMarkingNeutral(rec->body.slots);
}

void tpPlanRecordFromMatch(int32_t side, TeamPlanRecord *rec)
{
    if (!tpValidSide(side) || !rec)
        return;
    rec->teamId = uint16_t(dbUserTeamSource(matchSetup.teamId[side]));
    dbTeamPlanExport(side, &rec->body);
}

// The import mode of each application mode: line-up, takers and captain
// with the line-up mended against the squad (1), taken as they are (2), or
// the strategies only (0).
static int importMode(int32_t mode)
{
    if (mode == TP_APPLY_OWN || mode == TP_APPLY_STORED)
        return 1;
    return mode == TP_APPLY_SCENE ? 2 : 0;
}

int32_t tpApplyPlanToMatch(int32_t side, const TeamPlanRecord *rec, int32_t mode)
{
    if (!tpValidSide(side) || !rec || rec->teamId == TP_NEUTRAL_TEAM)
        return 0;
    TeamTactics &t = g_teamTactics[side];
    TpMarking kept;
    tpMarkingKeep(t.slots, &kept);
    dbTeamPlanImport(side, &rec->body, importMode(mode));
    if (mode == TP_APPLY_OWN)
        tpPlanApplied[side] = 1;
    else
        tpMarkingRestore(t.slots, &kept);
    aiApplyTeamTactics(side);
    return 1;
}

void tpMatchSetupPlans()
{
    for (int32_t side = 0; side < 2; side++) {
        int team = matchSetup.teamId[side];
        // The set-up leaves the tactics cleared: the match's marking is
        // "none" until the match flow gives it one, and a stored plan keeps it.
        tpMarkingNeutral(g_teamTactics[side].slots);
        static TeamPlanRecord fromDb;
        const TeamPlanRecord *rec = dbTeamPlanRecord(team);
        if (!rec) {
            tpPlanRecordFromDb(&fromDb, team);
            rec = &fromDb;
        }
        // A team the plans do not know gets the neutral plan, which is never
        // applied as a plan: its line-up and formation still give the side
        // an eleven.
        if (!tpApplyPlanToMatch(side, rec, TP_APPLY_STORED))
            dbTeamPlanImport(side, &rec->body, 1);
    }
}
