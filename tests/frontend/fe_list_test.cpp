// The setting list's input and scroll: cursor moves over visible and
// locked rows with and without a fresh press, value steps, the heading
// row's answers, and the smooth scroll's steps.
#include "fe_setup_fixture.h"

#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_services.h"

namespace {

class FeList : public SetupLogic {
protected:
    SettingList list{};

    void SetUp() override
    {
        SetupLogic::SetUp();
        for (SettingRow &r : list.rows) {
            r.visible = 1;
            r.workingMaximum = r.maximum = 3;
            r.wrap = 1;
        }
        list.rowCount = FE_LIST_ROWS;
    }
    int32_t press(int32_t move, int32_t fresh = 0, int32_t action = 0)
    {
        input(0, move, fresh, action);
        return feListInput(&list);
    }
};

// Where up and down leave the cursor and the top row: held up stays on
// the heading, a fresh press wraps to the last row shown; down wraps only
// on a fresh press; locked and hidden rows are passed; the top row keeps
// the cursor among the 14 on screen, and never leaves 0 in a short list.
TEST_F(FeList, CursorMovesByPressAndRowsShown)
{
    struct Case {
        const char *what;
        int32_t rowsShown;        // rows 0..n-1 visible
        int32_t lockedA, lockedB; // -1 none
        int32_t cursor, first, move, fresh;
        int32_t wantCursor, wantFirst;
    } cases[] = {
        {"held up at the heading", 20, -1, -1, 0, 0, FE_MOVE_UP, 0, 0, 0},
        {"fresh up wraps to row 19", 20, -1, -1, 0, 0, FE_MOVE_UP, FE_PRESS_UP, 19, 6},
        {"fresh up in a short list", 12, -1, -1, 0, 0, FE_MOVE_UP, FE_PRESS_UP, 11, 0},
        {"fresh up past locked last rows", 20, 19, 18, 0, 0, FE_MOVE_UP, FE_PRESS_UP, 17, 4},
        {"held down at row 19 stays", 20, -1, -1, 19, 6, FE_MOVE_DOWN, 0, 19, 6},
        {"fresh down at row 19 wraps", 20, -1, -1, 19, 6, FE_MOVE_DOWN, FE_PRESS_DOWN, 0, 0},
        {"held down past the last shown row of a short list", 12, -1, -1, 11, 0, FE_MOVE_DOWN, 0, 11, 0},
        {"down skips locked rows", 20, 2, 3, 1, 0, FE_MOVE_DOWN, 0, 4, 0},
        {"down past row 13 scrolls", 20, -1, -1, 13, 0, FE_MOVE_DOWN, 0, 14, 1},
        {"up above the top row scrolls", 20, -1, -1, 6, 6, FE_MOVE_UP, 0, 5, 5},
        {"up onto the heading over locked rows", 20, 1, 2, 3, 0, FE_MOVE_UP, 0, 0, 0},
    };
    for (const Case &c : cases) {
        for (int32_t i = 0; i < FE_LIST_ROWS; i++) {
            list.rows[i].visible = i < c.rowsShown;
            list.rows[i].locked = i == c.lockedA || i == c.lockedB;
        }
        list.cursor = int8_t(c.cursor);
        list.firstVisible = float(c.first);
        int32_t answer = press(c.move, c.fresh);
        EXPECT_EQ(answer, c.move == FE_MOVE_UP ? FE_LIST_UP : FE_LIST_DOWN) << c.what;
        EXPECT_EQ(list.cursor, c.wantCursor) << c.what;
        EXPECT_EQ(list.firstVisible, float(c.wantFirst)) << c.what;
    }
}

// Left and right step the working value within its working bounds; a
// locked row refuses (0, nothing changes); a row that does not wrap stops
// at its bounds; the heading only answers.
TEST_F(FeList, ValuesStepWithinBoundsAndLockedRowsRefuse)
{
    struct Case {
        const char *what;
        int32_t row;
        uint8_t locked, wrap;
        int16_t working;
        int32_t move, answer;
        int16_t want;
    } cases[] = {
        {"raise", 4, 0, 1, 1, FE_MOVE_RIGHT, FE_LIST_RAISE, 2},
        {"lower", 4, 0, 1, 1, FE_MOVE_LEFT, FE_LIST_LOWER, 0},
        {"wrap past the top", 4, 0, 1, 3, FE_MOVE_RIGHT, FE_LIST_RAISE, 0},
        {"wrap past the bottom", 4, 0, 1, 0, FE_MOVE_LEFT, FE_LIST_LOWER, 3},
        {"no wrap at the top", 4, 0, 0, 3, FE_MOVE_RIGHT, FE_LIST_RAISE, 3},
        {"no wrap at the bottom", 4, 0, 0, 0, FE_MOVE_LEFT, FE_LIST_LOWER, 0},
        {"locked left", 4, 1, 1, 2, FE_MOVE_LEFT, FE_LIST_NONE, 2},
        {"locked right", 4, 1, 1, 2, FE_MOVE_RIGHT, FE_LIST_NONE, 2},
        {"heading right", 0, 0, 1, 0, FE_MOVE_RIGHT, FE_LIST_RAISE, 0},
    };
    for (const Case &c : cases) {
        SettingRow &r = list.rows[c.row];
        r.locked = c.locked;
        r.wrap = c.wrap;
        r.working = r.value = c.working;
        list.cursor = int8_t(c.row);
        EXPECT_EQ(press(c.move), c.answer) << c.what;
        EXPECT_EQ(r.working, c.want) << c.what;
        EXPECT_EQ(r.value, c.working) << c.what << ": the committed value moved";
    }
}

// Decide and cancel end the list on the heading; elsewhere they bring the
// cursor and the view back to the heading.
TEST_F(FeList, DecideAndCancelEndOnTheHeadingAndReturnToItElsewhere)
{
    struct Case {
        int32_t cursor, action, answer;
    } cases[] = {
        {0, FE_ACT_DECIDE, FE_LIST_DONE},
        {0, FE_ACT_CANCEL, FE_LIST_BACK},
        {15, FE_ACT_DECIDE, FE_LIST_DECIDE_ROW},
        {15, FE_ACT_CANCEL, FE_LIST_CANCEL_ROW},
    };
    for (const Case &c : cases) {
        list.cursor = int8_t(c.cursor);
        list.firstVisible = c.cursor ? 2.0f : 0.0f;
        EXPECT_EQ(press(0, 0, c.action), c.answer) << c.cursor << " " << c.action;
        EXPECT_EQ(list.cursor, 0);
        EXPECT_EQ(list.firstVisible, 0.0f);
    }
    EXPECT_EQ(press(0), FE_LIST_NONE);
}

// The body moves a quarter row a frame over short ways (30 pixels too) and
// jumps over ways longer than 30 pixels and on the counter's fourth frame; standing still
// leaves the counter.
TEST(FeListScroll, StepsAQuarterRowOrJumps)
{
    struct Case {
        float current, target;
        uint8_t counter;
        float want;
        uint8_t wantCounter;
    } cases[] = {
        {0.0f, 0.0f, 2, 0.0f, 2},        {0.0f, -20.0f, 0, -5.0f, 1},   {-15.0f, -20.0f, 2, -20.0f, 3},
        {0.0f, -20.0f, 3, -20.0f, 0},    {0.0f, -40.0f, 0, -40.0f, 1},  {-60.0f, -29.0f, 1, -29.0f, 2}, {-60.0f, -30.0f, 1, -55.0f, 2},
        {0.0f, -30.0f, 1, -5.0f, 2},     {-100.0f, -80.0f, 1, -95.0f, 2},
    };
    for (const Case &c : cases) {
        uint8_t counter = c.counter;
        EXPECT_EQ(feListScrollStep(c.current, c.target, 20.0f, &counter), c.want) << c.current << " to " << c.target;
        EXPECT_EQ(counter, c.wantCounter) << c.current << " to " << c.target;
    }
}

}  // namespace
