// The set-piece and captain screens in a session over the match: takers by
// kind (the two penalty kinds are one), the restart's one and two kickers
// (the other kicker chosen swaps them; a known restart kind makes the
// first kicker its taker too), the captain, and the choices reaching the
// match when the session closes.
#include <cstring>

#include "gfx/gfx.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpSetPieceScreens : public TeamPlanSessionTest {
protected:
    TeamPlan &a() { return g_teamPlans[0]; }
    TeamPlanMatchChoices &m() { return a().work.match; }
    uint8_t member(int row) { return m().body.lineup[row]; }
    int32_t press(uint32_t word) { return TeamPlanSessionTest::press(0, word); }
    // Frames enough for the right column to slide into place.
    void idle(int frames = 30)
    {
        for (int i = 0; i < frames; i++)
            press(0);
    }
    void pressDown(int n)
    {
        for (int i = 0; i < n; i++)
            press(TP_BTN_DOWN);
    }
    // A screen one level below the set-piece menu, showing the work record
    // as the test set it.
    void enter(int screen)
    {
        tpPanelsReload(&a());
        a().menuLevel = screen == 25 ? 1 : 2;
        a().menuCursor[1] = 0;
        a().menuCursor[2] = 1;
        tpScreenSet(&a(), screen);
        idle();
    }
    // The screen ended on the set-piece menu, its level's cursor cleared,
    // and no mode cursor or marker is left in the list.
    void expectEnded()
    {
        EXPECT_EQ(a().screen, 25);
        EXPECT_EQ(a().menuLevel, 1);
        EXPECT_EQ(a().menuCursor[2], 0);
        EXPECT_EQ(a().list.modeActive, TP_LIST_MODE_NONE);
        EXPECT_EQ(a().list.modeCursor, nullptr);
        EXPECT_EQ(a().list.takerMark, nullptr);
        EXPECT_FALSE(a().playerData.active);
    }
};

TEST_F(TpSetPieceScreens, TakersAreStoredByKindAndBothPenaltyKindsAreKindFour)
{
    uint8_t before[5];
    std::memcpy(before, m().body.takers, 5);
    enter(26);
    EXPECT_EQ(a().list.takerKind, 3);
    // Kind 3: the row two below its taker's (or below row 0).
    press(TP_BTN_DECIDE);
    ASSERT_EQ(a().step, 2);
    EXPECT_TRUE(a().playerData.active);
    int row = (a().list.takerRow + 2) % TP_ELEVEN;
    pressDown(2);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(a().step, 1);
    EXPECT_FALSE(a().playerData.active);
    EXPECT_EQ(m().body.takers[3], member(row));
    idle();
    // Left from 3 is taker kind 5, stored as set-piece kind 4.
    press(TP_BTN_LEFT);
    EXPECT_EQ(a().list.takerKind, 5);
    press(TP_BTN_DECIDE);
    idle();
    int penalty = (a().list.takerRow + 1) % TP_ELEVEN;
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(m().body.takers[4], member(penalty));
    idle();
    // A cancelled row choice changes nothing and returns to the kinds.
    press(TP_BTN_RIGHT);   // kind 3
    press(TP_BTN_RIGHT);   // kind 1
    ASSERT_EQ(a().list.takerKind, 1);
    press(TP_BTN_DECIDE);
    idle();
    press(TP_BTN_DOWN);
    press(TP_BTN_BACK);
    EXPECT_EQ(a().step, 1);
    EXPECT_EQ(m().body.takers[1], before[1]);
    idle();
    EXPECT_EQ(std::memcmp(m().body.takers, before, 3), 0);
    press(TP_BTN_BACK);
    expectEnded();
}

