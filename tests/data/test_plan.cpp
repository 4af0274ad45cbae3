// Stored plans, export and import, automatic line-ups, repair and takers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "data_fixture.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

namespace {

// Side `side` set up for `team` from its stored plan, as a match would be.
void setUpSide(int side, int team)
{
    for (int s = 0; s < 32; s++)
        g_matchSquadIds[side][s] = uint16_t(dbSquadPlayerId(team, s, 0));
    // Both structures are cleared whole so that nothing from an earlier set-up can reach the
    // byte-for-byte comparisons made on them later. The tactic row and shoot-out order are filled
    // after this, or the clear would wipe them.
    std::memset(&g_teamSheet[side], 0, sizeof g_teamSheet[side]);
    std::memset(&g_teamTactics[side], 0, sizeof g_teamTactics[side]);
    std::memcpy(g_teamTactics[side].tacticRow, dbTacticRow(team)->b, 36);
    for (int p = 0; p < 32; p++)
        g_teamSheet[side].shootOutOrder[p] = uint8_t(31 - p);
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on with
    // a half-prepared side.
    ASSERT_TRUE(dbTeamPlanImport(side, &dbTeamPlanRecord(team)->body, 2));
}

DbLineupRequest squadRequest(int team)
{
    DbLineupRequest r = {};
    for (int m = 0; m < 32; m++) {
        r.order[m] = uint8_t(m);
        // Members past the end of the squad are marked available too, so this flag alone does not
        // keep them out of the eleven.
        r.available[m] = 1;
        r.block[m] = dbPlayerAttrBlock(dbSquadPlayerId(team, m, 0));
    }
    std::memcpy(r.roles, dbTeamPlanRecord(team)->body.slots[0].posCode, 11);
    r.squadCount = uint8_t(dbSquadSize(team));
    r.restrictedLimit = 255;
    return r;
}

}  // namespace

TEST(TeamPlan, BuilderGivesNeutralPlansForUnknownTeams)
{
    testData();
    TeamPlanRecord rec;
    for (int t : {204, 208, 211, 288, 291, -1}) {
        ASSERT_TRUE(tpPlanRecordFromDb(&rec, t));
        // An unknown id is not a failure: the builder still returns true and fills in a neutral
        // plan, marked by team id 0xffff and an empty code. Of the calls in this test, just the
        // one with a null target gives 0.
        EXPECT_EQ(rec.teamId, 0xffff) << t;
        EXPECT_EQ(rec.code[0], 0) << t;
        const uint8_t roles[11] = {0, 1, 7, 8, 9, 12, 20, 21, 24, 27, 31};
        EXPECT_EQ(std::memcmp(rec.body.slots[1].posCode, roles, 11), 0);
        EXPECT_EQ(rec.body.slots[2].attack, 2);
        EXPECT_EQ(rec.body.slots[0].markTarget[10], 255);
    }
    EXPECT_EQ(tpPlanRecordFromDb(nullptr, 5), 0);
}

TEST(TeamPlan, BuilderTakesTheTeamsTablesAndPlacesPlayablePlayers)
{
    testData();
    TeamPlanRecord rec;
    ASSERT_TRUE(tpPlanRecordFromDb(&rec, 70));
    EXPECT_EQ(rec.teamId, 70);
    EXPECT_EQ(std::string(rec.code, 3), dbTeamName(70, 2));
    const FormationRecord *f = dbFormationRecord(70, 0);
    const TeamLevelRow *l = dbTeamLevelRow(70);
    const TacticRow *tr = dbTacticRow(70);
    // The level row's byte order differs from the plan's taker order: taker 0 comes from byte 3
    // and taker 2 from byte 1, so the bytes can't be copied straight across.
    EXPECT_EQ(rec.body.takers[0], l->b[3]);
    EXPECT_EQ(rec.body.takers[2], l->b[1]);
    EXPECT_EQ(rec.body.captain, l->b[5]);
    EXPECT_EQ(std::memcmp(rec.body.buttons, &tr->b[12], 4), 0);
    EXPECT_EQ(std::memcmp(rec.body.slots[1].grades, &tr->b[31], 4), 0);
    for (int p = 0; p < 11; p++) {
        int role = rec.body.slots[0].posCode[p];
        // The formation record has no entry for the goalkeeper, so position p reads posCode[p -
        // 1], position 1 taking entry 0, and position 0 must be code 0.
        EXPECT_EQ(role, p ? f->posCode[p - 1] : 0);
        const PlayerAttrBlock *b = dbPlayerAttrBlock(dbSquadPlayerId(70, rec.body.lineup[p], 0));
        EXPECT_TRUE(dbPlayerCanPlayClass(b, dbPositionClass(role))) << "position " << p;
        // The formation names two instruction numbers per position, and the plan spreads them into
        // one flag per number. With instrA 3 and instrB 5, flags 3 and 5 read 1 and the rest of 1
        // to 8 read 0; index 0 is not checked.
        for (int k = 1; k < 9; k++)
            EXPECT_EQ(rec.body.slots[0].instr[p][k], k == f->instrA[p] || k == f->instrB[p]);
    }
}

