// The team change screen: the grids' cells by category, the choosing of
// one and two humans, the kit stage and its way back, a refused edit-team
// load, a closed bonus team, and the confirmed restart writing the teams.
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/ui/sprite/lay_layout.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"
#include "tests/ui/ui_fixture.h"
#include "tools/mkdata/ui/team_change_layout.h"

namespace {

// Stands in for the bonus team rule: team 60 is open and any other team asked about is closed,
// which gives the grid both an open and a closed cell to show.
int32_t openBonus(int32_t team) { return team == 60 ? 1 : 0; }
// Stands in for the kit rule. Its answer of 1 and 0 differs from the 0 and 0 set up in
// gameSettings, so a test can tell the rule's choice from the settings' own bytes.
void awayKitFirst()
{
    gameSettings.kitChoice[0] = 1;
    gameSettings.kitChoice[1] = 0;
}

// Drives the screen through mflTeamChangeStep and its step number: 0 opens, 1 is the running
// screen, 3 the confirmed restart and 4 the way out. Presses change step_ without being given it,
// so the screen holds on to the pointer from the step call; step_ must therefore outlive the open
// screen, and TearDown closes a screen that a test left open.
class TeamChangeTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        ASSERT_NE(uiTestRegister(MFL_TC_LAYOUT, uiTestCompile(mkTeamChangeLayoutText())), nullptr);
        mflTeamChangeHooks = MflTeamChangeHooks{openBonus, awayKitFirst};
        mflTeamChangeEditLoaded[0] = mflTeamChangeEditLoaded[1] = 0;
        mflTeamChangeFlagClear();
        matchSetup.teamId[0] = 3;
        matchSetup.teamId[1] = 70;
        gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = 0;
    }
    void TearDown() override
    {
        if (mflTeamChangeOpen()) {
            step_ = 4;
            mflTeamChangeStep(&step_);
        }
        mflTeamChangeHooks = MflTeamChangeHooks{};
        MenuTest::TearDown();
        tkRecordingStop();
    }
    static void human(int32_t slot, int32_t port, int32_t side)
    {
        mtPadSlots[slot].port = uint8_t(port);
        mtPadSlots[slot].team = uint8_t(side);
        mtPadSlots[slot].actor = uint8_t(1 + slot);
    }
    int32_t open()
    {
        step_ = 0;
        int32_t r = mflTeamChangeStep(&step_);
        EXPECT_EQ(step_, 1);
        return r;
    }
    int32_t run() { return mflTeamChangeStep(&step_); }
    static int32_t state(int32_t side) { return mflTeamChangeSideState(side); }
    int32_t step_ = 0;
};

// A plain TEST, since these functions need no open screen, just the hooks and the edit-loaded
// flags. Having no fixture to tidy up, it puts both back itself at the end.
TEST(TeamChange, CategoriesCellsAndLoadOperations)
{
    mflTeamChangeHooks = MflTeamChangeHooks{openBonus, nullptr};
    mflTeamChangeEditLoaded[0] = 0;
    mflTeamChangeEditLoaded[1] = 1;
    // Both ends of each category are tried: 0-63, 64-121 and 122-179, then 180 and up.
    struct { int32_t team, category; } kCategories[] = {{0, 0}, {63, 0}, {64, 1}, {121, 1}, {122, 2},
                                                        {179, 2}, {180, 3}, {209, 3}, {290, 3}};
    for (auto c : kCategories)
        EXPECT_EQ(mflTeamCategory(c.team), c.category) << c.team;
    int16_t cells[MFL_TC_CELLS];
    mflTeamChangeCells(0, 0, cells);
    // Closed bonus teams are empty cells, the open one shows.
    EXPECT_EQ(cells[56], 56);
    EXPECT_EQ(cells[57], MFL_TC_EMPTY);
    EXPECT_EQ(cells[60], 60);
    EXPECT_EQ(cells[63], MFL_TC_EMPTY);
    EXPECT_EQ(cells[64], MFL_TC_EMPTY);
    mflTeamChangeCells(0, 1, cells);
    // The second category starts at team 64, so cell 57 holds 64 + 57 = 121, its last team.
    EXPECT_EQ(cells[57], 121);
    EXPECT_EQ(cells[58], MFL_TC_EMPTY);
    mflTeamChangeCells(0, 2, cells);
    // Teams run from 122 at cell 0 to 159 at cell 37. Two empty cells follow, so that team 160
    // starts a new row at cell 40; from there the id is the cell plus 120.
    struct { int32_t cell, id; } kThird[] = {{19, 141}, {20, 142}, {37, 159}, {38, MFL_TC_EMPTY},
                                             {39, MFL_TC_EMPTY}, {40, 160}, {59, 179}, {60, MFL_TC_EMPTY}};
    for (auto c : kThird)
        EXPECT_EQ(cells[c.cell], c.id) << c.cell;
    // The edit team right after team 201; the loaded edited team after it.
    mflTeamChangeCells(0, 3, cells);
    EXPECT_EQ(cells[21], 201);
    EXPECT_EQ(cells[22], MFL_TC_EDIT_TEAM);
    EXPECT_EQ(cells[23], MFL_TC_EMPTY);
    // The loaded flag is set for side 1 alone, so the edited team 290 shows in that side's grid,
    // while cell 23 was empty for side 0.
    mflTeamChangeCells(1, 3, cells);
    EXPECT_EQ(cells[23], 290);
    // The operation depends on which side holds team 209 and on the team opposite: team 60 there
    // gives 36 or 35 in place of 37 or 34. With 209 on both sides it is 33, and without it 0,
    // nothing to load.
    struct { int32_t home, away, op; } kOps[] = {{3, 209, 37}, {60, 209, 36}, {209, 3, 34},
                                                 {209, 60, 35}, {209, 209, 33}, {3, 60, 0}};
    for (auto c : kOps)
        EXPECT_EQ(mflTeamChangeLoadOp(c.home, c.away), c.op) << c.home << " " << c.away;
    mflTeamChangeEditLoaded[1] = 0;
    mflTeamChangeHooks = MflTeamChangeHooks{};
}

