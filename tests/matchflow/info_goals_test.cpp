// The goal build-ups page over report records built from an event log made
// in the test: quarter hours of added time, the cursor's moves over the
// rows, the corner rule and the reveal of the touches.
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "tests/matchflow/menu_fixture.h"

namespace {

class InfoGoals : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        for (int32_t side = 0; side < 2; side++)
            for (int32_t pos = 0; pos < 11; pos++) {
                g_teamSheet[side].lineup[pos] = uint8_t(pos);
                mtPlayerRecords[side][pos].onPitch = 1;
                mtPlayerRecords[side][pos].shirtNumber = uint8_t(pos);
                matchStats.player[side][pos].key = uint8_t(pos);
            }
        gameSettings.currentPeriod = 0;
        gameSettings.frameRate = 60;
        mflPauseFrameBuild();
    }
    void TearDown() override
    {
        if (mflInfoPageOpened() >= 0)
            mflInfoPageClose(mflInfoPageOpened());
        mflReportFree();
        MenuTest::TearDown();
    }
    static MatchEvent &event(uint8_t code, uint8_t team, uint8_t slot, uint8_t minute, float x = 12000.0f, float z = 0.0f)
    {
        MatchEvent &e = matchStats.log[matchStats.hdr.eventCount++];
        e = MatchEvent{};
        e.code = code;
        e.team = team;
        e.lineupSlot = slot;
        e.minute = minute;
        e.slot = uint8_t((minute & 0x7f) / 15 < 8 ? (minute & 0x7f) / 15 : 7);
        e.x = x;
        e.z = z;
        e.otherSlot = 255;
        return e;
    }
    static void goal(uint8_t team, uint8_t slot, uint8_t minute)
    {
        event(9, team, uint8_t(slot - 1), minute, 9000.0f, 1000.0f);
        event(31, team, slot, minute);
    }
};

