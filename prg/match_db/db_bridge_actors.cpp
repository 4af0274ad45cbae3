// The active strategy and the line-up of each team copied into its actors.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/people/pads.h"
#include "prg/match_db/db_bridge.h"
#include "prg/motion/actor.h"


static const TeamStrategySlot &activeSlot(int team)
{
    const TeamTactics &t = g_teamTactics[team];
    return t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
}

void dbApplyTeamPlanToActors()
{
    for (int team = 0; team < 2; team++) {
        const TeamStrategySlot &s = activeSlot(team);
        for (int i = 0; i < 11; i++) {
            PlayerObject *p = &motPlayers[mtTeamFirstId(team) + i];
            p->positionCode = s.posCode[i];
            std::memcpy(p->tacticSettings, s.instr[i], sizeof p->tacticSettings);
            p->tacticPosition = s.setting[i];
        }
        // The plan grid is 0-48 deep; the team AI reads depth on 0-64.
        for (int j = 0; j < 10; j++) {
            int depth = s.posX[j] > 48 ? 48 : s.posX[j];
            g_formationDepthCode[team][j] = uint8_t(depth * 64 / 48);
            g_formationWidthCode[team][j] = s.posZ[j] > 104 ? 104 : s.posZ[j];
        }
    }
}

int mtSideOrderRebuild(int team)
{
    if (team != 0 && team != 1)
        return -1;
    const TeamSheet &sh = g_teamSheet[team];
    const TeamStrategySlot &s = activeSlot(team);
    int changed = 0;
    for (int i = 0; i < 11; i++) {
        int m = sh.lineup[i];
        if (m >= 32)
            continue;   // a broken line-up entry leaves the actor as he is
        PlayerObject *p = &motPlayers[mtTeamFirstId(team) + i];
        uint16_t id = g_matchSquadIds[team][m];
        if (p->squadSlot != m || p->dbPlayerId != id)
            changed++;
        p->squadSlot = uint8_t(m);
        p->dbPlayerId = id;
        p->positionCode = s.posCode[i];
    }
    return changed;
}