TEST(TeamPlan, ExportThenImportLeavesTheSideUnchanged)
{
    testData();
    for (int side = 0; side < 2; side++) {
        setUpSide(side, side ? 150 : 70);
        g_teamTactics[side].activeSlot = 1;
        dbTacticsRefreshCurrent(&g_teamTactics[side]);
        // Trading a starter for a reserve moves the line-up away from the stored plan, so an
        // import that went back to that plan would fail the comparison.
        std::swap(g_teamSheet[side].lineup[4], g_teamSheet[side].lineup[20]);
        TeamSheet sheet = g_teamSheet[side];
        TeamTactics tactics = g_teamTactics[side];
        TeamPlanBody body;
        ASSERT_TRUE(dbTeamPlanExport(side, &body));
        EXPECT_EQ(std::memcmp(body.playerIds, g_matchSquadIds[side], 64), 0);
        ASSERT_TRUE(dbTeamPlanImport(side, &body, 2));
        EXPECT_EQ(std::memcmp(&sheet, &g_teamSheet[side], sizeof sheet), 0) << side;
        EXPECT_EQ(std::memcmp(&tactics, &g_teamTactics[side], sizeof tactics), 0) << side;
    }
    TeamPlanBody body = {};
    EXPECT_EQ(dbTeamPlanExport(2, &body), 0);
    EXPECT_EQ(dbTeamPlanImport(-1, &body, 2), 0);
    EXPECT_EQ(dbTeamPlanImport(0, nullptr, 2), 0);
}

TEST(TeamPlan, ImportModesAndBadBodies)
{
    testData();
    setUpSide(0, 70);
    TeamPlanBody body;
    dbTeamPlanExport(0, &body);
    std::swap(body.lineup[0], body.lineup[12]);   // a field player in goal

    // Mode 0 takes the strategies only.
    TeamSheet before = g_teamSheet[0];
    ASSERT_TRUE(dbTeamPlanImport(0, &body, 0));
    EXPECT_EQ(std::memcmp(&before, &g_teamSheet[0], sizeof before), 0);
    // Mode 2 takes the line-up as it is; mode 1 repairs it.
    ASSERT_TRUE(dbTeamPlanImport(0, &body, 2));
    EXPECT_EQ(g_teamSheet[0].lineup[0], body.lineup[0]);
    ASSERT_TRUE(dbTeamPlanImport(0, &body, 1));
    const PlayerAttrBlock *keeper = dbPlayerAttrBlock(g_matchSquadIds[0][g_teamSheet[0].lineup[0]]);
    EXPECT_EQ(dbPositionFit(keeper, 0), 9);
    EXPECT_TRUE(dbLineupIsPermutation(g_teamSheet[0].lineup));

    // Any bytes at all: everything lands in range.
    uint8_t junk[sizeof(TeamPlanBody)];
    // The bytes wrap at 256: 200, 237, then 274 - 256 = 18. As 37 is odd, 256 bytes in a row hold
    // each value once, so the fields meet values far outside their ranges.
    for (size_t i = 0; i < sizeof junk; i++)
        junk[i] = uint8_t(i * 37 + 200);
    TeamPlanBody bad;
    std::memcpy(&bad, junk, sizeof bad);
    ASSERT_TRUE(dbTeamPlanImport(0, &bad, 1));
    EXPECT_TRUE(dbLineupIsPermutation(g_teamSheet[0].lineup));
    for (int k = 0; k < 5; k++)
        EXPECT_TRUE(g_teamSheet[0].setPieceTakers[k] < 32 || g_teamSheet[0].setPieceTakers[k] == 255);
    for (const TeamStrategySlot &s : g_teamTactics[0].slots) {
        for (int i = 0; i < 10; i++) {
            EXPECT_LE(s.posX[i], 48);
            EXPECT_LE(s.posZ[i], 104);
            // posX and posZ cover the ten field players while posCode has the keeper at index 0,
            // hence i + 1. Code 0 is not accepted for a field player.
            EXPECT_GE(s.posCode[i + 1], 1);
            EXPECT_LE(s.posCode[i + 1], 33);
        }
        for (int i = 0; i < 11; i++)
            EXPECT_TRUE(s.markTarget[i] <= 10 || s.markTarget[i] == 255);
    }
}

