// Stored plans and a match side: unknown teams, the application modes and
// the export of a side's plan.
#include <cstring>

#include "prg/data/db_logic.h"
#include "tests/teamplan/tp_fixture.h"

namespace {

TEST_F(TeamPlanTest, UnknownTeamsGiveTheNeutralPlanWhichIsNeverApplied)
{
    TeamSheet before = g_teamSheet[0];
    std::vector<int> ids;
    for (int t = 204; t <= 208; t++)
        ids.push_back(t);
    for (int t = 211; t <= 288; t++)
        ids.push_back(t);
    for (int t : ids) {
        TeamPlanRecord rec;
        std::memset(&rec, 0xAB, sizeof rec);
        ASSERT_TRUE(tpPlanRecordFromDb(&rec, t));
        EXPECT_EQ(rec.teamId, 0xFFFF) << t;
        EXPECT_EQ(rec.code[0] | rec.code[1] | rec.code[2] | rec.zero, 0) << t;
        EXPECT_EQ(tpApplyPlanToMatch(0, &rec, TP_APPLY_STORED), 0) << t;
    }
    EXPECT_EQ(std::memcmp(&before, &g_teamSheet[0], sizeof before), 0);

    TeamPlanRecord good = storedPlan(1);
    struct Case {
        int side;
        const TeamPlanRecord *rec;
        int want;
    };
    const Case cases[] = {{-1, &good, 0}, {2, &good, 0}, {0, nullptr, 0}, {1, &good, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(tpApplyPlanToMatch(c.side, c.rec, TP_APPLY_STORED), c.want) << c.side;
}

// Each mode on a plan whose marking, attack setting and line-up differ from
// the match's: squad index 31 (emptied) stands at position 5 of the plan, so
// a mended line-up moves him and an unmended one keeps him.
TEST_F(TeamPlanTest, ModesTakeTheLineupAndKeepOrTakeTheMarking)
{
    struct Case {
        int  mode;
        bool planMarking, flagged, lineupTaken, mended;
    };
    const Case cases[] = {
        {TP_APPLY_STRATEGIES, false, false, false, false},
        {TP_APPLY_OWN, true, true, true, true},
        {TP_APPLY_STORED, false, false, true, true},
        {TP_APPLY_SCENE, false, false, true, false},
    };
    for (const Case &c : cases) {
        SetUp();
        TeamTactics &t = g_teamTactics[0];
        for (int s = 0; s < 3; s++)
            for (int i = 0; i < 11; i++) {
                t.slots[s].markKind[i] = 2;
                t.slots[s].markTarget[i] = uint8_t((i + 1) % 11);
            }
        TeamPlanRecord plan = storedPlan(0);
        for (int s = 0; s < 3; s++) {
            plan.body.slots[s].attack = 3;
            for (int i = 0; i < 11; i++) {
                plan.body.slots[s].markKind[i] = 3;
                plan.body.slots[s].markTarget[i] = uint8_t(10 - i);
            }
        }
        std::memcpy(plan.body.lineup, g_teamSheet[0].lineup, 32);
        int at = sheetPosition(0, 31);
        ASSERT_GE(at, 11);
        std::swap(plan.body.lineup[5], plan.body.lineup[at]);
        g_matchSquadIds[0][31] = 0;
        uint8_t lineupBefore[32];
        std::memcpy(lineupBefore, g_teamSheet[0].lineup, 32);

        ASSERT_EQ(tpApplyPlanToMatch(0, &plan, c.mode), 1) << c.mode;
        for (int s = 0; s < 3; s++) {
            EXPECT_EQ(t.slots[s].attack, 3) << c.mode;
            for (int i = 0; i < 11; i++) {
                EXPECT_EQ(t.slots[s].markKind[i], c.planMarking ? 3 : 2) << c.mode << " slot " << s;
                EXPECT_EQ(t.slots[s].markTarget[i], c.planMarking ? 10 - i : (i + 1) % 11) << c.mode;
            }
        }
        EXPECT_EQ(tpPlanApplied[0], c.flagged ? 1 : 0) << c.mode;
        EXPECT_EQ(tpPlanApplied[1], 0);
        if (!c.lineupTaken)
            EXPECT_EQ(std::memcmp(lineupBefore, g_teamSheet[0].lineup, 32), 0) << c.mode;
        else
            EXPECT_EQ(g_teamSheet[0].lineup[5] == 31, !c.mended) << c.mode;
    }
    tpPlanAppliedClear();
    EXPECT_EQ(tpPlanApplied[0] | tpPlanApplied[1], 0);
}

// The career's neutral marking: every slot's eleven lose their marking and
// nothing else of the record changes.
// The neutral plan's flat formation, and a known team's plan from its
// database rows: strategy buttons from tactics entries 12-15, takers from
// six-value entries 3, 2, 1, 0, 4, the captain from entry 5, grades from
// tactics entries 31-34, and an instruction flag for each of a player's two
// instruction values.
TEST_F(TeamPlanTest, PlanFromTheDatabaseNeutralFormationAndTheTeamsRows)
{
    const uint8_t roles[11] = {0, 1, 7, 8, 9, 12, 20, 21, 24, 27, 31};
    const uint8_t x[10] = {9, 9, 11, 11, 18, 26, 26, 34, 43, 43};
    const uint8_t y[10] = {41, 63, 19, 85, 52, 29, 75, 52, 38, 66};
    TeamPlanRecord rec;
    ASSERT_TRUE(tpPlanRecordFromDb(&rec, 230));
    for (const TeamStrategySlot &s : rec.body.slots) {
        EXPECT_EQ(std::memcmp(s.posCode, roles, 11), 0);
        EXPECT_EQ(std::memcmp(s.posX, x, 10), 0);
        EXPECT_EQ(std::memcmp(s.posZ, y, 10), 0);
        EXPECT_EQ(s.defined, 1);
        EXPECT_EQ(s.attack, 2);
        for (int i = 0; i < 11; i++)
            EXPECT_EQ(s.setting[i], 1) << i;
    }
    EXPECT_EQ(rec.body.buttons[0] | rec.body.buttons[3] | rec.body.takers[0] | rec.body.captain, 0);

    // A team whose rows tell the entries apart: a player with two different
    // instructions, a penalty taker who is not the captain.
    auto telling = [](int t) {
        const FormationRecord *f = dbFormationRecord(t, 0);
        const TeamLevelRow *l = dbTeamLevelRow(t);
        if (!f || !l || l->b[4] == l->b[5])
            return false;
        for (int i = 0; i < 11; i++)
            if (f->instrA[i] && f->instrB[i] && f->instrA[i] != f->instrB[i])
                return true;
        return false;
    };
    int team = 0;
    while (team < 203 && !telling(team))
        team++;
    ASSERT_TRUE(telling(team)) << "no team's rows tell the entries apart";
    const TacticRow *tr = dbTacticRow(team);
    const TeamLevelRow *lr = dbTeamLevelRow(team);
    const FormationRecord *f = dbFormationRecord(team, 0);
    ASSERT_TRUE(tr && lr && f);
    ASSERT_TRUE(tpPlanRecordFromDb(&rec, team));
    EXPECT_EQ(std::memcmp(rec.body.buttons, &tr->b[12], 4), 0);
    const int takerEntry[5] = {3, 2, 1, 0, 4};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(rec.body.takers[k], lr->b[takerEntry[k]]) << k;
    EXPECT_EQ(rec.body.captain, lr->b[5]);
    EXPECT_EQ(std::memcmp(rec.body.slots[2].grades, &tr->b[31], 4), 0);
    for (int i = 0; i < 11; i++)
        for (int k = 0; k < 9; k++)
            EXPECT_EQ(rec.body.slots[0].instr[i][k], k && (k == f->instrA[i] || k == f->instrB[i])) << i << "/" << k;
}

TEST_F(TeamPlanTest, PlanSlotsNeutralClearsTheMarkingOfAllThreeSlotsOnly)
{
    TeamPlanRecord rec = storedPlan(0);
    for (int s = 0; s < 3; s++) {
        std::memset(rec.body.slots[s].markKind, 3, 11);
        std::memset(rec.body.slots[s].markTarget, uint8_t(4 + s), 11);
    }
    TeamPlanRecord want = rec;
    for (int s = 0; s < 3; s++) {
        std::memset(want.body.slots[s].markKind, 1, 11);
        std::memset(want.body.slots[s].markTarget, 255, 11);
    }
    tpPlanSlotsNeutral(&rec);
    EXPECT_EQ(std::memcmp(&rec, &want, sizeof rec), 0);
    tpPlanSlotsNeutral(nullptr);
}

TEST_F(TeamPlanTest, RecordFromMatchNamesTheSourceTeamAndKeepsTheCode)
{
    dbUserTeamSetSource(DB_USER_TEAM_A, 12);
    struct Case {
        int side;
        uint16_t team, wantId;
    };
    const Case cases[] = {{0, DB_USER_TEAM_A, 12}, {1, 7, 7}};
    for (const Case &c : cases) {
        matchSetup.teamId[c.side] = c.team;
        TeamPlanRecord rec;
        std::memset(&rec, 0x5A, sizeof rec);
        tpPlanRecordFromMatch(c.side, &rec);
        EXPECT_EQ(rec.teamId, c.wantId);
        EXPECT_EQ(rec.code[0], 0x5A);
        EXPECT_EQ(rec.zero, 0x5A);
        TeamPlanBody body;
        dbTeamPlanExport(c.side, &body);
        EXPECT_EQ(std::memcmp(&body, &rec.body, sizeof body), 0);
    }
    TeamPlanRecord untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    tpPlanRecordFromMatch(2, &untouched);
    EXPECT_EQ(untouched.teamId, 0x5A5A);
}

// The set-up starts each side from its team's stored plan: a plan changed
// in the option data is what the match plays.
TEST_F(TeamPlanTest, SetupAppliesTheStoredPlanWithNeutralMarking)
{
    TeamPlanRecord *stored = dbTeamPlanRecord(standinSetupDefaults().team[1]);
    ASSERT_NE(stored, nullptr);
    std::swap(stored->body.lineup[2], stored->body.lineup[3]);
    stored->body.takers[4] = stored->body.lineup[2];
    stored->body.slots[0].markKind[4] = 3;
    ASSERT_EQ(standinMatchStart(1, 60, 0, standinSetupDefaults()), 1);
    EXPECT_EQ(std::memcmp(g_teamSheet[1].lineup, stored->body.lineup, 11), 0);
    EXPECT_EQ(g_teamSheet[1].setPieceTakers[dbSheetTakerIndex(DB_TAKER_PENALTY)], stored->body.lineup[2]);
    for (int s = 0; s < 3; s++)
        for (int i = 0; i < 11; i++) {
            EXPECT_EQ(g_teamTactics[1].slots[s].markKind[i], 1);
            EXPECT_EQ(g_teamTactics[1].slots[s].markTarget[i], 255);
        }
    EXPECT_EQ(std::memcmp(g_teamTactics[1].teamLevelLive, g_teamTactics[1].slots[0].grades, 4), 0);
    for (int s = 0; s < 3; s++) {
        std::memset(g_teamTactics[1].slots[s].markKind, 3, 11);
        std::memset(g_teamTactics[1].slots[s].markTarget, 4, 11);
    }
    tpMatchSetupPlans();
    for (int s = 0; s < 3; s++)
        for (int i = 0; i < 11; i++) {
            EXPECT_EQ(g_teamTactics[1].slots[s].markKind[i], 1) << "again, slot " << s;
            EXPECT_EQ(g_teamTactics[1].slots[s].markTarget[i], 255) << "again, slot " << s;
        }

    // A team no plan knows still gets the neutral plan's line-up and
    // formation, though that plan is never applied as a plan.
    StandinSetupOptions opt = standinSetupDefaults();
    opt.team[1] = 205;
    ASSERT_EQ(standinMatchStart(1, 60, 0, opt), 1);
    EXPECT_TRUE(dbLineupIsPermutation(g_teamSheet[1].lineup));
    EXPECT_EQ(g_teamTactics[1].slots[0].posCode[10], 31);
    EXPECT_EQ(tpPlanApplied[1], 0);
}

}  // namespace
