// The match sides seen from the database: side colours, the substitution
// work copy with its formation bytes, and one team on both sides.
#include <gtest/gtest.h>

#include <cstring>

#include "data_fixture.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

namespace {

void setUpSheetSide(int side, int team)
{
    matchSetup.teamId[side] = uint16_t(team);
    for (int s = 0; s < 32; s++)
        g_matchSquadIds[side][s] = uint16_t(dbSquadPlayerId(team, s, 0));
    std::memset(&g_teamSheet[side], 0, sizeof g_teamSheet[side]);
    std::memset(&g_teamTactics[side], 0, sizeof g_teamTactics[side]);
    ASSERT_TRUE(dbTeamPlanImport(side, &dbTeamPlanRecord(team)->body, 2));
}

}  // namespace

TEST(MatchSide, ColoursFollowTheSidesTeam)
{
    testData();
    setUpSheetSide(0, 70);
    setUpSheetSide(1, 12);
    ASSERT_NE(dbTeamColours(70), dbTeamColours(12));   // so a swap of sides shows
    EXPECT_EQ(dbMatchSideColours(0), dbTeamColours(70));
    EXPECT_EQ(dbMatchSideColours(1), dbTeamColours(12));
    EXPECT_EQ(dbMatchSideColours(2), 0);
    EXPECT_EQ(dbMatchSideColours(-1), 0);
}

TEST(MatchSide, SheetWorkCopyAndFormationBytes)
{
    testData();
    setUpSheetSide(1, 70);
    DbSheetWork w;
    std::memset(&w, 0xee, sizeof w);
    ASSERT_TRUE(dbTeamSheetLoad(&w, 1));
    EXPECT_EQ(std::memcmp(w.lineup, g_teamSheet[1].lineup, 32), 0);
    for (int m = 0; m < 32; m++) {
        int id = g_matchSquadIds[1][m];
        EXPECT_EQ(w.present[m], !dbPlayerIsEmpty(id)) << m;
        EXPECT_EQ(w.shirt[m], w.present[m] ? dbSquadPlayerChecked(70, m) : 0xff) << m;
    }
    // The summary counts the lines of the eleven from the active roles.
    const TeamStrategySlot &s = g_teamTactics[1].slots[g_teamTactics[1].activeSlot];
    int count[4] = {}, depth[4] = {};
    for (int p = 1; p < 11; p++) {
        count[dbPositionLine(s.posCode[p])]++;
        depth[dbPositionLine(s.posCode[p])] += s.posX[p - 1];
    }
    dbFormationSummary(&w);
    EXPECT_EQ(w.formation[0] + w.formation[1] + w.formation[2], 10);
    EXPECT_EQ(w.formation[0], count[1]);
    EXPECT_EQ(w.formation[1], count[2]);
    EXPECT_EQ(w.formation[2], count[3]);
    EXPECT_EQ(w.formation[3], depth[1] / count[1]);
    int front = count[3] ? 3 : 2;
    EXPECT_EQ(w.formation[4], depth[front] / count[front]);
    ASSERT_TRUE(dbFormationBytesStore(&w, 1));
    EXPECT_EQ(std::memcmp(g_teamSheet[1].formation, w.formation, 5), 0);

    // A starter who left without a substitute (an empty squad entry now)
    // no longer counts; a broken line-up entry is skipped, not read.
    int gone = w.lineup[1];
    w.present[gone] = 0;
    w.lineup[2] = 77;
    dbFormationSummary(&w);
    EXPECT_EQ(w.formation[0] + w.formation[1] + w.formation[2], 8);

    EXPECT_EQ(dbTeamSheetLoad(&w, 2), 0);
    EXPECT_EQ(dbTeamSheetLoad(nullptr, 0), 0);
    EXPECT_EQ(dbFormationBytesStore(&w, -1), 0);
    dbFormationSummary(nullptr);
}

TEST(MatchSide, SameTeamOnBothSidesGetsSideZerosSquad)
{
    testData();
    setUpSheetSide(0, 70);
    setUpSheetSide(1, 12);
    EXPECT_EQ(dbAutoLineupSameTeam(), 0);   // two teams: nothing changes
    EXPECT_EQ(g_matchSquadIds[1][0], dbSquadPlayerId(12, 0, 0));

    setUpSheetSide(1, 70);
    std::memset(g_matchSquadIds[1], 0, sizeof g_matchSquadIds[1]);
    std::memset(g_teamSheet[1].lineup, 0, 32);
    ASSERT_EQ(dbAutoLineupSameTeam(), 1);
    EXPECT_EQ(std::memcmp(g_matchSquadIds[1], g_matchSquadIds[0], sizeof g_matchSquadIds[0]), 0);
    EXPECT_TRUE(dbLineupIsPermutation(g_teamSheet[1].lineup));
    const TeamStrategySlot &s = g_teamTactics[1].slots[g_teamTactics[1].activeSlot];
    for (int p = 0; p < 11; p++) {
        int m = g_teamSheet[1].lineup[p];
        EXPECT_FALSE(dbPlayerIsEmpty(g_matchSquadIds[1][m])) << p;
        EXPECT_GT(dbPositionFit(dbPlayerAttrBlock(g_matchSquadIds[1][m]), s.posCode[p]), 0) << p;
    }
    // Takers and captain are among the eleven.
    auto starts = [](int m) {
        for (int p = 0; p < 11; p++)
            if (g_teamSheet[1].lineup[p] == m)
                return true;
        return false;
    };
    for (int k = 0; k < 5; k++)
        EXPECT_TRUE(starts(g_teamSheet[1].setPieceTakers[k])) << k;
    EXPECT_TRUE(starts(g_teamSheet[1].captainSlot));
}