TEST_F(TeamChangeTest, OneHumanChoosesBothTeamsThenTheKits)
{
    human(0, 0, 0);
    open();
    EXPECT_EQ(state(0), MFL_TC_CHOOSING);
    EXPECT_EQ(state(1), MFL_TC_NO_HUMAN);
    int32_t category, column, row;
    mflTeamChangeCursor(0, &category, &column, &row);
    EXPECT_EQ(category, 0);
    // The cell index is row x columns + column, and in the first category it equals the team: team
    // 3 is row 0, column 3. With five columns, row 10 of the same column is team 53.
    EXPECT_EQ(row * MFL_TC_COLUMNS + column, 3);
    // Up from the first row wraps past the empty last row and the closed
    // bonus team 58 to row 10.
    mflTeamChangePress(0, MFL_TC_UP);
    mflTeamChangeCursor(0, nullptr, &column, &row);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(mflTeamChangeTeam(0), 53);
    mflTeamChangePress(0, MFL_TC_DECIDE);
    EXPECT_EQ(state(0), MFL_TC_CHOOSING_OTHER);
    // Now the controller moves side 1's grid.
    mflTeamChangePress(0, MFL_TC_RIGHT);
    EXPECT_EQ(mflTeamChangeTeam(1), 71);
    EXPECT_EQ(mflTeamChangeTeam(0), 53);
    mflTeamChangePress(0, MFL_TC_DECIDE);
    EXPECT_EQ(state(0), MFL_TC_KITS);
    // The kit rule's choice, with the settings' bytes left as they were.
    EXPECT_EQ(mflTeamChangeKit(0), 1);
    EXPECT_EQ(mflTeamChangeKit(1), 0);
    EXPECT_EQ(gameSettings.kitChoice[0], 0);
    // Home x 2 + away steps 2 -> 3 -> 0 (wrapping).
    mflTeamChangePress(0, MFL_TC_RIGHT);
    EXPECT_EQ(mflTeamChangeKit(0) * 2 + mflTeamChangeKit(1), 3);
    mflTeamChangePress(0, MFL_TC_RIGHT);
    EXPECT_EQ(mflTeamChangeKit(0) * 2 + mflTeamChangeKit(1), 0);
    mflTeamChangePress(0, MFL_TC_LEFT);
    EXPECT_EQ(mflTeamChangeKit(0) * 2 + mflTeamChangeKit(1), 3);
    // Confirm, then the restart with the new teams.
    mflTeamChangePress(0, MFL_TC_DECIDE);
    EXPECT_EQ(step_, 3);
    EXPECT_EQ(mflPause.menuPending, 2);
    // The restart takes two steps: the first call still answers stay, the second closes the screen
    // and reports the restart. The teams and kits are in the match set-up after that, both kits 1
    // because the last kit value was 3.
    EXPECT_EQ(run(), MFL_SCREEN_STAY);
    EXPECT_EQ(run(), MFL_SCREEN_RESTART);
    EXPECT_FALSE(mflTeamChangeOpen());
    EXPECT_EQ(mflTeamChangeDone(), 1);
    EXPECT_EQ(matchSetup.teamId[0], 53);
    EXPECT_EQ(matchSetup.teamId[1], 71);
    EXPECT_EQ(gameSettings.kitChoice[0], 1);
    EXPECT_EQ(gameSettings.kitChoice[1], 1);
}

