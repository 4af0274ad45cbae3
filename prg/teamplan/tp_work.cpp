// The work record and the stored formats: loading a stored plan into a
// side's work record (following players who moved in the squad since it
// was saved), writing it back as a stored plan or as the network peer's
// squad plan, and the set-piece takers and captain.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"

constexpr int32_t CUSTOM_PLAN_TEAM = 210;   // the plan of a user team made from scratch

// Squad indices whose player is not the one the record remembers there.
static void followMovedPlayers(TeamPlanWork *w, const TeamPlanRecord *rec)
{
    TeamPlanBody &b = w->match.body;
    bool moved[TP_SQUAD];
    for (int i = 0; i < TP_SQUAD; i++)
        moved[i] = rec->body.playerIds[i] != 0 && rec->body.playerIds[i] != w->playerIds[i];
    for (int p = 0; p < TP_SQUAD; p++) {
        uint8_t si = b.lineup[p];
        if (si >= TP_SQUAD || !moved[si])
            continue;
        uint16_t want = rec->body.playerIds[si];
        for (int q = 0; q < TP_SQUAD; q++) {
            uint8_t sj = b.lineup[q];
            if (q == p || sj >= TP_SQUAD || w->excluded[sj] || !moved[sj] || w->playerIds[sj] != want)
                continue;
            b.lineup[p] = sj;
            b.lineup[q] = si;
            moved[sj] = false;
            break;
        }
    }
}

static void lineupRepair(TeamPlanWork *w, int32_t mode)
{
    TeamPlanBody &b = w->match.body;
    DbLineupRequest r = {};
    std::memcpy(r.order, b.lineup, TP_SQUAD);
    for (int m = 0; m < TP_SQUAD; m++) {
        r.available[m] = (mode == 1 || mode == 2) ? w->available[m] : 1;
        r.excluded[m] = w->excluded[m];
        r.injured[m] = w->statusIcon[m] == TP_ICON_INJURY_LIGHT || w->statusIcon[m] == TP_ICON_INJURY_SERIOUS;
        r.restricted[m] = w->restricted[m];
        r.block[m] = w->playerIds[m] ? dbPlayerAttrBlock(w->playerIds[m]) : nullptr;
    }
    std::memcpy(r.roles, b.slots[0].posCode, TP_ELEVEN);
    // The repair's count bounds squad indices, and every squad index may
    // hold a player (club squads have 32): who exists and may play comes
    // from the availability and exclusion bytes, not from how many line-up
    // positions the screens let the user choose (selectableCount).
    r.squadCount = TP_SQUAD;
    r.restrictedLimit = w->restrictedLimit;
    dbLineupRepair(&r);
    std::memcpy(b.lineup, r.order, TP_SQUAD);
}

// The database's taker rule over the first eleven (a current taker who
// still plays keeps the job) and its best-player rule for the captain.
static void takersFill(const TeamPlanWork *w, const uint8_t plays[TP_SQUAD], DbTakerRequest *r)
{
    const TeamPlanBody &b = w->match.body;
    std::memcpy(r->order, b.lineup, TP_SQUAD);
    std::memcpy(r->plays, plays, TP_SQUAD);
    for (int m = 0; m < TP_SQUAD; m++)
        r->block[m] = w->playerIds[m] ? dbPlayerAttrBlock(w->playerIds[m]) : nullptr;
    std::memcpy(r->takers, b.takers, 5);
    dbTakersRecompute(r);
}

void tpWorkFromRecord(TeamPlanWork *w, const TeamPlanRecord *rec, int32_t mode, int32_t keepMarking)
{
    if (!w || !rec)
        return;
    TeamPlanBody &b = w->match.body;
    uint8_t order[TP_SQUAD];
    std::memcpy(order, b.lineup, TP_SQUAD);
    TpMarking marking;
    tpMarkingKeep(b.slots, &marking);
    b = rec->body;
    if (mode == 0)
        std::memcpy(b.lineup, order, TP_SQUAD);
    if (!keepMarking)
        tpMarkingRestore(b.slots, &marking);
    if (rec->teamId == w->teamId)
        followMovedPlayers(w, rec);
    std::memcpy(b.playerIds, w->playerIds, sizeof b.playerIds);
    if (mode == 1 || mode == 2)
        lineupRepair(w, mode);
    uint8_t plays[TP_SQUAD];
    for (int m = 0; m < TP_SQUAD; m++)
        plays[m] = (mode == 1 || mode == 2) ? (w->available[m] && !w->excluded[m]) : !w->excluded[m];
    DbTakerRequest r = {};
    takersFill(w, plays, &r);
    std::memcpy(b.takers, r.takers, 5);
    b.captain = r.captain;
}

void tpTakersRecompute(TeamPlanWork *w)
{
    if (!w)
        return;
    DbTakerRequest r = {};
    takersFill(w, w->available, &r);
    std::memcpy(w->match.body.takers, r.takers, 5);
}

void tpTakersCaptainRecompute(TeamPlanWork *w)
{
    if (!w)
        return;
    DbTakerRequest r = {};
    takersFill(w, w->available, &r);
    std::memcpy(w->match.body.takers, r.takers, 5);
    w->match.body.captain = r.captain;
}

void tpWorkToRecord(const TeamPlanWork *w, TeamPlanRecord *rec)
{
    if (!w || !rec)
        return;
    rec->body = w->match.body;
    tpRecordCodeSet(rec, w->nameSource);
    rec->teamId = tpIsUserTeam(w->nameSource) ? TP_USER_PLAN_TEAM : w->teamId;
}

void tpWorkToSquadPlan(const TeamPlanWork *w, TeamSquadPlan *plan)
{
    if (!w || !plan)
        return;
    std::memset(plan, 0, sizeof *plan);
    plan->body = w->match.body;
    plan->kicker1 = tpElevenPosition(w->match.body.lineup, w->match.kicker1);
    plan->kicker2 = tpElevenPosition(w->match.body.lineup, w->match.kicker2);
    std::memcpy(plan->subs, w->match.subs, sizeof plan->subs);
    plan->subCount = w->match.subCount;
}

void tpWorkLoadRecord(TeamPlanWork *w, const TeamPlanRecord *rec, uint32_t modeFlags)
{
    if (!w || !rec)
        return;
    w->teamId = rec->teamId;
    tpWorkFromRecord(w, rec, tpKind(modeFlags) > 1 ? 0 : 2, 1);
}

void tpOwnPlanLoad(int32_t team, TeamPlanRecord *rec)
{
    if (!rec)
        return;
    int32_t from = team;
    if (tpIsUserTeam(team))
        from = dbUserTeamIsCustom(team) ? CUSTOM_PLAN_TEAM : dbUserTeamSource(team);
    if (const TeamPlanRecord *stored = dbTeamPlanRecord(from))
        *rec = *stored;
    else
        tpPlanRecordFromDb(rec, from);
}

void tpRecordCodeSet(TeamPlanRecord *rec, int32_t team)
{
    std::memset(rec->code, 0, sizeof rec->code);
    if (const char *code = dbTeamName(team, 2))
        std::memcpy(rec->code, code, strnlen(code, sizeof rec->code));
    rec->zero = 0;
}
