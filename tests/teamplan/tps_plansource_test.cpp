// The plan-source panel on its own: the cursor's way through the four
// sections (the column kept across the one-item sections, the actions out
// of reach while an item is marked), what decide, back and the third
// button answer with and without a mark, and the slots' teams and names.
#include <cstring>

#include "prg/teamplan/screen/tps_plansource.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpPlanSource : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        TeamPlanScreenTest::SetUp();
        std::memset(static_cast<void *>(&work), 0, sizeof work);
        work.teamId = work.nameSource = 1;
        const int16_t at[2] = {-246, -40};
        tpPlanSelectCreate(&panel, at, 0, TP_DEPTH, &work);
        ASSERT_NE(panel.root, nullptr);
    }
    void TearDown() override
    {
        tpPlanSelectDestroy(&panel);
        TeamPlanScreenTest::TearDown();
    }
    int32_t press(uint32_t word)
    {
        pressPort(TP_PORT_SCRIPT_A, word);
        return tpPlanSelectInput(&panel, TP_PORT_SCRIPT_A);
    }
    void at(int section, int index)
    {
        tpPlanSelectClearMark(&panel);
        panel.section = uint8_t(section);
        panel.index = uint8_t(index);
    }
    TeamPlanWork work;
    PlanSourcePanel panel{};
};

TEST_F(TpPlanSource, TheCursorKeepsItsColumnAndSkipsTheActionsWhileMarked)
{
    struct Case {
        int section, index;
        bool marked;
        uint32_t button;
        int result, item;
    };
    const Case cases[] = {
        {1, 7, false, TP_BTN_DOWN, TP_RES_MOVED, 11},     // slot 7 to the bottom team
        {2, 2, false, TP_BTN_DOWN, TP_RES_MOVED, 14},     // then action 2
        {0, 2, false, TP_BTN_UP, TP_RES_MOVED, 14},       // up from the top to the actions
        {0, 2, true, TP_BTN_UP, TP_RES_MOVED, 11},        // marked: to the bottom team
        {2, 2, true, TP_BTN_DOWN, TP_RES_MOVED, 10},      // marked: bottom wraps to the top
        {0, 3, false, TP_BTN_DOWN, TP_RES_MOVED, 3},      // top to the slot in its column
        {1, 2, false, TP_BTN_UP, TP_RES_MOVED, 10},
        {1, 4, false, TP_BTN_RIGHT, TP_RES_MOVED, 0},     // rows wrap in themselves
        {1, 5, false, TP_BTN_LEFT, TP_RES_MOVED, 9},
        {3, 0, false, TP_BTN_LEFT, TP_RES_MOVED, 16},
        {0, 1, false, TP_BTN_LEFT, TP_RES_NONE, 10},      // one-item sections ignore sideways
        {2, 1, false, TP_BTN_RIGHT, TP_RES_NONE, 11},
        {1, 1, false, TP_BTN_UP | TP_BTN_RIGHT, TP_RES_NONE, 1},   // a diagonal does nothing
    };
    for (const Case &c : cases) {
        at(c.section, c.index);
        if (c.marked) {
            // Mark the top team, then come back to the case's place.
            at(0, 0);
            ASSERT_EQ(press(TP_BTN_DECIDE), TP_RES_NONE);
            ASSERT_EQ(panel.marked, TP_PLAN_ITEM_WORK);
            panel.section = uint8_t(c.section);
            panel.index = uint8_t(c.index);
        }
        EXPECT_EQ(press(c.button), c.result) << c.section << "/" << c.index << " " << c.button;
        EXPECT_EQ(tpPlanSelectCurrentItem(&panel), c.item) << c.section << "/" << c.index << " " << c.button;
    }
}

TEST_F(TpPlanSource, DecideBackAndThirdWithAndWithoutAMark)
{
    tpPlanSelectSetSlotTeam(&panel, 2, 1, "AAA");
    // An empty slot refuses decide and the third button; a used one takes both.
    at(1, 1);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
    EXPECT_EQ(press(TP_BTN_THIRD), TP_RES_REFUSED);
    at(1, 2);
    EXPECT_EQ(press(TP_BTN_THIRD), TP_RES_THIRD);
    EXPECT_EQ(press(TP_BTN_DECIDE | TP_BTN_THIRD), TP_RES_NONE);   // not alone
    // Marked: decide on itself is refused, on another slot of 0-1 taken.
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_NONE);
    EXPECT_EQ(panel.marked, 2);
    EXPECT_EQ(count(TP_CUE_REFUSE), 2u);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
    EXPECT_EQ(count(TP_CUE_REFUSE), 3u);
    EXPECT_EQ(press(TP_BTN_THIRD), TP_RES_NONE);      // marked: read as (no) direction
    EXPECT_NE(panel.markQuad, nullptr);
    panel.index = 6;
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_DECIDE);
    EXPECT_EQ(panel.markQuad, nullptr);
    EXPECT_EQ(panel.marked, 2);          // the copy's source stays readable
    // The bottom team can be marked but never be the second choice.
    at(2, 0);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_NONE);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
    // Back clears the mark first, then leaves.
    EXPECT_EQ(press(TP_BTN_BACK), TP_RES_NONE);
    EXPECT_EQ(panel.markQuad, nullptr);
    EXPECT_EQ(press(TP_BTN_BACK), TP_RES_BACK);
    // The actions: available decides, unavailable refuses.
    at(3, 1);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_DECIDE);
    tpPlanSelectSetLit(&panel, 1, 0);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
}

TEST_F(TpPlanSource, ASlotKeepsItsTeamAndShowsTheEmptyTextWithout)
{
    const char *empty = tpMsgPlanSelectText(4);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(panel.slotName[3], empty);
    tpPlanSelectSetSlotTeam(&panel, 3, 1, "ABC");
    EXPECT_EQ(panel.slotTeam[3], 1);
    EXPECT_STREQ(panel.slotName[3], "ABC");
    tpPlanSelectSetSlotTeam(&panel, 3, 1, "XYZ");        // the same team: nothing
    EXPECT_STREQ(panel.slotName[3], "ABC");
    tpPlanSelectSetSlotTeam(&panel, 3, 2, nullptr);      // no name: ignored
    tpPlanSelectSetSlotTeam(&panel, 10, 2, "DEF");       // no such slot
    EXPECT_EQ(panel.slotTeam[3], 1);
    tpPlanSelectSetSlotTeam(&panel, 3, -1, "ABC");
    EXPECT_EQ(panel.slotTeam[3], -1);
    EXPECT_STREQ(panel.slotName[3], empty);
}

}  // namespace