TEST_F(TpSetPieceScreens, OneKickerTakesTheKnownRestartKindOnlyAndCancelKeepsHim)
{
    struct Case {
        uint8_t restartKind;
        bool taker;
    };
    for (const Case c : {Case{255, false}, Case{5, false}, Case{2, true}}) {
        m().kicker1 = member(3);
        m().restartKind = c.restartKind;
        uint8_t takers[5];
        std::memcpy(takers, m().body.takers, 5);
        m().body.captain = member(0);
        // The set-piece menu opens this screen in one-kicker mode.
        m().kickerMode = 1;
        enter(25);
        press(TP_BTN_DECIDE);
        ASSERT_EQ(a().screen, 27);
        idle();
        EXPECT_EQ(a().list.takerRow, 3);
        press(TP_BTN_DOWN);
        press(TP_BTN_BACK);
        EXPECT_EQ(m().kicker1, member(3));
        expectEnded();
        enter(27);
        press(TP_BTN_DOWN);
        press(TP_BTN_DECIDE);
        EXPECT_EQ(m().kicker1, member(4));
        if (c.taker)
            takers[c.restartKind] = member(4);
        EXPECT_EQ(std::memcmp(m().body.takers, takers, 5), 0) << int(c.restartKind);
        EXPECT_EQ(m().body.captain, member(0));
        expectEnded();
    }
}

TEST_F(TpSetPieceScreens, TwoKickersSwapWhenTheOtherIsChosen)
{
    m().kicker1 = member(2);
    m().kicker2 = member(5);
    m().restartKind = 0;
    enter(28);
    EXPECT_EQ(a().list.modeActive, TP_LIST_MODE_BOTH);
    EXPECT_EQ(a().list.takerRow, 2);
    // Move to the second kicker, replace him with the first: they swap.
    press(TP_BTN_DOWN);
    EXPECT_EQ(a().list.takerRow, 5);
    press(TP_BTN_DECIDE);
    ASSERT_EQ(a().step, 2);
    EXPECT_EQ(a().pickedPlayer, 1);
    idle();
    for (int i = 0; i < 8; i++)
        press(TP_BTN_DOWN);    // 5 + 8 wraps to row 2
    ASSERT_EQ(a().list.takerRow, 2);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(m().kicker1, member(5));
    EXPECT_EQ(m().kicker2, member(2));
    EXPECT_EQ(m().body.takers[0], member(5));
    EXPECT_EQ(a().step, 1);
    EXPECT_EQ(a().list.modeActive, TP_LIST_MODE_BOTH);
    // Replace the first kicker with a new player; a cancelled row choice
    // goes back to step 1 without a change.
    tpScreenSet(&a(), 28);
    idle();
    press(TP_BTN_DECIDE);
    EXPECT_EQ(a().pickedPlayer, 0);
    idle();
    press(TP_BTN_DOWN);
    press(TP_BTN_BACK);
    EXPECT_EQ(a().step, 1);
    EXPECT_EQ(m().kicker1, member(5));
    idle();
    press(TP_BTN_DECIDE);
    idle();
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(m().kicker1, member(6));
    EXPECT_EQ(m().kicker2, member(2));
    idle();
    press(TP_BTN_BACK);
    expectEnded();
}

TEST_F(TpSetPieceScreens, CaptainAndPenaltyTakerReachTheMatchOnClosing)
{
    m().body.captain = member(0);
    enter(29);
    EXPECT_TRUE(a().playerData.active);
    EXPECT_EQ(a().list.takerRow, 0);
    pressDown(7);
    press(TP_BTN_DECIDE);
    uint8_t captain = member(7);
    EXPECT_EQ(m().body.captain, captain);
    expectEnded();
    enter(26);
    press(TP_BTN_LEFT);
    press(TP_BTN_DECIDE);
    idle();
    int row = (a().list.takerRow + 1) % TP_ELEVEN;
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    uint8_t penalty = member(row);
    idle();
    press(TP_BTN_BACK);
    tpApplyAndClose();
    tpSessionTeardown();
    tpSessionBegin(0, -1);
    // A new session reads them back from the match.
    const TeamPlanBody &again = g_teamPlans[0].work.match.body;
    EXPECT_EQ(again.captain, captain);
    EXPECT_EQ(again.takers[4], penalty);
}

}  // namespace
