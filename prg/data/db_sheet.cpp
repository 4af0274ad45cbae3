// The match sides' team records seen from the database: side team ids and
// colours, the substitution screens' work copy with its formation bytes,
// and the automatic line-up when both sides play the same team.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

MatchSetup matchSetup;

static bool validSide(int side) { return side == 0 || side == 1; }

int dbMatchSideColours(int side)
{
    return validSide(side) ? dbTeamColours(matchSetup.teamId[side]) : 0;
}

int dbTeamSheetLoad(DbSheetWork *w, int side)
{
    if (!w || !validSide(side))
        return 0;
    const TeamSheet &sh = g_teamSheet[side];
    const TeamTactics &t = g_teamTactics[side];
    const TeamStrategySlot &slot = t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
    int team = matchSetup.teamId[side];
    std::memcpy(w->formation, sh.formation, 5);
    std::memcpy(w->lineup, sh.lineup, 32);
    for (int m = 0; m < 32; m++) {
        int id = g_matchSquadIds[side][m];
        w->present[m] = !dbPlayerIsEmpty(id);
        // The shirt of the squad entry, as long as the entry still holds
        // the player the database has there.
        w->shirt[m] = (w->present[m] && dbSquadPlayerId(team, m, 0) == id) ? uint8_t(dbSquadPlayerChecked(team, m))
                                                                            : uint8_t(0xff);
    }
    std::memcpy(w->roles, slot.posCode, 11);
    w->depth[0] = 0;
    std::memcpy(w->depth + 1, slot.posX, 10);
    return 1;
}

void dbFormationSummary(DbSheetWork *w)
{
    if (!w)
        return;
    int count[4] = {}, depthSum[4] = {};
    for (int p = 1; p < 11; p++) {
        int m = w->lineup[p];
        if (m >= 32 || !w->present[m])
            continue;
        int line = dbPositionLine(w->roles[p]);
        count[line]++;
        depthSum[line] += w->depth[p];
    }
    int front = count[3] ? 3 : count[2] ? 2 : 1;
    w->formation[0] = uint8_t(count[1]);
    w->formation[1] = uint8_t(count[2]);
    w->formation[2] = uint8_t(count[3]);
    w->formation[3] = uint8_t(count[1] ? depthSum[1] / count[1] : 0);
    w->formation[4] = uint8_t(count[front] ? depthSum[front] / count[front] : 0);
}

int dbFormationBytesStore(const DbSheetWork *w, int side)
{
    if (!w || !validSide(side))
        return 0;
    std::memcpy(g_teamSheet[side].formation, w->formation, 5);
    return 1;
}

int dbAutoLineupSameTeam()
{
    if (matchSetup.teamId[0] != matchSetup.teamId[1])
        return 0;
    std::memcpy(g_matchSquadIds[1], g_matchSquadIds[0], sizeof g_matchSquadIds[1]);
    TeamTactics &t = g_teamTactics[1];
    if (t.activeSlot > 2)
        t.activeSlot = 0;
    DbLineupRequest r = {};
    DbTakerRequest tk = {};
    for (int m = 0; m < 32; m++) {
        int id = g_matchSquadIds[1][m];
        r.available[m] = tk.plays[m] = !dbPlayerIsEmpty(id);
        r.block[m] = tk.block[m] = dbPlayerAttrBlock(id);
    }
    std::memcpy(r.roles, t.slots[t.activeSlot].posCode, 11);
    r.squadCount = 32;
    r.restrictedLimit = 255;
    dbLineupAuto(&r, 0);
    TeamSheet &sh = g_teamSheet[1];
    std::memcpy(sh.lineup, r.order, 32);
    // The takers and captain named by squad index must be among the new
    // eleven: a current taker who still plays keeps the job.
    std::memcpy(tk.order, r.order, 32);
    dbTakersSheetToKinds(sh.setPieceTakers, tk.takers);
    dbTakersRecompute(&tk);
    dbTakersKindsToSheet(tk.takers, sh.setPieceTakers);
    sh.captainSlot = tk.captain;
    return 1;
}