TEST_F(TeamChangeTest, TwoHumansWaitForEachOtherAndKitBackReturnsOneSide)
{
    human(0, 0, 0);
    human(1, 1, 1);
    open();
    EXPECT_EQ(state(0), MFL_TC_CHOOSING);
    EXPECT_EQ(state(1), MFL_TC_CHOOSING);
    mflTeamChangePress(1, MFL_TC_NEXT_CATEGORY);
    int32_t category;
    mflTeamChangeCursor(1, &category, nullptr, nullptr);
    EXPECT_EQ(category, 2);
    EXPECT_EQ(mflTeamCategory(mflTeamChangeTeam(1)), 2);
    mflTeamChangePress(0, MFL_TC_DECIDE);
    EXPECT_EQ(state(0), MFL_TC_WAITING);
    mflTeamChangePress(0, MFL_TC_RIGHT);   // only back is bound while waiting
    EXPECT_EQ(mflTeamChangeTeam(0), 3);
    mflTeamChangePress(1, MFL_TC_DECIDE);
    EXPECT_EQ(state(0), MFL_TC_KITS);
    EXPECT_EQ(state(1), MFL_TC_KITS);
    // Back in the kit stage frees just the side that pressed it. The other keeps its team and
    // waits, so one decision by side 1 is enough to bring both to the kits again.
    mflTeamChangePress(1, MFL_TC_BACK);
    EXPECT_EQ(state(1), MFL_TC_CHOOSING);
    EXPECT_EQ(state(0), MFL_TC_WAITING);
    mflTeamChangePress(1, MFL_TC_DECIDE);
    EXPECT_EQ(state(1), MFL_TC_KITS);
    // Back from the team choice leaves the screen with nothing changed.
    mflTeamChangePress(1, MFL_TC_BACK);
    mflTeamChangePress(1, MFL_TC_BACK);
    EXPECT_EQ(step_, 4);
    EXPECT_EQ(run(), MFL_SCREEN_ROOT);
    EXPECT_EQ(mflTeamChangeDone(), 0);
    EXPECT_EQ(matchSetup.teamId[0], 3);
    EXPECT_EQ(matchSetup.teamId[1], 70);
}

TEST_F(TeamChangeTest, ARefusedEditLoadReturnsBothSidesToChoosing)
{
    human(0, 0, 0);
    human(1, 1, 1);
    matchSetup.teamId[0] = 201;
    open();
    // The edit team's cell comes right after team 201, so one step to the right reaches it.
    mflTeamChangePress(0, MFL_TC_RIGHT);
    EXPECT_EQ(mflTeamChangeTeam(0), MFL_TC_EDIT_TEAM);
    // Random never lands on the edit team.
    mflTeamChangePress(1, MFL_TC_NEXT_CATEGORY);
    // Two steps from team 70's category lead to the fourth, whose grid holds the edit team's cell;
    // in another category the random check would prove nothing.
    mflTeamChangePress(1, MFL_TC_NEXT_CATEGORY);
    for (int32_t i = 0; i < 40; i++) {
        mflTeamChangePress(1, MFL_TC_RANDOM);
        EXPECT_NE(mflTeamChangeTeam(1), MFL_TC_EDIT_TEAM);
    }
    // The first decision just makes side 0 wait. The load is tried when side 1 decides as well,
    // and its refusal sends both sides back to choosing with the match set-up untouched and the
    // screen still open.
    mflTeamChangePress(0, MFL_TC_DECIDE);
    mflTeamChangePress(1, MFL_TC_DECIDE);
    // No save action loads edit teams here: the start is refused.
    EXPECT_EQ(state(0), MFL_TC_CHOOSING);
    EXPECT_EQ(state(1), MFL_TC_CHOOSING);
    EXPECT_EQ(matchSetup.teamId[0], 201);
    EXPECT_EQ(mflTeamChangeEditLoaded[0], 0);
    EXPECT_EQ(run(), MFL_SCREEN_STAY);
}

TEST_F(TeamChangeTest, AClosedBonusTeamStartsNoChoosing)
{
    human(0, 0, 0);
    // Team 62 is a bonus team that openBonus reports closed. The side starts out waiting although
    // it has a human, a decision does nothing there, and back still leaves the screen.
    matchSetup.teamId[0] = 62;
    EXPECT_EQ(mflBonusTeamClosed(0), 1);
    EXPECT_EQ(mflBonusTeamClosed(1), 0);
    open();
    EXPECT_EQ(state(0), MFL_TC_WAITING);
    mflTeamChangePress(0, MFL_TC_DECIDE);
    EXPECT_EQ(state(0), MFL_TC_WAITING);
    mflTeamChangePress(0, MFL_TC_BACK);
    EXPECT_EQ(step_, 4);
    EXPECT_EQ(run(), MFL_SCREEN_ROOT);
}

}  // namespace