TEST(Lineup, AutoPutsTheBestFitsInAndRepairKeepsWhoCanStillPlay)
{
    testData();
    DbLineupRequest r = squadRequest(70);
    dbLineupAuto(&r, 0);
    ASSERT_TRUE(dbLineupIsPermutation(r.order));
    // A fit of 6 is what a playable class in the same line scores, against 4 for one in another
    // line, so nobody starts away from his own line.
    for (int p = 0; p < 11; p++)
        EXPECT_GE(dbPositionFit(r.block[r.order[p]], r.roles[p]), 6) << p;

    // Two starters get hurt, one is excluded: only their places change.
    uint8_t before[32];
    std::memcpy(before, r.order, 32);
    // injured and excluded are indexed by squad member, not by position, so the position goes
    // through r.order first.
    r.injured[r.order[0]] = 1;
    r.injured[r.order[5]] = 1;
    r.excluded[r.order[9]] = 1;
    dbLineupRepair(&r);
    ASSERT_TRUE(dbLineupIsPermutation(r.order));
    for (int p = 0; p < 11; p++) {
        if (p == 0 || p == 5 || p == 9)
            EXPECT_NE(r.order[p], before[p]) << p;
        else
            EXPECT_EQ(r.order[p], before[p]) << p;
        EXPECT_FALSE(r.injured[r.order[p]] || r.excluded[r.order[p]]);
    }
    EXPECT_EQ(dbPositionFit(r.block[r.order[0]], 0), 9);   // the reserve keeper

    // A broken order is rebuilt; at most two restricted players start.
    DbLineupRequest q = squadRequest(70);
    // Thirty-two copies of member 3 make the order no permutation, so there is no old line-up to
    // keep.
    std::memset(q.order, 3, 32);
    for (int m = 0; m < 16; m++)
        q.restricted[m] = 1;
    q.restrictedLimit = 2;
    dbLineupRepair(&q);
    ASSERT_TRUE(dbLineupIsPermutation(q.order));
    int restricted = 0;
    for (int p = 0; p < 11; p++)
        restricted += q.restricted[q.order[p]];
    // Exactly 2, not just at most 2: the allowance is used up here instead of leaving restricted
    // members out altogether.
    EXPECT_EQ(restricted, 2);

    // A squad of 23: members 23-31 never start.
    DbLineupRequest n = squadRequest(5);
    dbLineupAuto(&n, 0);
    ASSERT_TRUE(dbLineupIsPermutation(n.order));
    for (int p = 0; p < 11; p++)
        EXPECT_LT(n.order[p], 23);
}

