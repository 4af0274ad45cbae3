// The squad plan a network peer sends: substitutions from the first one not
// carried out, the set-piece bytes, the plan-changed byte and the export.
#include <cstring>

#include "tests/teamplan/tp_fixture.h"

namespace {

// Squad indices 24-30 coming on, 12-18 going off.
void subsFill(int side)
{
    for (int k = 0; k < 7; k++)
        g_teamSheet[side].subs[k] = {uint8_t(24 + k), uint8_t(12 + k), 7, 9};
}

TEST_F(TeamPlanTest, SquadPlanWritesSubstitutionsFromTheFirstNotCarriedOut)
{
    struct Case {
        uint8_t made, count;
    };
    const Case cases[] = {{2, 0}, {0, 3}, {5, 2}, {6, 0}, {0, 7}};
    for (const Case &c : cases) {
        subsFill(1);
        matchState.subsMade[1] = c.made;
        TeamSquadPlan plan;
        tpSquadPlanFromMatch(1, &plan);
        for (int i = 0; i < 7; i++) {
            plan.subs[i][0] = uint8_t(20 + i);
            plan.subs[i][1] = uint8_t(1 + i);
        }
        plan.subCount = c.count;
        tpSquadPlanApply(1, &plan);
        EXPECT_EQ(matchState.subsPending[1], c.count);
        for (int k = 0; k < 7; k++) {
            const TeamSubEntry &e = g_teamSheet[1].subs[k];
            int i = k - c.made;
            uint8_t on = k < c.made ? 24 + k : i < c.count ? 20 + i : 255;
            uint8_t off = k < c.made ? 12 + k : i < c.count ? 1 + i : 255;
            EXPECT_EQ(e.on, on) << int(c.made) << "/" << int(c.count) << " record " << k;
            EXPECT_EQ(e.off, off) << int(c.made) << "/" << int(c.count) << " record " << k;
            EXPECT_EQ(e.b2, 7);
            EXPECT_EQ(e.b3, 9);
        }
    }
}

TEST_F(TeamPlanTest, SquadPlanFromAPeerIsHeldToTheRecordsLeftAndRealMembers)
{
    struct Case {
        uint8_t made, count;
        int     badEntry;       // entry whose squad index is out of range; -1 none
        uint8_t wantPending;
    };
    const Case cases[] = {
        {0, 200, -1, 7},   // more than seven
        {3, 7, -1, 4},     // more than the records left
        {7, 1, -1, 0},     // none left
        {0, 5, 2, 2},      // the list ends at an entry naming no member
        {1, 3, 0, 0},
    };
    for (const Case &c : cases) {
        subsFill(0);
        matchState.subsMade[0] = c.made;
        TeamSquadPlan plan;
        tpSquadPlanFromMatch(0, &plan);
        for (int i = 0; i < 7; i++) {
            plan.subs[i][0] = uint8_t(20 + i);
            plan.subs[i][1] = uint8_t(1 + i);
        }
        if (c.badEntry >= 0)
            plan.subs[c.badEntry][c.badEntry & 1] = 32;
        plan.subCount = c.count;
        tpSquadPlanApply(0, &plan);
        EXPECT_EQ(matchState.subsPending[0], c.wantPending) << int(c.made) << "/" << int(c.count);
        for (int k = c.made + c.wantPending; k < 7; k++)
            EXPECT_EQ(g_teamSheet[0].subs[k].on, 255) << int(c.made) << "/" << int(c.count) << " record " << k;
    }
}

TEST_F(TeamPlanTest, SquadPlanSetPieceBytesAndThePlanChangedByte)
{
    struct Case {
        uint8_t kicker1;
        int     swapA, swapB;   // line-up positions swapped in the plan
        uint8_t wantMark;       // the side's remembered taker afterwards (position + 1)
        bool    wantBytes, wantChanged;
    };
    const Case cases[] = {
        {255, 12, 13, 6, false, false},   // no kicker: the bytes stay
        {3, 12, 13, 4, true, false},      // the bench reordered: the eleven did not change
        {0, 0, 14, 1, true, true},        // a starter swapped with a bench member
        {10, 4, 7, 11, true, true},       // two starters swapped
    };
    for (const Case &c : cases) {
        matchState.restartTakerMark[0] = 6;
        mtSetPieceBytes = {{1, 2, 3}};
        matchState.lineupChanged = 0;
        TeamSquadPlan plan;
        tpSquadPlanFromMatch(0, &plan);
        EXPECT_EQ(plan.kicker1, 5);
        EXPECT_EQ(plan.kicker2, 1);
        EXPECT_EQ(plan.setPiece3, 3);
        plan.kicker1 = c.kicker1;
        plan.kicker2 = 8;
        plan.setPiece2 = 20;
        plan.setPiece3 = 21;
        std::swap(plan.body.lineup[c.swapA], plan.body.lineup[c.swapB]);
        tpSquadPlanApply(0, &plan);
        EXPECT_EQ(matchState.restartTakerMark[0], c.wantMark) << int(c.kicker1);
        const uint8_t want[3] = {8, 20, 21}, kept[3] = {1, 2, 3};
        EXPECT_EQ(std::memcmp(mtSetPieceBytes.b, c.wantBytes ? want : kept, 3), 0) << int(c.kicker1);
        EXPECT_EQ(matchState.lineupChanged, c.wantChanged ? 1 : 0) << int(c.kicker1);
        EXPECT_EQ(std::memcmp(g_teamSheet[0].lineup, plan.body.lineup, 32), 0);
    }
}

TEST_F(TeamPlanTest, SquadPlanExportRoundTripsAndRefusesBadSides)
{
    // One substitution made, two pending, the rest of the records empty.
    subsFill(0);
    for (int k = 3; k < 7; k++)
        g_teamSheet[0].subs[k].on = g_teamSheet[0].subs[k].off = 255;
    matchState.subsMade[0] = 1;
    matchState.subsPending[0] = 2;
    TeamSquadPlan plan;
    tpSquadPlanFromMatch(0, &plan);
    EXPECT_EQ(plan.subCount, 2);
    EXPECT_EQ(plan.subs[0][0], 25);
    EXPECT_EQ(plan.subs[1][1], 14);
    for (int i = 2; i < 7; i++)
        EXPECT_EQ(plan.subs[i][0] & plan.subs[i][1], 255) << i;
    EXPECT_EQ(plan.zero, 0);
    TeamSheet sheet = g_teamSheet[0];
    TeamTactics tactics = g_teamTactics[0];
    tpSquadPlanApply(0, &plan);
    EXPECT_EQ(std::memcmp(&sheet, &g_teamSheet[0], sizeof sheet), 0);
    EXPECT_EQ(std::memcmp(tactics.slots, g_teamTactics[0].slots, sizeof tactics.slots), 0);

    TeamSquadPlan untouched;
    std::memset(&untouched, 0x77, sizeof untouched);
    tpSquadPlanFromMatch(2, &untouched);
    tpSquadPlanApply(-1, &plan);
    tpSquadPlanApply(0, nullptr);
    EXPECT_EQ(untouched.kicker1, 0x77);
    EXPECT_EQ(std::memcmp(&sheet, &g_teamSheet[0], sizeof sheet), 0);
}

}  // namespace