TEST(InfoGoalQuarter, AddedTimeCountsBackToItsPeriod)
{
    const struct {
        uint8_t minute;
        int32_t quarter;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {44, 2}, {0x80 | 48, 2}, {0x80 | 93, 5}, {89, 5}, {119, 7}, {0x80 | 125, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(mflInfoGoalQuarter(c.minute), c.quarter) << int(c.minute);
}

TEST_F(InfoGoals, TheReportKeepsTheAssistTheScoreAndOwnGoals)
{
    EXPECT_EQ(mflInfoPageAvailable(5), 0);
    MatchEvent &e = event(31, 0, 9, 20);
    e.otherSlot = 7;
    e.goals[0] = 1;
    event(34, 0, 4, 30).goals[1] = 1;   // side 0 puts it in its own net
    mflReportBuild();
    ASSERT_EQ(mflReportGoalCount(), 2);
    const ReportGoal *a = mflReportGoal(0), *b = mflReportGoal(1);
    EXPECT_EQ(a->assist, 7);
    EXPECT_EQ(a->score[0], 1);
    EXPECT_EQ(a->ownGoal, 0);
    EXPECT_EQ(b->side, 1);
    EXPECT_EQ(b->ownGoal, 1);
    EXPECT_EQ(b->score[1], 1);
    EXPECT_EQ(mflReportGoal(2), nullptr);
    EXPECT_EQ(mflInfoPageAvailable(5), 1);
}

TEST_F(InfoGoals, TheCursorStartsOnTheFirstGoalAndStaysInTheFirstHalf)
{
    goal(1, 9, 5);            // side 1, quarter 0
    goal(0, 8, 0x80 | 48);    // side 0, first-half added time: quarter 2
    mflReportBuild();
    mflInfoPageOpen(5);
    MflGoalsCursor c = mflInfoGoalsCursor();
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.row, 0);
    EXPECT_EQ(c.goal, 0);
    // S = 3: the fourth row has no minute, and the cursor goes no lower.
    EXPECT_EQ(mflInfoGoalsRowMinuteShown(2), 1);
    EXPECT_EQ(mflInfoGoalsRowMinuteShown(3), 0);
    EXPECT_NE(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_NE(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_EQ(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().row, 2);
    EXPECT_EQ(mflInfoGoalsCursor().goal, -1);   // side 1 scored nothing then
    // Column 1 steps right by going back; from entry 0 of column 0 the
    // left step crosses over.
    EXPECT_NE(mflInfoGoalsMove(-1, 0), 0u);
    c = mflInfoGoalsCursor();
    EXPECT_EQ(c.column, 0);
    EXPECT_EQ(c.goal, 1);
    EXPECT_NE(mflInfoGoalsMove(-1, 0), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().column, 1);
    EXPECT_EQ(mflInfoGoalsCursor().entry, 0);
    // No second goal in the row: the step right does nothing.
    EXPECT_EQ(mflInfoGoalsMove(1, 0), 0u);
}

TEST_F(InfoGoals, ALateFirstGoalScrollsTheRowsAndTheEndsHold)
{
    gameSettings.currentPeriod = 3;   // extra time: eight quarter hours
    goal(1, 9, 80);                   // quarter 5
    goal(0, 7, 100);                  // quarter 6
    mflReportBuild();
    mflInfoPageOpen(5);
    MflGoalsCursor c = mflInfoGoalsCursor();
    EXPECT_EQ(c.first, 2);
    EXPECT_EQ(c.row, 3);
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.goal, 0);
    // Down scrolls one quarter hour; side 1 has nothing there, side 0 has.
    EXPECT_NE(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().first, 3);
    EXPECT_EQ(mflInfoGoalsCursor().goal, -1);
    EXPECT_NE(mflInfoGoalsMove(-1, 0), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().goal, 1);
    // The last quarter hour is the bottom row: no further down.
    EXPECT_NE(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_EQ(mflInfoGoalsMove(0, 1), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().first, 4);
    EXPECT_EQ(mflInfoGoalsRowMinuteShown(3), 1);
    // Up walks the rows first, then scrolls back.
    for (int32_t i = 0; i < 4; i++)
        EXPECT_NE(mflInfoGoalsMove(0, -1), 0u);
    c = mflInfoGoalsCursor();
    EXPECT_EQ(c.first, 3);
    EXPECT_EQ(c.row, 0);
}

TEST_F(InfoGoals, ACornerBuildUpShowsTheFlagAndNoArrowForTheCornerTouch)
{
    event(9, 0, 5, 30, 13300.0f, 8600.0f);   // played in from the corner flag
    event(31, 0, 9, 30, 12000.0f, 0.0f);
    goal(0, 10, 40);                          // a move from open play
    mflReportBuild();
    mflInfoPageOpen(5);
    ASSERT_EQ(mflInfoGoalsCursor().goal, 0);
    EXPECT_EQ(mflInfoGoalsCornerFrame(), 3);
    EXPECT_EQ(mflInfoGoalsArrowShown(0), 0);
    EXPECT_EQ(mflInfoGoalsMove(0, 0), 0u);
    // The other goal: no corner, its touch drawn with an arrow.
    ASSERT_NE(mflInfoGoalsMove(1, 0), 0u);
    EXPECT_EQ(mflInfoGoalsCursor().goal, 1);
    EXPECT_EQ(mflInfoGoalsCornerFrame(), -1);
    EXPECT_EQ(mflInfoGoalsArrowShown(0), 1);
}

TEST_F(InfoGoals, TheTouchesAreRevealedEveryTwoSecondsInALoop)
{
    event(9, 0, 3, 10, 2000.0f, 500.0f);
    event(9, 0, 5, 10, 6000.0f, -800.0f);
    event(31, 0, 9, 10);
    mflReportBuild();
    mflInfoPageOpen(5);
    auto shown = [] { return mflInfoGoalsTouchShown(0) + 2 * mflInfoGoalsTouchShown(1); };
    // The first step shows both; the loop then restarts empty and the
    // older touch (1) comes first.
    mflInfoGoalsRevealStep();
    EXPECT_EQ(shown(), 3);
    const int32_t expected[] = {0, 2, 3};
    for (int32_t k : expected) {
        for (int32_t f = 0; f < 120; f++)
            mflInfoGoalsRevealStep();
        EXPECT_EQ(shown(), k);
    }
}

}  // namespace