TEST(Lineup, TakersKeepTheirJobWhileTheyPlay)
{
    testData();
    DbLineupRequest l = squadRequest(70);
    dbLineupAuto(&l, 0);
    DbTakerRequest t = {};
    std::memcpy(t.order, l.order, 32);
    for (int m = 0; m < 32; m++) {
        t.plays[m] = 1;
        t.block[m] = l.block[m];
    }
    std::memset(t.takers, 255, 5);
    dbTakersRecompute(&t);
    for (int k = 0; k < 5; k++) {
        ASSERT_LT(t.takers[k], 32);
        bool starter = false;
        // Starting at position 1 means a goalkeeper among the takers would fail, whereas the
        // captain check below includes position 0.
        for (int p = 1; p < 11; p++)
            starter |= t.order[p] == t.takers[k];
        EXPECT_TRUE(starter) << k;
    }
    int best = -1;
    for (int p = 0; p < 11; p++)
        best = std::max(best, dbMeanAbility(t.block[t.order[p]]));
    EXPECT_EQ(dbMeanAbility(t.block[t.captain]), best);

    // A chosen taker who still plays keeps the job; a benched one loses it.
    t.takers[0] = t.order[7];
    t.takers[1] = t.order[15];
    dbTakersRecompute(&t);
    EXPECT_EQ(t.takers[0], t.order[7]);
    EXPECT_NE(t.takers[1], t.order[15]);
}

TEST(TeamPlan, EveryTeamCanBeSetUpForAMatch)
{
    testData();
    for (int team = 0; team < DB_TEAM_COUNT; team++) {
        int side = team & 1;
        for (int s = 0; s < 32; s++)
            g_matchSquadIds[side][s] = uint16_t(dbSquadPlayerId(team, s, 0));
        TeamPlanRecord plan;
        // The plan is built here, not read from storage, because some team ids have no stored
        // record. Odd teams go to side 1 and even ones to side 0, so both get used.
        ASSERT_TRUE(tpPlanRecordFromDb(&plan, team));
        ASSERT_TRUE(dbTeamPlanImport(side, &plan.body, 1));
        ASSERT_TRUE(dbLineupIsPermutation(g_teamSheet[side].lineup)) << team;
        // Fewer than eleven players can't fill the positions, so such a team has just its
        // permutation checked.
        if (dbSquadSize(team) < 11)
            continue;
        for (int p = 0; p < 11; p++) {
            int id = g_matchSquadIds[side][g_teamSheet[side].lineup[p]];
            EXPECT_FALSE(dbPlayerIsEmpty(id)) << "team " << team << " position " << p;
            EXPECT_GT(dbPositionFit(dbPlayerAttrBlock(id), g_teamTactics[side].currentPosCode[p]), 0)
                << "team " << team << " position " << p;
        }
        // The tactic row's key players belong to the squad.
        const TacticRow *tr = dbTacticRow(team);
        for (int k = 0; k < 3; k++) {
            // Ids are stored low byte first in bytes 16 to 21: 0x34 then 0x12 gives 0x1234. An id
            // of 0 is skipped as no key player.
            int id = tr->b[16 + 2 * k] | tr->b[17 + 2 * k] << 8;
            if (id && team != 209 && team < DB_USER_TEAM_A) {
                EXPECT_NE(dbSquadSlotOf(id, team), 0xff) << "team " << team << " key player " << k;
            }
        }
    }
}

TEST(TeamPlan, LineSortHandsCodesOutAcrossThePitchWithinEachClass)
{
    TeamStrategySlot s = {};
    // Players 2-11: full-backs 8/9, centre-backs 2/3, wide 15/19, centre 11/13, forwards 28/30.
    const uint8_t codes[11] = {0, 8, 2, 3, 9, 15, 11, 13, 19, 28, 30};
    const uint8_t z[10] = {16, 40, 64, 88, 14, 40, 64, 90, 38, 66};
    std::memcpy(s.posCode, codes, 11);
    std::memcpy(s.posZ, z, 10);
    dbFormationLineSort(&s);
    EXPECT_EQ(std::memcmp(s.posCode, codes, 11), 0);   // already in order

    // The two full-backs cross over, and a centre-back moves wide of the other.
    std::swap(s.posZ[0], s.posZ[3]);
    s.posZ[1] = 70;
    dbSlotRolesByPosition(&s);
    EXPECT_EQ(s.posCode[1], 9);
    EXPECT_EQ(s.posCode[4], 8);
    EXPECT_EQ(s.posCode[2], 3);
    EXPECT_EQ(s.posCode[3], 2);
    EXPECT_EQ(s.posCode[9], 28);   // untouched classes keep their codes
    EXPECT_EQ(s.posCode[0], 0);
}
